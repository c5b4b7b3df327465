#!/usr/bin/env bash
# Prints how many compile jobs this machine can take: one per core, but no more than the memory allows
# (one job per 2.5 GB: the heaviest translation units, the enemy, settings and save tests, take about
# 1.5 GB each in a debug build and 2 GB with the sanitizers). WF_JOBS overrides it.
set -euo pipefail
if [ -n "${WF_JOBS:-}" ]; then
  echo "$WF_JOBS"
  exit 0
fi
cores=$(nproc)
avail_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || true)
jobs=$cores
if [ -n "$avail_kb" ]; then
  by_memory=$((avail_kb / (5 * 1024 * 1024 / 2)))
  [ "$by_memory" -lt 1 ] && by_memory=1
  [ "$by_memory" -lt "$jobs" ] && jobs=$by_memory
fi
echo "$jobs"
