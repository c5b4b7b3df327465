/*
 * Renders keys for messages. Length is measured in bytes of the original key, before any escape
 * widens it.
 */
#include "engine/serialization/ShownKey.h"

namespace wf::ser {

std::string ShownKey(std::string_view key) {
    constexpr std::size_t kShown = 40;
    std::string shown;
    for (char c : key.substr(0, kShown)) shown += c == '\0' ? std::string("\\u0000") : std::string(1, c);
    return key.size() > kShown ? shown + "…" : shown;
}

}  // namespace wf::ser
