/*
 * Logs each lifecycle callback as a line stamped with label, frame and time, plus a repeating
 * heartbeat; Write builds the format that IsLifecycleLine recognises, so the two must change
 * together.
 */
#include "tools/wrenfall/LifecycleLogger.h"

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"

namespace wf::tools {

bool LifecycleLogger::IsLifecycleLine(std::string_view message) {
    // "[a | frame 3 | 0.10s] Start" passes; "[a] b | frame 3" does not, because its bracket closes
    // before the frame part. Text of several lines is refused.
    if (!message.starts_with('[')) return false;
    const std::size_t frame = message.find(" | frame ");
    const std::size_t close = message.find("] ");
    return frame != std::string_view::npos && close != std::string_view::npos && frame < close &&
           message.find('\n') == std::string_view::npos;
}

void LifecycleLogger::Write(const std::string& what) const {
    Debug::Log(Format("[{0} | frame {1} | {2:F2}s] {3}", _label, Time::FrameCount(),
                      Time::RealtimeSinceStartup(), what));
}

void LifecycleLogger::Awake() {
    Write("Awake on '" + gameObject()->Name() + "'");
}
void LifecycleLogger::OnEnable() {
    Write("OnEnable");
}

void LifecycleLogger::Start() {
    Write("Start");
    // An interval of zero or less turns the heartbeat off; otherwise the endless loop would run
    // without a real wait.
    if (_logEverySeconds > 0) StartRoutine(Heartbeat());
}

void LifecycleLogger::Update() {
    if (_firstUpdateLogged) return;
    _firstUpdateLogged = true;
    Write("first Update");
}

Routine LifecycleLogger::Heartbeat() {
    for (int beat = 1;; ++beat) {
        // Waiting first puts heartbeat 1 one interval after Start.
        co_await WaitForSeconds{_logEverySeconds};
        Write(Format("heartbeat {0}", beat));
    }
}

void LifecycleLogger::OnDisable() {
    Write("OnDisable");
}
void LifecycleLogger::OnDestroy() {
    Write("OnDestroy");
}
void LifecycleLogger::OnApplicationPause(bool paused) {
    Write(paused ? "paused" : "resumed");
}
void LifecycleLogger::OnApplicationQuit() {
    Write("OnApplicationQuit");
}

}  // namespace wf::tools

WF_COMPONENT(wf::tools::LifecycleLogger, "LifecycleLogger");
