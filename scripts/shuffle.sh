#!/usr/bin/env bash
# Runs every test executable of a build in random order, a few times with different seeds, so that a
# test depending on what an earlier one left behind shows up. Usage: scripts/shuffle.sh [build-dir]
# (default build/asan, the build ./test.sh makes); WF_SHUFFLE_SEEDS (default "1 2 3"), WF_SHUFFLE_REPEAT
# (default 2), WF_SHUFFLE_SKIP (a gtest filter of tests left out) and WF_SHUFFLE_TIMEOUT (seconds one
# executable and seed may take, default 900: a test that hangs in some order fails its run, named, instead
# of holding the whole script for ever) tune it.
# Each executable and seed is one run of its own process, so the runs go side by side (WF_JOBS, default
# the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/asan}
seeds=${WF_SHUFFLE_SEEDS:-1 2 3}
repeat=${WF_SHUFFLE_REPEAT:-2}
jobs=${WF_JOBS:-$(nproc)}
limit=${WF_SHUFFLE_TIMEOUT:-900}
# Left out of the shuffled runs: the tests that run the whole game in a child process (the tools' runs of
# the executable and its death tests). No order of the tests in this process can change what a child
# starts from, and under the sanitizers each run costs seconds; ctest has run them once already.
skip=${WF_SHUFFLE_SKIP:-PlayRunTest.*:CloudSavePlaysTest.*:GameRunner*}
export WF_DATA_ROOT="$PWD/data"
source scripts/sanitizer-env.sh  # for a sanitized build (CI shuffles build/asan)
mapfile -t executables < <(find "$build" -maxdepth 2 -type f -name '*_tests' -perm -u+x | sort)
if [ ${#executables[@]} -eq 0 ]; then
  echo "No test executables in $build" >&2
  exit 1
fi
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# One run: its log and its verdict in the logs folder, named after the executable and the seed.
shuffle_one() {
  local exe=$1 seed=$2 name
  name="$(basename "$exe")-$seed"
  local status=0
  # Each test's start is in the log, so a run that hangs names the test it hung in.
  timeout --kill-after=10 "$limit" "$exe" --gtest_shuffle --gtest_random_seed="$seed" \
    --gtest_repeat="$repeat" --gtest_filter="-$skip" >"$logs/$name.log" 2>&1 || status=$?
  if [ "$status" -eq 0 ]; then
    echo "ok    $(basename "$exe") seed $seed" >"$logs/$name.verdict"
  elif [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "FAIL  $(basename "$exe") seed $seed: still running after $limit s, in$(grep -F '[ RUN      ]' \
      "$logs/$name.log" | tail -n 1 | sed 's/^\[ RUN      \]//')" >"$logs/$name.verdict"
  else
    echo "FAIL  $(basename "$exe") seed $seed" >"$logs/$name.verdict"
  fi
}
export -f shuffle_one
export logs repeat skip limit
for exe in "${executables[@]}"; do
  for seed in $seeds; do printf '%s %s\n' "$exe" "$seed"; done
done | xargs -P "$jobs" -L 1 bash -c 'shuffle_one "$0" "$1"'

failed=()
for exe in "${executables[@]}"; do
  for seed in $seeds; do
    name="$(basename "$exe")-$seed"
    cat "$logs/$name.verdict"
    if grep -q '^FAIL' "$logs/$name.verdict"; then
      grep -E '^\[  FAILED  \]|Failure|ERROR: AddressSanitizer|runtime error' "$logs/$name.log" | head -20 || true
      failed+=("$(basename "$exe"):$seed")
    fi
  done
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "Failed in random order (or past the time limit): ${failed[*]}" >&2
  exit 1
fi
