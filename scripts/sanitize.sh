#!/usr/bin/env bash
# Builds the plain-C++ layers and their unit tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and runs the unit tests once. Any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
cxx=$(command -v clang++-14 || command -v clang++ || command -v g++)
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
  -DBD_PLAIN_ONLY=ON -DBD_SANITIZE=ON > build-asan-configure.log 2>&1 || { cat build-asan-configure.log; exit 1; }
rm -f build-asan-configure.log
cmake --build build-asan --parallel "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
scripts/run_ctest.sh build-asan --output-on-failure --parallel "$(nproc)" --timeout 600
