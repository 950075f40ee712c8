#!/usr/bin/env bash
# The desktop program as a Windows process under Wine, on the display that
# ctest was given, looked at from outside as a user and the shell would:
# 1. started bare it comes up as "Untitled - Quarvo", has registered the
#    .grp file type under HKCU\Software\Classes (the program's path
#    quoted), shows About from the Help menu (keys) and closes it, says in a
#    box of its own that F1's help document could not be opened when no
#    program opens .htm files; a DDE client (desktop_probe) sends
#    [open("...")] and the running program opens that group;
# 2. started with a group on its command line its tree shows the twelve
#    categories, and a category expanded its entries; Enter views an entry (the built-in
#    art viewer, laid out from its first paint; the animation viewer
#    playing the sample animation, paused by Space; a read-only copy for the
#    desktop's default application, gone at exit; the map viewer); two entries selected with
#    Shift+Down and Extract Selected File (Ctrl+E) asks for a folder (the
#    picker answered with OK on the default folder) and writes both, byte for
#    byte; Enter on GRABBAG.MID shows the music viewer, its clock running,
#    and on PISTOL.VOC the sound viewer, whose samples reach SDL's disk
#    driver; Escape closes both; a voxel model, a CON file, PALETTE.DAT,
#    TABLES.DAT and a miscellaneous file (in hex), a palette and a text file
#    each open in a viewer of their own, closed by Escape; closed with
#    WM_CLOSE it ends with
#    status 0 and leaves its frame and recent files in the registry;
# 3. -Unregister removes the settings and the file type, answers with its
#    message box alone and ends with status 0.
# Usage: desktop_smoke.sh WINE_RUN QUARVO_EXE GROUP DESKTOP_PROBE_EXE
set -euo pipefail
wine_run=$1 exe=$2 group=$3 probe=$4
: "${DISPLAY:?the desktop test needs a display}"
key='HKCU\Software\Ostrevane\Quarvo'
classes='HKCU\Software\Classes'
. "$(dirname "$0")/wine_script_common.sh"
title_pattern() { printf '^%s$' "$(sed 's/[.]/[.]/g' <<<"$1")"; }
wait_window() {  # TITLE SECONDS: prints the window's id
  timeout "$2" xdotool search --sync --onlyvisible --name "$(title_pattern "$1")" | head -n 1
}
wait_gone() {  # TITLE SECONDS
  local deadline=$((SECONDS + $2))
  while xdotool search --onlyvisible --name "$(title_pattern "$1")" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep 0.2
  done
}
reg_query() { "$wine_run" reg query "$@" 2>/dev/null | tr -d '\r'; }

out=$work/out status=$work/status
start_program() {  # ARGS...: runs the program in the background as $runner
  ( "$wine_run" "$(winpath "$exe")" "$@" >"$out" 2>&1 </dev/null; echo $? >"$status" ) >/dev/null 2>&1 &
  runner=$!
}
selected() { "$wine_run" "$(winpath "$probe")" selected "$1" 2>/dev/null | tr -d '\r'; }
selection() { "$wine_run" "$(winpath "$probe")" selection "$1" 2>/dev/null | tr -d '\r' | paste -sd '|'; }
# The bytes of the group's entry NAME, read from its directory.
entry_bytes() {  # NAME
  local count offset size name i
  count=$(od -An -tu4 -j12 -N4 "$group" | tr -d ' ')
  offset=$((16 + 16 * count))
  for ((i = 0; i < count; i++)); do
    name=$(dd if="$group" bs=1 skip=$((16 + 16 * i)) count=12 2>/dev/null | tr -d '\0')
    size=$(od -An -tu4 -j$((28 + 16 * i)) -N4 "$group" | tr -d ' ')
    if [ "$name" = "$1" ]; then
      tail -c +$((offset + 1)) "$group" | head -c "$size"
      return 0
    fi
    offset=$((offset + size))
  done
  return 1
}
# Presses KEY in the window until the tree's selection is TEXT, one key at a
# time, each seen through the probe before the next (Wine takes keys at its
# own pace).
key_until_selected() {  # WINDOW TITLE KEY TEXT
  local now
  for _ in $(seq 20); do
    now=$(selected "$2")
    [ "$now" = "$4" ] && return 0
    xdotool windowfocus --sync "$1" key "$3"
    for _ in $(seq 25); do
      [ "$(selected "$2")" != "$now" ] && break
      sleep 0.2
    done
  done
  fail "pressing $3 never selected '$4' (at '$(selected "$2")')"
}
end_program() {  # closes it as the window's close box does; status must be 0
  "$wine_run" taskkill /im "$(basename "$exe")" >/dev/null
  timeout 120 tail --pid="$runner" -f /dev/null || fail "the program did not end within 120 s of WM_CLOSE"
  wait "$runner" || true
  [ "$(cat "$status")" = 0 ] || fail "the program ended with status $(cat "$status"): $(cat "$out")"
}

