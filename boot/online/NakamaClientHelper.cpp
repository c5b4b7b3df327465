#include "boot/online/NakamaClientHelper.h"

#include "app/host/AppHost.h"
#include "boot/online/CloudSavesHelper.h"
#include "engine/system/Log.h"
#include "engine/system/Preferences.h"
#include "mailoffers/offers/OffersServiceHelper.h"
#include "online/connection/Authenticators.h"
#include "online/nakama/GameServerKey.h"
#include "platform/corvkit/CorvKit.h"
#include "platform/social/PlayGamesPlatform.h"
#include "services/analytics/CorvKitNakamaLogger.h"
#include "services/localization/LocalizationService.h"
#include "settings/GameSettings.h"
#include "settings/KitConfiguration.h"
#include "storage/save/SaveGroups.h"

namespace wf::app {

namespace {
std::optional<bool>& ForceLoginCache() {
    static std::optional<bool> cached;
    return cached;
}
// The account's subscription to the language changes, for the life of the process.
EventConnection& CultureSubscription() {
    static EventConnection subscription;
    return subscription;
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
    // The platform's social id first, the device id second (linked to the same account once signed in).
    config.Authenticators.push_back(std::make_shared<online::SocialAuthenticator>(
        []() -> std::optional<std::string> { return platform::Social::LocalUserId(); }));
    config.Authenticators.push_back(std::make_shared<online::DeviceIdAuthenticator>());
    config.Loggers.push_back(std::make_shared<ConsoleLogger>(LogLevel::Error));
    config.Loggers.push_back(std::make_shared<services::CorvKitNakamaLogger>(LogLevel::Information));
    if (AppHost::Instance()) {
        if (auto client = online::NakamaClient::Instance())
            client->SubscribeAccountChanged(&LogAccountChanged);
        // A new language reaches the account (and so the server) at once; configuring again replaces the
        // subscription rather than adding a second one.
        CultureSubscription() = services::LocalizationService::Instance().ChangedCurrentCulture.Connect(
            [] { UpdateAccountData(); });
    }
}

void NakamaClientHelper::UpdateAccountData() {
    if (auto client = online::NakamaClient::Instance()) UpdateAccountData(client->Account().get());
}

void NakamaClientHelper::UpdateAccountData(online::IAccount* account) {
    if (!account) return;
    if (services::CultureRef culture = services::LocalizationService::Instance().CurrentCulture())
        account->SetLocale(culture->TwoLetterISOLanguageName());
}

std::optional<std::string> NakamaClientHelper::UserId() {
    auto client = online::NakamaClient::Instance();
    if (!client || !client->Account()) return std::nullopt;
    return client->Account()->UserId();
}

void NakamaClientHelper::LogAccountChanged(const std::shared_ptr<online::IAccount>& account) {
    if (account) {
        if (Hotfix_ShouldForceLoginToCGS()) SetHotfix_ShouldForceLoginToCGS(false);
        UpdateAccountData(account.get());
    }
    // Every change reaches analytics, a reset too: the user id (or "none") and the social id (or
    // "undefined").
    const std::string userId = account ? account->UserId() : std::string();
    const std::string socialId = platform::Social::LocalUserId();
    platform::CorvKit::TrackEvent(kAccountEventName,
                                  {{"eventParam", userId.empty() ? "none" : userId},
                                   {"eventParam2", socialId.empty() ? "undefined" : socialId}});
}

void NakamaClientHelper::ResetForTests() {
    ForceLoginCache().reset();
    CultureSubscription() = {};
}

}  // namespace wf::app
