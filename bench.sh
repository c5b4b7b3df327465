#!/usr/bin/env bash
# Installs what is missing, builds a release build and runs the benchmarks, then the plays' speed against
# real time and the boot (scripts/play-speed.sh). Arguments go to Google Benchmark.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/release-build.sh wrenfall wrenfall_bench
build=${WF_BUILD_DIR:-build/release}
"$build/tools/wrenfall_bench" "$@"
bash scripts/play-speed.sh "$build/tools/wrenfall"
