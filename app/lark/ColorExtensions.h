#pragma once
// Component edits, hex texts, packing and HSL measures of the engine's float and byte colours. Measures
// of a byte colour see its components as 0 to 1.

#include <cstdint>
#include <string>

#include "engine/core/MathTypes.h"

namespace wf::lark {

// ---- float colour ----

constexpr Color SetR(Color c, float r) {
    return {r, c.g, c.b, c.a};
}
constexpr Color SetG(Color c, float g) {
    return {c.r, g, c.b, c.a};
}
constexpr Color SetB(Color c, float b) {
    return {c.r, c.g, b, c.a};
}
constexpr Color SetA(Color c, float a) {
    return {c.r, c.g, c.b, a};
}
// A new colour from the four values; c plays no part.
constexpr Color Set(Color, float r, float g, float b, float a) {
    return {r, g, b, a};
}
// shift added to r, g and b, each kept in [0, 1]; alpha kept.
Color Shift(Color c, float shift);
// "#RRGGBBAA" of the components clamped to [0, 1], times 255, rounded half to even.
std::string ToHex(Color c);
// HSL lightness: (largest + smallest of r, g, b) / 2.
float GetBrightness(Color c);
// HSL saturation; 0 for a grey (largest and smallest approximately equal).
float GetSaturation(Color c);
// Hue in whole degrees, 0 to 360 (halves round to even, so 359.5 and above give 360).
int GetHue(Color c);
// 0.2 r + 0.7 g + 0.1 b.
float GetLight(Color c);
[[deprecated("Use Random.Color instead!")]] constexpr Color RandomColor(Color) {
    return {0, 0, 0, 0};
}

// ---- byte colour ----

constexpr Color32 SetR(Color32 c, std::uint8_t r) {
    return {r, c.g, c.b, c.a};
}
constexpr Color32 SetG(Color32 c, std::uint8_t g) {
    return {c.r, g, c.b, c.a};
}
constexpr Color32 SetB(Color32 c, std::uint8_t b) {
    return {c.r, c.g, b, c.a};
}
constexpr Color32 SetA(Color32 c, std::uint8_t a) {
    return {c.r, c.g, c.b, a};
}
constexpr Color32 Set(Color32, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return {r, g, b, a};
}
// shift added to r, g and b, each capped at 255 (it can only brighten); alpha kept.
Color32 Shift(Color32 c, std::uint8_t shift);
// "#" and eight upper-case hex digits RRGGBBAA.
std::string ToHex(Color32 c);
// 0xAARRGGBB.
constexpr std::uint32_t ToUInt(Color32 c) {
    return std::uint32_t(c.a) << 24 | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | std::uint32_t(c.b);
}
// From 0xAARRGGBB.
constexpr Color32 ToColor32(std::uint32_t value) {
    return {std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value),
            std::uint8_t(value >> 24)};
}
float GetBrightness(Color32 c);
float GetSaturation(Color32 c);
// The float colour's hue, as a float.
float GetHue(Color32 c);
float GetLight(Color32 c);
[[deprecated("Use Random.Color32 instead!")]] constexpr Color32 RandomColor(Color32) {
    return {0, 0, 0, 0};
}

}  // namespace wf::lark
