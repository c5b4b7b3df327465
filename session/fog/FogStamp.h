#pragma once
// The round blot the fog of war stamps into its mask around the hero: clear in its inner half and fading
// out to fog at its rim, an ellipse of the given radii (in mask pixels) about a centre (in mask pixels,
// pixel (x, y) standing at x + 0.5, y + 0.5). A pixel only ever gets clearer.
//
// Along a walk each stamp lands mostly on what the stamps before it cleared: a pixel nearer an earlier
// centre than the new one already holds a value at most what the new stamp would give it, so given the
// stamps made before (with the same radii, with nothing raised since) only the pixels nearer the new
// centre than the nearest few of them are looked at: the front half of the blot on a walk, a thin slice
// where the hero walks back along its own trail, nothing for a blot stamped again. The mask comes out
// byte for byte as from the whole blot.

#include <cstddef>
#include <span>

#include "engine/render/GrayImage.h"

namespace wf::session {

struct FogStamp {
    float cx = 0.0f;
    float cz = 0.0f;
    float rx = 0.0f;
    float rz = 0.0f;
};

struct FogStampResult {
    bool changed = false;        // some pixel got clearer
    std::size_t newlyClear = 0;  // pixels that went from fog (128 and up) to clear (below 128)
    std::size_t lookedAt = 0;    // pixels whose blot value was worked out (the stamp's cost)
};

// Stamps the blot into the mask. earlier: stamps made into this mask before (any number, in any order)
// since it was last filled or loaded.
FogStampResult StampFog(GrayImage& mask, const FogStamp& stamp, std::span<const FogStamp> earlier = {});

}  // namespace wf::session
