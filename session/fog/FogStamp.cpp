#include "session/fog/FogStamp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wf::session {

namespace {

// The blot's value at a squared distance of r2 blot radii: clear in the inner half, fading out to fog
// at the rim, 255 (no change) from the rim on.
inline std::uint8_t BlotValue(float r2) {
    if (r2 <= 0.25f) return 0;
    return std::uint8_t(int(std::min((std::sqrt(r2) - 0.5f) * 510.0f + 0.5f, 255.0f)));
}

// Lowers the row's pixels from..to (inclusive) to the blot where it is clearer, dz2 the row's squared
// distance from the centre in blot radii. Four pixels at a time where the machine can, each worked out
// with the same operations in the same order as one at a time, so both give the same bytes.
void StampRow(std::uint8_t* row, int from, int to, float cx, float inverseRx, float dz2,
              FogStampResult& result) {
    int px = from;
#if defined(__SSE2__)
    const __m128 half = _mm_set1_ps(0.5f), centre = _mm_set1_ps(cx), inverse = _mm_set1_ps(inverseRx),
                 rowZ = _mm_set1_ps(dz2), inner = _mm_set1_ps(0.25f), fade = _mm_set1_ps(510.0f),
                 fog = _mm_set1_ps(255.0f), steps = _mm_set_ps(3.0f, 2.0f, 1.0f, 0.0f);
    const __m128i zero = _mm_setzero_si128(), clearBelow = _mm_set1_epi32(128);
    // The blot's values of four pixels from x (their left edges) on, before they are packed to bytes: in
    // the inner half the square root is at most a half, so the value comes out at most 0 and the
    // packing's saturation makes it 0, as the inner half's test does one at a time.
    auto blot = [&](__m128 x) {
        const __m128 dx = _mm_mul_ps(_mm_sub_ps(_mm_add_ps(x, half), centre), inverse);
        const __m128 r2 = _mm_add_ps(_mm_mul_ps(dx, dx), rowZ);
        return _mm_cvttps_epi32(
            _mm_min_ps(_mm_add_ps(_mm_mul_ps(_mm_sub_ps(_mm_sqrt_ps(r2), half), fade), half), fog));
    };
    // Sixteen pixels at a time: their values packed to bytes (with signed then unsigned saturation),
    // each pixel the smaller of the two; the pixels that went from fog to clear are those whose top bit
    // went off.
    const __m128 four = _mm_set1_ps(4.0f), eight = _mm_set1_ps(8.0f), twelve = _mm_set1_ps(12.0f);
    for (; px + 15 <= to; px += 16) {
        const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + px));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(old, zero)) == 0xFFFF) continue;
        const __m128 x = _mm_add_ps(_mm_set1_ps(float(px)), steps);
        const __m128i low = _mm_packs_epi32(blot(x), blot(_mm_add_ps(x, four)));
        const __m128i high = _mm_packs_epi32(blot(_mm_add_ps(x, eight)), blot(_mm_add_ps(x, twelve)));
        const __m128i now = _mm_min_epu8(old, _mm_packus_epi16(low, high));
        const int kept = _mm_movemask_epi8(_mm_cmpeq_epi8(now, old));
        if (kept == 0xFFFF) continue;
        result.changed = true;
        result.newlyClear += std::size_t(
            __builtin_popcount(unsigned(_mm_movemask_epi8(old) & ~_mm_movemask_epi8(now) & 0xFFFF)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + px), now);
    }
    for (; px + 3 <= to; px += 4) {
        std::uint32_t four = 0;
        std::memcpy(&four, row + px, sizeof four);
        if (four == 0) continue;  // clear pixels stay clear (the inner half of a blot along a walk)
        const __m128 x = _mm_add_ps(_mm_set1_ps(float(px)), steps);
        const __m128 dx = _mm_mul_ps(_mm_sub_ps(_mm_add_ps(x, half), centre), inverse);
        const __m128 r2 = _mm_add_ps(_mm_mul_ps(dx, dx), rowZ);
        const __m128 faded =
            _mm_min_ps(_mm_add_ps(_mm_mul_ps(_mm_sub_ps(_mm_sqrt_ps(r2), half), fade), half), fog);
        const __m128i value =
            _mm_andnot_si128(_mm_castps_si128(_mm_cmple_ps(r2, inner)), _mm_cvttps_epi32(faded));
        const __m128i old = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(four)), zero), zero);
        const __m128i lower = _mm_cmpgt_epi32(old, value);
        if (_mm_movemask_epi8(lower) == 0) continue;
        const __m128i now = _mm_or_si128(_mm_and_si128(lower, value), _mm_andnot_si128(lower, old));
        const __m128i cleared =
            _mm_andnot_si128(_mm_cmplt_epi32(old, clearBelow), _mm_cmplt_epi32(now, clearBelow));
        result.newlyClear +=
            std::size_t(__builtin_popcount(unsigned(_mm_movemask_ps(_mm_castsi128_ps(cleared)))));
        result.changed = true;
        const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(now, zero), zero);
        four = std::uint32_t(_mm_cvtsi128_si32(packed));
        std::memcpy(row + px, &four, sizeof four);
    }
