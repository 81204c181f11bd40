#!/usr/bin/env bash
# Find's blink under a real X server with a window manager (openbox), driven by xdotool as an
# author would: the blink hides and shows the chosen control on screen only. Ctrl+S while it is
# hidden saves "Visible True"; a nudge held while it is hidden, undone after the blink, leaves
# "Visible True" too.
# Arguments: the brightdeck program, the build's program folder.
set -euo pipefail

designer=$1
program_folder=$2

source "$(dirname "$0")/x11.sh"
for tool in xwd md5sum; do
  command -v "$tool" > /dev/null || skip_test "$tool is not installed (scripts/setup.sh installs it)"
done

x11_workspace designer.log

start_xvfb "$work/xvfb.log"
start_openbox "$work/openbox.log"


start_designer "$designer" "$program_folder"

# The window manager gives the focus when asked to activate a window; it has arrived once the
# server names that window as the active one. Keys and clicks need no wait between them: the X
# server delivers them in order, and the designer handles each before the next.
is_active() { [ "$(xdotool getactivewindow 2> /dev/null)" = "$1" ]; }
activate() {
  xdotool windowactivate "$1" > /dev/null 2>&1 || true
  wait_until 10 is_active "$1" || failed "window $1 did not become active"
}

control_window=$(window '^Velmora Brightdeck$')
activate "$control_window"
keys ctrl+n
dialog=$(window '^New Brightdeck Project$')
activate "$dialog"
xdotool type --delay 50 "Quiz"
keys Return
script="$work/program/projects/Quiz/dep/Quiz_cfg.txt"
[ -f "$script" ] || failed "the project was not created"
surface=$(window '%TESTTITLE%')
# Clear of the control window, so that a picture of the surface shows the surface only.
xdotool windowmove --sync "$surface" 420 200 > /dev/null 2>&1 || true

# What the surface looks like on screen, as a fingerprint.
look() { xwd -silent -id "$surface" | md5sum | cut -d' ' -f1; }
changed_since() { ! cmp -s "$script" "$1"; }
save_over() {
  cp "$script" "$work/before_save"
  keys ctrl+s
  wait_until 10 changed_since "$work/before_save" || failed "Ctrl+S did not change the script"
}
line() { grep -a "^f\\.lblSummary\\.$1 " "$script" | tr -d '\r' | cut -d' ' -f2; }

# Choose lblSummary (3960, 4110 layout units: pixel 264, 274) with a click in Design Mode.
activate "$surface"
keys ctrl+d
eval "$(xdotool getwindowgeometry --shell "$surface")"
xdotool mousemove --sync "$((X + 300))" "$((Y + 300))" click 1
keys ctrl+r
xdotool mousemove --sync 1200 1000

# Find, by keyboard, with the keys that reach it from where the focus is; answers once the
# blink has hidden the label.
find_and_wait_hidden() {
  activate "$control_window"
  shown=$(look)
  local k
  for k in "$@"; do
    keys "$k"
  done
  keys space
  wait_until 3 looks_other_than "$shown" || failed "Find did not blink the label on screen"
}
looks_other_than() { [ "$(look)" != "$1" ]; }
# The blink takes 20 ticks of 250 ms; then the surface stays as it is for longer than a tick.
still_for_a_while() {
  local first
  first=$(look)
  for _ in 1 2 3 4; do
    sleep 0.1
    [ "$(look)" = "$first" ] || return 1
  done
}
wait_blink_end() {
  wait_until 10 still_for_a_while || failed "the label still blinks"
}

# At first the focus is on the tab bar, which the Left key turns to "Object Properties"; Tab
# reaches the chooser, then Find.
find_and_wait_hidden Left Tab Tab
save_over
[ "$(line Visible)" = "True" ] || failed "Ctrl+S in a hidden phase of the blink saved Visible $(line Visible)"
wait_blink_end
[ "$(look)" = "$shown" ] || failed "the blink did not end with the label shown"

# A held nudge during a hidden phase (the key is held for a while: that is what is tested), undone after the blink.
left=$(line Left)
activate "$surface"
keys ctrl+d
# Find, disabled while it blinked, passed the focus on to "To Back".
find_and_wait_hidden shift+Tab
activate "$surface"
xdotool keydown ctrl Right
sleep 0.7
xdotool keyup Right ctrl
wait_blink_end
keys ctrl+r
save_over
[ "$(line Left)" != "$left" ] || failed "the held nudge did not move the label"
activate "$surface"
keys ctrl+z
save_over
[ "$(line Left)" = "$left" ] || failed "Ctrl+Z did not take the nudge back: Left $(line Left), not $left"
[ "$(line Visible)" = "True" ] || failed "after an edit during the blink and Ctrl+Z the script says Visible $(line Visible)"

echo "PASS: Find blinks on screen only; saves during the blink and undo after it keep Visible True"
