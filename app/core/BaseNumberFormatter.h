#pragma once
// The base of the short-number formatters ("1.2K", "1.5k"): turns a number into its short text, and as a
// format provider writes the holes with the format "N" ("N" alone: the formatter's own digit count, "N2":
// two fractional digits) while every other hole formats as usual.

#include <cstdint>
#include <string>
#include <string_view>
#include <typeindex>

#include "app/core/FormatProvider.h"

namespace wf::app {

class BaseNumberFormatter : public IFormatProvider, public ICustomFormatter {
public:
    using IFormatProvider::GetFormat;

    // This formatter when asked for ICustomFormatter, else null.
    const void* GetFormat(std::type_index formatType) const override;
    // "N[digits]": the argument (a 16-, 32- or 64-bit integer, a float or a double) goes to FormatNumber;
    // digits that do not read as a 32-bit integer mean the formatter's default. Throws
    // NullReferenceException for a null argument and NotImplementedException "The type '{0}' is not
    // supported." for any other type. Every other format: the argument formats itself with that format in
    // the current culture (null gives "").
    std::string Format(std::string_view format, const FormatValue& arg,
                       const IFormatProvider* formatProvider) const override;

    // A negative digit count means the formatter's own default.
    virtual std::string FormatNumber(double value, int fractionalDigits = -1) const = 0;
    virtual std::string FormatNumber(std::int16_t value, int fractionalDigits = -1) const;
    virtual std::string FormatNumber(std::uint16_t value, int fractionalDigits = -1) const;
    virtual std::string FormatNumber(std::int32_t value, int fractionalDigits = -1) const;
    virtual std::string FormatNumber(std::uint32_t value, int fractionalDigits = -1) const;
    virtual std::string FormatNumber(std::int64_t value, int fractionalDigits = -1) const;
    virtual std::string FormatNumber(std::uint64_t value, int fractionalDigits = -1) const;
    virtual std::string FormatNumber(float value, int fractionalDigits = -1) const;
};

}  // namespace wf::app
