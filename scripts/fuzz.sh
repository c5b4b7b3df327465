#!/usr/bin/env bash
# A timed libFuzzer session over one fuzz harness (fuzz/README.md): builds the game's libraries and the
# harnesses with AddressSanitizer and UndefinedBehaviorSanitizer (WF_SANITIZE) and g++'s trace-pc
# coverage in build/fuzz, links them with libFuzzer's runtime and a bridge that turns trace-pc calls into
# its 8-bit counters, then fuzzes for the given seconds from the harness's findings and the sample data.
#
#   scripts/fuzz.sh HARNESS [SECONDS] [libFuzzer flags...]     (wf_fuzz_replay --list names the harnesses)
#
# Needs a libFuzzer runtime: Debian's libfuzzer-14-dev (/usr/lib/llvm-14/lib/libFuzzer.a), or WF_LIBFUZZER
# naming one. The project's build and CI never need it. New inputs go to build/fuzz/corpus/HARNESS; an
# input that breaks the harness is written to build/fuzz/artifacts/HARNESS/ (crash-*, leak-*, timeout-*):
# copy it into fuzz/findings/ and mend the reader, and ctest replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
harness=${1:?usage: scripts/fuzz.sh HARNESS [SECONDS] [libFuzzer flags...]}
seconds=${2:-600}
shift $(( $# >= 2 ? 2 : 1 ))

runtime=${WF_LIBFUZZER:-/usr/lib/llvm-14/lib/libFuzzer.a}
if [ ! -f "$runtime" ]; then
  echo "scripts/fuzz.sh: no libFuzzer runtime at $runtime (apt-get install libfuzzer-14-dev, or set WF_LIBFUZZER)" >&2
  exit 2
fi
build=${WF_FUZZ_BUILD_DIR:-build/fuzz}
jobs=$(bash scripts/jobs.sh)
mkdir -p "$build"
# The runtime's own trace-pc hook is a stub; weakened, the bridge's counting one is linked instead.
weak="$PWD/$build/libFuzzer-weak.a"
if [ ! -f "$weak" ] || [ "$runtime" -nt "$weak" ]; then
  objcopy --weaken-symbol=__sanitizer_cov_trace_pc "$runtime" "$weak"
fi
# Every unit calls the trace-pc hook, which only the fuzzer's executable defines: so the layers are static
# libraries here (not a debug build's shared ones, each linked with -z defs), and the coverage flags go
# with the build type's flags, which CMake's compiler check leaves out.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWF_BUILD_TESTS=ON -DWF_BUILD_BENCH=OFF \
  -DWF_SANITIZE=ON -DWF_FUZZ_LIBFUZZER="$weak" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -fsanitize-coverage=trace-pc" >/dev/null
cmake --build "$build" -j "$jobs" --target wf_fuzz

case "$harness" in
  save | save-* | legacy-*) findings=fuzz/findings/save ;;
  scene) findings=fuzz/findings/scene ;;
  play) findings=fuzz/findings/play ;;
  *) findings=fuzz/findings/misc ;;
esac
corpus="$build/corpus/$harness"
artifacts="$build/artifacts/$harness"
mkdir -p "$corpus" "$artifacts"
source scripts/sanitizer-env.sh
export WF_DATA_ROOT="$PWD/data"
# Inputs as large as the sample's largest bundle, so that every bundle is fuzzed whole.
max_len=$(find data/content/bundles -type f -printf '%s\n' | sort -n | tail -n 1)
max_len=$(( ${max_len:-0} > 65536 ? max_len : 65536 ))
# libFuzzer reports the sanitizers' findings itself: stop at the first, and leave leak checks to it.
export ASAN_OPTIONS="$ASAN_OPTIONS:abort_on_error=1:detect_leaks=0"
WF_FUZZ_HARNESS="$harness" "$build/fuzz/wf_fuzz" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
  -max_len="$max_len" -artifact_prefix="$artifacts/" "$@" "$corpus" "$findings" fuzz/seeds data