#endif
    for (; px <= to; ++px) {
        std::uint8_t& pixel = row[px];
        if (pixel == 0) continue;
        const float dx = (float(px) + 0.5f - cx) * inverseRx;
        const std::uint8_t value = BlotValue(dx * dx + dz2);
        if (value >= pixel) continue;
        if (pixel >= 128 && value < 128) ++result.newlyClear;
        pixel = value;
        result.changed = true;
    }
}

// How much nearer (in squared blot radii) a pixel must lie to an earlier centre than to the new one before
// it is passed by: far more than the rounding of either distance.
constexpr float kNearerBy = 1e-3f;
// The earlier stamps whose centres lie nearest the new one bound the pixels looked at; a few suffice (the
// nearest cut the most), and each costs a test per row.
constexpr std::size_t kMostBounds = 4;

// An earlier centre, in blot radii from the new one: a pixel at (u, v) from the new centre lies at
// (u + a, v + b) from it, and nearer it when 2 (a u + b v) + a² + b² < 0.
struct Bound {
    float a = 0.0f, b = 0.0f, shift = 0.0f;
};

}  // namespace

FogStampResult StampFog(GrayImage& mask, const FogStamp& stamp, std::span<const FogStamp> earlier) {
    FogStampResult result;
    const float cx = stamp.cx, cz = stamp.cz, rx = stamp.rx, rz = stamp.rz;
    if (mask.Empty() || !(rx > 0) || !(rz > 0)) return result;
    const float inverseRx = 1.0f / rx, inverseRz = 1.0f / rz;
    std::array<Bound, kMostBounds> bounds;
    std::size_t boundCount = 0;
    for (const FogStamp& before : earlier) {
        if (before.rx != rx || before.rz != rz) continue;
        // The same blot again: every pixel already holds at most what it would give.
        if (before.cx == cx && before.cz == cz) return result;
        const Bound bound{(cx - before.cx) * inverseRx, (cz - before.cz) * inverseRz};
        const float shift = bound.a * bound.a + bound.b * bound.b;
        // Two radii away or more, the halfway line misses the blot.
        if (shift >= 4.0f) continue;
        // Kept: the nearest, in place of the farthest kept.
        std::size_t slot = boundCount;
        if (boundCount == kMostBounds) {
            slot = 0;
            for (std::size_t i = 1; i < kMostBounds; ++i)
                if (bounds[i].shift > bounds[slot].shift) slot = i;
            if (bounds[slot].shift <= shift) continue;
        } else {
            ++boundCount;
        }
        bounds[slot] = {bound.a, bound.b, shift};
    }
    const int x0 = std::max(0, int(std::floor(cx - rx))),
              x1 = std::min(mask.Width() - 1, int(std::ceil(cx + rx)));
    const int y0 = std::max(0, int(std::floor(cz - rz))),
              y1 = std::min(mask.Height() - 1, int(std::ceil(cz + rz)));
    for (int py = y0; py <= y1; ++py) {
        const float dz = (float(py) + 0.5f - cz) * inverseRz;
        const float dz2 = dz * dz;
        if (dz2 >= 1.0f) continue;
        // Only the pixels of this row inside the blot (a pixel to spare on each side).
        const float half = rx * std::sqrt(1.0f - dz2);
        int from = std::max(x0, int(std::floor(cx - half - 0.5f)) - 1);
        int to = std::min(x1, int(std::ceil(cx + half - 0.5f)) + 1);
        bool passed = false;
        for (std::size_t i = 0; i < boundCount && !passed; ++i) {
            // Looked at: a u > limit, with u = (px + 0.5 - cx) / rx.
            const Bound& bound = bounds[i];
            const float limit = -0.5f * (bound.shift + kNearerBy) - bound.b * dz;
            if (bound.a != 0) {
                const float edge = cx - 0.5f + limit / bound.a * rx;
                if (bound.a > 0) {
                    if (edge > float(to) + 1.0f)
                        passed = true;
                    else if (edge > float(from))
                        from = std::max(from, int(std::floor(edge)) - 1);
                } else {
                    if (edge < float(from) - 1.0f)
                        passed = true;
                    else if (edge < float(to))
                        to = std::min(to, int(std::ceil(edge)) + 1);
                }
            } else if (limit > 0) {
                passed = true;
            }
        }
        if (passed || from > to) continue;
        result.lookedAt += std::size_t(to - from + 1);
        StampRow(mask.Row(py), from, to, cx, inverseRx, dz2, result);
    }
    return result;
}

}  // namespace wf::session
