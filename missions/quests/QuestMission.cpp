/*
 * Builds the mission for an accepted side quest and sees it through to its claim. Create
 * instantiates a template chosen by the quest's type, and Initialize copies the descriptor's
 * targets into the template's condition and picks the task text. ShowAction listens for the
 * session's QuestCompleted event and reports the start once per quest. The claim then arrives in
 * OnConditionCompleted, which either completes the quest or leaves a reward to be fetched at the
 * giver. The owner and the tracked and reward flags are kept through the quest save, which is
 * fetched where needed and may be null.
 */
#include "missions/quests/QuestMission.h"

#include <cstdio>
#include <limits>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Enum.h"
#include "engine/serialization/Serialization.h"
#include "missions/DesignerSettings.h"
#include "missions/ICaveGate.h"
#include "missions/IslandMissionLink.h"
#include "missions/IslandMissionsSet.h"
#include "missions/MissionCondition.h"
#include "missions/MissionsManager.h"
#include "missions/conditions/CollectResourceMissionCondition.h"
#include "missions/conditions/KillEnemiesMissionConditions.h"
#include "missions/conditions/UpgradeMissionConditions.h"
#include "missions/quests/BaseTaskCard.h"
#include "missions/quests/QuestMissionTrigger.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/camera/GameplayCamera.h"
#include "session/location/Location.h"
#include "session/manager/GameSession.h"
#include "session/manager/TaskCardData.h"
#include "session/player/PlayerCharacter.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveQuestMembers.h"
#include "travel/BaseGate.h"
#include "travel/ShipGate.h"

