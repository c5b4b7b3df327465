/*
 * Reports the state of settings, save and services at the start, then waits for the game manager's
 * level-loaded event to report on the level. Unless a player has been announced, it also starts
 * the level itself. The announcement must therefore come before the level has loaded. The UI tour
 * is not run from here: a caller asks TakeTheTour for leave, which is granted at most once.
 */
#include "tools/wrenfall/SampleShowcase.h"

#include <memory>
#include <string>

#include "app/core/BuildInfo.h"
#include "app/save/NimboGameSaveData.h"
#include "boot/Bootstrap.h"
#include "economy/storages/PlaceholderStorehouse.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "platform/corvkit/CorvKit.h"
#include "services/audio/SoundManager.h"
#include "services/localization/LocalizationService.h"
#include "session/gameplay/GameplayData.h"
#include "session/manager/GameManager.h"
#include "settings/GameSettings.h"
#include "settings/QuestSettings.h"
#include "settings/RewardChestsSettings.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "tools/wrenfall/LifecycleLogger.h"
#include "tools/wrenfall/SampleCamp.h"
#include "tools/wrenfall/SampleComponents.h"
#include "tools/wrenfall/SampleInfoScreen.h"

namespace wf::tools {

// The services are reported even when there is no game manager; only the level's part depends on
// it.
void SampleShowcase::DeferredBegin() {
    ReportServices();
    if (auto* manager = session::GameManager::Instance())
        _levelLoaded = manager->OnLevelLoaded.Connect([this] { OnLevelLoaded(); });
    else
        Debug::LogError("The sample showcase found no game manager: no level, no tours.");
}

void SampleShowcase::DeferredDestroy() {
    // Replacing the connection with an empty one ends the subscription, whose handler captures
    // this and must not run after the component is gone.
    _levelLoaded = {};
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
    // The save is described only if one is registered; the lines before and after do not depend on
    // it.
    if (auto save = storage::RegisteredSave()) Debug::Log(DescribeSave(*save));
    auto& localization = services::LocalizationService::Instance();
    Debug::Log(Format("Publisher kit initialised: {0}; language {1}: \"{2}\"",
                      platform::CorvKit::IsInitialized(), localization.CurrentCultureName(),
                      localization.GetLocalizedString("play_key")));
}

void SampleShowcase::OnLevelLoaded() {
    auto* manager = session::GameManager::Instance();
    Scene* scene = manager ? SceneManager::GetSceneByName(manager->LevelSceneName()) : nullptr;
    // The scene is looked up by the manager's level name, so this one test covers a missing
    // manager as well as a scene that is not found.
    if (!scene) return;
    Debug::Log(Format("Session: level \"{0}\" loaded with {1} root objects; the session is {2}",
                      manager->LevelSceneName(), scene->GetRootGameObjects().size(),
                      manager->IsLevelRunning() ? "running" : "waiting for the first move"));
    // Each root object is searched, children included, and a storehouse without a sign text is
    // passed over silently.
    for (GameObject* root : scene->GetRootGameObjects())
        if (auto* storehouse = root->GetComponentInChildren<economy::PlaceholderStorehouse>(true))
            if (storehouse->Text())
                Debug::Log("Economy: the storehouse's sign reads \"" + storehouse->Text()->GetText() + "\"");
    // With a player at the controls the reports above are all that happens; the level keeps
    // waiting for the first move.
    if (_played) return;
    // A run without a player has nobody to touch the joystick: the showcase starts play as the first
    // move would.
    manager->RunLevel();
    // The state is asked again after the call, so the line appears only if the level really runs.
    if (manager->IsLevelRunning()) Debug::Log("Session: the level runs");
}

// The first permitted call sets the flag and returns true; later calls return false, so the caller
// must run the tour when it gets true.
bool SampleShowcase::TakeTheTour() {
    if (_played || _tourStarted) return false;
    _tourStarted = true;
    return true;
}

std::string DescribeSave(storage::GameSaveData& save) {
    const auto& core = storage::SaveGroup<storage::SaveCoreMembers>(save);
    // The first-launch flag decides both the word and whether money is shown. A loaded save
    // holding 250 reads "Save: loaded, data version ..., money 250, current location ...", while a
    // created one goes straight from the version to the location.
    const bool created = storage::SaveGroup<app::NimboGameSaveData>(save).IsFirstLaunch();
    // A new save is read before the first start grants the starting money: its money would read 0 beside
    // the designer settings' starting money.
    return Format("Save: {0}, data version {1}{2}, current location \"{3}\", {4} completed missions",
                  created ? "created" : "loaded", core.DataVersion(),
                  created ? std::string() : Format(CultureInfo::Invariant(), ", money {0}", core.GetMoney()),
                  storage::SaveGroup<storage::SaveLocationMembers>(save).CurrentLocation(),
                  storage::SaveGroup<storage::SaveMissionMembers>(save).CompletedMissionsCount());
}

}  // namespace wf::tools

WF_COMPONENT(wf::tools::SampleShowcase, "SampleShowcase");
