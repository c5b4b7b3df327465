#pragma once
// Small rules shared by the settings' lookups: price rounding and blank names.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string_view>

namespace wf::settings {

// The nearest whole number, halves to even, saturated into the int range; NaN gives 0.
inline int RoundHalfEvenToInt(float value) {
    if (std::isnan(value)) return 0;
    const float rounded = std::nearbyint(value);
    if (rounded >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (rounded < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

// Empty or white space only.
inline bool IsBlankName(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace wf::settings
