/*
 * Builds and runs the application host for the sample world, then loads the level scene and puts
 * the tour objects into it. Start queues services, configure actions and run actions on one
 * builder; what is queued takes effect when the builder is run, not while it is being filled. The
 * closing run actions report the settings and services, raise the deferred components' signal and
 * load the level, and are added in that order. The registration function at the end ties component
 * names to types and has to run before a scene that names them is loaded.
 */
#include "tools/wrenfall/SampleStartup.h"

#include <memory>
#include <string>

#include "app/core/BootstrapLogger.h"
#include "app/core/BuildInfo.h"
#include "app/core/TargetFrameRateUtils.h"
#include "app/framework/NimboToolsModule.h"
#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "app/host/AppHostBuilderExtensions.h"
#include "app/splash/NimboAppSplashController.h"
#include "content/game/AddressableHelper.h"
#include "content/service/AddressableService.h"
#include "engine/core/Format.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/UiComponents.h"
#include "platform/corvkit/CorvKit.h"
#include "scene/deferred/DeferredComponent.h"
#include "scene/factories/RegisterFactoryComponents.h"
#include "scene/ids/RegisterEntityIdComponents.h"
#include "scene/registries/RegisterZoneComponents.h"
#include "scene/resources/RegisterResourceComponents.h"
#include "services/analytics/CorvKitBootstrapLoggerExtension.h"
#include "services/audio/SoundManager.h"
#include "services/haptics/HapticServiceConfig.h"
#include "services/haptics/IHapticService.h"
#include "services/haptics/NimboVibrationsModule.h"
#include "services/kit/CorvKitModule.h"
#include "services/localization/LocalizationService.h"
#include "services/localization/LocalizationServiceConfig.h"
#include "settings/GameSettings.h"
#include "settings/KitConfiguration.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/GameSaveDataSetup.h"
#include "tools/wrenfall/SampleHarbour.h"
#include "tools/wrenfall/SampleInfoScreen.h"
#include "tools/wrenfall/SampleUiTour.h"
#include "ui/alerts/AlertsService.h"
#include "ui/alerts/RegisterAlertComponents.h"
#include "ui/buttons/RegisterButtonComponents.h"
#include "ui/input/RegisterInputComponents.h"
#include "ui/input/UserInputService.h"
#include "ui/input/UserInputServiceConfig.h"
#include "ui/safearea/RegisterSafeAreaComponents.h"
#include "ui/screens/AddressableScreenManager.h"
#include "ui/screens/RegisterScreenComponents.h"
#include "ui/screens/UIScreenConfig.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::tools {

// Returning early on missing settings leaves everything undone: no host is built, no level is
// loaded and the kit's init call is not reached. Past that check the method only fills the
// builder, runs it and starts the kit, so anything that needs a running service belongs in a
// queued action and not in this body.
void SampleStartup::Start() {
    using namespace wf::app;
    settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    // The pointer is dereferenced below for the frame-rate mode and again inside the settings
    // report, so neither place tests it for null.
    if (!gameSettings) {
        Debug::LogError("The built-in resource \"GameSettings\" is missing: the sample start-up stops here.");
        return;
    }
    // Comes before the bootstrap logger is first fetched below, so that the logger's settings
    // source is already in place by then.
    settings::GameSettings::UseAsBootstrapLoggerSettingsSource();

    auto builder = AppHost::CreateDefault();
    // With no logger instance the host is still built and run; it just gets neither the logger nor
    // the kit's extension.
    if (auto logger = BootstrapLogger::GetInstanceOrNull()) {
        // The kit hears the start-up log and how long each module's actions took.
        logger->AddExtension(std::make_shared<services::CorvKitBootstrapLoggerExtension>(true));
        builder->SetBootstrapLogger(logger);
    }
    // The built-in splash covers the run until the host has run (at least 1.2 s of real time).
    SetNimboApplicationSplash(*builder);
    storage::GameSaveDataSetup::AddStorageService(*builder);
    services::CorvKitModuleExtensions::AddCorvKit(*builder);
    content::AddressableServiceModuleExtensions::AddAddressableService(
        *builder, &content::AddressableHelper::Configure);
    services::LocalizationServiceExtensions::AddLocalizationService(
        *builder,
        services::LocalizationServiceConfigAsset::Load(services::kLocalizationServiceConfigResource));
    services::NimboVibrationsModuleExtensions::AddNimboVibrations(*builder);
    // The framework core: the screen layout, the default input, alerts, audio, ads and haptic services,
    // the screen manager, localization and app review, the save's switches.
    NimboToolsModuleExtensions::AddNimboTools(
        *builder, [](NimboToolsConfig& config) { config.HapticService.PlayingLockDuration = 0.1f; });
    // Queued for the common services layer, so the capacity is set by the host while it configures
    // itself and not at this line.
    AddConfigureAction(
        *builder, AppHostLayer::CommonServices, [](IAppHost&) { Tweening::SetTweensCapacity(500, 312); },
        "SampleStartup.SetTweensCapacity");
    TargetFrameRateExtensions::SetTargetFrameRate(*builder, gameSettings->TargetFrameRateMode());
    // The lambda keeps a plain pointer to the settings, which must stay alive until the host runs
    // the action. The frame rate it prints is read from Application at that moment, so the log
    // shows the value in effect and not the mode handed over above.
    AddRunAction(
        *builder, AppHostLayer::Application,
        [gameSettings](IAppHost&) {
            Debug::Log(Format(
                "Build {0}; designer settings: starting money {1}, {2} quests in {3} sequences, {4} reward "
                "chests, {5} upgrade types on \"Level\", {6} XP to island level 2, global sale factor {7}; "
                "target frame rate {8}",
                BuildInfo::FormatedVersion(), gameSettings->StartingMoney(), gameSettings->Quests().size(),
                gameSettings->QuestSequences().size(), gameSettings->RewardChests().Chests().size(),
                gameSettings->GetUpgradeTypes("Level").size(), gameSettings->GetXPForIslandLevel(2),
                gameSettings->GlobalSaleFactor(), Application::TargetFrameRate()));
        },
        "SampleStartup.ReportSettings");
    // A run action, because the report reads the save and localization instances, which the host
    // has to set up first.
    AddRunAction(
        *builder, AppHostLayer::Application, [](IAppHost&) { ReportServices(); },
        "SampleStartup.ReportServices");
    // The start-up sequence will raise the deferred components' signal at this point: a frame after the
    // services are up and before the first level loads.
    AddRunAction(
        *builder, AppHostLayer::Application,
        [](IAppHost&, CancellationToken) { return InvokeDeferredEventsAsync(); },
        "SampleStartup.InvokeDeferredEvents");
    AddRunAction(
        *builder, AppHostLayer::Application, [](IAppHost&, CancellationToken) { return LoadLevelAsync(); },
        "SampleStartup.LoadLevel");
    // Run has to hand control back while the kit module's action is still waiting, because the
    // call that lets that action finish comes after it. Moving later work into a blocking step
    // here would keep the kit from starting.
    Run(*builder);
    // The kit starts once the host runs; the kit module's run waits for it to finish initialising.
    settings::CorvKitApp::init();
}

