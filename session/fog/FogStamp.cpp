#include "session/fog/FogStamp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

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
// distance from the centre in blot radii and dx2[px] each column's. Sixteen pixels at a time where the
// machine can, each worked out with the same operations in the same order as one at a time, so both give the
// same bytes.
void StampRow(std::uint8_t* row, int from, int to, const float* dx2, float dz2, FogStampResult& result) {
    int px = from;
#if defined(__SSE2__)
    if (to - from + 1 >= 16) {
        const __m128 half = _mm_set1_ps(0.5f), rowZ = _mm_set1_ps(dz2), fade = _mm_set1_ps(510.0f),
                     fog = _mm_set1_ps(255.0f);
        const __m128i zero = _mm_setzero_si128();
        // The blot's values of the four pixels from at on, before they are packed to bytes: in the inner
        // half the square root is at most a half, so the value comes out at most 0 and the packing's
        // saturation makes it 0, as the inner half's test does one at a time.
        auto blot = [&](int at) {
            const __m128 r2 = _mm_add_ps(_mm_loadu_ps(dx2 + at), rowZ);
            return _mm_cvttps_epi32(
                _mm_min_ps(_mm_add_ps(_mm_mul_ps(_mm_sub_ps(_mm_sqrt_ps(r2), half), fade), half), fog));
        };
        // Pixels gone from fog to clear, one count a byte lane, summed before a lane could overflow.
        __m128i cleared = zero;
        int pending = 0;
        auto sumCleared = [&] {
            const __m128i sums = _mm_sad_epu8(cleared, zero);
            result.newlyClear += std::size_t(_mm_cvtsi128_si32(sums)) +
                                 std::size_t(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
            cleared = zero;
            pending = 0;
        };
        // Sixteen pixels from at on: their values packed to bytes (with signed then unsigned saturation),
        // each pixel the smaller of the two; the pixels gone from fog to clear are those whose top bit
        // went off. Doing a pixel twice changes nothing the second time.
        auto sixteen = [&](int at) {
            const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + at));
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(old, zero)) == 0xFFFF) return;
            const __m128i low = _mm_packs_epi32(blot(at), blot(at + 4));
            const __m128i high = _mm_packs_epi32(blot(at + 8), blot(at + 12));
            const __m128i now = _mm_min_epu8(old, _mm_packus_epi16(low, high));
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(now, old)) == 0xFFFF) return;
            result.changed = true;
            cleared = _mm_sub_epi8(cleared, _mm_cmplt_epi8(_mm_andnot_si128(now, old), zero));
            if (++pending == 255) sumCleared();
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + at), now);
        };
        for (; px + 15 <= to; px += 16) sixteen(px);
        // The last few: the sixteen ending at to, again over some already done.
        if (px <= to) sixteen(to - 15);
        sumCleared();
        return;
    }
#endif
    for (; px <= to; ++px) {
        std::uint8_t& pixel = row[px];
        if (pixel == 0) continue;
        const std::uint8_t value = BlotValue(dx2[px] + dz2);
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

// Whether bound k cuts nothing that bound j does not: j lies the same way from the new centre (within a
// degree or two) and nearer it. Passing k over only spares its test; what is looked at stays enough.
bool CoveredBy(const Bound& k, const Bound& j) {
    const float dot = k.a * j.a + k.b * j.b;
    return j.shift < k.shift && dot > 0 && dot * dot > 0.999f * k.shift * j.shift;
}

int FloorToInt(float value) {
    const int whole = int(value);
    return float(whole) > value ? whole - 1 : whole;
}

int CeilToInt(float value) {
    const int whole = int(value);
    return float(whole) < value ? whole + 1 : whole;
}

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
    // On a straight walk the stamps behind all lie one way: the nearest of them is the only cut.
    std::size_t kept = 0;
    for (std::size_t k = 0; k < boundCount; ++k) {
        bool covered = false;
        for (std::size_t j = 0; j < boundCount && !covered; ++j)
            covered = j != k && CoveredBy(bounds[k], bounds[j]);
        if (!covered) bounds[kept++] = bounds[k];
    }
    boundCount = kept;
    const int x0 = std::max(0, int(std::floor(cx - rx))),
              x1 = std::min(mask.Width() - 1, int(std::ceil(cx + rx)));
    const int y0 = std::max(0, int(std::floor(cz - rz))),
              y1 = std::min(mask.Height() - 1, int(std::ceil(cz + rz)));
    if (x0 > x1) return result;
    // Each column's squared distance from the centre in blot radii, the same in every row: worked out once
    // a stamp, with the same operations a pixel's own took, so the rows read the very values. The list is
    // kept between a thread's stamps, so a stamp makes none.
    thread_local std::vector<float> columns;
    if (columns.size() < std::size_t(x1) + 1) columns.resize(std::size_t(x1) + 1);
    for (int px = x0; px <= x1; ++px) {
        const float dx = (float(px) + 0.5f - cx) * inverseRx;
        columns[std::size_t(px)] = dx * dx;
    }
    const float* dx2 = columns.data();
    for (int py = y0; py <= y1; ++py) {
        const float dz = (float(py) + 0.5f - cz) * inverseRz;
        const float dz2 = dz * dz;
        if (dz2 >= 1.0f) continue;
        // Only the pixels of this row inside the blot (a pixel to spare on each side).
        const float half = rx * std::sqrt(1.0f - dz2);
        int from = std::max(x0, FloorToInt(cx - half - 0.5f) - 1);
        int to = std::min(x1, CeilToInt(cx + half - 0.5f) + 1);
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
                        from = std::max(from, FloorToInt(edge) - 1);
                } else {
                    if (edge < float(from) - 1.0f)
                        passed = true;
                    else if (edge < float(to))
                        to = std::min(to, CeilToInt(edge) + 1);
                }
            } else if (limit > 0) {
                passed = true;
            }
        }
        if (passed || from > to) continue;
        result.lookedAt += std::size_t(to - from + 1);
        StampRow(mask.Row(py), from, to, dx2, dz2, result);
    }
    return result;
}

}  // namespace wf::session
