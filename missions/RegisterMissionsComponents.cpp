/*
 * Connects the missions code to the engine's component registry and to the layers beneath it. One
 * entry function registers the component types, then hands plain function pointers to the
 * location, analytics, save, ship gate and game manager classes, so those can reach missions
 * through a hook. The hooks in the anonymous namespace keep no state: each looks up the current
 * MissionsManager when it is called and copes with there being none. They can therefore be
 * installed before a manager exists, and starting or stopping a level without one does nothing.
 */
#include "missions/RegisterMissionsComponents.h"

#include <string>

#include "engine/scene/SceneDocument.h"
#include "missions/Mission.h"
#include "missions/MissionActions.h"
#include "missions/MissionCondition.h"
#include "missions/MissionsManager.h"
#include "missions/RegisterIslandMissionComponents.h"
#include "missions/conditions/CollectResourceMissionCondition.h"
#include "missions/conditions/LeaveIslandMissionCondition.h"
#include "missions/conditions/PurchaseMissionCondition.h"
#include "missions/quests/BaseTaskCard.h"
#include "missions/quests/ObjectSilhouette.h"
#include "missions/quests/QuestMissionIcon.h"
#include "missions/tutorial/RegisterTutorialComponents.h"
#include "missions/tutorial/StartWrenScreen.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/location/Location.h"
#include "session/manager/GameManager.h"
#include "storage/save/SaveQuestMembers.h"
#include "travel/ShipGate.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::services::LocalizedTextModule);
WF_EXTERN_COMPONENT_REGISTRATION(wf::missions::Mission);
WF_EXTERN_COMPONENT_REGISTRATION(wf::missions::TaskCard);
WF_EXTERN_COMPONENT_REGISTRATION(wf::missions::QuestTaskCard);
WF_EXTERN_COMPONENT_REGISTRATION(wf::missions::ObjectSilhouette);
WF_EXTERN_COMPONENT_REGISTRATION(wf::missions::QuestMissionIcon);
WF_EXTERN_COMPONENT_REGISTRATION(wf::missions::QuestMissionIconFactory);
WF_EXTERN_COMPONENT_REGISTRATION(wf::missions::FocusCameraMissionAction);
WF_EXTERN_COMPONENT_REGISTRATION(wf::missions::FocusCameraInfoAction);
WF_EXTERN_COMPONENT_REGISTRATION(wf::missions::SpawnOfferResourceMissionAction);
WF_EXTERN_COMPONENT_REGISTRATION(wf::missions::ShipIncomingAction);
WF_EXTERN_COMPONENT_REGISTRATION(wf::missions::ShowMessageMissionAction);
WF_EXTERN_COMPONENT_REGISTRATION(wf::missions::HideMessageMissionAction);
WF_EXTERN_COMPONENT_REGISTRATION(wf::missions::ForceCreateToolOfferMissionAction);
WF_EXTERN_COMPONENT_REGISTRATION(wf::missions::ActionMissionCondition);
WF_EXTERN_COMPONENT_REGISTRATION(wf::missions::CollectResourceMissionCondition);
WF_EXTERN_COMPONENT_REGISTRATION(wf::missions::PurchaseMissionCondition);
WF_EXTERN_COMPONENT_REGISTRATION(wf::missions::AnyPurchaseMissionCondition);
WF_EXTERN_COMPONENT_REGISTRATION(wf::missions::LeaveIslandMissionCondition);
WF_EXTERN_COMPONENT_REGISTRATION(wf::missions::MissionsManager);

