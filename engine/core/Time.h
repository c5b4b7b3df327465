#pragma once
// The engine clock, as the game reads it. Only the engine's frame loop (and tests) advance it.

#include <cstdint>

namespace wf {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    double time = 0;
    double unscaledTime = 0;
    double levelLoadTime = 0;
    double realtime = 0;
    std::int64_t frameCount = 0;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float DeltaTime() { return s.deltaTime; }
    static float UnscaledDeltaTime() { return s.unscaledDeltaTime; }
    static float TimeScale() { return s.timeScale; }
    static void SetTimeScale(float scale) { s.timeScale = scale < 0 ? 0 : scale; }
    // Scaled seconds since the engine started.
    static double TimeSinceStart() { return s.time; }
    static double UnscaledTime() { return s.unscaledTime; }
    static double TimeSinceLevelLoad() { return s.time - s.levelLoadTime; }
    // Seconds of real time since start-up: simulated in headless runs, the wall clock with pacing.
    static double RealtimeSinceStartup() { return s.realtime; }
    static std::int64_t FrameCount() { return s.frameCount; }
    static float FixedDeltaTime() { return s.fixedDeltaTime; }
    static void SetFixedDeltaTime(float dt) { s.fixedDeltaTime = dt; }
    static double FixedTime() { return s.fixedTime; }
    static bool InFixedTimeStep() { return s.inFixedStep; }

    // Engine side.
    using State = TimeState;
    static State& Mutable() { return s; }
    static void Reset() { s = State{}; }

private:
    static inline TimeState s{};
};

}  // namespace wf
