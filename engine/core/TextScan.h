#pragma once
// Small scanning helpers shared by the date and time-span texts (engine internal).

#include <cstddef>
#include <string_view>

#include "engine/core/NumberFormat.h"

namespace wf::detail {

// "Input string was not in a correct format."
[[noreturn]] inline void BadFormat() {
    throw FormatException(kInputStringNotCorrect);
}

// How many times the character at pos repeats from there (a custom format specifier's length).
inline int RepeatCount(std::string_view format, std::size_t pos) {
    std::size_t end = pos;
    while (end < format.size() && format[end] == format[pos]) ++end;
    return int(end - pos);
}

// Consumes c when the text starts with it.
inline bool Take(std::string_view& s, char c) {
    if (s.empty() || s[0] != c) return false;
    s.remove_prefix(1);
    return true;
}

inline bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace wf::detail
