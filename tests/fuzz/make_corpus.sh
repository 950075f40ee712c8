#!/bin/sh
# Writes the seed corpus of fuzz_group_directory into corpus/ (committed; run
# again only to change the seeds). Every seed is a few dozen bytes.
set -eu
cd "$(dirname "$0")"
mkdir -p corpus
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
