#pragma once
// .NET-style numeric texts. Standard formats G N F D X B P E C R with an optional precision, and custom
// formats (0 # . , % ‰ E+0 'literal' "literal" \escape and ;-separated sections), as .NET Core 3+ gives
// them: doubles round from their exact binary value, halves away from zero; "G" without a precision prints
// the shortest text that reads back to the same float or double; custom formats see 15 significant digits
// of a double (7 of a float), as .NET's do. Parsing follows double.Parse/long.Parse of the culture.

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Culture.h"

namespace wf {

// .NET's FormatException: what() is the fixed .NET text.
class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kFormatSpecifierInvalid = "Format specifier was invalid.";
inline constexpr const char* kInputStringNotCorrect = "Input string was not in a correct format.";

// Appending forms: the composite formatter and hot UI texts write straight into their result.
// `byteWidth` is the size of the original integer type (1, 2, 4 or 8); "X" and "B" of a negative value
// show its two's complement in that width, as .NET does per type.
void AppendNumber(std::string& out, double value, std::string_view format, const CultureInfo& culture);
void AppendNumber(std::string& out, float value, std::string_view format, const CultureInfo& culture);
void AppendSigned(std::string& out, std::int64_t value, int byteWidth, std::string_view format,
                  const CultureInfo& culture);
void AppendUnsigned(std::string& out, std::uint64_t value, int byteWidth, std::string_view format,
                    const CultureInfo& culture);

std::string ToString(double value, std::string_view format = "G",
                     const CultureInfo& culture = CultureInfo::Invariant());
std::string ToString(float value, std::string_view format = "G",
                     const CultureInfo& culture = CultureInfo::Invariant());

template <class T>
concept FormattableInteger =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
    !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;

template <FormattableInteger T>
std::string ToString(T value, std::string_view format = "G",
                     const CultureInfo& culture = CultureInfo::Invariant()) {
    std::string out;
    if constexpr (std::is_signed_v<T>)
        AppendSigned(out, static_cast<std::int64_t>(value), int(sizeof(T)), format, culture);
    else
        AppendUnsigned(out, static_cast<std::uint64_t>(value), int(sizeof(T)), format, culture);
    return out;
}

// Boolean.ToString: "True" / "False".
inline std::string ToString(bool value) {
    return value ? "True" : "False";
}

// double.Parse with NumberStyles.Float | AllowThousands: surrounding white space, a leading sign, group
// separators in the integer part, the culture's decimal separator, an exponent, and the culture's NaN and
// infinity symbols ("Infinity"/"NaN" always). Too large reads as infinity, as .NET Core 3+ does.
std::optional<double> ParseDouble(std::string_view text,
                                  const CultureInfo& culture = CultureInfo::Invariant());
// long.Parse with NumberStyles.Integer: surrounding white space, a leading sign, decimal digits; nullopt on
// anything else or on overflow.
std::optional<std::int64_t> ParseInt(std::string_view text,
                                     const CultureInfo& culture = CultureInfo::Invariant());

}  // namespace wf
