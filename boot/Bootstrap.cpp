#include "boot/Bootstrap.h"
#include "boot/online/CloudSaveStartup.h"
#include "boot/online/GameVersionStartup.h"
#include "boot/online/NakamaClientHelper.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include "app/core/BootstrapLogger.h"
#include "app/core/DevelopmentBuildSettings.h"
#include "app/core/RemoteConfigUtils.h"
#include "app/core/TargetFrameRateUtils.h"
#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "app/host/AppHostBuilderExtensions.h"
#include "app/host/TaskExtensions.h"
#include "boot/GameWiring.h"
#include "boot/framework/NimboToolsModule.h"
#include "boot/splash/NimboAppSplashController.h"
#include "caves/ChestResourceCollectAction.h"
#include "content/game/AddressableHelper.h"
#include "content/service/AddressableService.h"
#include "devconsole/shell/DevConsoleModule.h"
#include "devconsole/shell/ShellDevConsole.h"
#include "devconsole/shell/triggers/HotKeyTrigger.h"
#include "devconsole/shell/triggers/OverlayButtonTrigger.h"
#include "devconsole/shell/triggers/ThreeFingersTapTrigger.h"
#ifndef WF_NO_DEV_TOOLS
#include "devconsole/windows/AppDevConsole.h"
#endif
#include "engine/async/MainThread.h"
#include "engine/input/Keyboard.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Application.h"
#include "engine/tween/Tweening.h"
#include "events/GameEventsWiring.h"
#include "home/skins/BuildingsViewWiring.h"
#include "mailoffers/mail/MailServiceHelper.h"
#include "mailoffers/offers/OffersServiceHelper.h"
#include "online/time/TimeManager.h"
#include "platform/corvkit/CorvKit.h"
#include "platform/purchasing/LocalStore.h"
#include "scene/deferred/DeferredComponent.h"
#include "scene/ids/CurrentLevel.h"
#include "screens/cloudsave/SocialLoginScreen.h"
#include "screens/mail/GameUpdateInfoScreen.h"
#include "screens/mail/MailScreens.h"
#include "screens/version/GameVersionScreens.h"
#include "services/analytics/AnalyticsHelper.h"
#include "services/analytics/CorvKitBootstrapLoggerExtension.h"
#include "services/analytics/SaveServices.h"
#include "services/haptics/NimboVibrationsModule.h"
#include "services/kit/CorvKitModule.h"
#include "services/localization/LocalizationService.h"
#include "services/localization/LocalizationServiceConfig.h"
#include "services/notifications/LocalNotificationsHelper.h"
#include "services/notifications/LocalNotificationsModule.h"
#include "services/review/AppReviewServiceHelper.h"
#include "services/social/SocialModule.h"
#include "services/support/SupportModule.h"
#include "services/support/SupportServiceHelper.h"
#include "session/manager/GameManager.h"
#include "session/offers/SessionOffers.h"
#include "settings/GameSettings.h"
#include "settings/Sections.h"
#include "storage/save/DesignerIslandSettings.h"
#include "storage/save/GameSaveDataSetup.h"
#include "storage/save/ResourcePairs.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveStoreMembers.h"
#include "store/fulfilment/PurchaseFulfilment.h"
#include "store/manager/StoreWiring.h"
#include "store/offers/GemsChestOfferScreens.h"
#include "store/purchase/IapModule.h"
#include "store/purchase/IapService.h"
#include "store/purchase/IapServiceHelper.h"
#include "store/purchase/IapSubscriptions.h"
#include "store/remoteoffers/RemoteOffersManager.h"
#include "store/screen/StorePopups.h"
#include "store/screen/StoreSession.h"

