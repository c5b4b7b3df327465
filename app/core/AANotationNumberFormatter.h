#pragma once
// The AA notation every amount of the game is shown in: thousands with K, M, B and T, then two-letter
// suffixes AA, AB, ... AZ, BA, ... (1,000 gives "1K", 10^15 "1AA", 10^18 "1AB"); the fractional digits
// are cut, not rounded (1,050 gives "1K", 999.95 "999.9"); lower case on request ("1.2k", "1aa").

#include <array>
#include <string>

#include "app/core/BaseNumberFormatter.h"

namespace wf::app {

class AANotationNumberFormatter : public BaseNumberFormatter {
public:
    static constexpr int UpperCaseA = 65;
    static constexpr int LowerCaseA = 97;
    static constexpr std::array<char, 4> UpperCaseUnits = {'K', 'M', 'B', 'T'};
    static constexpr std::array<char, 4> LowerCaseUnits = {'k', 'm', 'b', 't'};

    // The shared formatter with the defaults (1 fractional digit, upper case), made on first use.
    static AANotationNumberFormatter& Default();

    using BaseNumberFormatter::FormatNumber;
    // A negative digit count means FractionalDigits().
    std::string FormatNumber(double value, int fractionalDigits = -1) const override;

    // The AA text of `value` with `digits` fractional digits (below 1: none).
    static std::string FormatNumber(double value, int digits, bool upperCase);

    int FractionalDigits() const { return _fractionalDigits; }
    void SetFractionalDigits(int value) { _fractionalDigits = value; }
    bool UpperCase() const { return _upperCase; }
    void SetUpperCase(bool value) { _upperCase = value; }

private:
    int _fractionalDigits = 1;
    bool _upperCase = true;
};

}  // namespace wf::app
