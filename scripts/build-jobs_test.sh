#!/usr/bin/env bash
# The build scripts' job counts: scripts/jobs.sh keeps within the control group's CPU quota, and
# scripts/release-build.sh turns WF_LOAD_LIMIT into a job count rather than Ninja's machine-wide load limit.
# The release build runs against a stand-in cmake that records its arguments.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() {  # name, expected, actual
  if [ "$2" != "$3" ]; then
    echo "FAILED: $1: expected \"$2\", got \"$3\"" >&2
    failures=$((failures + 1))
  fi
}
min() { [ "$1" -lt "$2" ] && echo "$1" || echo "$2"; }
# A job count or load limit given to the run (CI gives WF_JOBS) would win over the cases: each gives its own.
unset WF_JOBS CMAKE_BUILD_PARALLEL_LEVEL WF_LOAD_LIMIT

# jobs.sh under a stand-in control group folder.
free=$(WF_CGROUP_ROOT="$work/none" bash "$root/scripts/jobs.sh")
mkdir -p "$work/v2" "$work/v1/cpu"
while read -r quota period expected; do
  echo "$quota $period" >"$work/v2/cpu.max"
  check "cpu.max \"$quota $period\"" "$expected" "$(WF_CGROUP_ROOT="$work/v2" bash "$root/scripts/jobs.sh")"
done <<CASES
200000 100000 $(min "$free" 2)
150001 100000 $(min "$free" 2)
50000 100000 1
max 100000 $free
CASES
echo 300000 >"$work/v1/cpu/cpu.cfs_quota_us"
echo 100000 >"$work/v1/cpu/cpu.cfs_period_us"
check "cfs quota 3 CPUs" "$(min "$free" 3)" "$(WF_CGROUP_ROOT="$work/v1" bash "$root/scripts/jobs.sh")"
echo -1 >"$work/v1/cpu/cpu.cfs_quota_us"
check "no cfs quota" "$free" "$(WF_CGROUP_ROOT="$work/v1" bash "$root/scripts/jobs.sh")"
check "WF_JOBS wins" "5" "$(WF_JOBS=5 WF_CGROUP_ROOT="$work/v2" bash "$root/scripts/jobs.sh")"

# release-build.sh: the build step's arguments.
mkdir -p "$work/bin"
cat >"$work/bin/cmake" <<'FAKE'
#!/usr/bin/env bash
[ "$1" = "--build" ] && echo "$*" >>"$WF_FAKE_CMAKE_LOG"
exit 0
FAKE
chmod +x "$work/bin/cmake"
build_args() {  # the environment assignments for the run
  rm -f "$work/cmake.log"
  env "$@" WF_FAKE_CMAKE_LOG="$work/cmake.log" WF_BUILD_DIR="$work/build" PATH="$work/bin:$PATH" \
    bash "$root/scripts/release-build.sh" wrenfall 2>/dev/null
  cat "$work/cmake.log"
}
check "jobs only" "--build $work/build --target wrenfall -j 4" "$(build_args WF_JOBS=4)"
check "a load limit below the jobs" "--build $work/build --target wrenfall -j 2" \
  "$(build_args WF_JOBS=4 WF_LOAD_LIMIT=2)"
check "a load limit above the jobs" "--build $work/build --target wrenfall -j 4" \
  "$(build_args WF_JOBS=4 WF_LOAD_LIMIT=9)"
if WF_LOAD_LIMIT=x WF_BUILD_DIR="$work/build" PATH="$work/bin:$PATH" \
  bash "$root/scripts/release-build.sh" wrenfall 2>/dev/null; then
  echo "FAILED: a load limit that is no number was taken" >&2
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "build job counts: all cases pass"
exit $((failures > 0))
