#!/usr/bin/env bash
# Installs what is missing, builds a release build and runs the benchmarks. Arguments go to Google Benchmark.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
build=${WF_BUILD_DIR:-build/bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWF_BUILD_TESTS=OFF -DWF_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target wrenfall_bench -j "$(bash scripts/jobs.sh)" >/dev/null
exec "$build/tools/wrenfall_bench" "$@"
