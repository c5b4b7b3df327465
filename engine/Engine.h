#pragma once
// The frame loop. One Tick runs, in order: time, scene loads, input, fixed steps (fixed updates, physics and
// triggers), pending starts and updates, navigation (agents), routines, main-thread task continuations, late
// updates, tweens, and the end of the frame (end-of-frame routines, then pending destroys).

#include <functional>

namespace wf {

enum class EnginePhase { Input, Physics, Triggers, Tweens, EndOfFrame, Navigation };

class Engine {
public:
    static constexpr float kDefaultFrameTime = 1.0f / 60.0f;
    // Longest frame the game clock accepts; slower frames advance game time by this much only.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    // Sets up the engine headless: forwards application pause, focus and quit to components.
    static void Init();
    // Advances one frame of unscaledDelta seconds (game time advances by that times the time scale).
    static void Tick(float unscaledDelta = kDefaultFrameTime);
    // Ticks until the real-time clock has advanced by seconds.
    static void RunFor(double seconds, float frameTime = kDefaultFrameTime);

    // Later engine facilities (input, physics, navigation, tweens) hook into their place of the frame.
    static int AddPhaseHook(EnginePhase phase, std::function<void()> hook);
    static void RemovePhaseHook(int id);

    // Destroys every scene and object and resets the clock, routines and task continuations (tests).
    static void Reset();
};

}  // namespace wf