namespace wf::app {
namespace {

struct BootstrapStatics {
    Task<void> hostRun;
    // The game's cloud-save policy of this process's start-up.
    std::shared_ptr<CloudSavesHelper> cloudSaves;
    // This start-up's wiring: its shell opener's settings sign-in button switches the cloud saves.
    GameWiring wiring;
    std::function<void(IAppHostBuilder&)> beforeRun;
};

BootstrapStatics& Statics() {
    static BootstrapStatics statics;
    return statics;
}

// Once the first level is in: the update-info letter joins the mailbox when the designer data asks for it.
void ComposeUpdateInfoMail() {
    const settings::GameSettings* game = settings::GameSettings::NullableInstance();
    if (!game || !game->Mail().ShowUpdateInfoMessage() || !mailoffers::MailService::Instance().IsEnabled())
        return;
    try {
        mailoffers::LocalMailComposer::ComposeUpdateInfoMail();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("The update-info letter could not be added: ") + e.what());
    }
}

void LogLine(const std::string& message) {
    if (const auto& logger = BootstrapLogger::Current()) Log(*logger, message);
}

int CompletedMissions() {
    auto save = storage::SaveGroup<storage::SaveMissionMembers>();
    return save ? save->CompletedMissionsCount() : 0;
}

// No subscription can be active until the store exists; SubscriptionHandler.HasAnySubscription joins the
// ads filters here then.
bool HasAnySubscription() {
    return false;
}

// The save's trusted time (pass seasons, their records' days) is the game's clock: the server-synchronised
// one, or the device's in a run that plays offline, as the events and the production read it.
class GameClockTimeSource final : public storage::IServerTimeSource {
public:
    void TryGetServerTime(Callback callback) override {
        if (!callback) return;
        MainThreadContext::Post(
            [callback = std::move(callback)] { callback(storage::ResourceMineContainer::GameClockNow()); });
    }
};

}  // namespace

const Task<void>& Bootstrap::HostRun() {
    return Statics().hostRun;
}

void Bootstrap::SetBeforeRunForTests(std::function<void(IAppHostBuilder&)> step) {
    Statics().beforeRun = std::move(step);
}

void Bootstrap::ResetForTests() {
    Statics() = BootstrapStatics{};
}

void Bootstrap::ConfigureNimboTools(NimboToolsConfig& config, const std::string& appleAppId) {
    // Interstitials only after the first missions, never for premium players or subscribers.
    // The level's location joins the filter with the play session: inside the intro scene it answers false.
    config.AdsService.InterstitialFilter =
        std::make_shared<services::InterstitialAdsFilterFunc>([](const std::string&) {
            const auto* settings = settings::GameSettings::Instance();
            if (!settings) return false;
            return CompletedMissions() > settings->ShowInterstitialsAfterLevel() &&
                   !platform::CorvKit::IsPremium() && !HasAnySubscription();
        });
    // The banner only once a review was asked for.
    config.AdsService.BannerFilter = std::make_shared<services::BannerAdsFilterFunc>([] {
        const auto* settings = settings::GameSettings::Instance();
        return settings && settings->IsBannerEnabled() &&
               services::AppReviewServiceHelper::HasReviewRequests() && !platform::CorvKit::IsPremium() &&
               !HasAnySubscription();
    });
    // Before an interstitial the publisher marks for it, the no-ads screen offers to buy the ads away.
    config.AdsService.InterstitialImpressionsHandler =
        std::make_shared<store::NoAdsScreenImpressionsHandler>([](const std::string& placement) {
            return platform::CorvKit::isInterstitialWithCustomPopup(placement);
        });
    config.HapticService.PlayingLockDuration = 0.1f;
    // The review service is told the game's id in the other platform's store on every platform: without
    // it the service logs an error on each start, which on this platform would report a fault that is none.
    config.AppReviewService.AppleAppId = appleAppId;
    config.AppReviewService.ReviewRequestsFilter = [] {
        const auto* settings = settings::GameSettings::Instance();
        return settings && CompletedMissions() >= settings->ShowRateAppAfterLevel();
    };
}

void Bootstrap::ConfigureDevConsole(devconsole::DevConsoleConfig& config) {
    config.ConsoleTriggers.push_back(
        std::make_shared<devconsole::HotKeyTrigger>(Key::D, devconsole::KeyModifiers::Ctrl));
    config.ConsoleTriggers.push_back(std::make_shared<devconsole::ThreeFingersTapTrigger>());
    config.ConsoleTriggers.push_back(std::make_shared<devconsole::OverlayButtonTrigger>());
}

bool Bootstrap::IsDevConsoleAllowed() {
    const auto* settings = settings::GameSettings::Instance();
    return settings && settings->IsDevelopmentBuild() &&
           settings->DevelopmentBuildSettings().IsDevConsoleEnabled();
}

