/*
 * Holds both tokens and a string map in plain members, so a test can share one object with a
 * connection and read back what that connection stored.
 */
#pragma once
// Connection data kept in memory only: nothing is written, Save does nothing.

#include <map>

#include "online/connection/IConnectionData.h"

namespace wf::online {

class ConnectionDataStub final : public IConnectionData {
public:
    const std::optional<std::string>& AuthToken() const override { return _authToken; }
    void SetAuthToken(std::optional<std::string> token) override { _authToken = std::move(token); }
    const std::optional<std::string>& RefreshToken() const override { return _refreshToken; }
    void SetRefreshToken(std::optional<std::string> token) override { _refreshToken = std::move(token); }
    // A missing key gives the default, while a stored empty string comes back as it is. Looking up
    // with find keeps reads from inserting keys, as operator[] would.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override {
        auto it = _values.find(key);
        return it == _values.end() ? defaultValue : it->second;
    }
    void SetString(const std::string& key, const std::string& value) override { _values[key] = value; }
    void Save(bool = false) override {}
    const std::map<std::string, std::string>& Values() const { return _values; }

private:
    std::optional<std::string> _authToken;
    std::optional<std::string> _refreshToken;
    std::map<std::string, std::string> _values;
};

}  // namespace wf::online
