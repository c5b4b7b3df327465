#!/usr/bin/env bash
# Installs what is missing, builds a release build and runs the game headless on the embedded sample world:
# with no arguments it plays the demo (data/plays/demo.json) and ends with what the player has.
# Arguments go to the executable (see ./run.sh --help).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/release-build.sh wrenfall
exec "${WF_BUILD_DIR:-build/release}/tools/wrenfall" --data "$PWD/data" "$@"
