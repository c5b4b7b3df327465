/*
 * Routes a format hole to the right FormatNumber overload. GetFormat hands out this object as the
 * custom formatter, and Format then sends formats starting with "N" to FormatNumber by the
 * argument's kind, while the argument writes itself for the others. The narrower overloads all
 * widen to the double one, which a derived class must supply.
 */
#include "app/core/BaseNumberFormatter.h"

#include <limits>

#include "engine/core/Culture.h"
#include "engine/core/NumberFormat.h"

namespace wf::app {

namespace {

// The digit count written after the "N": -1 when there is none or it is not a 32-bit integer.
int DigitsOfFormat(std::string_view format) {
    // Format calls this only with a leading "N", so substr(1) is valid; for "N" alone it yields an
    // empty text.
    std::optional<std::int64_t> digits = ParseInt(format.substr(1), CultureInfo::CurrentCulture());
    // The range is checked before narrowing, so "N99999999999" falls back to -1 instead of turning
    // into some other int.
    if (!digits || *digits < std::numeric_limits<std::int32_t>::min() ||
        *digits > std::numeric_limits<std::int32_t>::max())
        return -1;
    // A negative count such as the -3 of "N-3" passes through; FormatNumber reads it as its
    // default.
    return int(*digits);
}

}  // namespace

// The cast comes before the conversion to void*: the class has two bases, and a caller reading the
// pointer back as ICustomFormatter needs the address of that base part.
const void* BaseNumberFormatter::GetFormat(std::type_index formatType) const {
    if (formatType == std::type_index(typeid(ICustomFormatter)))
        return static_cast<const ICustomFormatter*>(this);
    return nullptr;
}

std::string BaseNumberFormatter::Format(std::string_view format, const FormatValue& arg,
                                        const IFormatProvider*) const {
    // The test is case-sensitive and looks at the first character only: "n2" and "" go to the
    // argument, "Nx" stays here.
    if (!format.starts_with('N')) return arg.FormatItself(format, CultureInfo::CurrentCulture());

    const int digits = DigitsOfFormat(format);
    using Kind = FormatValue::Kind;
    switch (arg.GetKind()) {
        case Kind::Null:
            throw NullReferenceException();
        case Kind::Int16:
            // The casts restore the argument's own width, so a derived class that overrides one
            // overload is reached for that kind.
            return FormatNumber(std::int16_t(arg.Signed()), digits);
        case Kind::UInt16:
            return FormatNumber(std::uint16_t(arg.Unsigned()), digits);
        case Kind::Int32:
            return FormatNumber(std::int32_t(arg.Signed()), digits);
        case Kind::UInt32:
            return FormatNumber(std::uint32_t(arg.Unsigned()), digits);
        case Kind::Int64:
            return FormatNumber(std::int64_t(arg.Signed()), digits);
        case Kind::UInt64:
            return FormatNumber(std::uint64_t(arg.Unsigned()), digits);
        case Kind::Single:
            return FormatNumber(arg.Single(), digits);
        case Kind::Double:
            return FormatNumber(arg.Double(), digits);
        case Kind::Other:
            break;
    }
    // The wf:: prefix is needed because a plain Format would find the member function.
    throw NotImplementedException(
        wf::Format(CultureInfo::Invariant(), "The type '{0}' is not supported.", arg.TypeName()));
}

// The cast selects the double overload; without it this function would call itself without end.
// The same holds for the overloads below.
std::string BaseNumberFormatter::FormatNumber(std::int16_t value, int fractionalDigits) const {
    return FormatNumber(double(value), fractionalDigits);
}
std::string BaseNumberFormatter::FormatNumber(std::uint16_t value, int fractionalDigits) const {
    return FormatNumber(double(value), fractionalDigits);
}
std::string BaseNumberFormatter::FormatNumber(std::int32_t value, int fractionalDigits) const {
    return FormatNumber(double(value), fractionalDigits);
}
std::string BaseNumberFormatter::FormatNumber(std::uint32_t value, int fractionalDigits) const {
    return FormatNumber(double(value), fractionalDigits);
}
// Beyond 2^53 the conversion may round to a neighbouring double.
std::string BaseNumberFormatter::FormatNumber(std::int64_t value, int fractionalDigits) const {
    return FormatNumber(double(value), fractionalDigits);
}
std::string BaseNumberFormatter::FormatNumber(std::uint64_t value, int fractionalDigits) const {
    return FormatNumber(double(value), fractionalDigits);
}
std::string BaseNumberFormatter::FormatNumber(float value, int fractionalDigits) const {
    return FormatNumber(double(value), fractionalDigits);
}

}  // namespace wf::app
