#pragma once
// Lays out a right-to-left text for a renderer that only draws left to right: the text (logical order)
// becomes its visual order, with the order of runs reversed, right-to-left runs read backwards and
// embedded left-to-right words and numbers kept readable. Texts are UTF-8; a code point keeps its bytes in
// order and the result has the input's length.

#include <string>
#include <string_view>

namespace wf::services {

namespace BidirectionalTextUtils {

// Texts up to this many bytes convert without allocating when the caller reuses `out`.
inline constexpr std::size_t BufferCapacity = 4096;

std::string ConvertToLtr(std::string_view text);
// The same into `out` (its capacity is reused).
void ConvertToLtr(std::string_view text, std::string& out);

}  // namespace BidirectionalTextUtils

}  // namespace wf::services
