/*
 * Turns story events into mission progress. On initialization a condition connects to an event of
 * a save group, the rescue sets or the game session through _connections, and the handler writes
 * the value with SetCurrentValue. The kraken, princess and pet conditions also read the save
 * first, so a deed done earlier counts at once. If the source is absent, nothing is connected and
 * the value stays as it was.
 */
#include "missions/conditions/StoryMissionConditions.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "missions/IslandMissionLink.h"
#include "missions/IslandMissionsSet.h"
#include "missions/quests/QuestMission.h"
#include "missions/rescue/RescueNPCMissionSet.h"
#include "session/manager/GameSession.h"
#include "settings/QuestSettings.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SavePetMembers.h"
#include "storage/save/SaveTradePortMembers.h"

namespace wf::missions {

// ---- the kraken ----

void DefeatKrackenMissionCondition::OnInitialize() {
    auto farm = storage::SaveGroup<storage::SaveFarmMembers>();
    if (!farm) return;
    // A kraken beaten before the mission started counts now. A later event writes the same 1
    // again, which changes nothing.
    if (farm->KrackenWasDefeated()) SetCurrentValue(1);
    _connections.Add(farm->OnKrackenWasDefeated, [this] { SetCurrentValue(1); });
}

// ---- the princess ----

void RescuePrincessMissionCondition::OnInitialize() {
    if (WasPerformed()) return;
    // Looks at the save before connecting, since an escape that has already happened may raise no
    // further event.
    Evaluate();
    if (auto farm = storage::SaveGroup<storage::SaveFarmMembers>())
        _connections.Add(farm->PrincessEscaped, [this] { Evaluate(); });
}

void RescuePrincessMissionCondition::Evaluate() {
    auto farm = storage::SaveGroup<storage::SaveFarmMembers>();
    if (farm && farm->PrincessWasEscaped()) SetCurrentValue(1);
}

Transform* RescuePrincessMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    IslandMissionLink* link = Link();
    // A given default target wins. The preview object is used only when the default is null, so
    // null comes back if there is no preview either.
    if (defaultTarget || !link) return defaultTarget;
    Transform* preview = link->GetPreviewObject();
    return preview ? preview : defaultTarget;
}

// ---- a side quest's captive ----

void RescueNPCMissionCondition::OnInitialize() {
    _mission.Reset(gameObject()->GetComponent<QuestMission>());
    // Completed is shared by all rescue sets, so the handler compares the reported id with the id
    // of the quest on this game object and ignores the rest.
    _connections.Add(RescueNPCMissionSet::Completed, [this](const std::string& id) {
        const QuestMission* mission = _mission.Get();
        if (mission && id == mission->Descriptor().Id()) SetCurrentValue(1);
    });
    SetTargetValue(1);
}

// ---- the free pet ----

void DrivePetMissionCondition::OnInitialize() {
    auto pets = storage::SaveGroup<storage::SavePetMembers>();
    if (!pets) return;
    // With the pet already taken there is nothing left to wait for, so no connection is made.
    if (pets->FreePetWasGotten()) {
        SetCurrentValue(1);
        return;
    }
    _connections.Add(pets->FreePetGotten, [this] { SetCurrentValue(1); });
}

// ---- the island's flag and name ----

void IslandNameFlagMissionCondition::OnInitialize() {
    // Writes the target itself, so one showing of the screen completes the condition whatever its
    // target is.
    if (auto location = storage::SaveGroup<storage::SaveLocationMembers>())
        _connections.Add(location->VezoderuScreenWasShown, [this] { SetCurrentValue(TargetValue()); });
}

Transform* IslandNameFlagMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    Transform* flag = GetCameraFocusByMask("FlagStuff");
    return flag ? flag : defaultTarget;
}

// ---- trade-port orders ----

void TradePortOrderMissionCondition::OnInitialize() {
    // Each completed order adds one to the value, so orders finished before the connection are not
    // counted.
    if (auto port = storage::SaveGroup<storage::SaveTradePortMembers>())
        _connections.Add(port->TradePortOrderCompleted, [this] { SetCurrentValue(CurrentValue() + 1); });
}

Transform* TradePortOrderMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    IslandMissionsSet* set = IslandMissionsSet::Instance();
    IslandMissionLink* link = set ? set->GetLink("TradePortOrderPoint") : nullptr;
    Transform* focus = link ? link->CameraFocus() : nullptr;
    return focus ? focus : defaultTarget;
}

// ---- the ability attack ----

void UseAbilityAttackMissionCondition::OnInitialize() {
    // The kind of attack is ignored: with a target of 3, any three uses complete the condition.
    if (session::GameSession* game = session::GameSession::Instance())
        _connections.Add(game->AbilityAttackUsed,
                         [this](settings::AbilityAttackType) { SetCurrentValue(CurrentValue() + 1); });
}

RectTransform* UseAbilityAttackMissionCondition::GetCameraFocusUI() {
    const session::GameSession* game = session::GameSession::Instance();
    return game ? game->AbilityAttackButtonRect() : nullptr;
}

}  // namespace wf::missions

// The string is the type name by which serialized templates refer to the component, so changing it
// breaks data that holds the old name.
WF_COMPONENT(wf::missions::DefeatKrackenMissionCondition, "DefeatKrackenMissionCondition");
WF_COMPONENT(wf::missions::RescuePrincessMissionCondition, "RescuePrincessMissionCondition");
WF_COMPONENT(wf::missions::RescueNPCMissionCondition, "RescueNPCMissionCondition");
WF_COMPONENT(wf::missions::DrivePetMissionCondition, "DrivePetMissionCondition");
WF_COMPONENT(wf::missions::IslandNameFlagMissionCondition, "IslandNameFlagMissionCondition");
WF_COMPONENT(wf::missions::TradePortOrderMissionCondition, "TradePortOrderMissionCondition");
WF_COMPONENT(wf::missions::UseAbilityAttackMissionCondition, "UseAbilityAttackMissionCondition");
