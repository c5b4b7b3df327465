#pragma once
// Clamping, rounding, mapping and saturating arithmetic on plain numbers. Floats stay single precision
// where the game computes with them; halves round to even, as the game's rounding does.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "engine/core/MathTypes.h"

namespace wf::lark {

namespace detail {

// Three-way comparison with the game's ordering of floats: NaN sorts below every number, so clamping a
// NaN gives the lower bound instead of passing the NaN on.
template <class T>
int CompareTo(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
        if (std::isnan(b)) return 1;
    }
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace detail

// min when value compares below min, max when it compares above max, else value (min is checked first).
template <class T>
requires std::totally_ordered<T> T Clamp(T value, T min, T max) {
    if (detail::CompareTo(value, min) < 0) return min;
    if (detail::CompareTo(value, max) > 0) return max;
    return value;
}

template <class T>
requires std::totally_ordered<T> T ClampMin(T value, T min) {
    return detail::CompareTo(value, min) < 0 ? min : value;
}

template <class T>
requires std::totally_ordered<T> T ClampMax(T value, T max) {
    return detail::CompareTo(value, max) > 0 ? max : value;
}

inline float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
inline double Clamp01(double value) {
    return Clamp(value, 0.0, 1.0);
}

// value × 10^tail truncated toward zero, divided by 10^tail: Cut(1.239f, 2) is 1.23f.
float Cut(float value, int tail);

// The nearest multiple of n, halves to even: RoundTo(25, 10) is 20, RoundTo(35, 10) is 40. An n of 0
// leaves the value as it is; an integer result beyond the int range saturates.
float RoundTo(float value, int n);
int RoundTo(int value, int n);

// The lowest bit: negative odd numbers are odd.
template <std::integral T>
constexpr bool IsEven(T value) {
    return (value & T(1)) == 0;
}
template <std::integral T>
constexpr bool IsOdd(T value) {
    return (value & T(1)) != 0;
}

// Linear map of value from [sourceFrom, sourceTo] to [destFrom, destTo]; when both ranges start at 0 the
// short form destTo / sourceTo × value is used, and a value of 0 maps to 0 (even for an empty source).
float Map(float value, float sourceFrom, float sourceTo, float destFrom, float destTo);
double Map(double value, double sourceFrom, double sourceTo, double destFrom, double destTo);

constexpr Vector2 ToVector2(float value) {
    return {value, value};
}
constexpr Vector3 ToVector3(float value) {
    return {value, value, value};
}
constexpr Vector4 ToVector4(float value) {
    return {value, value, value, value};
}

// value + add; on 32-bit overflow the largest int when add > 0, else the smallest.
int SafePlus(int value, int add);
// value - remove; on overflow the smallest int when remove > 0, else the largest.
int SafeMinus(int value, int remove);
// value × multiplier; on overflow the largest int, whatever the sign of the exact product.
int SafeMultiply(int value, int multiplier);

}  // namespace wf::lark
