#pragma once
// How one vibration type is played on Android: its length, strength and whether to ask for the device's
// low-amplitude mode.

#include <cstdint>

namespace wf::services {

struct AndroidVibrationPreset {
    std::int64_t Duration = 0;  // milliseconds
    int Amplitude = 0;
    bool IsLowAmplitude = false;
    bool operator==(const AndroidVibrationPreset&) const = default;
};

}  // namespace wf::services
