#!/usr/bin/env bash
# Runs every test executable of a build in random order, a few times with different seeds, so that a
# test depending on what an earlier one left behind shows up. Usage: scripts/shuffle.sh [build-dir]
# (default build/debug); WF_SHUFFLE_SEEDS (default "1 2 3") and WF_SHUFFLE_REPEAT (default 2) tune it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/debug}
seeds=${WF_SHUFFLE_SEEDS:-1 2 3}
repeat=${WF_SHUFFLE_REPEAT:-2}
export WF_DATA_ROOT="$PWD/data"
mapfile -t executables < <(find "$build" -maxdepth 2 -type f -name '*_tests' -perm -u+x | sort)
if [ ${#executables[@]} -eq 0 ]; then
  echo "No test executables in $build" >&2
  exit 1
fi
failed=()
for exe in "${executables[@]}"; do
  for seed in $seeds; do
    log=$(mktemp)
    if "$exe" --gtest_shuffle --gtest_random_seed="$seed" --gtest_repeat="$repeat" --gtest_brief=1 >"$log" 2>&1; then
      echo "ok    $(basename "$exe") seed $seed"
    else
      echo "FAIL  $(basename "$exe") seed $seed"
      grep -E '^\[  FAILED  \]|Failure|ERROR: AddressSanitizer|runtime error' "$log" | head -20 || true
      failed+=("$(basename "$exe"):$seed")
    fi
    rm -f "$log"
  done
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "Order-dependent failures: ${failed[*]}" >&2
  exit 1
fi
