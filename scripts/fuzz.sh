#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs each for a fixed time from its seed
# corpus. Fails when a target finds a crash, a sanitizer report, a leak, a hang or a broken
# property; the input that found it is kept in build-fuzz/findings/.
#
#   scripts/fuzz.sh [seconds-per-target [target...]]     default: 20 seconds, every target
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true

cxx=$(command -v clang++-14 || command -v clang++ || true)
if [ -z "$cxx" ]; then
  if [ "${BRIGHTDECK_NO_SKIP:-0}" = 1 ]; then
    echo "fuzz: FAILED: no clang++ here and BRIGHTDECK_NO_SKIP=1 (scripts/setup.sh installs it)"
    exit 1
  fi
  echo "fuzz: no clang++ here, the fuzz targets are skipped (scripts/setup.sh installs it)"
  exit 0
fi
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" -DBD_FUZZ=ON \
  > build-fuzz-configure.log 2>&1 || { cat build-fuzz-configure.log; exit 1; }
rm -f build-fuzz-configure.log
cmake --build build-fuzz --parallel "$(nproc)"

# The largest input each target takes: the record files need room for a record or two.
declare -A maxLen=(
  [fuzz_actions]=4096 [fuzz_codec]=1024 [fuzz_record_readers]=20000 [fuzz_score_entry]=4096
  [fuzz_script]=8192 [fuzz_settings_codec]=1024 [fuzz_test_definition]=20000 [fuzz_values]=256
)
targets=("$@")
if ((${#targets[@]} == 0)); then
  for seeds in tests/fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p build-fuzz/findings build-fuzz/logs
failed=()
for name in "${targets[@]}"; do
  # New inputs go to build-fuzz/corpus; the committed seeds stay as they are.
  corpus=build-fuzz/corpus/$name
  mkdir -p "$corpus"
  log=build-fuzz/logs/$name.log
  if "build-fuzz/tests/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -max_len="${maxLen[$name]:-4096}" -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$name-" \
       "$corpus" "tests/fuzz/corpus/$name" > "$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz: $name: ${runs:-?} runs in ${seconds}s, nothing found"
  else
    echo "fuzz: $name: FINDING (log $log)"
    grep -E -A30 "FUZZ PROPERTY VIOLATED|ERROR: |runtime error|Test unit written" "$log" | head -60 || tail -40 "$log"
    failed+=("$name")
  fi
done
if ((${#failed[@]})); then
  echo "fuzz: findings in ${failed[*]}; reproduce with build-fuzz/tests/fuzz/<target> build-fuzz/findings/<file>"
  exit 1
fi
