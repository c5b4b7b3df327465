#include "boot/online/NakamaClientHelper.h"

#include "app/host/AppHost.h"
#include "boot/online/CloudSavesHelper.h"
#include "engine/system/Log.h"
#include "engine/system/Preferences.h"
#include "mailoffers/offers/OffersServiceHelper.h"
#include "online/connection/Authenticators.h"
#include "online/nakama/GameServerKey.h"
#include "platform/corvkit/CorvKit.h"
#include "settings/GameSettings.h"
#include "settings/KitConfiguration.h"
#include "storage/save/SaveGroups.h"

namespace wf::app {

namespace {
std::optional<bool>& ForceLoginCache() {
    static std::optional<bool> cached;
    return cached;
}
}  // namespace

bool NakamaClientHelper::Hotfix_ShouldForceLoginToCGS() {
    auto& cached = ForceLoginCache();
    if (!cached) cached = Preferences::GetInt(kForceLoginKey, 1) != 0;
    return *cached;
}

void NakamaClientHelper::SetHotfix_ShouldForceLoginToCGS(bool value) {
    ForceLoginCache() = value;
    Preferences::SetInt(kForceLoginKey, value ? 1 : 0);
}

online::StartupConnectionMode NakamaClientHelper::GetStartupConnectionMode() {
    const settings::GameSettings* game = settings::GameSettings::NullableInstance();
    if (!game)
        return Hotfix_ShouldForceLoginToCGS() ? online::StartupConnectionMode::Login
                                              : online::StartupConnectionMode::Open;
    const std::shared_ptr<storage::GameSaveData> save = storage::RegisteredSave();
    return game->NakamaSettings().GetStartupConnectionMode(
        CloudSavesHelper::ShouldEnableService(&game->CloudSaveSettings(), save.get()),
        mailoffers::OffersServiceHelper::ShouldEnableService(), Hotfix_ShouldForceLoginToCGS());
}

bool NakamaClientHelper::ShouldEnableService() {
    return online::RunEndpoints().Online() && !online::nakama::BuildServerKey().empty() &&
           GetStartupConnectionMode() != online::StartupConnectionMode::None;
}

void NakamaClientHelper::Configure(online::CorvGamesServicesClientConfig& config) {
    Configure(config, online::RunEndpoints());
}

void NakamaClientHelper::Configure(online::CorvGamesServicesClientConfig& config,
                                   const online::OnlineEndpoints& endpoints) {
    std::string error;
    if (auto address = endpoints.GameServerAddress(&error)) {
        config.ServerUrl = address->scheme + "://" + address->host;
        config.Port = address->port;
    }
    config.ServerKey = online::nakama::BuildServerKey();
    config.AppKey = settings::CorvKitApp::APP_KEY_ANDROID;
    const std::string idfa = platform::CorvKit::AdvertisingId();
    if (!idfa.empty()) config.Idfa = idfa;
    config.StartupConnectionMode = GetStartupConnectionMode();
    // Waits for the social authenticator: SocialAuthenticator first, the device id second.
    config.Authenticators.push_back(std::make_shared<online::DeviceIdAuthenticator>());
    // Waits for the publisher kit's logger of the client (CorvKitNakamaLogger, "nakama_service").
    config.Loggers.push_back(std::make_shared<ConsoleLogger>(LogLevel::Error));
    // Waits for the localization service's culture change: UpdateAccountData on it.
    if (AppHost::Instance())
        if (auto client = online::NakamaClient::Instance())
            client->SubscribeAccountChanged(&LogAccountChanged);
}

std::optional<std::string> NakamaClientHelper::UserId() {
    auto client = online::NakamaClient::Instance();
    if (!client || !client->Account()) return std::nullopt;
    return client->Account()->UserId();
}

void NakamaClientHelper::LogAccountChanged(const std::shared_ptr<online::IAccount>& account) {
    if (account && Hotfix_ShouldForceLoginToCGS()) SetHotfix_ShouldForceLoginToCGS(false);
}

void NakamaClientHelper::ResetForTests() {
    ForceLoginCache().reset();
}

}  // namespace wf::app
