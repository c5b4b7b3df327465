#pragma once
// The authenticators of this game: by the device id, by a custom id, and by the platform's social user
// id (sent as the custom id). The device id is the platform's unique identifier; a platform without one
// ("n/a") gets a random GUID kept in the connection data under "deviceId", so it lasts as long as the
// data file. The social id is asked for anew on every call, so a player who signs in to the platform's
// social service later is found by the next sign-in.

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

class SocialAuthenticator final : public INakamaAuthenticator {
public:
    // The platform social API's local user id: none while no user is signed in or the id is empty.
    using UserIdSource = std::function<std::optional<std::string>()>;

    // `source`: where the social user id comes from (none: there is never one).
    explicit SocialAuthenticator(UserIdSource source = {}) : _source(std::move(source)) {}
    // A fixed user id; an empty one falls back to `source`.
    explicit SocialAuthenticator(std::string userId, UserIdSource source = {})
        : _userId(std::move(userId)), _source(std::move(source)) {}

    std::string TypeName() const override { return "SocialAuthenticator"; }
    std::optional<std::string> GetUserId() const;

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
                                                       std::shared_ptr<app::ILogger> logger, bool create,
                                                       CancellationToken token);
    std::string _userId;
    UserIdSource _source;
};

}  // namespace wf::online
