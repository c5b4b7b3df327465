#pragma once
// The rendering quality options the game sets. Nothing draws headless, so they are only kept, for the
// code and tests that read them back.

#include <cstdint>

#include "engine/serialization/Enum.h"

namespace wf {

enum class ShadowResolution : std::int32_t { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };
enum class ShadowQuality : std::int32_t { Disable = 0, HardOnly = 1, All = 2 };
WF_ENUM_NAMES(ShadowResolution, Low, Medium, High, VeryHigh)
WF_ENUM_NAMES(ShadowQuality, Disable, HardOnly, All)

class QualitySettings {
public:
    static ShadowResolution GetShadowResolution();
    static void SetShadowResolution(ShadowResolution resolution);
    static ShadowQuality GetShadowQuality();
    static void SetShadowQuality(ShadowQuality quality);
    // Samples per pixel of the anti-aliasing: 0 (off), 2, 4 or 8.
    static int AntiAliasing();
    static void SetAntiAliasing(int samples);
    // Vertical blanks each frame waits for: 0 (none), 1 or 2.
    static int VSyncCount();
    static void SetVSyncCount(int count);
    // Back to the defaults (tests).
    static void Reset();
};

}  // namespace wf
