#!/usr/bin/env bash
# A student double-clicks "Launch Learning Mode" in the real launcher on a real X server: the
# learning mode runs once and the score history gains one entry, not two. Needs Xvfb and
# xdotool (scripts/setup.sh installs both); without them the test is skipped.
set -uo pipefail
launcher=$1
demo=$2
skip=77

for tool in Xvfb xdotool; do
  if ! command -v "$tool" > /dev/null; then
    echo "SKIPPED: $tool is not installed (scripts/setup.sh installs it)"
    exit $skip
  fi
done

work=$(mktemp -d)
xvfb_pid=
launcher_pid=
cleanup() {
  [ -n "$launcher_pid" ] && kill "$launcher_pid" 2> /dev/null && wait "$launcher_pid" 2> /dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null && wait "$xvfb_pid" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses: no lock file and no socket, and the server must come up on it.
for n in $(seq 91 160); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset > "$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    DISPLAY=":$n" xdotool getdisplaygeometry > /dev/null 2>&1 && break
    kill -0 "$xvfb_pid" 2> /dev/null || break
    sleep 0.1
  done
  if DISPLAY=":$n" xdotool getdisplaygeometry > /dev/null 2>&1; then
    export DISPLAY=":$n"
    break
  fi
  kill "$xvfb_pid" 2> /dev/null; wait "$xvfb_pid" 2> /dev/null
  xvfb_pid=
done
if [ -z "$xvfb_pid" ]; then
  echo "SKIPPED: no X display could be started"; cat "$work/xvfb.log"
  exit $skip
fi
echo "Xvfb on $DISPLAY"

"$demo" "$work/demo" > /dev/null || { echo "demo generator failed"; exit 1; }
cd "$work/demo" || exit 1
# Only the first test stays in the catalogue (one record of 650 bytes): a launcher with one test
# has it selected at start-up, so one press of the launch button starts it.
head -c 650 xlptest.dat > "$work/one.dat" && mv "$work/one.dat" xlptest.dat

# Where the button is, from the design the launcher itself prints (layout units, 15 a pixel).
design=$(QT_QPA_PLATFORM=offscreen "$launcher" --print-design)
value() { grep -a "^f.cmdLaunchLearningMode.$1 " <<< "$design" | tr -d '\r' | awk '{print $2}'; }
left=$(value Left); top=$(value Top); width=$(value Width); height=$(value Height)
if [ -z "$left" ] || [ -z "$top" ] || [ -z "$width" ] || [ -z "$height" ]; then
  echo "FAILED: the printed design does not place cmdLaunchLearningMode"; exit 1
fi

entries() { grep -o "Network Fundamentals" scorelog.htm 2> /dev/null | wc -l; }
before=$(entries)

QT_QPA_PLATFORM=xcb BRIGHTDECK_STANDIN_RESULT=45 "$launcher" > "$work/launcher.log" 2>&1 &
launcher_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$launcher_pid" | head -n 1)
if [ -z "$window" ]; then
  echo "FAILED: the launch window did not appear"; cat "$work/launcher.log"; exit 1
fi
sleep 1 # let it paint and settle
eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y, WIDTH, HEIGHT of the client area
x=$(( X + (left + width / 2) / 15 ))
y=$(( Y + (top + height / 2) / 15 ))
echo "window $WIDTH x $HEIGHT at $X,$Y; double-clicking the launch button at $x,$y"
xdotool mousemove --sync "$x" "$y"
sleep 0.3
xdotool click --repeat 2 --delay 120 1

# The first run records its entry once the test player (the stand-in) is done; a second run,
# if the double-click started one, follows straight after.
for _ in $(seq 200); do
  [ "$(entries)" -gt "$before" ] && break
  sleep 0.1
done
sleep 3
after=$(entries)
added=$(( after - before ))
echo "score entries added: $added"
if [ "$added" -ne 1 ]; then
  echo "FAILED: a double-click on Launch Learning Mode should record exactly one score entry"
  cat "$work/launcher.log"
  exit 1
fi
echo "passed"
