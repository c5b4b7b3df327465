#include "session/fog/FogStamp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace wf::session {

namespace {

// Whether the eight pixels from there on are all clear.
bool ClearEight(const std::uint8_t* pixels) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, pixels, sizeof eight);
    return eight == 0;
}

// How much nearer (in squared blot radii) a pixel must lie to the last centre than to the new one before
// it is passed by: far more than the rounding of either distance.
constexpr float kNearerBy = 1e-3f;

}  // namespace

FogStampResult StampFog(GrayImage& mask, const FogStamp& stamp, const FogStamp* last) {
    FogStampResult result;
    const float cx = stamp.cx, cz = stamp.cz, rx = stamp.rx, rz = stamp.rz;
    if (mask.Empty() || !(rx > 0) || !(rz > 0)) return result;
    const int x0 = std::max(0, int(std::floor(cx - rx))),
              x1 = std::min(mask.Width() - 1, int(std::ceil(cx + rx)));
    const int y0 = std::max(0, int(std::floor(cz - rz))),
              y1 = std::min(mask.Height() - 1, int(std::ceil(cz + rz)));
    // Most of a stamp along a walk lands on pixels it cannot lower: per pixel value, the squared radius
    // below which the blot is clearer than it (a hair generous, the exact value decides), so those
    // pixels cost one comparison.
    static const std::array<float, 256> kLowersBelow = [] {
        std::array<float, 256> bounds{};
        for (int v = 1; v < 256; ++v) {
            const float r = 0.5f + (float(v) - 0.5f) / 510.0f + 1e-3f;
            bounds[std::size_t(v)] = std::min(1.0f, r * r);
        }
        return bounds;
    }();
    const float* lowersBelow = kLowersBelow.data();
    const float inverseRx = 1.0f / rx, inverseRz = 1.0f / rz;
    // In blot radii, a pixel at (u, v) from the new centre lies at (u + a, v + b) from the last one, and
    // nearer the last one when 2 (a u + b v) + a² + b² < 0.
    const bool halve = last && last->rx == rx && last->rz == rz;
    const float a = halve ? (cx - last->cx) * inverseRx : 0.0f,
                b = halve ? (cz - last->cz) * inverseRz : 0.0f;
    const float shift = a * a + b * b;
    for (int py = y0; py <= y1; ++py) {
        const float dz = (float(py) + 0.5f - cz) * inverseRz;
        const float dz2 = dz * dz;
        if (dz2 >= 1.0f) continue;
        // Only the pixels of this row inside the blot (a pixel to spare on each side).
        const float half = rx * std::sqrt(1.0f - dz2);
        int from = std::max(x0, int(std::floor(cx - half - 0.5f)) - 1);
        int to = std::min(x1, int(std::ceil(cx + half - 0.5f)) + 1);
        if (halve) {
            // Looked at: a u > limit, with u = (px + 0.5 - cx) / rx.
            const float limit = -0.5f * (shift + kNearerBy) - b * dz;
            if (a != 0) {
                const float edge = cx - 0.5f + limit / a * rx;
                if (a > 0) {
                    if (edge > float(to) + 1.0f) continue;
                    if (edge > float(from)) from = std::max(from, int(std::floor(edge)) - 1);
                } else {
                    if (edge < float(from) - 1.0f) continue;
                    if (edge < float(to)) to = std::min(to, int(std::ceil(edge)) + 1);
                }
            } else if (limit > 0) {
                continue;
            }
        }
        std::uint8_t* row = mask.Row(py);
        for (int px = from; px <= to; ++px) {
            // A clear pixel stays clear, and so does a run of them, passed by eight at a time (the inner
            // half of a blot along a walk is clear already).
            if (row[px] == 0) {
                while (px + 8 <= to && ClearEight(row + px + 1)) px += 8;
                continue;
            }
            std::uint8_t& pixel = row[px];
            const float dx = (float(px) + 0.5f - cx) * inverseRx;
            const float r2 = dx * dx + dz2;
            if (!(r2 < lowersBelow[pixel])) continue;
            // Clear in the inner half, fading out to fog at the rim.
            const std::uint8_t value =
                r2 <= 0.25f ? std::uint8_t(0) : std::uint8_t((std::sqrt(r2) - 0.5f) * 510.0f + 0.5f);
            if (value >= pixel) continue;
            if (pixel >= 128 && value < 128) ++result.newlyClear;
            pixel = value;
            result.changed = true;
        }
    }
    return result;
}

}  // namespace wf::session
