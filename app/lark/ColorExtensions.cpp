#include "app/lark/ColorExtensions.h"

#include <algorithm>
#include <cstdio>

#include "app/lark/NumericExtensions.h"

namespace wf::lark {

namespace {

struct Extremes {
    float max, min;
};

Extremes RgbExtremes(Color c) {
    return {std::max({c.r, c.g, c.b}), std::min({c.r, c.g, c.b})};
}

std::uint8_t ToByte(float component) {
    return std::uint8_t(Mathf::RoundToInt(Clamp01(component) * 255.0f));
}

}  // namespace

Color Shift(Color c, float shift) {
    return {Clamp01(c.r + shift), Clamp01(c.g + shift), Clamp01(c.b + shift), c.a};
}

std::string ToHex(Color c) {
    return ToHex(Color32(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)));
}

float GetBrightness(Color c) {
    Extremes e = RgbExtremes(c);
    return (e.max + e.min) / 2.0f;
}

float GetSaturation(Color c) {
    Extremes e = RgbExtremes(c);
    if (Mathf::Approximately(e.max, e.min)) return 0.0f;
    if ((e.max + e.min) / 2.0f <= 0.5f) return (e.max - e.min) / (e.max + e.min);
    return (e.max - e.min) / (2.0f - e.max - e.min);
}

int GetHue(Color c) {
    Extremes e = RgbExtremes(c);
    float delta = e.max - e.min;
    float hue = 0.0f;
    if (delta != 0.0f) {
        if (e.max == c.r)
            hue = (c.g - c.b) / delta;
        else if (e.max == c.g)
            hue = (c.b - c.r) / delta + 2.0f;
        else
            hue = (c.r - c.g) / delta + 4.0f;
    }
    hue *= 60.0f;
    if (hue < 0.0f) hue += 360.0f;
    return Mathf::RoundToInt(hue);
}

float GetLight(Color c) {
    return 0.2f * c.r + 0.7f * c.g + 0.1f * c.b;
}

Color32 Shift(Color32 c, std::uint8_t shift) {
    auto add = [shift](std::uint8_t v) { return std::uint8_t(std::min(255, int(v) + int(shift))); };
    return {add(c.r), add(c.g), add(c.b), c.a};
}

std::string ToHex(Color32 c) {
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", unsigned(c.r), unsigned(c.g), unsigned(c.b),
                  unsigned(c.a));
    return text;
}

float GetBrightness(Color32 c) {
    return GetBrightness(Color(c));
}

float GetSaturation(Color32 c) {
    return GetSaturation(Color(c));
}

float GetHue(Color32 c) {
    return float(GetHue(Color(c)));
}

float GetLight(Color32 c) {
    return GetLight(Color(c));
}

}  // namespace wf::lark
