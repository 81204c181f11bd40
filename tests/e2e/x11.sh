# Sourced by the end-to-end scripts that drive a real X server: skipping (or failing, in CI),
# waiting for a condition with a time limit instead of sleeping a fixed time, and starting Xvfb
# on a free display.

# skip_test REASON: ends the script as skipped (77). With BRIGHTDECK_NO_SKIP=1, which .ci/run
# sets, it ends it as failed instead: CI must never pass by not running a test.
skip_test() {
  if [ "${BRIGHTDECK_NO_SKIP:-0}" = 1 ]; then
    echo "FAILED: $* (BRIGHTDECK_NO_SKIP=1: no test may be skipped)"
    exit 1
  fi
  echo "SKIPPED: $*"
  exit 77
}

# wait_until SECONDS COMMAND...: runs the command until it succeeds, every 50 ms; fails once
# SECONDS have passed without success. The limit only bounds a hang: a quick machine answers
# at once, a loaded one later, and neither waits longer than it must.
wait_until() {
  local limit=$1
  shift
  local deadline=$(($(date +%s%N) + limit * 1000000000))
  until "$@"; do
    (($(date +%s%N) < deadline)) || return 1
    sleep 0.05
  done
}

# start_xvfb LOG: starts Xvfb on a display the server picks itself (-displayfd), so tests that
# run in parallel never race for a number or end up on each other's server, and waits until it
# answers; exports DISPLAY and sets xvfb_pid. The server must not reset when its last client
# leaves: the check that it is up is such a client, and a reset refuses the next connection. A
# missing Xvfb or xdotool skips the test; a server that does not come up fails it.
xvfb_pid=
start_xvfb() {
  local log=$1 tool number
  for tool in Xvfb xdotool; do
    command -v "$tool" > /dev/null || skip_test "$tool is not installed (scripts/setup.sh installs it)"
  done
  number=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3> "$number" > "$log" 2>&1 &
  xvfb_pid=$!
  if wait_until 20 test -s "$number"; then
    export DISPLAY=":$(head -n 1 "$number")"
    rm -f "$number"
    wait_until 20 xvfb_up_or_gone && kill -0 "$xvfb_pid" 2> /dev/null && return 0
  fi
  rm -f "$number"
  echo "FAILED: no X display could be started"
  cat "$log"
  exit 1
}

# Succeeds once the server takes a client, or once it has ended.
xvfb_up_or_gone() {
  xdotool getdisplaygeometry > /dev/null 2>&1 || ! kill -0 "$xvfb_pid" 2> /dev/null
}

# start_openbox LOG: starts openbox on DISPLAY and waits until it manages the screen (it has
# announced itself on the root window); sets wm_pid. A missing openbox or xprop skips the test.
wm_pid=
start_openbox() {
  local log=$1 tool
  for tool in openbox xprop; do
    command -v "$tool" > /dev/null || skip_test "$tool is not installed (scripts/setup.sh installs it)"
  done
  openbox > "$log" 2>&1 &
  wm_pid=$!
  if ! wait_until 20 wm_running; then
    echo "FAILED: openbox did not start"
    cat "$log"
    exit 1
  fi
}
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'; }

# x11_workspace LOG: a scratch folder $work, removed at exit together with the program under test
# ($app_pid), the window manager and the X server. failed MESSAGE ends the script as failed and
# shows the program's log, $work/LOG.
app_pid=
x11_workspace() {
  work=$(mktemp -d)
  app_log="$work/$1"
  trap x11_cleanup EXIT
}
x11_cleanup() {
  local pid
  # Killed processes answer wait with a failure, which must not end a script that runs with -e.
  for pid in "$app_pid" "$wm_pid" "$xvfb_pid"; do
    if [ -n "$pid" ]; then
      kill "$pid" 2> /dev/null && wait "$pid" 2> /dev/null || true
    fi
  done
  rm -rf "$work"
}
# It writes to standard error, so a failure inside a command substitution is still seen.
failed() {
  echo "FAILED: $*" >&2
  cat "$app_log" >&2 2> /dev/null
  exit 1
}

# window TITLE: waits for a window whose title matches TITLE (a pattern) and answers its id;
# fails when the program under test has ended or no such window comes.
found_window=
has_window() {
  kill -0 "$app_pid" 2> /dev/null || failed "the program under test ended"
  found_window=$(xdotool search --name "$1" 2> /dev/null | head -n 1)
  [ -n "$found_window" ]
}
window() {
  wait_until 20 has_window "$1" || failed "no window named $1"
  echo "$found_window"
}

# start_designer DESIGNER PROGRAM_FOLDER: the designer as the program under test, on a scratch
# program folder ($work/program) holding the build's templates; its output goes to the log
# x11_workspace named.
start_designer() {
  mkdir -p "$work/program"
  cp -r "$2/templates" "$work/program/" || failed "the build's program folder has no templates"
  QT_QPA_PLATFORM=xcb "$1" --program-folder "$work/program" > "$app_log" 2>&1 &
  app_pid=$!
}

# keys KEY...: typed as the author types them, whatever modifiers the server thinks are held.
keys() {
  xdotool key --clearmodifiers "$@"
}