void SampleStartup::ReportServices() {
    // Without a save this line is left out and the localization line below is still logged. The
    // word "created" or "loaded" follows the save's first-launch flag.
    if (auto save = storage::GameSaveData::Instance())
        Debug::Log(
            Format("Save: {0}, data version {1}, money {2}, current location \"{3}\", {4} completed missions",
                   save->IsFirstLaunch() ? "created" : "loaded", save->DataVersion(), save->GetMoney(),
                   save->LastIslandLocation(), save->CompletedMissionsCount()));
    // Taken as a reference with no null case, so the localization service must already exist when
    // this runs.
    auto& localization = services::LocalizationService::Instance();
    Debug::Log(Format("Publisher kit initialised: {0}; language {1}: \"{2}\"",
                      platform::CorvKit::IsInitialized(), localization.CurrentCultureName(),
                      localization.GetLocalizedString("play_key")));
}

// The signal goes out one frame after the action starts, not in the same frame. The task ends only
// after the signal has been raised, so whoever awaits it knows that the handlers were called.
Task<void> SampleStartup::InvokeDeferredEventsAsync() {
    auto frame = YieldFrames(1);
    co_await frame;
    scene::DeferredComponent::InvokeDeferredEvents();
}

// Each failure logs an error and ends the task normally, without throwing. The active scene is
// then left as it was and neither tour object is created.
Task<void> SampleStartup::LoadLevelAsync() {
    auto service = content::AddressableService::Instance();
    if (!service || !service->IsEnabled()) {
        Debug::LogError("The content service is not enabled: the level is not loaded.");
        co_return;
    }
    const std::string key = "Level";
    // Asked before the load, because loading may itself fetch the content and the answer
    // afterwards would no longer tell the two cases apart. True is logged below as "embedded",
    // false as "downloaded".
    const bool downloaded = service->IsDownloaded(key);
    auto load = service->LoadSceneAsync(key);
    content::SceneHandle handle = co_await load;
    // The result is read only after the status says the load succeeded. A failed load and a handle
    // without a scene both end as null, so the one check below covers them.
    Scene* scene = handle.Status() == ContentStatus::Succeeded ? handle.Result().GetScene() : nullptr;
    if (!scene) {
        Debug::LogError("The level scene \"" + key + "\" did not load.");
        co_return;
    }
    Debug::Log(Format("Content: \"{0}\" ({1}) loaded additively with {2} root objects", key,
                      downloaded ? "embedded" : "downloaded", scene->GetRootGameObjects().size()));
    // As the game manager will: the level becomes the active scene, so what is made from now on belongs to
    // it. It holds the HUD and the UI camera the screens need.
    SceneManager::SetActiveScene(scene);
    // Created after the level became active, so the object lands in the level's scene.
    // SampleUiTour::Start relies on this: it makes its own object's scene the active one before it
    // opens screens.
    GameObject::Create("SampleUiTour")->AddComponent<SampleUiTour>();
    GameObject::Create("SampleHarbour")->AddComponent<SampleHarbour>();
}

// Scene data refers to components by name, so a type has to be in the registry before such data
// can be turned into objects. The sample world test expects each name to be registered without
// conflict and to create its own type; a new component used by the sample's scenes needs its
// registration reached from here or from one of the functions called here.
void RegisterSampleStartup() {
    ComponentRegistry::Register<SampleStartup>("SampleStartup");
    // Every component type the sample's scenes and the built-in templates use.
    RegisterUiComponents();
    RegisterPhysicsComponents();
    ComponentRegistry::Register<services::SoundManager>("SoundManager");
    app::RegisterSplashComponents();
    ui::RegisterScreenComponents();
    ui::RegisterButtonComponents();
    ui::RegisterAlertComponents();
    ui::RegisterSafeAreaComponents();
    ui::RegisterInputComponents();
    scene::RegisterFactoryComponents();
    scene::RegisterZoneComponents();
    scene::RegisterEntityIdComponents();
    scene::RegisterResourceComponents();
    RegisterSampleInfoScreen();
    RegisterSampleHarbour();
    RegisterSampleUiTour();
}

}  // namespace wf::tools