namespace wf::missions {

// Compares the serialized text, so a field that is not serialized does not count, and one added to
// the serialization joins in by itself.
bool SameQuestDescriptor(const settings::QuestMissionDescriptor& a,
                         const settings::QuestMissionDescriptor& b) {
    return ser::ToJsonText(a) == ser::ToJsonText(b);
}

QuestMission::QuestMission() = default;
QuestMission::~QuestMission() = default;

// Returns null for the Empty type, for a type without a name and for one without a template, so
// callers must check. The enum's name doubles as the asset's name: CollectResources loads the
// template "CollectResources", and renaming one side alone breaks the lookup.
QuestMission* QuestMission::Create(const settings::QuestMissionDescriptor& descriptor, Transform* parent) {
    if (descriptor.Type() == settings::QuestMissionType::Empty) return nullptr;
    const auto name = ser::EnumNames<settings::QuestMissionType>().NameOf(descriptor.Type());
    if (!name) return nullptr;
    const std::string typeName(*name);
    QuestMission* asset = MissionsManager::GetMissionAsset<QuestMission>(TemplateFolder, typeName);
    if (!asset) return nullptr;
    QuestMission* mission = Instantiate(asset, parent);
    if (mission) mission->Initialize(descriptor);
    return mission;
}

void QuestMission::Initialize(const settings::QuestMissionDescriptor& descriptor) {
    _descriptor = descriptor;
    // Cleared first, so that without a save the owner is empty and not left over from an earlier
    // descriptor.
    _owner.clear();
    if (auto save = storage::SaveGroup<storage::SaveQuestMembers>())
        save->TryGetQuestOwner(descriptor.Id(), _owner);
    SetId(descriptor.Id());
    SetFallbackLinkName(descriptor.FallbackLink());
    const settings::GameSettings& gameSettings = DesignerSettings();
    MissionCondition* condition = Condition();
    using Type = settings::QuestMissionType;
    // Where a condition is cast and the cast fails, its targets are skipped and the template's own
    // values stay, while the description is still set.
    switch (descriptor.Type()) {
        case Type::CollectResources:
            if (auto* collect = dynamic_cast<CollectResourceMissionCondition*>(condition)) {
                collect->SetResourceType(descriptor.ResourceType());
                collect->SetTargetValue(descriptor.ResourceCount());
            }
            SetDescriptionKey(gameSettings.GetResourceMissionTaskKey(descriptor.ResourceType()));
            break;
        // Sets no target: the bring condition takes it from the price of the giver's box.
        case Type::BringResources:
            SetDescriptionKey(gameSettings.GetResourceMissionTaskKey(descriptor.ResourceType()));
            break;
        case Type::UpgradeAnyDedicatedFactory:
            if (auto* upgrade = dynamic_cast<UpgradeAnyDedicatedFactoryMissionCondition*>(condition))
                upgrade->SetUpgradeType(descriptor.UpgradeType());
            SetDescriptionKey(descriptor.QuestTaskKey());
            break;
        // The descriptor's ResourceCount serves as the number of kills here and in the next case.
        case Type::KillEnemies:
            // The template keeps its own description key.
            if (condition && dynamic_cast<KillEnemiesMissionCondition*>(condition))
                condition->SetTargetValue(descriptor.ResourceCount());
            break;
        case Type::KillEnemyType:
            if (auto* kill = dynamic_cast<KillEnemyTypeMissionCondition*>(condition)) {
                kill->SetTargetValue(descriptor.ResourceCount());
                kill->SetEnemyType(descriptor.EnemyType());
            }
            SetDescriptionKey(descriptor.QuestTaskKey());
            break;
        default:
            SetDescriptionKey(descriptor.QuestTaskKey());
            break;
    }
}

std::string QuestMission::LevelId() const {
    auto save = storage::SaveGroup<storage::SaveLocationMembers>();
    return save ? save->CurrentLocation() : std::string();
}

// Counts from one: after two completed quests the running one is number 3, and without a save it
// is 1. The number is derived on each call, so it and TrackingId change as soon as the completed
// count does.
int QuestMission::QuestNumber() const {
    auto save = storage::SaveGroup<storage::SaveQuestMembers>();
    return (save ? save->CompletedQuestsCount() : 0) + 1;
}

std::string QuestMission::TrackingId() const {
    // %03d pads but never cuts: 7 becomes 007 and 1234 stays 1234. Sixteen bytes hold any 32-bit
    // int with its sign and terminator.
    char number[16];
    std::snprintf(number, sizeof number, "%03d", QuestNumber());
    return LevelId() + "_" + number + "_" + _descriptor.Id();
}

// Compares live values, so 3 of 3 counts as completed and so does 4 of 3; a mission without a
// condition is never completed. The const_cast only serves to reach Condition().
bool QuestMission::WasCompleted() const {
    const MissionCondition* condition = const_cast<QuestMission*>(this)->Condition();
    return condition && condition->CurrentValue() >= condition->TargetValue();
}

// The claim is dropped before the base class tears down, so it cannot reach a mission that is half
// taken apart.
void QuestMission::DeInitialize() {
    UnsubscribeClaim();
    MissionBase::DeInitialize();
}

// Falls back step by step: the base target, the linked gate's focus, the first live ship, then a
// cave gate. The result may be null.
Transform* QuestMission::GetCameraFocus(Transform* defaultTarget) {
    Transform* target = MissionBase::GetCameraFocus(defaultTarget);
    // In a battle zone an unperformed kill-enemies quest keeps the base target even when there is none.
    const session::Location* location = session::Location::Instance();
    const MissionCondition* condition = Condition();
    if (location && location->IsBattleZone() && condition && !condition->WasPerformed() &&
        dynamic_cast<const KillEnemiesMissionCondition*>(condition))
        return target;
    if (target) return target;
    IslandMissionsSet* set = IslandMissionsSet::Instance();
    if (!set) return nullptr;
    // On the main level the link leads underground, elsewhere it leads back to the level. A
    // missing link, or one without a focus, falls through to the ships.
    const bool onLevel = LevelId() == MissionsManager::MainLevel;
    if (IslandMissionLink* link = set->GetLink(onLevel ? "GateToUndergroundLevel" : "GateToLevel"))
        if (Transform* focus = link->CameraFocus()) return focus;
    for (const Ref<session::travel::ShipGate>& gate : set->ShipGates())
        if (session::travel::ShipGate* ship = gate.Get()) return &ship->GetTransform();
    // Off the islands (no ship): the live cave gate nearest the hero, or without a hero the first that
    // leads into a cave.
    session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
    Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (session::travel::BaseGate* gate : session::travel::BaseGate::Instances()) {
        const auto* cave = dynamic_cast<const ICaveGate*>(gate);
        if (!cave) continue;
        // Without a hero, exits are passed over; with one, they compete by distance like other
        // cave gates.
        if (!hero) {
            if (!cave->IsExit()) return &gate->GetTransform();
            continue;
        }
        const float distance =
            Vector3::Distance(hero->GetTransform().Position(), gate->GetTransform().Position());
        // With gates at 12, 5 and 9 the one at 5 wins. The strict comparison keeps the earlier
        // gate on a tie.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &gate->GetTransform();
        }
    }
    return best;
}