# Start from no settings and no file type, so that what is read back is this run's.
"$wine_run" reg delete "$key" /f >/dev/null 2>&1 || true
"$wine_run" reg delete "$classes\\.grp" /f >/dev/null 2>&1 || true
"$wine_run" reg delete "$classes\\Quarvo.Document" /f >/dev/null 2>&1 || true

# Laid out by the toolkit: every control in the client area, every text of a
# label, button, check box or group box whole.
check_texts_whole() {  # TITLE: prints what is wrong, nothing when all is well
  "$wine_run" "$(winpath "$probe")" layout "$1" | tr -d '\r' | awk -F'\t' '
    { split($2, r, " "); split($3, n, " ") }
    $1 == "client" { cw = r[3]; ch = r[4]; next }
    { kind[NR] = $1; x[NR] = r[1]; y[NR] = r[2]; w[NR] = r[3]; h[NR] = r[4]; nw[NR] = n[1]; nh[NR] = n[2]; t[NR] = $4 }
    END {
      for (i in kind) {
        if (x[i] < 0 || y[i] < 0 || x[i] + w[i] > cw || y[i] + h[i] > ch) print kind[i] " \"" t[i] "\" outside the client area"
        if ((kind[i] == "Static" || kind[i] == "Button") && t[i] != "" && (w[i] < nw[i] || h[i] < nh[i]))
          print kind[i] " \"" t[i] "\" cut: " w[i] "x" h[i] " for " nw[i] "x" nh[i]
      }
    }'
}

# ---- 1. Bare start, registration, About, DDE
start_program
win=$(wait_window "Untitled - Quarvo" 120) || fail "no window titled 'Untitled - Quarvo' within 120 s"

ext=$(reg_query "$classes\\.grp" /ve)
grep -Eq 'REG_SZ +Quarvo\.Document$' <<<"$ext" || fail ".grp is not registered to Quarvo.Document: $ext"
open_command=$(reg_query "$classes\\Quarvo.Document\\shell\\open\\command" /ve)
# The program's path quoted, so that one with spaces stays one argument.
grep -Eiq 'REG_SZ +"[^"]*quarvo\.exe" "%1"$' <<<"$open_command" ||
  fail "no open command with the program's path quoted for Quarvo.Document: $open_command"
for verb in print printto; do
  command=$(reg_query "$classes\\Quarvo.Document\\shell\\$verb\\command" /ve)
  grep -Eiq 'REG_SZ +"[^"]*quarvo\.exe" /pt? "%1"' <<<"$command" ||
    fail "the $verb command does not quote the program's path: $command"
done

# Help > About this program... through the menu's keys, closed with Enter.
xdotool windowfocus --sync "$win" key --delay 100 alt+h a
about=$(wait_window "About Quarvo" 30) || fail "Help > About showed no 'About Quarvo' box"
problems=$(check_texts_whole "About Quarvo")
[ -z "$problems" ] || fail "the About box clips:
$problems"
xdotool windowfocus --sync "$about" key Return
wait_gone "About Quarvo" 30 || fail "the About box did not close on Enter"

# F1 with no program for .htm files (the browser bridge is off in the test
# prefix, scripts/wine-run): the program says so in a box of its own.
xdotool windowfocus --sync "$win" key F1
box=$(wait_window "Quarvo" 30) || fail "F1 without a program for .htm files showed no box"
xdotool windowfocus --sync "$box" key Return
wait_gone "Quarvo" 30 || fail "the box about the help document did not close on Enter"

