#pragma once
// What the game-server connection keeps between launches: the session's tokens and the authenticators'
// values (a device id, a custom id).

#include <optional>
#include <string>

namespace wf::online {

class IConnectionData {
public:
    virtual ~IConnectionData() = default;
    virtual const std::optional<std::string>& AuthToken() const = 0;
    virtual void SetAuthToken(std::optional<std::string> token) = 0;
    virtual const std::optional<std::string>& RefreshToken() const = 0;
    virtual void SetRefreshToken(std::optional<std::string> token) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void Save(bool force = false) = 0;
};

}  // namespace wf::online
