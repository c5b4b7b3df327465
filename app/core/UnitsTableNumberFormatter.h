#pragma once
// Writes a number with the unit of a table whose multiplier fits it ("1.5k" for 1,500 with k = 1e3), the
// quotient rounded to FractionalDigits() with ties to even, in the current culture. Values below 1 use the
// table's fractional units (below 1); 0 and values below the first whole unit are written unrounded.

#include <cstddef>
#include <string>
#include <vector>

#include "app/core/BaseNumberFormatter.h"

namespace wf::app {

struct UnitsTableRecord {
    double DecimalMultiplier = 1;
    std::string Symbol;
};

// Math.Round's message for a digit count outside 0..15.
inline constexpr const char* kRoundingDigitsOutOfRange =
    "Rounding digits must be between 0 and 15, inclusive. (Parameter 'digits')";

class UnitsTableNumberFormatter : public BaseNumberFormatter {
public:
    // Sorted by ascending multiplier; records with equal multipliers keep their given order.
    explicit UnitsTableNumberFormatter(std::vector<UnitsTableRecord> table);

    using BaseNumberFormatter::FormatNumber;
    // A negative digit count means FractionalDigits(). A count above 15 throws std::out_of_range
    // (kRoundingDigitsOutOfRange) whenever a unit is used.
    std::string FormatNumber(double value, int fractionalDigits = -1) const override;

    int FractionalDigits() const { return _fractionalDigits; }
    void SetFractionalDigits(int value) { _fractionalDigits = value; }

protected:
    // The unit `value` is written with, or null for none.
    const UnitsTableRecord* GetRecord(double value) const;

private:
    std::vector<UnitsTableRecord> _table;
    std::size_t _floatMultipliersCount = 0;
    int _fractionalDigits = 3;
};

}  // namespace wf::app
