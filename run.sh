#!/usr/bin/env bash
# Installs what is missing, builds a release build and runs the game headless on the embedded sample world.
# Arguments go to the executable (see ./run.sh --help).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/release-build.sh wrenfall
exec "${WF_BUILD_DIR:-build/release}/tools/wrenfall" --data "$PWD/data" "$@"
