#!/usr/bin/env bash
# The designer as an author uses it, on a virtual display: start brightdeck on a scratch copy of
# the build's program folder, create a project through the New Project dialog with Ctrl+N,
# Ctrl+D, drag a control, Ctrl+R, Ctrl+S, and read its new place from the saved script; then
# Ctrl+Z and Ctrl+S again give the old place back.
# Arguments: the brightdeck program, the build's program folder.
set -euo pipefail

designer=$1
program_folder=$2

source "$(dirname "$0")/x11.sh"

x11_workspace designer.log

start_xvfb "$work/xvfb.log"

start_designer "$designer" "$program_folder"
template=$(ls "$work/program/templates" | head -n 1)
[ -n "$template" ] || failed "no template in $program_folder/templates"

# Every wait below is for something the designer shows (a window, a file on disk), bounded by a
# time limit; nothing sleeps a fixed time. Keys and mouse events need no wait between them: the
# X server delivers them in order, and the designer handles each before the next.

# Without a window manager the focus is given directly; it has arrived once the server says so.
has_focus() {
  xdotool windowfocus "$1" 2> /dev/null || true
  [ "$(xdotool getwindowfocus 2> /dev/null)" = "$1" ]
}
focus() {
  wait_until 10 has_focus "$1" || failed "window $1 did not take the focus"
}

control_window=$(window '^Velmora Brightdeck$')
window '^Korrin Velmora Brightdeck$' > /dev/null
focus "$control_window"
keys ctrl+n

dialog=$(window '^New Brightdeck Project$')
focus "$dialog"
xdotool type --delay 50 "Quiz"
keys Return

script="$work/program/projects/Quiz/dep/Quiz_cfg.txt"
surface=$(window '%TESTTITLE%')
# The design surface opens on the new project, once its files are written.
wait_until 20 test -s "$script" || failed "the project was not created"
focus "$surface"
eval "$(xdotool getwindowgeometry --shell "$surface")"

# Saves with Ctrl+S and waits until the script on disk differs from the copy given.
script_changed() {
  ! cmp -s "$script" "$work/before_save"
}
save_over() {
  cp "$script" "$work/before_save"
  keys ctrl+s
  wait_until 20 script_changed || failed "Ctrl+S did not change the script"
}
place() {
  local left top
  left=$(grep -a $'^f\\.lblUtility1\\.Left ' "$script" | tr -d '\r' | cut -d' ' -f2)
  top=$(grep -a $'^f\\.lblUtility1\\.Top ' "$script" | tr -d '\r' | cut -d' ' -f2)
  echo "$left $top"
}

# The template puts "Study Resources" (lblUtility1) at 180, 5070 layout units: pixel 12, 338.
[ "$(place)" = "180 5070" ] || failed "the new project's script does not hold the template's design: $(place)"
keys ctrl+d
xdotool mousemove "$((X + 20))" "$((Y + 345))"
xdotool mousedown 1
for step in 1 2 3 4; do
  xdotool mousemove "$((X + 20 + step * 10))" "$((Y + 345 + step * 5))"
done
xdotool mouseup 1
keys ctrl+r
save_over
[ "$(place)" = "780 5370" ] || failed "after the drag of 40, 20 pixels the script holds $(place), not 780 5370"
grep -q $'^f\\.caption Welcome to %TESTTITLE%\r$' "$script" || failed "the saved script lacks the window caption"
if grep -q '^f\.lbl_surround\.' "$script"; then failed "the selection frame was saved"; fi
grep -q $'^f\\.lblUtility1\\.MousePointer 0\r$' "$script" || failed "Design Mode's pointers were saved"
tail -c 4 "$script" | od -c | grep -q '\\r  \\n  \\r  \\n' || failed "the script does not end with an empty line"

keys ctrl+z
save_over
[ "$(place)" = "180 5070" ] || failed "after Ctrl+Z the script holds $(place), not 180 5070"

echo "PASS: project Quiz created from $template, a control dragged and saved, the drag undone and saved"
