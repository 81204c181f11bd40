#!/usr/bin/env bash
# The designer as an author uses it, on a virtual display: start brightdeck on a scratch copy of
# the build's program folder, create a project through the New Project dialog with Ctrl+N,
# Ctrl+D, drag a control, Ctrl+R, Ctrl+S, and read its new place from the saved script; then
# Ctrl+Z and Ctrl+S again give the old place back.
# Arguments: the brightdeck program, the build's program folder.
set -euo pipefail

designer=$1
program_folder=$2

for tool in Xvfb xdotool; do
  if ! command -v "$tool" > /dev/null; then
    echo "SKIP: $tool is not installed (scripts/setup.sh installs it)"
    exit 77
  fi
done

scratch=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2> /dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null || true
  wait 2> /dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

# A display number nobody uses. The server must not reset when its last client leaves: the
# check that it is up is such a client, and a reset refuses the next connection.
display=
for n in $(seq 71 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
    display=":$n"
    break
  fi
done
[ -n "$display" ] || fail "no free display number"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset > "$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do
  xdotool getmouselocation > /dev/null 2>&1 && break
  sleep 0.1
done
xdotool getmouselocation > /dev/null 2>&1 || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"

mkdir -p "$scratch/program"
cp -r "$program_folder/templates" "$scratch/program/" || fail "the build's program folder has no templates"
template=$(ls "$scratch/program/templates" | head -n 1)
[ -n "$template" ] || fail "no template in $program_folder/templates"

QT_QPA_PLATFORM=xcb "$designer" --program-folder "$scratch/program" > "$scratch/designer.log" 2>&1 &
app_pid=$!

# Waits for a window whose title matches, and answers its id.
window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --name "$1" 2> /dev/null | head -n 1) && [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$app_pid" 2> /dev/null || fail "brightdeck ended: $(cat "$scratch/designer.log")"
    sleep 0.1
  done
  fail "no window named $1"
}
# Without a window manager the focus is given directly.
focus() {
  xdotool windowfocus --sync "$1"
  sleep 0.3
}
keys() {
  xdotool key --clearmodifiers "$@"
  sleep 0.4
}

control_window=$(window '^Velmora Brightdeck$')
window '^Korrin Velmora Brightdeck$' > /dev/null
focus "$control_window"
keys ctrl+n

dialog=$(window '^New Brightdeck Project$')
focus "$dialog"
xdotool type --delay 50 "Quiz"
keys Return

script="$scratch/program/projects/Quiz/dep/Quiz_cfg.txt"
[ -f "$script" ] || fail "the project was not created"
surface=$(window '%TESTTITLE%')
focus "$surface"
eval "$(xdotool getwindowgeometry --shell "$surface")"

# Saves with Ctrl+S and waits until the script on disk differs from the copy given.
save_over() {
  cp "$script" "$scratch/before_save"
  keys ctrl+s
  for _ in $(seq 30); do
    cmp -s "$script" "$scratch/before_save" || return 0
    sleep 0.1
  done
  fail "Ctrl+S did not change the script"
}
place() {
  local left top
  left=$(grep -a $'^f\\.lblUtility1\\.Left ' "$script" | tr -d '\r' | cut -d' ' -f2)
  top=$(grep -a $'^f\\.lblUtility1\\.Top ' "$script" | tr -d '\r' | cut -d' ' -f2)
  echo "$left $top"
}

# The template puts "Study Resources" (lblUtility1) at 180, 5070 layout units: pixel 12, 338.
[ "$(place)" = "180 5070" ] || fail "the new project's script does not hold the template's design: $(place)"
keys ctrl+d
xdotool mousemove "$((X + 20))" "$((Y + 345))"
sleep 0.2
xdotool mousedown 1
for step in 1 2 3 4; do
  xdotool mousemove "$((X + 20 + step * 10))" "$((Y + 345 + step * 5))"
  sleep 0.1
done
xdotool mouseup 1
sleep 0.3
keys ctrl+r
save_over
[ "$(place)" = "780 5370" ] || fail "after the drag of 40, 20 pixels the script holds $(place), not 780 5370"
grep -q $'^f\\.caption Welcome to %TESTTITLE%\r$' "$script" || fail "the saved script lacks the window caption"
if grep -q '^f\.lbl_surround\.' "$script"; then fail "the selection frame was saved"; fi
grep -q $'^f\\.lblUtility1\\.MousePointer 0\r$' "$script" || fail "Design Mode's pointers were saved"
tail -c 4 "$script" | od -c | grep -q '\\r  \\n  \\r  \\n' || fail "the script does not end with an empty line"

keys ctrl+z
save_over
[ "$(place)" = "180 5070" ] || fail "after Ctrl+Z the script holds $(place), not 180 5070"

echo "PASS: project Quiz created from $template, a control dragged and saved, the drag undone and saved"
