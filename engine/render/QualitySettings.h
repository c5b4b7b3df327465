#pragma once
// The rendering quality options the game sets. Nothing draws headless, so they are only kept, for the
// code and tests that read them back.

#include <cstdint>

namespace wf {

enum class ShadowResolution : std::int32_t { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };

class QualitySettings {
public:
    static ShadowResolution GetShadowResolution();
    static void SetShadowResolution(ShadowResolution resolution);
    // Back to the defaults (tests).
    static void Reset();
};

}  // namespace wf
