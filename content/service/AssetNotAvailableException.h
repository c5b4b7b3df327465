#pragma once
// Content that is not downloaded where downloading was not allowed. The message names the key:
// "<message>\nKey: <key>", or for a key list "<message>\nKeys: a, b".

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace wf::content {

class AssetNotAvailableException : public std::runtime_error {
public:
    AssetNotAvailableException(const std::optional<std::string>& message,
                               const std::optional<std::string>& key)
        : std::runtime_error(Compose(message, key)) {}
    AssetNotAvailableException(const std::optional<std::string>& message,
                               const std::vector<std::string>& keys)
        : std::runtime_error(Compose(message, keys)) {}

    struct Composed {
        std::string text;
    };
    // A message composed already (by Compose).
    explicit AssetNotAvailableException(Composed composed) : std::runtime_error(composed.text) {}

    static std::string Compose(const std::optional<std::string>& message,
                               const std::optional<std::string>& key);
    static std::string Compose(const std::optional<std::string>& message,
                               const std::vector<std::string>& keys);
};

}  // namespace wf::content
