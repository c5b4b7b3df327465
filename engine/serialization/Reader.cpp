/*
 * Turns the raw value under a Reader's cursor into a checked C++ value. Each typed accessor looks
 * at Kind() first and only then calls the matching Raw hook, so a format's reader has to report a
 * kind that agrees with the hook it implements. Conversions that would lose the integer part or
 * leave the target's range end in a TypeError instead of a cast.
 */
#include "engine/serialization/Reader.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"

namespace wf::ser {

std::string_view KindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Null:
            return "null";
        case ValueKind::Bool:
            return "boolean";
        case ValueKind::Integer:
        // Both integer kinds share one name, since the split at int64's limit is a storage matter
        // that means nothing in an error text.
        case ValueKind::Unsigned:
            return "integer";
        case ValueKind::Float:
            return "float";
        case ValueKind::String:
            return "string";
        case ValueKind::Object:
            return "object";
        case ValueKind::Array:
            return "array";
        case ValueKind::DateTime:
            return "date";
        case ValueKind::Binary:
            return "binary";
        case ValueKind::Other:
            break;
    }
    return "unsupported value";
}

// Builds the common mismatch text: GetBool on a string gives "expected boolean, got string". It
// never returns, which is why the switches below can end in it without a return value.
void Reader::ThrowExpected(std::string_view what) const {
    throw TypeError("expected " + std::string(what) + ", got " + std::string(KindName(Kind())));
}

bool Reader::GetBool() const {
    if (Kind() != ValueKind::Bool) ThrowExpected("boolean");
    return RawBool();
}

namespace {

// 2^63 as a double: the first value past int64's range.
constexpr double kTwoPow63 = 9223372036854775808.0;

// The finiteness test is needed because trunc(infinity) equals infinity and would otherwise pass
// as a whole number.
bool IsIntegral(double d) {
    return std::isfinite(d) && std::trunc(d) == d;
}

// Goes through the JSON library for its short form: 2^63 prints as 9.223372036854776e+18, not as a
// long row of digits.
std::string DoubleText(double d) {
    nlohmann::json j = d;
    return j.dump();
}

}  // namespace

std::int64_t Reader::GetInt64() const {
    switch (Kind()) {
        case ValueKind::Integer:
            return RawInt64();
        // This kind is reported only above int64's range, so no comparison is needed.
        case ValueKind::Unsigned:
            throw TypeError("value " + std::to_string(RawUInt64()) + " does not fit in long");
        case ValueKind::Float: {
            double d = RawDouble();
            if (!IsIntegral(d)) ThrowExpected("integer");
            // The bounds are uneven because -2^63 is itself an int64 while 2^63 is one too many.
            // int64's maximum cannot be the limit here: as a double it rounds up to 2^63. Casting
            // a double outside the range is undefined, so the check must come before the cast.
            if (d < -kTwoPow63 || d >= kTwoPow63)
                throw TypeError("value " + DoubleText(d) + " does not fit in long");
            return static_cast<std::int64_t>(d);
        }
        default:
            ThrowExpected("integer");
    }
}

std::uint64_t Reader::GetUInt64() const {
    switch (Kind()) {
        case ValueKind::Integer: {
            std::int64_t v = RawInt64();
            if (v < 0) throw TypeError("value " + std::to_string(v) + " does not fit in ulong");
            return static_cast<std::uint64_t>(v);
        }
        case ValueKind::Unsigned:
            return RawUInt64();
        case ValueKind::Float: {
            double d = RawDouble();
            if (!IsIntegral(d)) ThrowExpected("integer");
            // 2 * 2^63 is exactly 2^64, the first value past the range. A negative zero passes the
            // test and becomes 0.
            if (d < 0 || d >= 2 * kTwoPow63)
                throw TypeError("value " + DoubleText(d) + " does not fit in ulong");
            return static_cast<std::uint64_t>(d);
        }
        default:
            ThrowExpected("integer");
    }
}

double Reader::GetDouble() const {
    switch (Kind()) {
        case ValueKind::Integer:
            // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
            return static_cast<double>(RawInt64());
        case ValueKind::Unsigned:
            return static_cast<double>(RawUInt64());
        case ValueKind::Float:
            return RawDouble();
        // JSON has no number literals for these three, so they arrive as strings. The match is
        // exact and case-sensitive, and numeric text such as "1.5" is refused.
        case ValueKind::String: {
            std::string_view s = RawString();
            if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
            if (s == "Infinity") return std::numeric_limits<double>::infinity();
            if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
            throw TypeError("expected number, got string '" + std::string(s) + "'");
        }
        default:
            ThrowExpected("number");
    }
}

namespace detail {
std::string JsonNumberText(double value);  // Errors.cpp
}  // namespace detail

float Reader::GetFloat() const {
    const double value = GetDouble();
    // A finite double beyond a float's range has no float value (the conversion is undefined behaviour),
    // while the infinities and NaN carry over as they are.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
        throw TypeError("value " + detail::JsonNumberText(value) + " does not fit in float");
    // Values in range are rounded to a nearby float, so 0.1 loses digits without an error.
    return static_cast<float>(value);
}

std::string_view Reader::GetString() const {
    if (Kind() != ValueKind::String) ThrowExpected("string");
    return RawString();
}

wf::DateTime Reader::GetDateTime() const {
    switch (Kind()) {
        case ValueKind::DateTime: {
            std::int64_t milliseconds = RawDateTimeMilliseconds();
            try {
                return wf::DateTime::FromUnixTimeMilliseconds(milliseconds);
            } catch (const std::out_of_range&) {
                throw TypeError("date " + std::to_string(milliseconds) +
                                " ms from the Unix epoch is out of range");
            }
        }
        case ValueKind::String: {
            std::string_view s = RawString();
            if (auto parsed = wf::DateTime::TryParseIso(s)) return *parsed;
            throw TypeError("expected date, got string '" + std::string(s) + "'");
        }
        default:
            ThrowExpected("date");
    }
}

BinaryValue Reader::GetBinary() const {
    if (Kind() != ValueKind::Binary) ThrowExpected("binary");
    return RawBinary();
}

// Default for formats without a date-time kind. A reader that reports ValueKind::DateTime must
// override it, or GetDateTime fails with "expected date, got date".
std::int64_t Reader::RawDateTimeMilliseconds() const {
    ThrowExpected("date");
}

// The same arrangement for binary: needed only by readers that report ValueKind::Binary.
BinaryValue Reader::RawBinary() const {
    ThrowExpected("binary");
}

}  // namespace wf::ser
