#!/usr/bin/env bash
# Installs what is missing, builds every test once with AddressSanitizer, UndefinedBehaviorSanitizer and
# warnings as errors (scripts/sanitize.sh, in build/asan) and runs them all with ctest: a memory error, a
# leak or undefined behaviour fails the test that shows it. CI starts with this same command.
#
#   ./test.sh            the sanitized build and every test (WF_WERROR=OFF keeps warnings warnings)
#   ./test.sh --debug    a plain debug build (build/debug, or WF_BUILD_DIR) and every test: quicker to
#                        rebuild, and a debugger sees full debug information
#
# WF_JOBS or CMake's CMAKE_BUILD_PARALLEL_LEVEL sets the build's jobs (default: by cores and memory).
set -euo pipefail
cd "$(dirname "$0")"
case "${1:-}" in
  "")
    WF_WERROR="${WF_WERROR:-ON}" exec bash scripts/sanitize.sh
    ;;
  --debug) ;;
  -h | --help)
    sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'
    exit 0
    ;;
  *)
    echo "./test.sh: unknown option \"$1\" (see ./test.sh --help)" >&2
    exit 2
    ;;
esac
bash scripts/setup.sh
jobs=$(bash scripts/jobs.sh)
build=${WF_BUILD_DIR:-build/debug}
# Every warning of the project's own code is an error (WF_WERROR=OFF turns that off).
# The tests sign in to their own loopback game server, whose key is no secret (scripts/test-server-key.sh).
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWF_WERROR="${WF_WERROR:-ON}" \
  -DWF_GAME_SERVER_KEY="$(bash scripts/test-server-key.sh)" >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300
