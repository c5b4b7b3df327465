#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer in build/asan and runs them all.
# A memory error, a leak or undefined behaviour fails the test that shows it. WF_WERROR=ON (CI) makes the
# project's warnings errors here too.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${WF_ASAN_BUILD_DIR:-build/asan}
jobs=$(bash scripts/jobs.sh)  # parallel build jobs (WF_JOBS overrides)
# Line tables only (-g1): a sanitizer's report still names the file and line of every frame, and the build
# takes a fifth less time than with full debug information; debug in the plain debug build. -Og: the
# sanitized game and tests run nearly three times as fast as unoptimised, in about half the memory, for
# about the same compile time. A unity build (WF_UNITY, CMakeLists.txt) compiles the sources in batches.
# The tests sign in to their own loopback game server, whose key is no secret (scripts/test-server-key.sh).
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWF_BUILD_TESTS=ON -DWF_BUILD_BENCH=OFF -DWF_SANITIZE=ON -DWF_UNITY=ON \
  "-DCMAKE_CXX_FLAGS_DEBUG=-g1 -Og" "-DCMAKE_C_FLAGS_DEBUG=-g1 -Og" -DWF_WERROR="${WF_WERROR:-OFF}" \
  -DWF_GAME_SERVER_KEY="$(bash scripts/test-server-key.sh)" >/dev/null
cmake --build "$build" -j "$jobs"
source scripts/sanitizer-env.sh
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 900
