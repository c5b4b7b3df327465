#pragma once
// A headless stand-in of the Android plug-in class "com.custom.tools.VibrationManager": there is no
// device, so every playVibration call is kept (and, when asked, written to the log) for the program and
// its tests to read. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

namespace wf::platform {

struct VibrationCall {
    std::int64_t durationMs = 0;
    int amplitude = 0;
    bool lowAmplitude = false;
    bool operator==(const VibrationCall&) const = default;
};

class VibrationManager {
public:
    static constexpr const char* ClassName = "com.custom.tools.VibrationManager";

    // The plug-in's static method.
    static void playVibration(std::int64_t durationMs, int amplitude, bool lowAmplitude);

    // Every call so far, oldest first.
    static const std::vector<VibrationCall>& Calls();
    static void ClearCalls();
    // When on, each call is also logged as "VibrationManager.playVibration(<ms>, <amplitude>, <low>)".
    static void SetWriteToLog(bool write);
    static bool WritesToLog();

    // Tests: forgets the calls and switches logging off.
    static void Reset();
};

}  // namespace wf::platform
