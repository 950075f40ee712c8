#!/usr/bin/env bash
# Extracting a category under Wine, into folders longer than 260 and than
# 1,000 characters, from groups with names that Windows cannot hold or gives
# to devices:
# 1. quarvo-cli: --overwrite none keeps the existing file in a long folder
#    (status 0); names refused are each named with the reason on standard
#    error, the rest are written, and a summary ends the run with status 1;
# 2. the desktop program, with the long folder as its default extraction
#    folder: Extract Selected Filetype asks about the existing file (No keeps
#    it) and about an entry whose name differs only in letter case from one it
#    wrote (saying that this extraction wrote it), writes the rest and then
#    shows one message that lists the entries it passed over and why.
# With QUARVO_DIALOG_SHOTS set to a folder, the message is saved there as
# windows-passed-over.png.
# Usage: extract_names.sh WINE_RUN QUARVO_EXE QUARVO_CLI_EXE DESKTOP_PROBE_EXE
set -euo pipefail
wine_run=$1 exe=$2 cli=$3 probe=$4
shot=${QUARVO_DIALOG_SHOTS:+$QUARVO_DIALOG_SHOTS/windows-passed-over.png}
key='HKCU\Software\Ostrevane\Quarvo'
. "$(dirname "$0")/wine_script_common.sh"

