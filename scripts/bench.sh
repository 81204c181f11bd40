#!/usr/bin/env bash
# Builds and runs the benchmarks; each prints its ratio against a baseline of the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
build/bench/bench_startup
build/bench/bench_delivery
build/bench/bench_drag
