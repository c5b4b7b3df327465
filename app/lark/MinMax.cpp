/*
 * Wraps integer range arithmetic to 32 bits, checks divisors before dividing, and draws random
 * values from both kinds of range.
 */
#include "app/lark/MinMax.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "app/lark/NumericExtensions.h"
#include "engine/core/Random.h"

namespace wf::lark {

namespace {

// Keeps the low 32 bits, so 2147483647 + 1 becomes -2147483648; a signed int sum would be
// undefined there.
int Wrap(std::int64_t value) {
    return int(std::uint32_t(std::uint64_t(value)));
}

int Divide(int value, int n) {
    if (n == 0) throw std::domain_error(kDivideByZeroMessage);
    if (n == -1 && value == std::numeric_limits<int>::min())
        throw std::overflow_error("Arithmetic operation resulted in an overflow.");
    return value / n;
}

int TruncateToInt(float value) {
    if (std::isnan(value)) return 0;
    float whole = std::trunc(value);
    // This float is exactly 2^31, the first value too large, hence >=; -2^31 itself fits, hence
    // the strict test below.
    if (whole >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (whole < -2147483648.0f) return std::numeric_limits<int>::min();
    return int(whole);
}

}  // namespace

float MinMax::RandomBetween() const {
    return wf::Random::Range(Min, Max);
}

int MinMaxInt::RandomBetween() const {
    // The integer draw excludes its upper end, so Max + 1 brings Max in: 3 to 5 draws from [3, 6).
    return wf::Random::Range(Min, SafePlus(Max, 1));
}

MinMaxInt operator*(MinMaxInt range, int n) {
    return {Wrap(std::int64_t(range.Min) * n), Wrap(std::int64_t(range.Max) * n)};
}

MinMaxInt operator/(MinMaxInt range, int n) {
    return {Divide(range.Min, n), Divide(range.Max, n)};
}

MinMaxInt operator+(MinMaxInt a, MinMaxInt b) {
    return {Wrap(std::int64_t(a.Min) + b.Min), Wrap(std::int64_t(a.Max) + b.Max)};
}

bool IsInRange(float value, MinMaxInt range, bool includeMin, bool includeMax) {
    return range.Contains(TruncateToInt(value), includeMin, includeMax);
}

}  // namespace wf::lark
