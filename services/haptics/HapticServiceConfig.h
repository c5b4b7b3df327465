#pragma once
// The haptic part of the framework module's configuration.

namespace wf::services {

struct HapticServiceConfig {
    // Minimum real-time gap in seconds between two single feedbacks; 0 lets every one through. The
    // game's start-up sets 0.1.
    float PlayingLockDuration = 0;
};

}  // namespace wf::services
