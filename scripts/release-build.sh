#!/usr/bin/env bash
# Builds the given targets (default: wrenfall) in the release build that ./run.sh and ./bench.sh share:
# the game compiles once for both, and each builds its own executable only. The build's progress (Ninja's
# status line on a terminal, a counted line for each unit elsewhere) goes to standard error, so that what
# the game prints on standard output stays its own. WF_BUILD_DIR sets the folder (default build/release);
# WF_JOBS or CMAKE_BUILD_PARALLEL_LEVEL the jobs (scripts/jobs.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh >&2
jobs=$(bash scripts/jobs.sh)
build=${WF_BUILD_DIR:-build/release}
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(wrenfall)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWF_BUILD_TESTS=OFF -DWF_BUILD_BENCH=ON >/dev/null
if [ -t 2 ]; then
  # On a terminal Ninja keeps its status line, "[done/all] what it builds", on one line.
  cmake --build "$build" --target "${targets[@]}" -j "$jobs" >&2
else
  # Elsewhere it prints a counted line for each unit; a build with nothing to do says nothing.
  cmake --build "$build" --target "${targets[@]}" -j "$jobs" 2>&1 |
    { grep --line-buffered -v -e '^ninja: no work to do\.$' -e '] Re-checking globbed directories\.\.\.$' ||
      true; } >&2
fi
