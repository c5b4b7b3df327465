#!/usr/bin/env bash
# Prints how many compile jobs this machine can take: one per core, but no more than the memory allows
# (one job per 2.5 GB: the heaviest translation units, the enemy, settings and save tests, take about
# 1.5 GB each in a debug build and 2 GB with the sanitizers). WF_JOBS overrides it, and so does CMake's
# own CMAKE_BUILD_PARALLEL_LEVEL where WF_JOBS is not set.
set -euo pipefail
for given in "${WF_JOBS:-}" "${CMAKE_BUILD_PARALLEL_LEVEL:-}"; do
  [ -z "$given" ] && continue
  if ! [[ "$given" =~ ^[1-9][0-9]*$ ]]; then
    echo "scripts/jobs.sh: the number of jobs must be a whole number from 1 up, not \"$given\"" >&2
    exit 2
  fi
  echo "$given"
  exit 0
done
cores=$(nproc)
avail_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || true)
jobs=$cores
if [ -n "$avail_kb" ]; then
  by_memory=$((avail_kb / (5 * 1024 * 1024 / 2)))
  [ "$by_memory" -lt 1 ] && by_memory=1
  [ "$by_memory" -lt "$jobs" ] && jobs=$by_memory
fi
echo "$jobs"
