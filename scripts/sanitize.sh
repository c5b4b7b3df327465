#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer in build/asan and runs them all.
# A memory error, a leak or undefined behaviour fails the test that shows it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${WF_ASAN_BUILD_DIR:-build/asan}
jobs=$(bash scripts/jobs.sh)  # parallel build jobs (WF_JOBS overrides)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWF_BUILD_TESTS=ON -DWF_BUILD_BENCH=OFF -DWF_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1:abort_on_error=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 900
