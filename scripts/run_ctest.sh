#!/usr/bin/env bash
# Runs ctest in the given build folder with the remaining arguments. With BRIGHTDECK_NO_SKIP=1
# (set by .ci/run) a test that ctest reports as skipped fails the run, whatever skipped it: an
# end-to-end script's exit 77, GoogleTest's GTEST_SKIP or Qt Test's QSKIP.
#
#   scripts/run_ctest.sh BUILD_FOLDER [ctest arguments...]
set -euo pipefail
build=$1
shift
report="$build/ctest-report.xml"
rm -f "$report"
status=0
(cd "$build" && ctest --output-junit "$(basename "$report")" "$@") || status=$?
if [ "${BRIGHTDECK_NO_SKIP:-0}" = 1 ]; then
  skipped=$(grep -o '<testcase name="[^"]*"[^>]*status="notrun"' "$report" | sed 's/<testcase name="\([^"]*\)".*/\1/' || true)
  if [ -n "$skipped" ]; then
    echo "FAILED: BRIGHTDECK_NO_SKIP=1 and these tests were skipped:"
    echo "$skipped"
    exit 1
  fi
fi
exit "$status"
