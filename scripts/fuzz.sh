#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs each for a number of runs of its own from
# its seed corpus, so a slow target gets as many inputs as a fast one (a fixed time gave the slow
# ones a few hundred). Fails when a target finds a crash, a sanitizer report, a leak, a hang or a
# broken property, or cannot do its runs within the time ceiling; the input that found it is kept
# in build-fuzz/findings/.
#
#   scripts/fuzz.sh [runs-per-target [target...]]     default: each target's own count below
set -euo pipefail
cd "$(dirname "$0")/.."
runsGiven=${1:-}
shift || true
# A ceiling per target, so a target that slows down fails CI with a message instead of holding it.
ceiling=${BRIGHTDECK_FUZZ_CEILING_SECONDS:-900}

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
  [fuzz_dependency_list]=4096 [fuzz_launcher_descriptions]=4096 [fuzz_image_link_names]=2048
)
# Runs per target: at least 10,000 each; the cheap ones get more. Measured on a loaded 2-core
# machine (six builds at once) the whole table took about 20 minutes; fuzz_actions alone 5.
declare -A runs=(
  [fuzz_actions]=10000 [fuzz_codec]=100000 [fuzz_record_readers]=50000 [fuzz_score_entry]=20000
  [fuzz_script]=10000 [fuzz_settings_codec]=20000 [fuzz_test_definition]=20000 [fuzz_values]=200000
  [fuzz_dependency_list]=100000 [fuzz_launcher_descriptions]=100000 [fuzz_image_link_names]=10000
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
  want=${runsGiven:-${runs[$name]:-10000}}
  start=$SECONDS
  if "build-fuzz/tests/fuzz/$name" -runs="$want" -max_total_time="$ceiling" -timeout=10 -rss_limit_mb=2048 \
       -max_len="${maxLen[$name]:-4096}" -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$name-" \
       "$corpus" "tests/fuzz/corpus/$name" > "$log" 2>&1; then
    done=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    if [ "${done:-0}" -lt "$want" ]; then
      echo "fuzz: $name: only ${done:-0} of $want runs within the ceiling of ${ceiling}s"
      failed+=("$name")
      continue
    fi
    echo "fuzz: $name: $done runs in $((SECONDS - start))s, nothing found"
  else
    echo "fuzz: $name: FINDING (log $log)"
    grep -E -A30 "FUZZ PROPERTY VIOLATED|ERROR: |runtime error|Test unit written" "$log" | head -60 || tail -40 "$log"
    failed+=("$name")
  fi
done
if ((${#failed[@]})); then
  echo "fuzz: failed in ${failed[*]} (a finding, or too few runs within the ceiling); reproduce a finding with build-fuzz/tests/fuzz/<target> build-fuzz/findings/<file>"
  exit 1
fi
