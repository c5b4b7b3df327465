/*
 * Implements a four-word xorshift generator and derives the other draws from its 32-bit output.
 * Floats come from Value, bounded integers from Below, and the geometric draws from those floats.
 * A draw advances the state, so adding, dropping or reordering draws changes what follows for a
 * given seed.
 */
#include "engine/core/Random.h"

#include <random>
#include <stdexcept>

namespace wf {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr int kDefaultSeed = 0;

// Rounding can push a drawn point a hair past radius 1; keep it inside.
template <class V>
V KeepInside(V v) {
    return v.SqrMagnitude() > 1.0f ? v / v.Magnitude() : v;
}

}  // namespace

Rng::Rng() {
    std::random_device device;
    InitState(int(device()));
}

void Rng::InitState(int seed) {
    // Each word from the previous one by the Mersenne Twister's initialisation multiplier.
    _s.s0 = std::uint32_t(seed);
    // The added 1 keeps the state from being all zero, where the generator would stay stuck: seed
    // 0 gives s1 = 1.
    _s.s1 = _s.s0 * 1812433253u + 1u;
    _s.s2 = _s.s1 * 1812433253u + 1u;
    _s.s3 = _s.s2 * 1812433253u + 1u;
}

std::uint32_t Rng::NextUInt32() {
    std::uint32_t t = _s.s0 ^ (_s.s0 << 11);
    _s.s0 = _s.s1;
    _s.s1 = _s.s2;
    _s.s2 = _s.s3;
    _s.s3 = _s.s3 ^ (_s.s3 >> 19) ^ t ^ (t >> 8);
    return _s.s3;
}

float Rng::Value() {
    // The divisor equals the 23-bit mask, so a draw with those bits set gives exactly 1.
    return float(NextUInt32() & 0x7FFFFFu) / 8388607.0f;
}

float Rng::Range(float min, float max) {
    float t = Value();
    // Returns max itself at t = 1, since the interpolation may round to a neighbour; the clamp
    // below handles rounding elsewhere and reversed bounds.
    float v = t >= 1.0f ? max : min + (max - min) * t;
    float lo = min < max ? min : max, hi = min < max ? max : min;
    return v < lo ? lo : v > hi ? hi : v;
}

int Rng::Range(int min, int max) {
    if (max <= min) return min;
    // Subtracts in 64 bits, as INT_MAX - INT_MIN overflows int; the result, 4294967295, still fits
    // uint32_t.
    auto range = std::uint32_t(std::int64_t(max) - std::int64_t(min));
    return int(std::int64_t(min) + std::int64_t(Below(range)));
}

Vector2 Rng::InsideUnitCircle() {
    float angle = Range(0.0f, kTwoPi);
    // Area grows with the square of the radius, so the root evens out the density: a quarter of
    // the points fall within radius 0.5.
    float radius = std::sqrt(Value());
    return KeepInside(Vector2(radius * std::cos(angle), radius * std::sin(angle)));
}

Vector3 Rng::OnUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, kTwoPi);
    float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return Vector3(r * std::cos(angle), r * std::sin(angle), z);
}

Vector3 Rng::InsideUnitSphere() {
    Vector3 direction = OnUnitSphere();
    return KeepInside(direction * std::cbrt(Value()));
}

Quaternion Rng::RotationUniform() {
    float u1 = Value(), u2 = Value() * kTwoPi, u3 = Value() * kTwoPi;
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion::Normalize({a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

std::uint32_t Rng::Below(std::uint32_t bound) {
    // Lemire's multiply-and-reject.
    std::uint64_t m = std::uint64_t(NextUInt32()) * bound;
    auto low = std::uint32_t(m);
    // The threshold is 2^32 mod bound and below bound, so most calls skip the division. For bound
    // 3 it is 1: just a draw of 0 is rejected, leaving 4294967295 draws that split evenly by
    // three.
    if (low < bound) {
        std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = std::uint64_t(NextUInt32()) * bound;
            low = std::uint32_t(m);
        }
    }
    return std::uint32_t(m >> 32);
}

int Rng::Next() {
    return int(Below(0x7FFFFFFFu));
}

int Rng::Next(int maxValue) {
    if (maxValue < 0) throw std::out_of_range("'maxValue' must be greater than or equal to zero.");
    return maxValue == 0 ? 0 : int(Below(std::uint32_t(maxValue)));
}

int Rng::Next(int minValue, int maxValue) {
    if (minValue > maxValue) throw std::out_of_range("'minValue' cannot be greater than maxValue.");
    return Range(minValue, maxValue);
}

double Rng::NextDouble() {
    // Joins 32 high bits and 21 low bits into 53, so the largest result stays below 1.
    std::uint64_t bits = (std::uint64_t(NextUInt32()) << 21) ^ (std::uint64_t(NextUInt32()) >> 11);
    return double(bits & ((std::uint64_t(1) << 53) - 1)) * (1.0 / 9007199254740992.0);
}

Rng& Random::Stream() {
    static Rng stream(kDefaultSeed);
    return stream;
}

}  // namespace wf
