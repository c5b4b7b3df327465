#pragma once
// The round blot the fog of war stamps into its mask around the hero: clear in its inner half and fading
// out to fog at its rim, an ellipse of the given radii (in mask pixels) about a centre (in mask pixels,
// pixel (x, y) standing at x + 0.5, y + 0.5). A pixel only ever gets clearer.
//
// Along a walk each stamp lands mostly on what the stamp before it cleared: a pixel nearer the last centre
// than the new one already holds a value at most what the new stamp would give it, so given the last stamp
// (made with the same radii, with nothing raised since) only the part of the blot on the new centre's side
// is looked at. The mask comes out byte for byte as from the whole blot.

#include <cstddef>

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
};

// Stamps the blot into the mask. last, when given, is the stamp made just before into this mask.
FogStampResult StampFog(GrayImage& mask, const FogStamp& stamp, const FogStamp* last = nullptr);

}  // namespace wf::session