# What the shell does for a double-clicked group when the program runs.
second=$work/SECOND.GRP
cp "$group" "$second"
"$wine_run" "$(winpath "$probe")" dde quarvo system "[open(\"$(winpath "$second")\")]" ||
  fail "the DDE execute was not taken"
wait_window "SECOND.GRP - Quarvo" 60 >/dev/null || fail "the group sent over DDE was not opened"
"$wine_run" "$(winpath "$probe")" dde quarvo system '[close("x")]' 2>/dev/null &&
  fail "a command the channel does not know was taken"
end_program

# ---- 2. A group on the command line
# The folder the picker starts in, which OK takes.
extract_dir=$work/extracted
mkdir -p "$extract_dir"
"$wine_run" reg add "$key\\Settings" /v "Default Extract Dir" /t REG_SZ /d "$(winpath "$extract_dir")" /f >/dev/null
"$wine_run" reg add "$key\\Settings" /v "Default Extract Dir Check" /t REG_DWORD /d 1 /f >/dev/null
# Demo Files go to the desktop's default application, whatever the default.
"$wine_run" reg add "$key\\File Viewers" /v DMO /t REG_SZ /d "" /f >/dev/null

# The sound viewer's output: SDL's disk driver, into a file of this run.
disk_audio=$work/disk-audio.raw
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$(winpath "$disk_audio")"
start_program "$(winpath "$group")"
title="$(basename "$group") - Quarvo"
wait_window "$title" 120 >/dev/null || fail "no window titled '$title' within 120 s"
tree=$("$wine_run" "$(winpath "$probe")" tree "$title" | tr -d '\r') || fail "the tree could not be read"
# Categories are collapsed: their entries are made when one is expanded.
categories=$tree
expected='3D Sprite Files (.KVX)
Animation Files (.ANM)
Art Files (.ART)
CON Files (.CON)
DAT Files (.DAT)
Demo Files (.DMO)
Map Files (.MAP)
Miscellaneous Files
Music Files (.MID)
Palette Files (.PAL)
Sound Files (.VOC & .WAV)
Text Files (.TXT)'
[ "$categories" = "$expected" ] || fail "the tree's categories are:
$categories"
problems=$(check_texts_whole "$title")
[ -z "$problems" ] || fail "the main window clips:
$problems"
# Expanded with the Right key, a category shows its entries in order.
win=$(wait_window "$title" 10)
key_until_selected "$win" "$title" Home "3D Sprite Files (.KVX)"
key_until_selected "$win" "$title" Down "Art Files (.ART)"
xdotool windowfocus --sync "$win" key Right
key_until_selected "$win" "$title" Down "TILES000.ART"
tree=$("$wine_run" "$(winpath "$probe")" tree "$title" | tr -d '\r') || fail "the tree could not be read"
grep -A2 '^Art Files (.ART)$' <<<"$tree" | tr '\n' '|' | grep -q '^Art Files (.ART)|  TILES000\.ART|  TILES001\.ART|$' ||
  fail "Art Files expanded shows: $tree"

