#!/usr/bin/env bash
# A student without a mouse, in the real launcher on a real X server with a window manager: with
# xdotool keys alone they pick a test, change an option in the options panel, move a category in
# the categories panel, close both panels and start learning mode. The stand-in test player's
# record of what the launcher handed over shows the choices. Needs Xvfb, openbox and xdotool
# (scripts/setup.sh installs them); without them the test fails.
set -uo pipefail
launcher=$1
demo=$2

for tool in Xvfb openbox xdotool; do
  if ! command -v "$tool" > /dev/null; then
    echo "FAILED: $tool is not installed (scripts/setup.sh installs it)"
    exit 1
  fi
done

work=$(mktemp -d)
xvfb_pid=
wm_pid=
launcher_pid=
cleanup() {
  [ -n "$launcher_pid" ] && kill "$launcher_pid" 2> /dev/null && wait "$launcher_pid" 2> /dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2> /dev/null && wait "$wm_pid" 2> /dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null && wait "$xvfb_pid" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Waits until the command succeeds, polling every tenth of a second, for at most $1 seconds.
wait_for() {
  local seconds=$1; shift
  local tries=$((seconds * 10))
  for _ in $(seq "$tries"); do
    "$@" > /dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# The server picks a free display itself and tells its number, so parallel tests never collide.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
if ! wait_for 20 test -s "$work/display"; then
  echo "FAILED: Xvfb did not start"; cat "$work/xvfb.log"; exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"
if ! wait_for 20 xdotool getdisplaygeometry; then
  echo "FAILED: no X display on $DISPLAY"; cat "$work/xvfb.log"; exit 1
fi
openbox > "$work/openbox.log" 2>&1 &
wm_pid=$!
echo "Xvfb and openbox on $DISPLAY"

"$demo" "$work/demo" > /dev/null || { echo "FAILED: the demo generator failed"; exit 1; }
cd "$work/demo" || exit 1

QT_QPA_PLATFORM=xcb BRIGHTDECK_STANDIN_RESULT=45 "$launcher" > "$work/launcher.log" 2>&1 &
launcher_pid=$!
window=
find_window() { window=$(xdotool search --onlyvisible --pid "$launcher_pid" 2> /dev/null | head -n 1); [ -n "$window" ]; }
if ! wait_for 30 find_window; then
  echo "FAILED: the launch window did not appear"; cat "$work/launcher.log"; exit 1
fi
xdotool windowactivate "$window" 2> /dev/null
active() { [ "$(xdotool getactivewindow 2> /dev/null)" = "$window" ]; }
if ! wait_for 20 active; then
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
if ! wait_for 60 test -s "$choices"; then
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
wait_for 30 recorded || { echo "FAILED: no score was recorded"; status=1; }
[ "$status" -eq 0 ] && echo "passed"
exit "$status"
