#!/usr/bin/env bash
# The desktop program as a Windows process under Wine, on the display that
# ctest was given: started with a group on its command line, its main window
# must come up titled after the group; closed with WM_CLOSE it must end with
# status 0 and leave its frame and recent-file list in the registry; and
# -Unregister must remove them, answer with its message box alone and end
# with status 0.
# Usage: desktop_smoke.sh WINE_RUN QUARVO_EXE GROUP
set -euo pipefail
wine_run=$1 exe=$2 group=$3
: "${DISPLAY:?the desktop test needs a display}"
key='HKCU\Software\Ostrevane\Quarvo'
winpath() { printf 'Z:%s' "${1//\//\\}"; }
fail() { echo "FAIL: $*" >&2; exit 1; }

# Start from no settings, so that the ones read back are this run's.
"$wine_run" reg delete "$key" /f >/dev/null 2>&1 || true

out=$(mktemp) status=$(mktemp)
trap 'rm -f "$out" "$status"' EXIT
( "$wine_run" "$(winpath "$exe")" "$(winpath "$group")" >"$out" 2>&1; echo $? >"$status" ) &
runner=$!

# The window appears when the program has opened the group; xdotool polls.
title="$(basename "$group") - Quarvo"
win=$(timeout 120 xdotool search --sync --onlyvisible --name "^$(sed 's/[.]/[.]/g' <<<"$title")\$" | head -n 1) ||
  fail "no window titled '$title' within 120 s"
name=$(xdotool getwindowname "$win")
[ "$name" = "$title" ] || fail "window title '$name', expected '$title'"

# taskkill without /f sends WM_CLOSE to the program's top-level windows, as
# closing the window does.
"$wine_run" taskkill /im "$(basename "$exe")" >/dev/null
timeout 120 tail --pid="$runner" -f /dev/null || fail "the program did not end within 120 s of WM_CLOSE"
wait "$runner" || true
rc=$(cat "$status")
[ "$rc" = 0 ] || fail "the program ended with status $rc: $(cat "$out")"

settings=$("$wine_run" reg query "$key" /s | tr -d '\r')
echo "$settings"
grep -q '\\Frame$' <<<"$settings" || fail "no Frame section in the registry"
grep -Eq '^ +Right +REG_DWORD +0x[0-9a-f]+$' <<<"$settings" || fail "no frame placement in the registry"
grep -q '\\Recent File List$' <<<"$settings" || fail "no Recent File List section in the registry"
grep -Fq "File1    REG_SZ    $(winpath "$group")" <<<"$settings" || fail "the group is not the first recent file"

# -Unregister removes the settings and says so in a message box, which is
# answered; any other box (an error) leaves it waiting and fails the test.
( "$wine_run" "$(winpath "$exe")" -Unregister >"$out" 2>&1; echo $? >"$status" ) &
runner=$!
box=$(timeout 120 xdotool search --sync --onlyvisible --name '^Quarvo$' | head -n 1) ||
  fail "-Unregister showed no message box within 120 s"
xdotool windowfocus --sync "$box" key Return
timeout 60 tail --pid="$runner" -f /dev/null ||
  fail "-Unregister did not end after its message box: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null)"
wait "$runner" || true
rc=$(cat "$status")
[ "$rc" = 0 ] || fail "-Unregister ended with status $rc: $(cat "$out")"
if "$wine_run" reg query "$key" >/dev/null 2>&1; then fail "-Unregister left $key behind"; fi
echo "desktop smoke test passed"
