#include "app/core/AANotationNumberFormatter.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "engine/core/Culture.h"
#include "engine/core/NumberFormat.h"

namespace wf::app {

namespace {

// 1000^0 ... 1000^102, each the double nearest the exact power (1000^102 is the last below the largest
// double). A computed power can be a unit in the last place off (1000^70 from pow), which would scale an
// exact power to 0.999... and show it as "0.9" of its unit.
constexpr int kMaxExponent = 102;

const std::array<double, kMaxExponent + 1>& PowersOf1000() {
    static const std::array<double, kMaxExponent + 1> powers = [] {
        std::array<double, kMaxExponent + 1> table{};
        for (int e = 0; e <= kMaxExponent; ++e)
            table[e] = std::strtod(("1e" + std::to_string(3 * e)).c_str(), nullptr);
        return table;
    }();
    return powers;
}

}  // namespace

AANotationNumberFormatter& AANotationNumberFormatter::Default() {
    static AANotationNumberFormatter instance;
    return instance;
}

std::string AANotationNumberFormatter::FormatNumber(double value, int fractionalDigits) const {
    return FormatNumber(value, fractionalDigits < 0 ? _fractionalDigits : fractionalDigits, _upperCase);
}

std::string AANotationNumberFormatter::FormatNumber(double value, int digits, bool upperCase) {
    const double magnitude = std::abs(value);
    if (magnitude < 1) return "0";
    // No unit fits infinity or NaN; they show as their own texts.
    if (!std::isfinite(value)) return ToString(value, "G", CultureInfo::Invariant());

    // The quotient of logarithms lands on the next whole number for some values just below a power of
    // 1000 (999,999,999,999,999 gives 5.0); the exponent must keep 1000^e <= |value| < 1000^(e + 1).
    const auto& powers = PowersOf1000();
    int exponent = int(std::log(magnitude) / std::log(1000.0));
    if (exponent > kMaxExponent) exponent = kMaxExponent;
    while (exponent > 0 && magnitude < powers[exponent]) --exponent;
    while (exponent < kMaxExponent && magnitude >= powers[exponent + 1]) ++exponent;

    double scaled = value / powers[exponent];
    if (digits < 1) {
        scaled = std::floor(scaled);
    } else {
        const double power10 = std::pow(10.0, digits);
        scaled = std::floor(scaled * power10) / power10;
    }

    std::string text = ToString(scaled, "G", CultureInfo::Invariant());
    if (exponent == 0) return text;
    if (exponent <= 4) {
        text += (upperCase ? UpperCaseUnits : LowerCaseUnits)[exponent - 1];
        return text;
    }
    const int n = exponent - 5;
    const int a = upperCase ? UpperCaseA : LowerCaseA;
    text += char(a + n / 26);
    text += char(a + n % 26);
    return text;
}

}  // namespace wf::app
