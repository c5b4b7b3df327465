/*
 * Builds the exception's text before the base class is constructed, from one key or a list, with a
 * default sentence when no message is given.
 */
#include "content/service/AssetNotAvailableException.h"

namespace wf::content {

namespace {
constexpr const char* kDefaultMessage = "Asset not available.";
}

std::string AssetNotAvailableException::Compose(const std::optional<std::string>& message,
                                                const std::optional<std::string>& key) {
    return message.value_or(kDefaultMessage) + "\nKey: " + key.value_or("");
}

std::string AssetNotAvailableException::Compose(const std::optional<std::string>& message,
                                                const std::vector<std::string>& keys) {
    std::string text;
    text.reserve(256);
    text += message.value_or(kDefaultMessage);
    text += "\nKeys: ";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The separator precedes each key but the first, so an empty list ends the text right
        // after "Keys: ".
        if (i > 0) text += ", ";
        text += keys[i];
    }
    return text;
}

}  // namespace wf::content
