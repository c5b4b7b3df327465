#pragma once
// Text helpers: rich-text colouring, word forms by count, lenient number parsing and small edits.
// Texts are UTF-8.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/lark/ColorExtensions.h"
#include "engine/core/Format.h"

namespace wf::lark {

// "<color=#RRGGBBAA>" + text + "</color>".
std::string ColorizeRich(std::string_view text, Color colour);

// The value's default text, coloured as by ColorizeRich.
template <class T>
std::string ColorizedText(const T& value, Color colour) {
    return ColorizeRich(wf::Format("{0}", value), colour);
}

// The composite format filled with coloured arguments: each value is turned into its default text, then
// wrapped, so format specifiers in the holes have no effect on it.
template <class A>
std::string FormatColored(std::string_view format, const A& value, Color colour) {
    return wf::Format(format, ColorizedText(value, colour));
}
template <class A, class B>
std::string FormatColored(std::string_view format, const A& value1, Color colour1, const B& value2,
                          Color colour2) {
    return wf::Format(format, ColorizedText(value1, colour1), ColorizedText(value2, colour2));
}
template <class A, class B, class C>
std::string FormatColored(std::string_view format, const A& value1, Color colour1, const B& value2,
                          Color colour2, const C& value3, Color colour3) {
    return wf::Format(format, ColorizedText(value1, colour1), ColorizedText(value2, colour2),
                      ColorizedText(value3, colour3));
}
// Every (text, colour) pair wrapped and passed in order; no pairs: the format unchanged, unformatted.
std::string FormatColored(std::string_view format, std::span<const std::pair<std::string, Color>> args);

// The word form for a count by the East Slavic plural rule: `one` for 1, 21, 101…, `many` for 2–4,
// 22–24…, `more` for the rest (11–19 of every hundred, 0, negative counts).
std::string GetCountedString(int count, std::string_view one, std::string_view many, std::string_view more);

// The number read with the current culture's number format; the default when the text is not one.
float ParseFloat(std::string_view text, float defaultValue = 0.0f);
int ParseInt(std::string_view text, int defaultValue = 0);
std::uint16_t ParseUShort(std::string_view text, std::uint16_t defaultValue = 0);

// The characters in reverse order (a character of several bytes stays whole).
std::string Reverse(std::string_view text);
// The first character upper-cased by the current culture, the rest unchanged; empty and all-white-space
// texts unchanged.
std::string ToUpperFirst(std::string_view text);
// The text before the last "/" at or before the second-to-last position ("a/b/c" -> "a/b", "a/b/" ->
// "a"); empty when there is none past the first position.
std::string RemoveLastPathComponent(std::string_view path);

}  // namespace wf::lark