# Enter on an entry views it: an art file in the built-in viewer, which
# Escape closes; a demo (set to the desktop's default) through a read-only
# copy in the user's temporary folder, removed at exit; a map in the map
# viewer.
xdotool windowfocus --sync "$win" key Return
viewer=$(wait_window "TILES000.ART - Quarvo Viewer" 30) || fail "Enter on TILES000.ART showed no viewer"
# Laid out from its first paint, untouched: the notes, the details, the zoom
# row and Save as PNG in the client area, every text whole, the grid and the
# enlarged tile of a real size, no scroll bar of their own between them.
check_art_layout() {  # prints what is wrong, nothing when all is well
  "$wine_run" "$(winpath "$probe")" layout "TILES000.ART - Quarvo Viewer" | tr -d '\r' | awk -F'\t' '
    { split($2, r, " "); split($3, n, " ") }
    $1 == "client" { cw = r[3]; ch = r[4]; next }
    { kind[NR] = $1; x[NR] = r[1]; y[NR] = r[2]; w[NR] = r[3]; h[NR] = r[4]; nw[NR] = n[1]; nh[NR] = n[2]; t[NR] = $4 }
    $1 == "Button" && $4 == "Save as &PNG..." { save = 1 }
    $1 == "Static" && $4 ~ /^&Zoom:/ { zoom = 1 }
    $1 == "Static" && $4 ~ /^Tile / { details = 1 }
    $1 == "Static" && $4 ~ /tiles?, numbers/ { notes = 1 }
    $1 == "ScrollBar" { print "a scroll bar control at " $2 }
    $1 ~ /^wxWindow/ && r[3] >= 100 && r[4] >= 100 { panes++ }
    END {
      for (i in kind) {
        if (x[i] < 0 || y[i] < 0 || x[i] + w[i] > cw || y[i] + h[i] > ch) print kind[i] " \"" t[i] "\" outside the client area"
        if (kind[i] == "Static" && (w[i] < nw[i] || h[i] < nh[i])) print "\"" t[i] "\" cut: " w[i] "x" h[i] " for " nw[i] "x" nh[i]
      }
      if (!save) print "no Save as PNG button"
      if (!zoom) print "no Zoom label"
      if (!details) print "no tile details"
      if (!notes) print "no notes on the tiles"
      if (panes < 2) print "the grid and the enlarged tile are not both there"
    }'
}
problems=$(check_art_layout)
[ -z "$problems" ] || fail "the art viewer is not laid out at its first paint:
$problems"
xdotool windowfocus --sync "$viewer" key Escape
wait_gone "TILES000.ART - Quarvo Viewer" 30 || fail "Escape did not close the viewer"

# The sample animation plays in its viewer: the frame number moves on its
# own, Space pauses (the button then offers Play), Escape closes it.
key_until_selected "$win" "$title" Home "3D Sprite Files (.KVX)"
key_until_selected "$win" "$title" Down "Animation Files (.ANM)"
xdotool windowfocus --sync "$win" key Right
key_until_selected "$win" "$title" Down "LOGO.ANM"
xdotool windowfocus --sync "$win" key Return
viewer=$(wait_window "LOGO.ANM - Quarvo Viewer" 30) || fail "Enter on LOGO.ANM showed no viewer"
animation_texts() { "$wine_run" "$(winpath "$probe")" layout "LOGO.ANM - Quarvo Viewer" | tr -d '\r' | cut -f4; }
frame_label() { animation_texts | grep -m1 '^frame [0-9]* / 8$' || true; }
# Eight frames a second come round once a second, about as long as a probe
# takes: the pauses between looks vary so that they do not keep meeting the
# same frame.
seen=""
for _ in $(seq 30); do
  now=$(frame_label)
  [ -n "$now" ] && ! grep -qxF "$now" <<<"$seen" && seen=$(printf '%s\n%s' "$seen" "$now")
  [ "$(grep -c . <<<"$seen")" -ge 2 ] && break
  sleep "0.$((RANDOM % 9 + 1))"
done
[ "$(grep -c . <<<"$seen")" -ge 2 ] || fail "the animation did not play: $(animation_texts | paste -sd '|')"
animation_texts | grep -qx '320 x 200, 8 frames. 8 frames a second.' ||
  fail "the animation viewer says: $(animation_texts | paste -sd '|')"
xdotool windowfocus --sync "$viewer" key space
for _ in $(seq 25); do animation_texts | grep -qx '&Play' && break; sleep 0.2; done
animation_texts | grep -qx '&Play' || fail "Space did not pause the animation: $(animation_texts | paste -sd '|')"
paused=$(frame_label)
sleep 1
[ "$(frame_label)" = "$paused" ] || fail "the animation went on after Space"
xdotool windowfocus --sync "$viewer" key Escape
wait_gone "LOGO.ANM - Quarvo Viewer" 30 || fail "Escape did not close the animation viewer"

# Two entries at once: TILES000.ART, then Shift+Down adds TILES001.ART;
# Ctrl+E asks for a folder and writes both there.
key_until_selected "$win" "$title" Home "3D Sprite Files (.KVX)"
key_until_selected "$win" "$title" Down "TILES000.ART"
xdotool windowfocus --sync "$win" key shift+Down
for _ in $(seq 25); do
  [ "$(selection "$title")" = "TILES000.ART|TILES001.ART" ] && break
  sleep 0.2
done
[ "$(selection "$title")" = "TILES000.ART|TILES001.ART" ] ||
  fail "Shift+Down from TILES000.ART selected: $(selection "$title")"
