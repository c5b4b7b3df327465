#pragma once
// "Blank" as the save's members use it: empty or only white space (a missing text reads as empty).

#include <algorithm>
#include <cctype>
#include <string_view>

namespace wf::storage {

inline bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace wf::storage
