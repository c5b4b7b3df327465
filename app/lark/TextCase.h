#pragma once
// Upper, lower and title case of UTF-8 texts by a culture's rules (Turkic dotted and dotless i). Title
// case capitalises the first letter of each word and lowers the rest, leaving words that are all capitals
// (acronyms) as they are. Bytes that are not UTF-8 pass through unchanged.
// Game-free, so it sits in the utility library: the save lowers and uppers names with it as well as the UI.

#include <string>
#include <string_view>

#include "engine/core/Culture.h"

namespace wf::lark::TextCase {

std::string ToUpper(std::string_view text, const CultureInfo& culture);
std::string ToLower(std::string_view text, const CultureInfo& culture);
std::string ToTitle(std::string_view text, const CultureInfo& culture);

}  // namespace wf::lark::TextCase
