#!/usr/bin/env bash
# A student double-clicks "Launch Learning Mode" in the real launcher on a real X server: the
# test player starts once and the score history gains one entry, not two. Needs Xvfb and
# xdotool (scripts/setup.sh installs both); without them the test is skipped, or fails in CI.
set -uo pipefail
launcher=$1
demo=$2
source "$(dirname "$0")/x11.sh"

x11_workspace launcher.log

start_xvfb "$work/xvfb.log"
echo "Xvfb on $DISPLAY"

"$demo" "$work/demo" > /dev/null || failed "demo generator failed"
cd "$work/demo" || exit 1
# Only the first test stays in the catalogue (one record of 650 bytes): a launcher with one test
# has it selected at start-up, so one press of the launch button starts it.
head -c 650 xlptest.dat > "$work/one.dat" && mv "$work/one.dat" xlptest.dat
# A second button closes the launcher: clicked after the double-click, it is handled after both
# of its clicks, so once the launcher has ended every run they could start has been recorded.
printf 'f.cmdLink3.Tag <CLOSE>\r\n' >> dep/dDemo_cfg.txt

# Where the buttons are, from the design the launcher itself prints (layout units, 15 a pixel).
design=$(QT_QPA_PLATFORM=offscreen "$launcher" --print-design)
value() { grep -a "^f.$1.$2 " <<< "$design" | tr -d '\r' | awk '{print $2}'; }
centre() { # control: its centre in window pixels, as "x y"
  local left top width height
  left=$(value "$1" Left); top=$(value "$1" Top); width=$(value "$1" Width); height=$(value "$1" Height)
  [ -n "$left" ] && [ -n "$top" ] && [ -n "$width" ] && [ -n "$height" ] || return 1
  echo "$(((left + width / 2) / 15)) $(((top + height / 2) / 15))"
}
read -r launch_x launch_y < <(centre cmdLaunchLearningMode) || failed "the printed design does not place cmdLaunchLearningMode"
read -r close_x close_y < <(centre cmdLink3) || failed "the printed design does not place cmdLink3"
grep -qa $'^f.cmdLink3.Visible True\r$' <<< "$design" || failed "cmdLink3 is not shown in the demo design"

entries() { grep -o "Network Fundamentals" scorelog.htm 2> /dev/null | wc -l; }
more_entries_than() { [ "$(entries)" -gt "$1" ]; }
before=$(entries)
runs_log="$work/runs.txt"
runs() { if [ -f "$runs_log" ]; then grep -cx end "$runs_log"; else echo 0; fi; }

QT_QPA_PLATFORM=xcb BRIGHTDECK_STANDIN_RESULT=45 BRIGHTDECK_STANDIN_RUN_LOG="$runs_log" \
  "$launcher" > "$work/launcher.log" 2>&1 &
app_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$app_pid" | head -n 1)
[ -n "$window" ] || failed "the launch window did not appear"
eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y, WIDTH, HEIGHT of the client area
echo "window $WIDTH x $HEIGHT at $X,$Y; double-clicking the launch button at $((X + launch_x)),$((Y + launch_y))"
# The X server hands the launcher its events in order, and the launcher handles each before the
# next: no pause is needed for it to paint or settle first.
xdotool mousemove --sync "$((X + launch_x))" "$((Y + launch_y))"
xdotool click --repeat 2 --delay 120 1

# The first run records its entry once the test player (the stand-in) is done.
wait_until 60 more_entries_than "$before" || failed "no score entry was recorded"
xdotool mousemove --sync "$((X + close_x))" "$((Y + close_y))"
xdotool click 1
launcher_ended() { ! kill -0 "$app_pid" 2> /dev/null; }
wait_until 60 launcher_ended || failed "the launcher did not close on <CLOSE>"
wait "$app_pid" 2> /dev/null
app_pid=

added=$(($(entries) - before))
echo "test player runs: $(runs); score entries added: $added"
[ "$(runs)" -eq 1 ] || failed "a double-click on Launch Learning Mode should start the test player once: $(cat "$runs_log")"
[ "$added" -eq 1 ] || failed "a double-click on Launch Learning Mode should record exactly one score entry"
echo "passed"
