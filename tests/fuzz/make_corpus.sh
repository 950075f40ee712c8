#!/bin/sh
# Writes the seed corpora of fuzz_group_directory into corpus/ and of
# fuzz_art_palette into corpus-art/ (committed; run again only to change the
# seeds). Every seed is at most a few hundred bytes.
set -eu
cd "$(dirname "$0")"
mkdir -p corpus corpus-art
sig='Quillobranth'
# name field: 12 bytes, padded with NUL; size: 4 bytes little-endian
field() { printf '%s' "$1"; i=${#1}; while [ "$i" -lt 12 ]; do printf '\000'; i=$((i + 1)); done; }
le32() { printf "$(printf '\\%03o\\%03o\\%03o\\%03o' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"; }

printf '%s' "$sig" > corpus/signature-only
{ printf '%s' "$sig"; le32 0; } > corpus/empty-group
{ printf '%s' "$sig"; le32 -1; field E1L1.MAP; le32 1; } > corpus/negative-count
{ printf '%s' "quillobranth"; le32 1; field E1L1.MAP; le32 1; } > corpus/wrong-case
{ printf '%s' "$sig"; le32 3; field E1L1.MAP; le32 3; field GAME.CON; le32 2; field x.VOC; le32 1; printf 'abcdef'; } \
  > corpus/three-entries
{ printf '%s' "$sig"; le32 5; field TILES000.ART; le32 4; field E1; } > corpus/truncated
{ printf '%s' "$sig"; le32 6; field b.MAP; le32 0; field A.MAP; le32 -5; field a.MAP; le32 7
  field README; le32 2147483600; field Z.WAV; le32 1; printf 'AB\000junkjunk!'; le32 1; } > corpus/sorting-and-offsets

# ART files: version, count, first, last; int16 widths, int16 heights, int32
# animation fields; pixels column by column.
le16() { printf "$(printf '\\%03o\\%03o' $(($1 & 255)) $(($1 >> 8 & 255)))"; }
bytes() { i=0; while [ "$i" -lt "$1" ]; do printf "$(printf '\\%03o' $(((i * 7 + $2) & 255)))"; i=$((i + 1)); done; }
{ le32 1; le32 2; le32 100; le32 101; le16 3; le16 1; le16 2; le16 4; le32 5; le32 -1; bytes 6 0; bytes 4 200; } \
  > corpus-art/two-tiles
{ le32 1; le32 3; le32 0; le32 2; le16 0; le16 2; le16 0; le16 0; le16 2; le16 0; le32 0; le32 0; le32 0; bytes 4 9; } \
  > corpus-art/zero-size-tiles
{ le32 1; le32 1; le32 0; le32 0; le16 4; le16 4; le32 0; bytes 9 3; } > corpus-art/truncated-pixels
{ le32 1; le32 0; le32 0; le32 2147483647; bytes 24 1; } > corpus-art/absurd-count
{ le32 1; le32 1; le32 5; le32 5; le16 -2; le16 3; le32 0; bytes 6 1; } > corpus-art/negative-width
{ le32 1; le32 0; le32 0; le32 -1; } > corpus-art/no-tiles
bytes 768 0 > corpus-art/palette
bytes 767 5 > corpus-art/palette-short
