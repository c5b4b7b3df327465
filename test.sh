#!/usr/bin/env bash
# Installs what is missing, builds everything (tests and benchmarks) and runs every test with ctest.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
build=${WF_BUILD_DIR:-build/debug}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" -j "$(bash scripts/jobs.sh)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300