void Bootstrap::Awake() {
    // The start-up wires the layers together before the game manager starts. It refuses a component
    // registry holding a name twice: the game would not start as its scenes say.
    try {
        Statics().wiring = WireGame();
    } catch (...) {
        Debug::LogException(std::current_exception());
        Statics().hostRun = FromException<void>(std::current_exception());
        Destroy(gameObject());
        return;
    }
    if (const auto& logger = BootstrapLogger::Current()) {
        // The kit hears the start-up log and how long each module's actions took.
        logger->AddExtension(std::make_shared<services::CorvKitBootstrapLoggerExtension>(true));
        Log(*logger, kCreatedLine);
    }
    Application::SetTargetFrameRate(60);
    QualitySettings::SetShadowResolution(ShadowResolution::Medium);
    // Analytics sits below the scene layer: it hears the current level through this source, which
    // follows the level the play session installs.
    services::AnalyticsHelper::SetCurrentLevelSource(&scene::CurrentLevelName);
    // The save and the designer data sit below the analytics and the localization too: they report and
    // read through these services, installed before the host reads the save (its migrations may report).
    static services::SaveServices saveServices;
    storage::GameSaveDataSetup::SetSaveServices(&saveServices);
    // The save's locations read the intro, the island map and the flag defaults from the designer
    // settings; without them a distant island would never become the last island.
    if (const auto* settings = settings::GameSettings::Instance())
        storage::SaveLocationMembers::SetIslandSettings(
            std::make_shared<storage::DesignerIslandSettings>(*settings));
    try {
        BuildAndRunHost();
    } catch (...) {
        // Adding a module failed before the host could start: nothing runs. The failure is on the console
        // and stands as the host's run, so the executable ends with the start-up's failure.
        Debug::LogException(std::current_exception());
        Statics().hostRun = FromException<void>(std::current_exception());
    }
    Tweening::SetTweensCapacity(500, 312);
    Destroy(gameObject());
}

