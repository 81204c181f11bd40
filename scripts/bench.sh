#!/usr/bin/env bash
# Builds and runs the benchmarks. Each line names what is measured, the baseline it is measured
# against in the same run, the ratio and the aim; a missed aim makes the script end non-zero once
# every benchmark has run. Not run in CI, where only their build is checked.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
missed=0
for bench in bench_startup bench_delivery bench_categories_panel bench_drag bench_compile; do
  echo "== $bench"
  build/bench/$bench 2> >(grep -v 'XDG_RUNTIME_DIR' >&2) || missed=$((missed + 1))
done
if [ "$missed" -ne 0 ]; then
  echo "$missed benchmark(s) missed an aim"
  exit 1
fi
