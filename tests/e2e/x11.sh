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

# start_xvfb FIRST LAST LOG: starts Xvfb on the first free display number from FIRST to LAST
# and waits until it answers; exports DISPLAY and sets xvfb_pid. The server must not reset when
# its last client leaves: the check that it is up is such a client, and a reset refuses the
# next connection. A missing Xvfb or xdotool skips the test; a server that does not come up
# fails it.
xvfb_pid=
start_xvfb() {
  local first=$1 last=$2 log=$3 tool n
  for tool in Xvfb xdotool; do
    command -v "$tool" > /dev/null || skip_test "$tool is not installed (scripts/setup.sh installs it)"
  done
  for n in $(seq "$first" "$last"); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset > "$log" 2>&1 &
    xvfb_pid=$!
    wait_until 10 xvfb_up_or_gone ":$n" || true
    if DISPLAY=":$n" xdotool getdisplaygeometry > /dev/null 2>&1; then
      export DISPLAY=":$n"
      return 0
    fi
    kill "$xvfb_pid" 2> /dev/null || true
    wait "$xvfb_pid" 2> /dev/null || true
    xvfb_pid=
  done
  echo "FAILED: no X display could be started on :$first to :$last"
  cat "$log"
  exit 1
}

# Succeeds once the server on the display takes a client, or once it has ended.
xvfb_up_or_gone() {
  DISPLAY=$1 xdotool getdisplaygeometry > /dev/null 2>&1 || ! kill -0 "$xvfb_pid" 2> /dev/null
}
