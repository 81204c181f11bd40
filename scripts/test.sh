#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds, and runs every test: unit, widget tests on the
# offscreen platform, and end-to-end runs of the real programs; then the unit tests once more
# under AddressSanitizer and UndefinedBehaviorSanitizer, and every fuzz target for its own
# number of runs (scripts/fuzz.sh; BRIGHTDECK_FUZZ_RUNS overrides it for every target). With BRIGHTDECK_NO_SKIP=1 (as
# .ci/run sets it) a test or tool that would be skipped fails the run instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh -DBD_WARNINGS_AS_ERRORS=ON
QT_QPA_PLATFORM=offscreen scripts/run_ctest.sh build --output-on-failure --parallel "$(nproc)" --timeout 600
scripts/sanitize.sh
scripts/fuzz.sh ${BRIGHTDECK_FUZZ_RUNS:-}
