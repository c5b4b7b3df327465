#pragma once
// The signed-in player's account as the client loaded it when the connection opened. Profile changes
// are sent in the background: one update per step carries every value set before it resumes, and a
// value set while an update is on its way is sent by a further one, so IsSynchorized is true only while
// the server holds the latest values.

#include <cstdint>
#include <memory>
#include <string>

#include "online/client/INakamaClient.h"

namespace wf::online {

class Account final : public IAccount, public std::enable_shared_from_this<Account> {
public:
    Account(std::weak_ptr<INakamaClient> client, nakama::ApiAccount account,
            std::shared_ptr<app::ILogger> logger, CancellationToken connectionCancellationToken);

    std::string UserId() const override { return _account.User.Id; }
    const std::string& UserName() const override { return _userName; }
    void SetUserName(const std::string& value) override { Set(_userName, value); }
    const std::string& DisplayName() const override { return _displayName; }
    void SetDisplayName(const std::string& value) override { Set(_displayName, value); }
    const std::string& AvatarUrl() const override { return _avatarUrl; }
    void SetAvatarUrl(const std::string& value) override { Set(_avatarUrl, value); }
    const std::string& Locale() const override { return _locale; }
    void SetLocale(const std::string& value) override { Set(_locale, value); }
    const std::string& Location() const override { return _location; }
    void SetLocation(const std::string& value) override { Set(_location, value); }
    const std::string& Timezone() const override { return _timezone; }
    void SetTimezone(const std::string& value) override { Set(_timezone, value); }
    bool IsSynchorized() const override { return _synchronized; }
    void UpdateAccount() override;
    Task<void> UpdateAccountAsync() override;

    const nakama::ApiAccount& Record() const { return _account; }

private:
    void Set(std::string& field, const std::string& value);
    Task<void> SendUpdateAsync();

    std::weak_ptr<INakamaClient> _client;
    nakama::ApiAccount _account;
    std::shared_ptr<app::ILogger> _logger;
    CancellationToken _connectionCancellationToken;
    Task<void> _updateAccountTask;
    bool _synchronized = false;
    // Counts changes, so an update knows whether it carried the latest values.
    std::uint64_t _version = 0;
    std::string _userName;
    std::string _displayName;
    std::string _avatarUrl;
    std::string _locale;
    std::string _location;
    std::string _timezone;
};

}  // namespace wf::online
