#!/usr/bin/env bash
# Installs what is missing, builds everything (tests and benchmarks) and runs every test with ctest.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
jobs=$(bash scripts/jobs.sh)  # parallel build jobs (WF_JOBS overrides)
build=${WF_BUILD_DIR:-build/debug}
# WF_WERROR=ON (CI sets it) makes every warning of the project's own code an error.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWF_WERROR="${WF_WERROR:-OFF}" >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300
