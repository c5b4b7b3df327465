/*
 * Turns draws from the shared engine source into coins, dice, weighted picks, vectors and colours.
 * That source is the only state used here. Each draw moves it on, so adding, dropping or swapping
 * one changes what a given seed produces.
 */
#include "app/lark/Random.h"

#include <cstdint>

#include "engine/core/Random.h"

namespace wf::lark::Random {

float Range01() {
    return wf::Random::Range(0.0f, 1.0f);
}

bool FlipCoin() {
    return Range01() < 0.5f;
}

int ThrowDice(int d) {
    // Splits [0, 1] into d equal parts: with d = 6 a draw of 0.4 gives 2.4, so 2.
    return int(Range01() / (1.0f / float(d)));
}

int SelectFrom(std::span<const float> odds) {
    float total = 0.0f;
    for (float weight : odds) total += weight;
    float r = wf::Random::Range(0.0f, total);
    const int count = int(odds.size());
    float sum = 0.0f;
    // The loop stops before the last index, so rounding in the sums cannot leave r without a pick.
    // For {1, 0, 3} r up to 1 gives 0 and the rest 2; empty odds return -1.
    for (int i = 0; i < count - 1; ++i) {
        sum += odds[std::size_t(i)];
        if (r <= sum) return i;
    }
    return count - 1;
}

int TrySelectFrom(std::span<const float> odds) {
    for (std::size_t i = 0; i < odds.size(); ++i)
        if (Range01() < odds[i]) return int(i);
    return -1;
}

wf::Vector2 Vector2(float min, float max, bool sameForAllAxes) {
    float x = wf::Random::Range(min, max);
    float y = sameForAllAxes ? x : wf::Random::Range(min, max);
    return {x, y};
}

wf::Vector3 Vector3(float min, float max, bool sameForAllAxes) {
    float x = wf::Random::Range(min, max);
    if (sameForAllAxes) return {x, x, x};
    float y = wf::Random::Range(min, max);
    float z = wf::Random::Range(min, max);
    return {x, y, z};
}

wf::Vector2 Vector2(wf::Vector2 from, wf::Vector2 to) {
    float x = wf::Random::Range(from.x, to.x);
    float y = wf::Random::Range(from.y, to.y);
    return {x, y};
}

wf::Vector3 Vector3(wf::Vector3 from, wf::Vector3 to) {
    float x = wf::Random::Range(from.x, to.x);
    float y = wf::Random::Range(from.y, to.y);
    float z = wf::Random::Range(from.z, to.z);
    return {x, y, z};
}

wf::Color Color() {
    float r = Range01();
    float g = Range01();
    float b = Range01();
    return {r, g, b, 1.0f};
}

wf::Color32 Color32() {
    // 256 is excluded, so the value fits a byte.
    auto r = std::uint8_t(wf::Random::Range(0, 256));
    auto g = std::uint8_t(wf::Random::Range(0, 256));
    auto b = std::uint8_t(wf::Random::Range(0, 256));
    return {r, g, b, 255};
}

}  // namespace wf::lark::Random
