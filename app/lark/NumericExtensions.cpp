/*
 * Widens int arithmetic to 64 bits, where a single sum, difference or product of two ints always
 * fits. Only then is the result checked against the int range, so no step overflows an int. The
 * float versions stay in floating point.
 */
#include "app/lark/NumericExtensions.h"

#include <limits>

namespace wf::lark {

namespace {

constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();
constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();

int Saturate(std::int64_t value) {
    return int(value > kIntMax ? kIntMax : value < kIntMin ? kIntMin : value);
}

}  // namespace

float Cut(float value, int tail) {
    float scale = Mathf::Pow(10.0f, float(tail));
    return std::trunc(value * scale) / scale;
}

float RoundTo(float value, int n) {
    if (n == 0) return value;
    float step = float(n);
    return Mathf::Round(value / step) * step;
}

int RoundTo(int value, int n) {
    if (n == 0) return value;
    // Exact integer rounding: no float on the way, so large values keep every digit.
    std::int64_t v = value, step = n;
    // 35 to 10 gives quotient 3, remainder 5; twice 5 ties with 10 and 3 is odd, so it becomes 4
    // and the result 40. 25 ties on an even 2 and stays 20.
    std::int64_t quotient = v / step, remainder = v % step;
    std::int64_t twice = 2 * (remainder < 0 ? -remainder : remainder);
    std::int64_t magnitude = step < 0 ? -step : step;
    // The step is away from zero: -26 to 10 has quotient -2, remainder -6, and moves to -3.
    if (twice > magnitude || (twice == magnitude && (quotient & 1) != 0))
        quotient += (remainder < 0) == (step < 0) ? 1 : -1;
    return Saturate(quotient * step);
}

float Map(float value, float sourceFrom, float sourceTo, float destFrom, float destTo) {
    // Testing for 0 first avoids 0 / 0, which would give NaN for an empty source range.
    if (sourceFrom == 0.0f && destFrom == 0.0f) return value == 0.0f ? 0.0f : destTo / sourceTo * value;
    return (value - sourceFrom) / (sourceTo - sourceFrom) * (destTo - destFrom) + destFrom;
}

double Map(double value, double sourceFrom, double sourceTo, double destFrom, double destTo) {
    if (sourceFrom == 0.0 && destFrom == 0.0) return value == 0.0 ? 0.0 : destTo / sourceTo * value;
    return (value - sourceFrom) / (sourceTo - sourceFrom) * (destTo - destFrom) + destFrom;
}

int SafePlus(int value, int add) {
    std::int64_t sum = std::int64_t(value) + add;
    // A sum can only leave the range in the direction of add, so its sign picks the bound.
    if (sum > kIntMax || sum < kIntMin) return add > 0 ? int(kIntMax) : int(kIntMin);
    return int(sum);
}

int SafeMinus(int value, int remove) {
    std::int64_t difference = std::int64_t(value) - remove;
    if (difference > kIntMax || difference < kIntMin) return remove > 0 ? int(kIntMin) : int(kIntMax);
    return int(difference);
}

int SafeMultiply(int value, int multiplier) {
    std::int64_t product = std::int64_t(value) * multiplier;
    if (product > kIntMax || product < kIntMin) return int(kIntMax);
    return int(product);
}

}  // namespace wf::lark
