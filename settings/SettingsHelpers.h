#pragma once
// Small rules shared by the settings' lookups: price rounding, blank names, sprites of an atlas, 32-bit
// colours of designer records, first matches in a list and a logged read of a table by a clamped index.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/serialization/Describe.h"
#include "engine/system/Log.h"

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

// A sprite of an atlas: the atlas's asset key and the sprite's name in it (images are asset keys in
// this build).
struct AtlasSprite {
    std::string atlas;
    std::string name;

    bool operator==(const AtlasSprite&) const = default;
};

// A 32-bit RGBA colour of a designer record ({"r": 255, "g": 255, "b": 255, "a": 255}).
struct SettingsColor32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    // Each channel divided by 255.
    wf::Color ToColor() const { return wf::Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }
    bool operator==(const SettingsColor32&) const = default;

    WF_SERIALIZABLE(SettingsColor32, WF_FIELD(r), WF_FIELD(g), WF_FIELD(b), WF_FIELD(a))
};

// The first element of the list that the predicate accepts, or null.
template <class T, class P>
const T* FirstOf(const std::vector<T>& list, P&& accepts) {
    for (const T& element : list)
        if (accepts(element)) return &element;
    return nullptr;
}

// The entry at the index clamped into the table; an empty table is logged and gives the fallback.
template <class T>
T AtClamped(const std::vector<T>& table, int index, T fallback, std::string_view emptyMessage) {
    if (table.empty()) {
        Debug::LogError(emptyMessage);
        return fallback;
    }
    const int last = static_cast<int>(table.size()) - 1;
    return table[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

// Reports a designer table that a read finds empty once, not on every read: a screen that reads the table
// every frame would otherwise flood the log. A read that finds the table filled again re-arms it. The
// record that owns the table keeps one per table; main thread only, like every settings read.
class EmptyTableReport {
public:
    // Whether the table is empty; the first read of a run of empty reads logs message() as an error.
    template <class MakeMessage>
    bool IsEmpty(bool empty, MakeMessage&& message) const {
        if (!empty) {
            _reported = false;
            return false;
        }
        if (!_reported) {
            _reported = true;
            Debug::LogError(message());
        }
        return true;
    }
    // The report is no designer value: records holding one compare by their values alone.
    bool operator==(const EmptyTableReport&) const { return true; }

private:
    mutable bool _reported = false;
};

}  // namespace wf::settings
