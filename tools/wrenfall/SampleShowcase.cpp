#include "tools/wrenfall/SampleShowcase.h"

#include <memory>
#include <string>

#include "app/core/BuildInfo.h"
#include "app/host/Bootstrap.h"
#include "app/host/TaskExtensions.h"
#include "content/service/AddressableService.h"
#include "engine/core/Format.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "engine/ui/UiComponents.h"
#include "platform/corvkit/CorvKit.h"
#include "scene/factories/RegisterFactoryComponents.h"
#include "scene/ids/RegisterEntityIdComponents.h"
#include "scene/registries/RegisterZoneComponents.h"
#include "scene/resources/RegisterResourceComponents.h"
#include "services/audio/SoundManager.h"
#include "services/localization/LocalizationService.h"
#include "settings/GameSettings.h"
#include "storage/save/GameSaveData.h"
#include "tools/wrenfall/LifecycleLogger.h"
#include "tools/wrenfall/SampleComponents.h"
#include "tools/wrenfall/SampleHarbour.h"
#include "tools/wrenfall/SampleInfoScreen.h"
#include "tools/wrenfall/SampleUiTour.h"
#include "ui/alerts/RegisterAlertComponents.h"
#include "ui/buttons/RegisterButtonComponents.h"
#include "ui/input/RegisterInputComponents.h"
#include "ui/safearea/RegisterSafeAreaComponents.h"
#include "ui/screens/RegisterScreenComponents.h"

namespace wf::tools {

void SampleShowcase::DeferredBegin() {
    ReportServices();
    app::ApplyTaskExceptionLogger(LoadLevelAsync());
}

void SampleShowcase::ReportServices() {
    if (const auto* settings = settings::GameSettings::Instance())
        Debug::Log(Format(
            "Build {0}; designer settings: starting money {1}, {2} quests in {3} sequences, {4} reward "
            "chests, {5} upgrade types on \"Level\", {6} XP to island level 2, global sale factor {7}; "
            "target frame rate {8}",
            app::BuildInfo::FormatedVersion(), settings->StartingMoney(), settings->Quests().size(),
            settings->QuestSequences().size(), settings->RewardChests().Chests().size(),
            settings->GetUpgradeTypes("Level").size(), settings->GetXPForIslandLevel(2),
            settings->GlobalSaleFactor(), Application::TargetFrameRate()));
    if (auto save = storage::GameSaveData::Instance())
        Debug::Log(
            Format("Save: {0}, data version {1}, money {2}, current location \"{3}\", {4} completed missions",
                   save->IsFirstLaunch() ? "created" : "loaded", save->DataVersion(), save->GetMoney(),
                   save->LastIslandLocation(), save->CompletedMissionsCount()));
    auto& localization = services::LocalizationService::Instance();
    Debug::Log(Format("Publisher kit initialised: {0}; language {1}: \"{2}\"",
                      platform::CorvKit::IsInitialized(), localization.CurrentCultureName(),
                      localization.GetLocalizedString("play_key")));
}

Task<void> SampleShowcase::LoadLevelAsync() {
    auto service = content::AddressableService::Instance();
    if (!service || !service->IsEnabled()) {
        Debug::LogError("The content service is not enabled: the level is not loaded.");
        co_return;
    }
    const std::string key = "Level";
    const bool downloaded = service->IsDownloaded(key);
    auto load = service->LoadSceneAsync(key);
    content::SceneHandle handle = co_await load;
    Scene* scene = handle.Status() == ContentStatus::Succeeded ? handle.Result().GetScene() : nullptr;
    if (!scene) {
        Debug::LogError("The level scene \"" + key + "\" did not load.");
        co_return;
    }
    Debug::Log(Format("Content: \"{0}\" ({1}) loaded additively with {2} root objects", key,
                      downloaded ? "embedded" : "downloaded", scene->GetRootGameObjects().size()));
    // The level becomes the active scene, so what is made from now on belongs to it. It holds the HUD
    // and the UI camera the screens need.
    SceneManager::SetActiveScene(scene);
    GameObject::Create("SampleUiTour")->AddComponent<SampleUiTour>();
    GameObject::Create("SampleHarbour")->AddComponent<SampleHarbour>();
}

void RegisterSampleComponents() {
    RegisterUiComponents();
    RegisterPhysicsComponents();
    app::RegisterBootstrapComponents();
    ComponentRegistry::Register<services::SoundManager>("SoundManager");
    ui::RegisterScreenComponents();
    ui::RegisterButtonComponents();
    ui::RegisterAlertComponents();
    ui::RegisterSafeAreaComponents();
    ui::RegisterInputComponents();
    scene::RegisterFactoryComponents();
    scene::RegisterZoneComponents();
    scene::RegisterEntityIdComponents();
    scene::RegisterResourceComponents();
    ComponentRegistry::Register<SampleShowcase>("SampleShowcase");
    RegisterLifecycleLogger();
    RegisterSampleInfoScreen();
    RegisterSampleHarbour();
    RegisterSampleUiTour();
}

}  // namespace wf::tools