void QuestMission::ShowAction(bool showTarget) {
    // Drops an earlier subscription first, or showing the mission twice would run the claim twice.
    UnsubscribeClaim();
    if (session::GameSession* session = session::GameSession::Instance()) {
        // The handler captures a raw this, so the subscription must end before the mission does;
        // DeInitialize and OnDestroy both see to that.
        _claimSubscription = session->QuestCompleted.Subscribe([this] { OnConditionCompleted(); });
        _claimSession.Reset(session);
    }
    // The flag is in the save and not in this object, so a new mission made for the same quest
    // does not report its start again.
    if (auto save = storage::SaveGroup<storage::SaveQuestMembers>(); save && !save->IsQuestTracked(Id())) {
        services::AnalyticsHelper::TrackMissionStartState(QuestNumber(), TrackingId(), true);
        save->SetQuestTracked(Id());
    }
    MissionBase::ShowAction(showTarget);
}

void QuestMission::InitializeTaskCard() {
    session::GameSession* session = session::GameSession::Instance();
    if (!session) return;
    session::TaskCardData data = BaseTaskCardData();
    // The quest card claims by itself once performed, whether or not the quest completes at the claim
    // (which the descriptor's autocomplete decides, in OnConditionCompleted).
    data.IsAutoGetReward = true;
    // Comes before the session call so that there is a card to receive the data;
    // MakeTaskCardPerformed keeps the same order.
    QuestTaskCard::EnsureFor(*session);
    session->InitializeQuestCard(data);
}

void QuestMission::MakeTaskCardPerformed(float performDelay) {
    if (session::GameSession* session = session::GameSession::Instance()) {
        QuestTaskCard::EnsureFor(*session);
        session->MakeQuestCardPerformed(performDelay);
    }
}

void QuestMission::HideCard() {
    if (session::GameSession* session = session::GameSession::Instance()) session->HideQuestCard();
}

void QuestMission::OnConditionCompleted() {
    auto save = storage::SaveGroup<storage::SaveQuestMembers>();
    if (!save) return;
    if (_descriptor.Autocomplete()) {
        // A copy, because completing the quest changes the current quest and may take this mission
        // down with it. No member is read after that call.
        const std::string owner = _owner;
        save->CompleteCurrentQuest();
        QuestMissionTrigger::TryActivateNextQuest(owner);
        return;
    }
    // The giver matters only for the camera. If it is not registered the focus is skipped, but the
    // reward flag below is still raised.
    QuestMissionTrigger* giver = QuestMissionTrigger::TryGetTrigger(_owner);
    if (giver)
        if (session::GameplayCamera* camera = session::GameplayCamera::Instance())
            camera->FocusTarget(GetCameraFocus(&giver->GetTransform()), 0.0f, GiverFocusTime);
    save->SetHasQuestReward(true);
}

// Unsubscribes from the session that was subscribed to, not from Instance(), which may be another
// one by now. If that session is gone the token is just forgotten. Both fields are reset, so a
// repeated call does nothing.
void QuestMission::UnsubscribeClaim() {
    if (_claimSubscription)
        if (session::GameSession* session = _claimSession.Get())
            session->QuestCompleted.Unsubscribe(*_claimSubscription);
    _claimSubscription.reset();
    _claimSession.Reset();
}

// Covers a mission destroyed without DeInitialize, whose handler would otherwise stay in the
// session with a dangling this.
void QuestMission::OnDestroy() {
    UnsubscribeClaim();
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::QuestMission, "QuestMission");
