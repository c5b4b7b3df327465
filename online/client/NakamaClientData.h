#pragma once
// What the game-server client keeps between launches, in its data file: the last session's tokens
// ("AuthToken", "RefreshToken") and the authenticators' values ("CustomData": "deviceId", "customId").
// The file is plain JSON written by the storage service's file provider (owner-only, replaced
// atomically); it holds a secret, so nothing of it is ever logged.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/serialization/Describe.h"
#include "online/connection/IConnectionData.h"
#include "storage/service/IDataProvider.h"

namespace wf::online {

class NakamaClientData : public IConnectionData {
public:
    // The plain client's file and the publisher-services client's; both register under one storage key,
    // so one of them runs per launch.
    static constexpr const char* kFileName = "nakama-service.json";
    static constexpr const char* kCorvGamesServicesFileName = "cgcloud-service.json";

    const std::optional<std::string>& AuthToken() const override { return _authToken; }
    void SetAuthToken(std::optional<std::string> token) override;
    const std::optional<std::string>& RefreshToken() const override { return _refreshToken; }
    void SetRefreshToken(std::optional<std::string> token) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    // Writes the file when a value changed (or when forced) and the object has its provider. A write
    // that fails is logged and the values stay dirty for the next save.
    void Save(bool force = false) override;

    bool IsDirty() const { return _isDirty; }
    void SetDataProvider(std::weak_ptr<storage::IDataProvider<>> provider) {
        _provider = std::move(provider);
    }

private:
    std::optional<std::string> _authToken;
    std::optional<std::string> _refreshToken;
    std::optional<std::map<std::string, std::string>> _customData;
    bool _isDirty = false;
    std::weak_ptr<storage::IDataProvider<>> _provider;

    WF_SERIALIZABLE(NakamaClientData, WF_MEMBER("AuthToken", _authToken),
                    WF_MEMBER("RefreshToken", _refreshToken), WF_MEMBER("CustomData", _customData))
};

}  // namespace wf::online
