#pragma once
// Ratios against a floor measured in the same run: where the floor can run beside the subject, both are
// timed in turns, a few calls at a time, and the median of the turns' ratios is printed ("ratio", the
// subject's time over "floor_us"), so that the machine's other load weighs on both alike.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace wf::bench {

using Clock = std::chrono::steady_clock;

inline double MicrosecondsPer(Clock::duration elapsed, std::int64_t count) {
    return std::chrono::duration<double, std::micro>(elapsed).count() / static_cast<double>(count);
}

// Times step() until half a second has passed (at least a few calls); microseconds per call.
template <class Step>
double TimeFloor(Step&& step) {
    for (int i = 0; i < 3; ++i) step();
    std::int64_t count = 0;
    auto start = Clock::now();
    auto elapsed = Clock::duration::zero();
    while (count < 5 || elapsed < std::chrono::milliseconds(500)) {
        step();
        ++count;
        elapsed = Clock::now() - start;
    }
    return MicrosecondsPer(elapsed, count);
}

// For a floor that cannot run beside the subject: measured before it, in the same run.
inline void PrintRatio(benchmark::State& state, double microseconds, double floorMicroseconds) {
    state.counters["floor_us"] = floorMicroseconds;
    state.counters["ratio"] = microseconds / floorMicroseconds;
}

template <class Floor, class Subject>
void PrintInterleavedRatio(benchmark::State& state, Floor&& floor, Subject&& subject, int calls,
                           int turns = 21) {
    std::vector<double> ratios, floors;
    auto timed = [&](auto& step) {
        auto start = Clock::now();
        for (int i = 0; i < calls; ++i) step();
        return MicrosecondsPer(Clock::now() - start, calls);
    };
    for (int turn = 0; turn < turns; ++turn) {
        double f = timed(floor);
        double s = timed(subject);
        floors.push_back(f);
        ratios.push_back(s / f);
    }
    std::sort(ratios.begin(), ratios.end());
    std::sort(floors.begin(), floors.end());
    state.counters["floor_us"] = floors[floors.size() / 2];
    state.counters["ratio"] = ratios[ratios.size() / 2];
}

}  // namespace wf::bench