xdotool windowfocus --sync "$win" key ctrl+e
wait_window "Extraction Destination" 60 >/dev/null || fail "Ctrl+E on two entries showed no folder picker"
sleep 1
"$wine_run" "$(winpath "$probe")" click "Extraction Destination" OK || fail "no OK in the folder picker"
wait_gone "Extraction Destination" 30 || fail "the folder picker did not close on OK"
for name in TILES000.ART TILES001.ART; do
  for _ in $(seq 50); do
    cmp -s <(entry_bytes "$name") "$extract_dir/$name" && break
    sleep 0.2
  done
  cmp -s <(entry_bytes "$name") "$extract_dir/$name" || fail "$name was not extracted whole into the picked folder"
done
listing=$(ls "$extract_dir" | tr '\n' ' ')
[ "$listing" = "TILES000.ART TILES001.ART " ] || fail "the picked folder holds: $listing"
# The docs' picture of it, when a folder for pictures is given.
if [ -n "${QUARVO_SHOTS:-}" ]; then
  sleep 0.5
  import -window "$win" "$QUARVO_SHOTS/windows-multi-extract.png" || true
fi

# Music and a sound in the built-in viewer, each playing at once on opening.
# Music goes to the system's MIDI synthesizer, which Wine here may lack: the
# viewer then says so and its clock runs all the same.
key_until_selected "$win" "$title" Down "Music Files (.MID)"
xdotool windowfocus --sync "$win" key Right
key_until_selected "$win" "$title" Down "GRABBAG.MID"
xdotool windowfocus --sync "$win" key Return
music=$(wait_window "GRABBAG.MID - Quarvo Viewer" 30) || fail "Enter on GRABBAG.MID showed no viewer"
viewer_texts() { "$wine_run" "$(winpath "$probe")" texts "$1" 2>/dev/null | tr -d '\r'; }
clock() { viewer_texts "$1" | grep -E '^[0-9]+:[0-9]{2} / [0-9]+:[0-9]{2}$' || true; }
texts=$(viewer_texts "GRABBAG.MID - Quarvo Viewer")
grep -q '^Format 1, 3 tracks, ' <<<"$texts" || fail "the music viewer's format line is not there: $texts"
grep -q "^Played by the system's MIDI synthesizer$" <<<"$texts" || fail "the music viewer does not say what plays it: $texts"
first=$(clock "GRABBAG.MID - Quarvo Viewer")
for _ in $(seq 50); do
  now=$(clock "GRABBAG.MID - Quarvo Viewer")
  [ -n "$now" ] && [ "$now" != "$first" ] && break
  sleep 0.2
done
[ -n "$now" ] && [ "$now" != "$first" ] || fail "the music's clock did not move from '$first': $texts"
grep -Eq '^0:0[0-9] / 0:07$' <<<"$now" || fail "the music's clock reads '$now', not of its 7 s"
if [ -n "${QUARVO_SHOTS:-}" ]; then import -window "$music" "$QUARVO_SHOTS/windows-viewer-music.png" || true; fi
# Closed first: with no window manager, keys reach the tree only once the
# viewer is gone.
xdotool windowfocus --sync "$music" key Escape
wait_gone "GRABBAG.MID - Quarvo Viewer" 30 || fail "Escape did not close the GRABBAG.MID viewer"

# The sound plays through SDL's disk driver, which the program's environment
# names with its file (set before the program started, below): what the
# driver was handed lands there, and it is not silence.
key_until_selected "$win" "$title" Down "Sound Files (.VOC & .WAV)"
xdotool windowfocus --sync "$win" key Right
key_until_selected "$win" "$title" Down "PISTOL.VOC"
xdotool windowfocus --sync "$win" key Return
sound=$(wait_window "PISTOL.VOC - Quarvo Viewer" 30) || fail "Enter on PISTOL.VOC showed no viewer"
heard=""
for _ in $(seq 150); do
  if [ -s "$disk_audio" ] && [ -n "$(tr -d '\0' <"$disk_audio" | head -c 1)" ]; then heard=yes; break; fi
  sleep 0.2
