#pragma once
// Ranges of designer data: MinMax (float) for effect ranges, MinMaxInt (integer) for random amounts,
// with random draws and membership tests. Serialized as {"Min": …, "Max": …}.

#include "engine/serialization/Describe.h"

namespace wf::lark {

struct MinMax {
    float Min = 0;
    float Max = 0;

    constexpr MinMax() = default;
    constexpr MinMax(float min, float max) : Min(min), Max(max) {}

    // A float in [Min, Max], both ends included.
    float RandomBetween() const;
    // Min <= value <= Max.
    constexpr bool Contains(float value) const { return Min <= value && value <= Max; }
    constexpr bool Contains(int value) const { return Contains(float(value)); }

    friend constexpr MinMax operator*(MinMax range, float n) { return {range.Min * n, range.Max * n}; }
    friend constexpr MinMax operator*(float n, MinMax range) { return range * n; }
    friend constexpr MinMax operator/(MinMax range, float n) { return {range.Min / n, range.Max / n}; }
    friend constexpr MinMax operator+(MinMax a, MinMax b) { return {a.Min + b.Min, a.Max + b.Max}; }
    friend constexpr bool operator==(const MinMax&, const MinMax&) = default;

    WF_SERIALIZABLE(MinMax, WF_FIELD(Min), WF_FIELD(Max))
};

struct MinMaxInt {
    int Min = 0;
    int Max = 0;

    constexpr MinMaxInt() = default;
    constexpr MinMaxInt(int min, int max) : Min(min), Max(max) {}

    // An integer from Min to Max, both included.
    int RandomBetween() const;
    // (Min < value, or = with includeMin) and (value < Max, or = with includeMax), compared as floats.
    constexpr bool Contains(float value, bool includeMin = true, bool includeMax = true) const {
        float min = float(Min), max = float(Max);
        return (min < value || (includeMin && min == value)) && (includeMax ? value <= max : value < max);
    }
    constexpr bool Contains(int value, bool includeMin = true, bool includeMax = true) const {
        return Contains(float(value), includeMin, includeMax);
    }

    // Products and sums wrap around on overflow, as the game's unchecked integer arithmetic does.
    friend MinMaxInt operator*(MinMaxInt range, int n);
    friend MinMaxInt operator*(int n, MinMaxInt range) { return range * n; }
    // Truncates toward zero. A divisor of 0 throws std::domain_error (kDivideByZeroMessage); the
    // smallest int divided by -1 throws std::overflow_error.
    friend MinMaxInt operator/(MinMaxInt range, int n);
    friend MinMaxInt operator+(MinMaxInt a, MinMaxInt b);
    friend constexpr bool operator==(const MinMaxInt&, const MinMaxInt&) = default;

    WF_SERIALIZABLE(MinMaxInt, WF_FIELD(Min), WF_FIELD(Max))
};

inline constexpr const char* kDivideByZeroMessage = "Attempted to divide by zero.";

// Min <= value <= Max.
constexpr bool IsInRange(float value, MinMax range) {
    return range.Contains(value);
}
constexpr bool IsInRange(int value, MinMax range) {
    return range.Contains(value);
}
// As MinMaxInt::Contains.
constexpr bool IsInRange(int value, MinMaxInt range, bool includeMin = true, bool includeMax = true) {
    return range.Contains(value, includeMin, includeMax);
}
// The value truncated toward zero first (4.7 is inside 1 to 4); values past the int range saturate.
bool IsInRange(float value, MinMaxInt range, bool includeMin = true, bool includeMax = true);

}  // namespace wf::lark
