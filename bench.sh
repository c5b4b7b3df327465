#!/usr/bin/env bash
# Installs what is missing, builds a release build and runs the benchmarks. Arguments go to Google Benchmark.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/release-build.sh wrenfall_bench
exec "${WF_BUILD_DIR:-build/release}/tools/wrenfall_bench" "$@"