done
[ -n "$heard" ] || fail "the sound viewer handed SDL's disk driver nothing but silence: $(viewer_texts "PISTOL.VOC - Quarvo Viewer")"
texts=$(viewer_texts "PISTOL.VOC - Quarvo Viewer")
grep -Eq '^8-bit mono, [0-9,.]+ Hz, [0-9.]+ s$' <<<"$texts" || fail "the sound viewer's format line is not there: $texts"
if [ -n "${QUARVO_SHOTS:-}" ]; then sleep 0.5; import -window "$sound" "$QUARVO_SHOTS/windows-viewer-sound.png" || true; fi
xdotool windowfocus --sync "$sound" key Escape
wait_gone "PISTOL.VOC - Quarvo Viewer" 30 || fail "Escape did not close the PISTOL.VOC viewer"
key_until_selected "$win" "$title" Home "3D Sprite Files (.KVX)"

# The other kinds open in viewers of the program's own as well (voxel model,
# text, palette tables, bytes in hex, palette), from the top of the tree
# down: each window comes on Enter and goes on Escape.
view_and_close() {  # ENTRY, with the tree's selection on or above it
  local viewer
  key_until_selected "$win" "$title" Down "$1"
  xdotool windowfocus --sync "$win" key Return
  viewer=$(wait_window "$1 - Quarvo Viewer" 30) || fail "Enter on $1 showed no viewer"
  xdotool windowfocus --sync "$viewer" key Escape
  wait_gone "$1 - Quarvo Viewer" 30 || fail "Escape did not close the $1 viewer"
}
for step in "3D Sprite Files (.KVX)|RED.KVX" "CON Files (.CON)|GAME.CON" "DAT Files (.DAT)|PALETTE.DAT" "|TABLES.DAT" \
            "Miscellaneous Files|README" "Palette Files (.PAL)|BONUS.PAL" "Text Files (.TXT)|CREDITS.TXT"; do
  if [ -n "${step%%|*}" ]; then
    key_until_selected "$win" "$title" Down "${step%%|*}"
    xdotool windowfocus --sync "$win" key Right
  fi
  view_and_close "${step#*|}"
done
key_until_selected "$win" "$title" Home "3D Sprite Files (.KVX)"

users=${QUARVO_WINEPREFIX:-$WINEPREFIX}/drive_c/users
# A map opens in the built-in map viewer: the counts, Fit and Save as PNG,
# the drawing of a real size, every text whole; Escape closes it.
key_until_selected "$win" "$title" Down "Map Files (.MAP)"
xdotool windowfocus --sync "$win" key Right
key_until_selected "$win" "$title" Down "E1L1.MAP"
xdotool windowfocus --sync "$win" key Return
viewer=$(wait_window "E1L1.MAP - Quarvo Viewer" 30) || fail "Enter on E1L1.MAP showed no viewer"
check_map_layout() {  # prints what is wrong, nothing when all is well
  "$wine_run" "$(winpath "$probe")" layout "E1L1.MAP - Quarvo Viewer" | tr -d '\r' | awk -F'\t' '
    { split($2, r, " "); split($3, n, " ") }
    $1 == "client" { cw = r[3]; ch = r[4]; next }
    { kind[NR] = $1; x[NR] = r[1]; y[NR] = r[2]; w[NR] = r[3]; h[NR] = r[4]; nw[NR] = n[1]; nh[NR] = n[2]; t[NR] = $4 }
    $1 == "Button" && $4 == "&Fit" { fit = 1 }
    $1 == "Button" && $4 == "Save as &PNG..." { save = 1 }
    $1 == "Static" && $4 == "Version 7: 4 sectors, 24 walls, 5 sprites." { notes = 1 }
    $1 ~ /^wxWindow/ && r[3] >= 200 && r[4] >= 200 { drawing = 1 }
    END {
      for (i in kind) {
        if (x[i] < 0 || y[i] < 0 || x[i] + w[i] > cw || y[i] + h[i] > ch) print kind[i] " \"" t[i] "\" outside the client area"
        if ((kind[i] == "Static" || kind[i] == "Button") && t[i] != "" && (w[i] < nw[i] || h[i] < nh[i]))
          print kind[i] " \"" t[i] "\" cut: " w[i] "x" h[i] " for " nw[i] "x" nh[i]
      }
      if (!fit) print "no Fit button"
      if (!save) print "no Save as PNG button"
      if (!notes) print "no counts of sectors, walls and sprites"
      if (!drawing) print "no drawing of the map"
    }'
}
problems=""
for _ in $(seq 25); do  # the map is read off the window's thread
  problems=$(check_map_layout)
  [ -z "$problems" ] && break
  sleep 0.2
