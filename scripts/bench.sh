#!/usr/bin/env bash
# Builds and runs every benchmark of bench/ and prints one table: the work, the product's time,
# the baseline it was measured against in the same run, the ratio, the aim and whether it was
# met. The windows are shown on a virtual X display (Xvfb) with a window manager (openbox), as a
# user would see them; without Xvfb they are painted offscreen and the table says so. Ends
# non-zero when an aim was missed or a benchmark could not run. Takes about 5 minutes and 2.5 GB
# of disk space; run it on a quiet machine, the figures are only as steady as the machine.
#
#   scripts/bench.sh [benchmark...]     default: all of them
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh || exit 1
scripts/build.sh || exit 1

benches=("$@")
((${#benches[@]})) || benches=(bench_startup bench_delivery bench_categories_panel bench_drag bench_compile)

xvfb_pid=
wm_pid=
trap '[ -n "$wm_pid" ] && kill "$wm_pid" 2> /dev/null; [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null' EXIT
platform=offscreen
windows=
if command -v Xvfb > /dev/null; then
  for n in $(seq 61 99); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1600x1200x24 -nolisten tcp -noreset > /dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      sleep 0.05
    done
    if [ -e "/tmp/.X11-unix/X$n" ]; then
      export DISPLAY=":$n"
      platform=xcb
      # A desktop frames the windows: the designer places its control window below the title
      # strip's frame, and without a window manager it waits for a frame that never comes.
      if command -v openbox > /dev/null && command -v xprop > /dev/null; then
        openbox > /dev/null 2>&1 &
        wm_pid=$!
        for _ in $(seq 200); do
          xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && break
          sleep 0.05
        done
        xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && windows="xcb, framed by openbox"
      fi
      break
    fi
    kill "$xvfb_pid" 2> /dev/null
    xvfb_pid=
  done
fi

rows=$(mktemp)
failed=0
for bench in "${benches[@]}"; do
  echo "== $bench (windows: ${windows:-$platform})"
  out=$(QT_QPA_PLATFORM=$platform "build/bench/$bench" 2> >(grep -v 'XDG_RUNTIME_DIR' >&2))
  status=$?
  grep -v $'^row\t' <<< "$out"
  grep $'^row\t' <<< "$out" | cut -f2- >> "$rows"
  if [ "$status" -eq 1 ] || ! grep -q $'^row\t' <<< "$out"; then
    echo "$bench could not measure"
    printf '%s\t-\t-\t-\t-\tDID NOT RUN\n' "$bench" >> "$rows"
    failed=$((failed + 1))
  fi
done

echo
echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') at $(git rev-parse --short HEAD), windows: ${windows:-$platform}, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| Work | Product | Baseline | Ratio | Aim | Met |"
echo "|---|---|---|---|---|---|"
while IFS=$'\t' read -r work product baseline ratio aim met; do
  echo "| $work | $product | $baseline | $ratio | $aim | $met |"
done < "$rows"
missed=$(cut -f6 "$rows" | grep -c -x 'NO')
rm -f "$rows"
if [ "$missed" -ne 0 ] || [ "$failed" -ne 0 ]; then
  echo
  echo "$missed aim(s) missed; $failed benchmark(s) could not run"
  exit 1
fi
