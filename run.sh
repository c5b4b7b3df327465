#!/usr/bin/env bash
# Installs what is missing, builds a release build and runs the game headless on the embedded sample world.
# Arguments go to the executable (see ./run.sh --help).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
jobs=$(bash scripts/jobs.sh)  # parallel build jobs (WF_JOBS overrides)
# ./run.sh and ./bench.sh share one release build: the game compiles once for both, and each builds its
# own executable only.
build=${WF_BUILD_DIR:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWF_BUILD_TESTS=OFF -DWF_BUILD_BENCH=ON >/dev/null
# Quiet unless the build fails; then its output says why.
if ! output=$(cmake --build "$build" --target wrenfall -j "$jobs" 2>&1); then
  printf '%s\n' "$output" >&2
  exit 1
fi
exec "$build/tools/wrenfall" --data "$PWD/data" "$@"
