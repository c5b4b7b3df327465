#include "app/core/UnitsTableNumberFormatter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Culture.h"
#include "engine/core/NumberFormat.h"

namespace wf::app {

namespace {

// Math.Round(value, digits) with ties to even: the value is scaled by 10^digits, rounded to a whole
// number and scaled back; values of 1e16 and more are already whole and stay as they are.
double RoundToEven(double value, int digits) {
    if (digits < 0 || digits > 15) throw std::out_of_range(kRoundingDigitsOutOfRange);
    if (!(std::abs(value) < 1e16)) return value;
    const double power10 = std::pow(10.0, digits);
    const double scaled = value * power10;
    double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
    return whole / power10;
}

}  // namespace

UnitsTableNumberFormatter::UnitsTableNumberFormatter(std::vector<UnitsTableRecord> table)
    : _table(std::move(table)) {
    std::stable_sort(_table.begin(), _table.end(), [](const UnitsTableRecord& a, const UnitsTableRecord& b) {
        return a.DecimalMultiplier < b.DecimalMultiplier;
    });
    while (_floatMultipliersCount < _table.size() && _table[_floatMultipliersCount].DecimalMultiplier < 1)
        ++_floatMultipliersCount;
}

const UnitsTableRecord* UnitsTableNumberFormatter::GetRecord(double value) const {
    const double magnitude = std::abs(value);
    if (value != 0 && !std::isnan(value) && magnitude < 1) {
        if (_floatMultipliersCount == 0) return nullptr;
        for (std::size_t i = _floatMultipliersCount; i-- > 0;)
            if (magnitude >= _table[i].DecimalMultiplier) return &_table[i];
        return &_table[0];
    }
    const UnitsTableRecord* found = nullptr;
    for (std::size_t i = _floatMultipliersCount;
         i < _table.size() && _table[i].DecimalMultiplier <= magnitude; ++i)
        found = &_table[i];
    return found;
}

std::string UnitsTableNumberFormatter::FormatNumber(double value, int fractionalDigits) const {
    const CultureInfo& culture = CultureInfo::CurrentCulture();
    const UnitsTableRecord* record = GetRecord(value);
    if (!record) return ToString(value, "G", culture);
    const int digits = fractionalDigits < 0 ? _fractionalDigits : fractionalDigits;
    std::string text = ToString(RoundToEven(value / record->DecimalMultiplier, digits), "G", culture);
    text += record->Symbol;
    return text;
}

}  // namespace wf::app
