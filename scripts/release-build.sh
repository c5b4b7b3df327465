#!/usr/bin/env bash
# Builds the given targets (default: wrenfall) in the release build that ./run.sh and ./bench.sh share:
# the game without its development tools (CMake's WF_DEV_TOOLS is off in Release: no cheat windows,
# debug tools or level editor; its wf_component_usage fails when a component of theirs is registered);
# the game compiles once for both, and each builds its own executable only. The build's progress (Ninja's
# status line on a terminal, a counted line for each unit elsewhere) goes to standard error, so that what
# the game prints on standard output stays its own. WF_BUILD_DIR sets the folder (default build/release);
# WF_JOBS or CMAKE_BUILD_PARALLEL_LEVEL the jobs (scripts/jobs.sh: the cores this process may use, within
# its control group's CPUs); WF_LOAD_LIMIT, when set, the most jobs it runs beside other work. The limit
# is a job count, not Ninja's load limit: that reads the whole machine's load average, so on a shared
# machine the other users' work held the build to a single job.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh >&2
jobs=$(bash scripts/jobs.sh)
build=${WF_BUILD_DIR:-build/release}
targets=("$@")
if [ -n "${WF_LOAD_LIMIT:-}" ]; then
  if ! [[ "$WF_LOAD_LIMIT" =~ ^[1-9][0-9]*$ ]]; then
    echo "scripts/release-build.sh: WF_LOAD_LIMIT must be a whole number from 1 up, not \"$WF_LOAD_LIMIT\"" >&2
    exit 2
  fi
  [ "$WF_LOAD_LIMIT" -lt "$jobs" ] && jobs=$WF_LOAD_LIMIT
fi
[ ${#targets[@]} -eq 0 ] && targets=(wrenfall)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWF_BUILD_TESTS=OFF -DWF_BUILD_BENCH=ON -DWF_UNITY=ON >/dev/null
if [ -t 2 ]; then
  # On a terminal Ninja keeps its status line, "[done/all] what it builds", on one line.
  cmake --build "$build" --target "${targets[@]}" -j "$jobs" >&2
else
  # Elsewhere it prints a counted line for each unit; a build with nothing to do says nothing.
  cmake --build "$build" --target "${targets[@]}" -j "$jobs" 2>&1 |
    { grep --line-buffered -v -e '^ninja: no work to do\.$' -e '] Re-checking globbed directories\.\.\.$' ||
      true; } >&2
fi
