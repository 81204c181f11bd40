#!/usr/bin/env bash
# The designer's windows under a window manager that draws frames (openbox on Xvfb): the control
# window's frame starts below the title strip's frame, so the strip's text stays in view.
# Needs Xvfb, xdotool, openbox and xwininfo/xprop (scripts/setup.sh installs them); without them
# the test is skipped, or fails in CI.
# Arguments: the brightdeck program, the build's program folder.
set -uo pipefail
designer=$1
program_folder=$2
source "$(dirname "$0")/x11.sh"

for tool in xwininfo; do
  command -v "$tool" > /dev/null || skip_test "$tool is not installed (scripts/setup.sh installs it)"
done

x11_workspace designer.log

start_xvfb "$work/xvfb.log"
echo "Xvfb on $DISPLAY"
start_openbox "$work/openbox.log"

start_designer "$designer" "$program_folder"

visible_window() { xdotool search --onlyvisible --name "$1" 2> /dev/null | head -n 1; }
framed() { xprop -id "$1" _NET_FRAME_EXTENTS 2> /dev/null | grep -q '= '; }
strip= control=
found() { strip=$(visible_window '^Korrin Velmora Brightdeck$') && control=$(visible_window '^Velmora Brightdeck$') \
  && [ -n "$strip" ] && [ -n "$control" ] && framed "$strip" && framed "$control"; }
wait_until 30 found || failed "the designer's two windows did not appear framed (title strip: ${strip:-none}, control window: ${control:-none})"

# frame_edges ID: the top and bottom screen rows of the window's frame, as "top bottom".
frame_edges() {
  local y height extents left right top bottom
  y=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/ {print $4}')
  height=$(xwininfo -id "$1" | awk '/Height:/ {print $2}')
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r left right top bottom <<< "$extents"
  echo "$((y - top)) $((y + height + bottom - 1))"
}
# The window manager may still be placing the control window: the last word is the settled place.
below() {
  read -r _ strip_bottom < <(frame_edges "$strip")
  read -r control_top _ < <(frame_edges "$control")
  ((control_top > strip_bottom))
}
wait_until 10 below || failed "the control window's frame (top row $control_top) covers the title strip's frame (bottom row $strip_bottom)"
echo "PASS: the title strip's frame ends at row $strip_bottom, the control window's frame starts at row $control_top"
