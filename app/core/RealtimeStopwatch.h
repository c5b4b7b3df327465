#pragma once
// A stopwatch over the engine's real-time clock (simulated in headless runs, so timings are deterministic):
// a restart adds to the time already measured.

#include "engine/core/Time.h"

namespace wf::app {

struct RealtimeStopwatch {
    bool running = false;
    double startedAt = 0;
    double elapsed = 0;  // while stopped

    void Start() {
        if (running) return;
        running = true;
        startedAt = Time::RealtimeSinceStartup();
    }
    void Stop() {
        if (!running) return;
        elapsed += Time::RealtimeSinceStartup() - startedAt;
        running = false;
    }
    double ElapsedSeconds() const {
        return running ? elapsed + (Time::RealtimeSinceStartup() - startedAt) : elapsed;
    }
};

}  // namespace wf::app