void Bootstrap::BuildAndRunHost() {
    // Every module reads the designer settings; without them (the reason was logged as they were read)
    // there is no game to start.
    if (!settings::GameSettings::Instance())
        throw std::runtime_error(
            "The designer settings 'GameSettings' cannot be read; the game cannot start.");
    auto builder = AppHost::CreateDefault();
    builder->SetBootstrapLogger(BootstrapLogger::Current());
    SetNimboApplicationSplash(*builder, _splash.Get(), _splashImage);

    // 1: the save's file provider, moving an older save out of the preferences (Environment).
    storage::GameSaveDataSetup::AddStorageService(*builder);
    // 2: the publisher kit: ads, localization and review back-ends; waits for the kit (CommonServiceModules).
    services::CorvKitModuleExtensions::AddCorvKit(*builder);
    // 3: the support and feedback service, its endpoint and token from the deployment settings.
    services::SupportModuleExtensions::AddSupportService(
        *builder, services::SupportServiceConfigure(&services::SupportServiceHelper::Configure));
    // 4: the platform vibrations (CommonServiceModules).
    services::NimboVibrationsModuleExtensions::AddNimboVibrations(*builder);
    // 5: the localization settings; the service runs inside the framework core's run action.
    services::LocalizationServiceExtensions::AddLocalizationService(
        *builder,
        services::LocalizationServiceConfigAsset::Load(_localizationServiceConfig.empty()
                                                           ? services::kLocalizationServiceConfigResource
                                                           : _localizationServiceConfig),
        [](services::ILocalizationServiceConfig&) {});
    // 6: the framework core, configured at once.
    const std::string appleAppId = _appleAppId;
    NimboToolsModuleExtensions::AddNimboTools(
        *builder, [appleAppId](NimboToolsConfig& config) { ConfigureNimboTools(config, appleAppId); });
    // 7: from here on a player stuck on the splash can reach support.
    AddRunAction(
        *builder, AppHostLayer::CommonServices, [](IAppHost&) { AppSplash::ShowSupportButton(); },
        kShowSupportButtonActionName);
    // 8: the kit's remote configuration over the designer settings, read when the action runs.
    RemoteConfigExtensions::ApplyRemoteConfig(*builder, settings::GameSettings::Instance(), [] {
        return platform::CorvKit::GameConfig().remoteConfigJson;
    });
    // 9: the designer settings' frame-rate mode.
    TargetFrameRateExtensions::SetTargetFrameRate(*builder, std::function<TargetFrameRateMode()>([] {
        const auto* settings = settings::GameSettings::Instance();
        return settings ? settings->TargetFrameRateMode() : TargetFrameRateMode{};
    }));
    // 10: remote content.
    content::AddressableServiceModuleExtensions::AddAddressableService(
        *builder, &content::AddressableHelper::Configure);
    // 11: local notifications, every pending one removed at start.
    services::LocalNotificationsModuleExtensions::AddLocalNotifications(
        *builder, services::LocalNotificationsConfigure(&services::LocalNotificationsHelper::Configure));
    // 12: in-app purchases over the platform's store (the local stand-in, its ledger in the data folder).
    platform::purchasing::LocalStore::Options storeOptions;
    storeOptions.folder = Application::PersistentDataPath();
    std::shared_ptr<CloudSavesHelper> cloudSaves = CloudSaveStartup::MakePolicy();
    Statics().cloudSaves = cloudSaves;
    std::shared_ptr<screens::ICloudSavesSwitch> signIn = CloudSaveStartup::MakeCloudSavesSwitch(cloudSaves);
    if (Statics().wiring.shellScreens) Statics().wiring.shellScreens->SetCloudSaves(signIn);
    storage::SaveExperienceMembers::SetProgressionServices(
        CloudSaveStartup::MakeProgressionServices(cloudSaves));
    // The player's level follows the designer's level table, read anew on every call (the settings load
    // after this); level 1 until they are there.
    storage::SaveExperienceMembers::SetPlayerLevelCurve([](std::int32_t xp) -> std::int32_t {
        const settings::GameSettings* settings = settings::GameSettings::NullableInstance();
        if (xp < 0) return 0;
        return settings ? settings->GetPlayerLevelForXP(xp) : 1;
    });
    auto fulfilment = std::make_shared<store::PurchaseFulfilment>();
    fulfilment->SetCloudSave(CloudSaveStartup::MakePurchaseCloudSave(cloudSaves));
    fulfilment->SetFirstPurchaseLogin(std::make_shared<screens::SocialLoginScreenOpener>(signIn));
    store::IapService::Instance().SetFulfilment(fulfilment);
    store::IapModuleExtensions::AddInAppPurchase(
        *builder,
        store::IapConfigure([](store::IapConfig& config) { store::IapServiceHelper::Configure(config); }),
        std::make_shared<platform::purchasing::LocalStore>(storeOptions), store::IapService::Instance());
    // 13: social sign-in; start-up waits for the player's answer. The Android sign-in never asks the
    // predicate.
    services::SocialModuleExtensions::AddSocial(*builder, &NakamaClientHelper::ShouldEnableService);
    // 14: the game-server client, when the run names a game server and the build has its key; its
    // start-up begins the sign-in and does not wait for it.
    if (NakamaClientHelper::ShouldEnableService())
        online::CorvGamesServicesClientModuleExtensions::AddCorvGamesServicesClient(
            *builder,
            online::CorvGamesServicesClientConfigure([](online::CorvGamesServicesClientConfig& config) {
                NakamaClientHelper::Configure(config);
            }));
    // 15: the cloud-save service, over the game-server client of step 14 (none: no service, and the
    // start-up log says so).
    if (NakamaClientHelper::ShouldEnableService())
        online::CloudSaveServiceModuleExtensions::AddCloudSaveService(
            *builder,
            std::function<void(online::CloudSaveServiceConfig&)>(
                [cloudSaves](online::CloudSaveServiceConfig& config) { cloudSaves->Configure(config); }));
    else
        LogLine(CloudSaveStartup::kNoClientLine);
    // 16: the offers service: the publisher's offers over the game-server client, or the on-device test
    // offers when the run has no game server.
    mailoffers::OffersServiceModuleExtensions::AddOffersService(
        *builder, mailoffers::OffersServiceModule::ConfigAction([](mailoffers::OffersServiceConfig& config) {
            mailoffers::OffersServiceHelper::Configure(config, online::NakamaClient::Instance());
        }));
    // 17: mail: the game's own letters, and the publisher's over the game-server client when the run has
    // one.
    mailoffers::MailServiceModuleExtensions::AddMailService(
        *builder, mailoffers::MailServiceModule::ConfigAction([](mailoffers::MailServiceConfig& config) {
            mailoffers::MailServiceHelper::Configure(config, online::NakamaClient::Instance());
        }));
    // 18: the game-version check, whose lock screen stands over everything when this build is too old.
    online::GameVersionServiceExtensions::AddGameVersionService(
        *builder, &GameVersionStartup::Configure, std::make_shared<screens::GameVersionLockView>(),
        GameVersionStartup::PublisherBaseUrl(online::RunEndpoints()));
    // 19: the developer console, only where the build allows it.
    // A build without the development tools makes the shell's own console: the log page and the
    // frame-rate meter, none of the game's windows or cheats.
#ifndef WF_NO_DEV_TOOLS
    using GameDevConsole = devconsole::AppDevConsole;
#else
    using GameDevConsole = devconsole::ShellDevConsole;
#endif
    devconsole::DevConsoleModuleExtension::AddDevConsole<GameDevConsole>(
        *builder, devconsole::DevConsoleConfigure(&Bootstrap::ConfigureDevConsole),
        devconsole::DevConsolePredicate(&Bootstrap::IsDevConsoleAllowed));
    // 20: the game's own initialisation, last.
    AddRunAction(
        *builder, AppHostLayer::Application,
        [gameManager = _gameManager](IAppHost&, CancellationToken token) {
            return OnAppInitializeAsync(gameManager, token);
        },
        kAppInitializeActionName);

    if (auto& step = Statics().beforeRun) step(*builder);

    // As Run(builder) without a launch action, keeping the run for whoever reads its outcome.
    std::shared_ptr<IAppHost> host = builder->Build();
    Task<void> run = RunAsync(*host);
    ApplyTaskExceptionLogger(run);
    Statics().hostRun = run;
}