done
[ -z "$problems" ] || fail "the map viewer is not laid out:
$problems"
if [ -n "${QUARVO_SHOTS:-}" ]; then
  import -window "$viewer" "$QUARVO_SHOTS/windows-viewer-map.png" || true
fi
xdotool windowfocus --sync "$viewer" key Escape
wait_gone "E1L1.MAP - Quarvo Viewer" 30 || fail "Escape did not close the map viewer"
# A program for .DMO files that starts and ends at once, for this run only
# (Demo Files are set to the desktop's default before the program starts).
"$wine_run" reg add "$classes\\.DMO" /ve /d Quarvo.SmokeDemo /f >/dev/null
"$wine_run" reg add "$classes\\Quarvo.SmokeDemo\\shell\\open\\command" /ve /d 'C:\windows\system32\cmd.exe /c exit' /f >/dev/null
key_until_selected "$win" "$title" Up "Demo Files (.DMO)"
xdotool windowfocus --sync "$win" key Right
key_until_selected "$win" "$title" Down "DEMO1.DMO"
xdotool windowfocus --sync "$win" key Return
copy=""
for _ in $(seq 100); do
  copy=$(find "$users" -path '*/Temp/quarvo-view/*' -name DEMO1.DMO 2>/dev/null | head -n 1)
  [ -n "$copy" ] && break
  sleep 0.2
done
[ -n "$copy" ] || fail "Enter on DEMO1.DMO made no copy in the user's Temp\\quarvo-view"
[ "$(stat -c %s "$copy")" = 9000 ] || fail "the copy of DEMO1.DMO does not hold its 9,000 bytes"
attributes=$("$wine_run" cmd /c attrib "$(winpath "$copy")" | tr -d '\r')
grep -Eq '^ *A? *R' <<<"$attributes" || fail "the copy is not read-only: $attributes"

end_program
"$wine_run" reg delete "$classes\\.DMO" /f >/dev/null 2>&1 || true
"$wine_run" reg delete "$classes\\Quarvo.SmokeDemo" /f >/dev/null 2>&1 || true
[ -z "$(find "$users" -path '*/Temp/quarvo-view/*' -name DEMO1.DMO 2>/dev/null)" ] ||
  fail "the viewer copy outlived the program"

settings=$(reg_query "$key" /s)
echo "$settings"
grep -q '\\Frame$' <<<"$settings" || fail "no Frame section in the registry"
grep -Eq '^ +Right +REG_DWORD +0x[0-9a-f]+$' <<<"$settings" || fail "no frame placement in the registry"
grep -q '\\Recent File List$' <<<"$settings" || fail "no Recent File List section in the registry"
grep -Fq "File1    REG_SZ    $(winpath "$group")" <<<"$settings" || fail "the group is not the first recent file"
grep -Fq "File2    REG_SZ    $(winpath "$second")" <<<"$settings" || fail "the DDE group is not the second recent file"

# ---- 3. -Unregister removes the settings and the file type and says so in a
# message box, which is answered; any other box (an error) leaves it waiting
# and fails the test.
start_program -Unregister
box=$(wait_window "Quarvo" 120) || fail "-Unregister showed no message box within 120 s"
xdotool windowfocus --sync "$box" key Return
timeout 60 tail --pid="$runner" -f /dev/null ||
  fail "-Unregister did not end after its message box: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null)"
wait "$runner" || true
[ "$(cat "$status")" = 0 ] || fail "-Unregister ended with status $(cat "$status"): $(cat "$out")"
if "$wine_run" reg query "$key" >/dev/null 2>&1; then fail "-Unregister left $key behind"; fi
if "$wine_run" reg query "$classes\\Quarvo.Document" >/dev/null 2>&1; then fail "-Unregister left Quarvo.Document behind"; fi
if "$wine_run" reg query "$classes\\.grp" >/dev/null 2>&1; then fail "-Unregister left .grp behind"; fi
echo "desktop smoke test passed"
