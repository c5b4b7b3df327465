// Coverage for libFuzzer from g++: g++ instruments with -fsanitize-coverage=trace-pc only, a call of
// __sanitizer_cov_trace_pc() at every edge, which libFuzzer's runtime no longer counts. This bridge
// counts each caller, hashed, into a table of 8-bit counters that it hands the runtime as one module's
// inline counters (with a table of pseudo program counters of the same length, as the runtime expects).
// scripts/fuzz.sh weakens the runtime's own __sanitizer_cov_trace_pc so that this one is linked.
// Compiled without instrumentation and without sanitizers: it runs at every edge.

#include <cstddef>
#include <cstdint>

namespace {

constexpr std::size_t kCounters = std::size_t{1} << 16;

std::uint8_t g_counters[kCounters];
// Pairs of (pc, flags), one per counter.
std::uintptr_t g_pcs[2 * kCounters];

}  // namespace

extern "C" {

void __sanitizer_cov_8bit_counters_init(std::uint8_t* start, std::uint8_t* stop);
void __sanitizer_cov_pcs_init(const std::uintptr_t* start, const std::uintptr_t* stop);

void __sanitizer_cov_trace_pc() {
    auto caller = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
    // Fibonacci hashing: neighbouring edges land on counters far apart.
    const std::size_t slot =
        static_cast<std::size_t>((caller * 0x9E3779B97F4A7C15ull) >> 48) & (kCounters - 1);
    std::uint8_t& counter = g_counters[slot];
    counter = static_cast<std::uint8_t>(counter + 1 + (counter == 0xFF));  // never wraps back to 0
}

}  // extern "C"

namespace {

// Registered before main, as the compiler's own instrumentation registers its modules.
[[gnu::constructor]] void RegisterCounters() {
    for (std::size_t i = 0; i < kCounters; ++i) g_pcs[2 * i] = i + 1;
    __sanitizer_cov_8bit_counters_init(g_counters, g_counters + kCounters);
    __sanitizer_cov_pcs_init(g_pcs, g_pcs + 2 * kCounters);
}

}  // namespace
