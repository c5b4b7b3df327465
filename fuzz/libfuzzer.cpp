// The entry points of a libFuzzer session (scripts/fuzz.sh builds this with the fuzzer's runtime; the
// project's own build never does). WF_FUZZ_HARNESS names the harness the session feeds.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/Harness.h"
#include "fuzz/Sandbox.h"

namespace {
const wf::fuzz::Harness* g_harness = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* name = std::getenv("WF_FUZZ_HARNESS");
    g_harness = name ? wf::fuzz::FindHarness(name) : nullptr;
    if (!g_harness) {
        std::fprintf(stderr, "WF_FUZZ_HARNESS must name a harness (wf_fuzz_replay --list names them)\n");
        std::exit(2);
    }
    wf::fuzz::Sandbox::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    g_harness->run({data, size});
    return 0;
}
