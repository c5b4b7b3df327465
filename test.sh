#!/usr/bin/env bash
# Installs what is missing, builds everything (tests and benchmarks) and runs every test with ctest.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
jobs=$(bash scripts/jobs.sh)  # parallel build jobs (WF_JOBS overrides)
build=${WF_BUILD_DIR:-build/debug}
# Every warning of the project's own code is an error (WF_WERROR=OFF turns that off); CI and this
# script build with the same flags, so they share one compiler cache.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWF_WERROR="${WF_WERROR:-ON}" >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300