le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255)); }
make_group() {  # FILE NAME DATA [NAME DATA ...]
  local file=$1
  shift
  local -a args=("$@")
  {
    printf 'Quillobranth'
    printf "$(le32 $((${#args[@]} / 2)))"
    for ((i = 0; i < ${#args[@]}; i += 2)); do
      printf '%s' "${args[i]}"
      head -c $((12 - ${#args[i]})) /dev/zero
      printf "$(le32 ${#args[i + 1]})"
    done
    for ((i = 1; i < ${#args[@]}; i += 2)); do printf '%s' "${args[i]}"; done
  } >"$file"
}
long_folder() {  # NAME LENGTH: a folder whose Windows path has at least LENGTH characters
  local path=$work/$1
  while [ ${#path} -lt $(($2 - 2)) ]; do path=$path/$(printf 'f%.0s' $(seq 100)); done
  mkdir -p "$path"
  printf '%s' "$path"
}

plain=$work/PLAIN.GRP
make_group "$plain" E1L1.MAP new-e1l1 ZZOK.MAP zzok
names=$work/NAMES.GRP
make_group "$names" A.MAP aaa a.MAP second 'C:D.MAP' colon 'CON .MAP' con-space CON.MAP con E1L1.MAP new-e1l1 \
  'H<>.MAP' angle nul.MAP nul ZZOK.MAP zzok

# ---- 1. The tool
for length in 300 1100; do
  folder=$(long_folder "cli$length" "$length")
  [ ${#folder} -ge $((length - 2)) ] || fail "the folder is only ${#folder} characters"
  printf old >"$folder/E1L1.MAP"
  status=0
  "$wine_run" "$(winpath "$cli")" extract "$(winpath "$plain")" --category MAP -o "$(winpath "$folder")" \
    --overwrite none >"$work/out" 2>"$work/err" || status=$?
  [ "$status" = 0 ] || fail "--overwrite none into a $length-character folder ended with $status: $(cat "$work/err")"
  [ "$(cat "$folder/E1L1.MAP")" = old ] || fail "--overwrite none replaced E1L1.MAP in a $length-character folder"
  [ "$(cat "$folder/ZZOK.MAP")" = zzok ] || fail "ZZOK.MAP was not written into a $length-character folder"
done

folder=$(long_folder cli-names 300)
status=0
"$wine_run" "$(winpath "$cli")" extract "$(winpath "$names")" --category MAP -o "$(winpath "$folder")" \
  --overwrite none >"$work/out" 2>"$work/err" || status=$?
[ "$status" = 1 ] || fail "names passed over ended with status $status"
expected='quarvo-cli: C:D.MAP: passed over: it holds ":", which Windows does not allow in a file name
quarvo-cli: CON .MAP: passed over: CON is a device on Windows, not a file
quarvo-cli: CON.MAP: passed over: CON is a device on Windows, not a file
quarvo-cli: H<>.MAP: passed over: it holds "<", which Windows does not allow in a file name
quarvo-cli: nul.MAP: passed over: nul is a device on Windows, not a file
quarvo-cli: 5 of 9 entries of Map Files (.MAP) passed over, not written.'
[ "$(tr -d '\r' <"$work/err")" = "$expected" ] || fail "the tool said:
$(cat "$work/err")"
[ "$(cat "$folder/ZZOK.MAP")" = zzok ] || fail "ZZOK.MAP after the names passed over was not written"
[ "$(cat "$folder/A.MAP")" = aaa ] || fail "a.MAP replaced A.MAP under --overwrite none"
listing=$(ls "$folder" | sort | tr '\n' ' ')
[ "$listing" = "A.MAP E1L1.MAP ZZOK.MAP " ] || fail "the folder holds: $listing"

# ---- 2. The desktop program
folder=$(long_folder desktop 1100)
printf old >"$folder/E1L1.MAP"
"$wine_run" reg delete "$key" /f >/dev/null 2>&1 || true
"$wine_run" reg add "$key\\Settings" /v "Default Extract Dir" /t REG_SZ /d "$(winpath "$folder")" /f >/dev/null
"$wine_run" reg add "$key\\Settings" /v "Default Extract Dir Check" /t REG_DWORD /d 1 /f >/dev/null

title_pattern() { printf '^%s$' "$(sed 's/[.]/[.]/g; s/[?]/[?]/g' <<<"$1")"; }
wait_window() {  # TITLE SECONDS: prints the window's id
  timeout "$2" xdotool search --sync --onlyvisible --name "$(title_pattern "$1")" | head -n 1
}
probe() { "$wine_run" "$(winpath "$probe")" "$@" 2>/dev/null | tr -d '\r'; }
wait_texts() {  # TITLE TEXT SECONDS: the window's texts once one of them holds TEXT
  local deadline=$((SECONDS + $3)) texts=""
  while ((SECONDS < deadline)); do
    texts=$(probe texts "$1")
    grep -Fq "$2" <<<"$texts" && break
    sleep 0.5
  done
  printf '%s' "$texts"
}
( "$wine_run" "$(winpath "$exe")" "$(winpath "$names")" >"$work/desktop.out" 2>&1 </dev/null; echo $? >"$work/status" ) \
  >/dev/null 2>&1 &
runner=$!
title="NAMES.GRP - Quarvo"
win=$(wait_window "$title" 120) || fail "no window titled '$title' within 120 s"
for _ in $(seq 20); do
  [ "$(probe selected "$title")" = "Map Files (.MAP)" ] && break
  xdotool windowfocus --sync "$win" key Home
  sleep 0.5
done
[ "$(probe selected "$title")" = "Map Files (.MAP)" ] || fail "Map Files (.MAP) is not selected"
xdotool windowfocus --sync "$win" key ctrl+f
picker=$(wait_window "Extraction Destination" 60) || fail "Ctrl+F showed no folder picker"
sleep 1
probe click "Extraction Destination" OK || fail "no OK in the folder picker"

# a.MAP finds the A.MAP this extraction wrote: asked, and said so.
wait_window "Overwrite Existing File?" 60 >/dev/null || fail "no question about a.MAP (a file of this extraction)"
texts=$(wait_texts "Overwrite Existing File?" "This extraction wrote" 30)
grep -Fq "This extraction wrote it from an earlier entry that has the same file name here." <<<"$texts" ||
  fail "the question about a.MAP does not say that this extraction wrote the file: $texts"
probe click "Overwrite Existing File?" "&No" || fail "no No button"
sleep 1
# E1L1.MAP was there before: asked without that line, in the long folder.
wait_window "Overwrite Existing File?" 60 >/dev/null || fail "no question about the existing E1L1.MAP"
texts=$(wait_texts "Overwrite Existing File?" "E1L1.MAP" 30)
grep -Fq "This extraction wrote" <<<"$texts" && fail "the question about E1L1.MAP says this extraction wrote it"
grep -q 'E1L1\.MAP' <<<"$texts" || fail "the question does not name E1L1.MAP: $texts"
probe click "Overwrite Existing File?" "&No" || fail "no No button"

box=$(wait_window "Entries Not Extracted" 60) || fail "no message about the entries passed over"
[ -f "$folder/ZZOK.MAP" ] || fail "the message came before the rest of the category was written"
texts=$(wait_texts "Entries Not Extracted" "These 5 entries" 30)
expected='These 5 entries were not extracted:

C:D.MAP: it holds ":", which Windows does not allow in a file name.
CON .MAP: CON is a device on Windows, not a file.
CON.MAP: CON is a device on Windows, not a file.
H<>.MAP: it holds "<", which Windows does not allow in a file name.
nul.MAP: nul is a device on Windows, not a file.

The other entries were extracted as usual.'
grep -Fq "$expected" <<<"$texts" || fail "the message reads:
$texts"
if [ -n "$shot" ]; then
  sleep 1
  import -window "$box" "$shot"
fi
probe click "Entries Not Extracted" OK || fail "no OK in the message"

[ "$(cat "$folder/E1L1.MAP")" = old ] || fail "the desktop program replaced E1L1.MAP after No"
[ "$(cat "$folder/A.MAP")" = aaa ] || fail "a.MAP replaced A.MAP after No"
[ "$(cat "$folder/ZZOK.MAP")" = zzok ] || fail "ZZOK.MAP was not written"
listing=$(ls "$folder" | sort | tr '\n' ' ')
[ "$listing" = "A.MAP E1L1.MAP ZZOK.MAP " ] || fail "the folder holds: $listing"

"$wine_run" taskkill /im "$(basename "$exe")" >/dev/null
timeout 120 tail --pid="$runner" -f /dev/null || fail "the program did not end within 120 s of WM_CLOSE"
wait "$runner" || true
[ "$(cat "$work/status")" = 0 ] || fail "the program ended with status $(cat "$work/status")"
"$wine_run" reg delete "$key" /f >/dev/null 2>&1 || true
echo "extraction names and long paths test passed"
