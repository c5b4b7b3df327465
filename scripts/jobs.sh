#!/usr/bin/env bash
# Prints how many compile jobs this machine can take: one per core, but no more than the memory allows
# (one job per 2.5 GB: the heaviest translation units, the enemy, settings and save tests, take about
# 1.5 GB each in a debug build and 2 GB with the sanitizers). WF_JOBS overrides it, and so does CMake's
# own CMAKE_BUILD_PARALLEL_LEVEL where WF_JOBS is not set. The cores are those this process may use: nproc
# (the CPU set it runs on), no more than the control group's CPU quota (cgroup v2 cpu.max or v1
# cpu.cfs_quota_us over cpu.cfs_period_us, rounded up), read under WF_CGROUP_ROOT (default /sys/fs/cgroup).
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
cgroup=${WF_CGROUP_ROOT:-/sys/fs/cgroup}
quota=
period=
# cgroup v2: the process's own group ("0::/path" in /proc/self/cgroup), else the mounted root's.
own=$(sed -n 's/^0:://p' /proc/self/cgroup 2>/dev/null | head -n 1 || true)
max="$cgroup$own/cpu.max"
[ -r "$max" ] || max="$cgroup/cpu.max"
if [ -r "$max" ]; then
  read -r quota period <"$max" || true
elif [ -r "$cgroup/cpu/cpu.cfs_quota_us" ] && [ -r "$cgroup/cpu/cpu.cfs_period_us" ]; then
  quota=$(cat "$cgroup/cpu/cpu.cfs_quota_us")
  period=$(cat "$cgroup/cpu/cpu.cfs_period_us")
fi
if [[ "$quota" =~ ^[1-9][0-9]*$ ]] && [[ "$period" =~ ^[1-9][0-9]*$ ]]; then
  by_quota=$(((quota + period - 1) / period))
  [ "$by_quota" -lt "$cores" ] && cores=$by_quota
fi
avail_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || true)
jobs=$cores
if [ -n "$avail_kb" ]; then
  by_memory=$((avail_kb / (5 * 1024 * 1024 / 2)))
  [ "$by_memory" -lt 1 ] && by_memory=1
  [ "$by_memory" -lt "$jobs" ] && jobs=$by_memory
fi
echo "$jobs"
