/*
 * Builds, prints and parses version numbers of two to four parts. Parse splits the text at the
 * dots, turns each piece into an int through ParsePart and passes the results to the constructor
 * for that many parts. A longer constructor delegates to the next shorter one and then sets its
 * own part, so a part not given keeps its default of -1.
 */
#include "app/lark/Version.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/NumberFormat.h"

namespace wf::lark {

namespace {

void RequireNonNegative(int part) {
    if (part < 0) throw std::out_of_range(kVersionNegativeMessage);
}

int ParsePart(std::string_view text) {
    // Read as 64 bits, so that 3000000000 arrives whole and is turned down by the range check
    // below before the cast to int could change it.
    std::optional<std::int64_t> value = ParseInt(text, CultureInfo::Invariant());
    if (!value) {
        // Distinguish a number too long for the reader from a text that is no number at all.
        std::string_view digits = text;
        while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t')) digits.remove_prefix(1);
        while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t')) digits.remove_suffix(1);
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
        // Starts false for an empty rest, so an empty part or a lone sign counts as no number, not
        // as an overflow.
        bool allDigits = !digits.empty();
        for (char c : digits) allDigits = allDigits && c >= '0' && c <= '9';
        if (allDigits) throw std::overflow_error(kIntOverflowMessage);
        throw FormatException(kInputStringNotCorrect);
    }
    if (*value > std::numeric_limits<int>::max() || *value < std::numeric_limits<int>::min())
        throw std::overflow_error(kIntOverflowMessage);
    int part = int(*value);
    // Checked here as well as in the constructors, so a negative part is reported before the parts
    // to its right are read.
    RequireNonNegative(part);
    return part;
}

}  // namespace

Version::Version(int major, int minor) : _major(major), _minor(minor) {
    RequireNonNegative(major);
    RequireNonNegative(minor);
}

Version::Version(int major, int minor, int build) : Version(major, minor) {
    RequireNonNegative(build);
    _build = build;
}

Version::Version(int major, int minor, int build, int revision) : Version(major, minor, build) {
    RequireNonNegative(revision);
    _revision = revision;
}

std::string Version::ToString() const {
    std::string out = std::to_string(_major) + "." + std::to_string(_minor);
    if (_build >= 0) out += "." + std::to_string(_build);
    if (_build >= 0 && _revision >= 0) out += "." + std::to_string(_revision);
    return out;
}

Version Version::Parse(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        std::size_t dot = text.find('.', start);
        // An empty piece is kept: "1..2" gives three parts and fails later in ParsePart, while ""
        // gives one part and fails the count.
        parts.push_back(
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 4) throw std::invalid_argument(kVersionPortionMessage);
    // Parts are read from left to right, so the leftmost bad one decides which exception is
    // thrown.
    int major = ParsePart(parts[0]), minor = ParsePart(parts[1]);
    if (parts.size() == 2) return Version(major, minor);
    int build = ParsePart(parts[2]);
    if (parts.size() == 3) return Version(major, minor, build);
    return Version(major, minor, build, ParsePart(parts[3]));
}

}  // namespace wf::lark
