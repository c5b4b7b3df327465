#!/usr/bin/env bash
# Builds the given targets (default: wrenfall) in the release build that ./run.sh and ./bench.sh share:
# the game compiles once for both, and each builds its own executable only. Quiet unless the build fails;
# then its output says why. WF_BUILD_DIR sets the folder (default build/release), WF_JOBS the jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(bash scripts/jobs.sh)  # parallel build jobs (WF_JOBS overrides)
build=${WF_BUILD_DIR:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWF_BUILD_TESTS=OFF -DWF_BUILD_BENCH=ON >/dev/null
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(wrenfall)
if ! output=$(cmake --build "$build" --target "${targets[@]}" -j "$jobs" 2>&1); then
  printf '%s\n' "$output" >&2
  exit 1
fi