namespace wf::missions {

namespace {

// Serves both the analytics source and the save's query, so the two report the same level. Without
// a manager the answer is an empty string, which callers have to accept as "no mission level".
std::string CurrentMissionLevel() {
    MissionsManager* manager = MissionsManager::Instance();
    return manager ? manager->MissionLevel() : std::string();
}

// Runs when a location starts. An island loads the missions belonging to its level, while any
// other location keeps the missions already there and links them to the new level. Calling the
// loading branch for both would replace that linking step.
void OnLevelStarted(session::Location& location) {
    MissionsManager* manager = MissionsManager::Instance();
    if (!manager) return;
    if (location.IsIsland())
        manager->LoadMissionsForCurrentLevel();
    else
        manager->LinkExistedMissionsToTheCurrentLevel();
    // Waits for the rescue set: on "Level" with the princess escaped, her fight, or the rescue action
    // completed and the next mission shown.
}

// The ship gate sails home while the current mission is to leave the island.
bool CurrentMissionLeavesIsland() {
    // The null test comes first and short-circuits, so with no manager the gate is told false.
    MissionsManager* manager = MissionsManager::Instance();
    return manager && manager->CurrentMissionLeavesIsland();
}

// Counterpart of the level start hook: it unlinks the current mission when the level is disabled
// and leaves the manager itself in place.
void OnLevelDisabled() {
    if (MissionsManager* manager = MissionsManager::Instance()) manager->UnlinkCurrentMission();
}

}  // namespace

// Works in two parts: type registration, which is guarded, and hook installation, which is
// repeated on every call. The island registration called first keeps its own guard by asking the
// registry whether its type is known.
void RegisterMissionsComponents() {
    RegisterIslandMissionComponents();
    RegisterTutorialComponents();
    static bool registered = false;
    // The flag is a function-local static, so it outlasts any scene. A second call skips this
    // block yet still reaches the hooks below.
    if (!registered) {
        registered = true;
        ComponentRegistry::Register<Mission>(Mission::kTypeName);
        // The task card's template carries localized texts.
        ComponentRegistry::Register<services::LocalizedTextModule>("LocalizedTextModule");
        // The type names are converted to std::string explicitly here and in similar lines. A new
        // component needs its extern registration line above as well as a Register call in this
        // block.
        ComponentRegistry::Register<TaskCard>(std::string(TaskCard::kTypeName));
        ComponentRegistry::Register<QuestTaskCard>(std::string(QuestTaskCard::kTypeName));
        ComponentRegistry::Register<ObjectSilhouette>(std::string(ObjectSilhouette::kTypeName));
        ComponentRegistry::Register<QuestMissionIcon>(std::string(QuestMissionIcon::kTypeName));
        ComponentRegistry::Register<QuestMissionIconFactory>(std::string(QuestMissionIconFactory::kTypeName));
        ComponentRegistry::Register<FocusCameraMissionAction>(
            std::string(FocusCameraMissionAction::kTypeName));
        ComponentRegistry::Register<FocusCameraInfoAction>(std::string(FocusCameraInfoAction::kTypeName));
        ComponentRegistry::Register<SpawnOfferResourceMissionAction>(
            std::string(SpawnOfferResourceMissionAction::kTypeName));
        ComponentRegistry::Register<ShipIncomingAction>(std::string(ShipIncomingAction::kTypeName));
        ComponentRegistry::Register<ShowMessageMissionAction>(
            std::string(ShowMessageMissionAction::kTypeName));
        ComponentRegistry::Register<HideMessageMissionAction>(
            std::string(HideMessageMissionAction::kTypeName));
        ComponentRegistry::Register<ForceCreateToolOfferMissionAction>(
            std::string(ForceCreateToolOfferMissionAction::kTypeName));
        ComponentRegistry::Register<ActionMissionCondition>(ActionMissionCondition::kTypeName);
        ComponentRegistry::Register<CollectResourceMissionCondition>(
            CollectResourceMissionCondition::kTypeName);
        ComponentRegistry::Register<PurchaseMissionCondition>(PurchaseMissionCondition::kTypeName);
        ComponentRegistry::Register<AnyPurchaseMissionCondition>(
            std::string(AnyPurchaseMissionCondition::kTypeName));
        ComponentRegistry::Register<LeaveIslandMissionCondition>(
            std::string(LeaveIslandMissionCondition::kTypeName));
        ComponentRegistry::Register<MissionsManager>(std::string(MissionsManager::kTypeName));
    }
    // Kept outside the guard because hooks can be cleared while the types stay registered, as the
    // missions test fixture does in TearDown. Another call then puts them back. The pair is
    // positional: start first, stop second.
    session::Location::SetMissionsHooks({&OnLevelStarted, &OnLevelDisabled});
    services::AnalyticsHelper::SetMissionLevelSource(&CurrentMissionLevel);
    storage::SaveQuestMembers::SetMissionLevelQuery(&CurrentMissionLevel);
    session::travel::ShipGate::SetLeaveIslandMissionSource(&CurrentMissionLeavesIsland);
    // Goes straight to the start screen's own function, with no manager lookup in between.
    session::GameManager::SetLevelStoryHook(&StartWrenScreen::ShowIfRequired);
}

}  // namespace wf::missions
