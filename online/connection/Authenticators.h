#pragma once
// The authenticators of this game: by the device id, and by a custom id. The device id is the
// platform's unique identifier; a platform without one ("n/a") gets a random GUID kept in the
// connection data under "deviceId", so it lasts as long as the data file.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "online/connection/INakamaAuthenticator.h"

namespace wf::online {

class DeviceIdAuthenticator final : public INakamaAuthenticator {
public:
    static constexpr const char* DeviceIdKey = "deviceId";
    // What a platform without an identifier reports.
    static constexpr const char* kNoDeviceId = "n/a";

    // `deviceIdSource`: the platform's identifier (the engine's by default).
    explicit DeviceIdAuthenticator(std::function<std::string()> deviceIdSource = {});

    std::string TypeName() const override { return "DeviceIdAuthenticator"; }
    std::string GetDeviceId(IConnectionData& data) const;

    Task<bool> IsAppropriateAccountAsync(nakama::ApiAccount account, std::shared_ptr<IConnectionData> data,
                                         std::shared_ptr<app::ILogger> logger,
                                         CancellationToken token) override;
    Task<std::shared_ptr<nakama::Session>> AuthenticateAsync(std::shared_ptr<nakama::Client> client,
                                                             std::shared_ptr<IConnectionData> data,
                                                             std::shared_ptr<app::ILogger> logger,
                                                             CancellationToken token) override;
    Task<std::shared_ptr<nakama::Session>> ReauthenticateAsync(std::shared_ptr<nakama::Client> client,
                                                               std::shared_ptr<IConnectionData> data,
                                                               std::shared_ptr<app::ILogger> logger,
                                                               CancellationToken token) override;
    Task<void> LinkAsync(std::shared_ptr<nakama::Client> client, std::shared_ptr<nakama::Session> session,
                         std::optional<nakama::ApiAccount> account, std::shared_ptr<IConnectionData> data,
                         std::shared_ptr<app::ILogger> logger, CancellationToken token) override;

private:
    std::function<std::string()> _deviceIdSource;
};

class CustomIdAuthenticator final : public INakamaAuthenticator {
public:
    static constexpr const char* CustomIdKey = "customId";

    CustomIdAuthenticator() = default;
    explicit CustomIdAuthenticator(std::string customId) : _customId(std::move(customId)) {}

    std::string TypeName() const override { return "CustomIdAuthenticator"; }
    // The id given, else the stored one (read once); empty when there is none.
    const std::string& GetCustomId(IConnectionData& data);

    Task<bool> IsAppropriateAccountAsync(nakama::ApiAccount account, std::shared_ptr<IConnectionData> data,
                                         std::shared_ptr<app::ILogger> logger,
                                         CancellationToken token) override;
    Task<std::shared_ptr<nakama::Session>> AuthenticateAsync(std::shared_ptr<nakama::Client> client,
                                                             std::shared_ptr<IConnectionData> data,
                                                             std::shared_ptr<app::ILogger> logger,
                                                             CancellationToken token) override;
    Task<std::shared_ptr<nakama::Session>> ReauthenticateAsync(std::shared_ptr<nakama::Client> client,
                                                               std::shared_ptr<IConnectionData> data,
                                                               std::shared_ptr<app::ILogger> logger,
                                                               CancellationToken token) override;
    Task<void> LinkAsync(std::shared_ptr<nakama::Client> client, std::shared_ptr<nakama::Session> session,
                         std::optional<nakama::ApiAccount> account, std::shared_ptr<IConnectionData> data,
                         std::shared_ptr<app::ILogger> logger, CancellationToken token) override;

private:
    Task<std::shared_ptr<nakama::Session>> SignInAsync(std::shared_ptr<nakama::Client> client,
                                                       std::shared_ptr<IConnectionData> data,
                                                       std::shared_ptr<app::ILogger> logger, bool create,
                                                       CancellationToken token);
    std::string _customId;
    bool _customIdRead = false;
};

}  // namespace wf::online
