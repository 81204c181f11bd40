#!/usr/bin/env bash
# A student without a mouse, in the real launcher on a real X server with a window manager: with
# xdotool keys alone they pick a test, change an option in the options panel, move a category in
# the categories panel, close both panels and start learning mode. The stand-in test player's
# record of what the launcher handed over shows the choices. Needs Xvfb, openbox and xdotool
# (scripts/setup.sh installs them); without them the test fails.
set -uo pipefail
launcher=$1
demo=$2

source "$(dirname "$0")/x11.sh"

x11_workspace launcher.log

start_xvfb "$work/xvfb.log"
start_openbox "$work/openbox.log"
echo "Xvfb and openbox on $DISPLAY"

"$demo" "$work/demo" > /dev/null || { echo "FAILED: the demo generator failed"; exit 1; }
cd "$work/demo" || exit 1

QT_QPA_PLATFORM=xcb BRIGHTDECK_STANDIN_RESULT=45 "$launcher" > "$work/launcher.log" 2>&1 &
app_pid=$!
window=
find_window() { window=$(xdotool search --onlyvisible --pid "$app_pid" 2> /dev/null | head -n 1); [ -n "$window" ]; }
if ! wait_until 30 find_window; then
  echo "FAILED: the launch window did not appear"; cat "$work/launcher.log"; exit 1
fi
xdotool windowactivate "$window" 2> /dev/null
active() { [ "$(xdotool getactivewindow 2> /dev/null)" = "$window" ]; }
if ! wait_until 20 active; then
  echo "FAILED: the launch window did not take the keyboard"; exit 1
fi

keys() { xdotool key --clearmodifiers --delay 60 "$@"; }
# The window opens with the focus on the test list: Down picks the first test. The focus then
# goes on after the list: the page's five buttons, then "Configure Options".
keys Down Tab Tab Tab Tab Tab Tab
# Return opens the options panel with the focus on its first box, "Shuffle": Space clears it.
# Escape closes the panel and gives the focus back to the link.
keys Return space Escape
# "Choose Categories", the first category, "<" moves it to the unused ones, Escape.
keys Tab Return Home Tab Return Escape
# Back to "Launch Learning Mode" and start it.
keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab Return

choices="play/standin-choices.txt"
if ! wait_until 60 test -s "$choices"; then
  echo "FAILED: the test player was not started in learning mode"; cat "$work/launcher.log"; exit 1
fi
cat "$choices"
status=0
grep -qx "Shuffle: 0" "$choices" || { echo "FAILED: the shuffle option was not cleared"; status=1; }
grep -qx "Rule text in use: 1" "$choices" || { echo "FAILED: no category rule was handed over"; status=1; }
# The first category of the first test is left out; the others are used.
grep -q "OSI and TCP/IP Models" "$choices" && { echo "FAILED: the moved category is still used"; status=1; }
grep -q "IP Addressing and Subnetting" "$choices" || { echo "FAILED: the other categories are missing"; status=1; }
# The score entry follows once the player is done: the run went all the way.
recorded() { grep -q "Network Fundamentals" scorelog.htm; }
wait_until 30 recorded || { echo "FAILED: no score was recorded"; status=1; }
[ "$status" -eq 0 ] && echo "passed"
exit "$status"