Task<void> Bootstrap::OnAppInitializeAsync(Ref<session::GameManager> gameManager, CancellationToken token) {
    auto frame = YieldFrames(1);
    co_await frame;
    token.ThrowIfCancellationRequested();
    online::TimeManager::Initialize();
    online::TimeManager::InstallAsGameClock();
    storage::SaveCoreMembers::SetServerTimeSource(std::make_shared<GameClockTimeSource>());
    LogLine(kInvokeDeferredEventsLine);
    scene::DeferredComponent::InvokeDeferredEvents();
    LogLine(kGameManagerBeginInitLine);
    services::AppReviewServiceHelper::ValidateReviewStatus();
    if (session::GameManager* manager = gameManager.Get()) {
        manager->SetBuildingsViewControllerMaker(home::MakeBuildingsViewControllerMaker());
        manager->SetGameEventsControllerMaker(events::MakeGameEventsControllerMaker());
        manager->SetMissionOffers(std::make_shared<mailoffers::MissionOffers>());
        manager->SetGameUpdateInfoScreen(std::make_shared<screens::GameUpdateInfoScreenOpener>());
        manager->SetGameStore(store::MakeGameStore());
        manager->SetRemoteOffersHud(std::make_shared<store::RemoteOffersHudFactory>());
        storage::SaveStoreMembers::SetStoreServices(store::MakeStoreServices());
        session::SessionOffers::SetStore(store::MakeSessionStore());
        caves::ChestResourceCollectAction::SetChestOfferScreen(
            std::make_shared<store::ChestOfferScreenOpener>());
        auto init = manager->Init(token);
        co_await init;
        ComposeUpdateInfoMail();
        LogLine(kGameManagerInitCompletedLine);
        CloudSaveStartup::RunPolicy(Statics().cloudSaves);
        // The game manager and its settings are up: purchases the store delivered unasked can be granted,
        // a VIP renewal among them counting from the subscription the save knows.
        store::IapServiceHelper::FetchSubscriptions();
        store::IapService::Instance().ReleaseUnfinishedTransactions();
    } else {
        Debug::LogWarning(kGameManagerMissingMessage);
    }
    platform::CorvKit::ReportApplicationLoaded();
}

}  // namespace wf::app

WF_COMPONENT(wf::app::Bootstrap, "Bootstrap");
