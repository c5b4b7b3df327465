/*
 * Records vibration calls in one shared list, and logs them too when asked.
 */
#include "platform/vibration/VibrationManager.h"

#include "engine/system/Log.h"

namespace wf::platform {
namespace {

struct State {
    std::vector<VibrationCall> calls;
    bool writeToLog = false;
};

State& Get() {
    static State state;
    return state;
}

}  // namespace

void VibrationManager::playVibration(std::int64_t durationMs, int amplitude, bool lowAmplitude) {
    Get().calls.push_back({durationMs, amplitude, lowAmplitude});
    if (Get().writeToLog) {
        // For example, a call with 50, 128 and true logs "VibrationManager.playVibration(50, 128,
        // true)".
        Debug::Log("VibrationManager.playVibration(" + std::to_string(durationMs) + ", " +
                   std::to_string(amplitude) + ", " + (lowAmplitude ? "true" : "false") + ")");
    }
}

// Refers to the live list: later calls add to it and ClearCalls or Reset empties it, so copy it to
// keep a snapshot.
const std::vector<VibrationCall>& VibrationManager::Calls() {
    return Get().calls;
}

void VibrationManager::ClearCalls() {
    Get().calls.clear();
}

void VibrationManager::SetWriteToLog(bool write) {
    Get().writeToLog = write;
}

bool VibrationManager::WritesToLog() {
    return Get().writeToLog;
}

void VibrationManager::Reset() {
    Get() = State{};
}

}  // namespace wf::platform
