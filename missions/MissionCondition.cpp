/*
 * Progress of every kind of condition goes through SetCurrentValue, which notifies listeners,
 * stores the value, refreshes the card and performs the condition at the target. Initialize
 * prepares the kind, replays the cached value through that same setter and only then lets the kind
 * subscribe; DeInitialize undoes the subscription but keeps the progress. ActionMissionCondition
 * is a kind whose value is 0 or 1, read from the save at start and then driven by the save's
 * event.
 */
#include "missions/MissionCondition.h"

#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "engine/scene/ComponentRegistration.h"
#include "missions/IslandMissionLink.h"
#include "missions/IslandMissionsSet.h"
#include "session/location/Location.h"
#include "session/manager/GameSession.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveQuestMembers.h"

namespace wf::missions {

MissionCondition::~MissionCondition() = default;

IslandMissionLink* MissionCondition::Link() const {
    return _link.Get();
}

void MissionCondition::Initialize(const std::string& tutorialId, IslandMissionLink* link, bool useCachedState,
                                  bool ignorePreviousReachedTarget) {
    _tutorialId = tutorialId;
    _link.Reset(link);
    _useCachedState = useCachedState;
    _ignorePreviousReachedTarget = ignorePreviousReachedTarget;
    // The task speaks through the link's bubble, so its building does not speak it again when bought.
    if (link)
        if (session::MessageHandler* handler = link->GetMessageHandler()) handler->SetIsTaskOwner(true);
    // Loading the cache compares the value with TargetValue(), so whatever a kind's target depends
    // on must be ready when this hook returns.
    OnPreInitialize();
    _initialized = true;
    if (_useCachedState) LoadCachedState();
    OnInitialize();
}

void MissionCondition::DeInitialize() {
    if (!_initialized) return;
    // Cleared before the hook runs, so a call made from inside OnDeInitialize returns at once.
    _initialized = false;
    OnDeInitialize();
}

void MissionCondition::OnDestroy() {
    // A condition destroyed while still initialized drops its subscriptions here; after an earlier
    // DeInitialize this does nothing.
    DeInitialize();
}

void MissionCondition::SetCurrentValue(int value) {
    const int oldValue = _currentValue;
    // Stored before any event, so handlers that read CurrentValue() see the new value. With target
    // 5, going from 2 to 10 raises Progressed(10) and then Performed; going on to 12 raises
    // Progressed(12) alone.
    _currentValue = value;
    if (value > oldValue) Progressed.Invoke(value);
    if (_useCachedState) SaveCachedState();
    UpdateTaskCardValue();
    if (value >= TargetValue() && !_wasPerformed) {
        // Set before the event, so a handler that writes progress again cannot perform the
        // condition a second time.
        _wasPerformed = true;
        Performed.Invoke();
    }
}

void MissionCondition::SetWasPerformed(bool value) {
    // The progress value is not touched. Clearing the flag raises nothing, but lets the next write
    // at or above the target perform again.
    if (value == _wasPerformed) return;
    _wasPerformed = value;
    if (value) Performed.Invoke();
}

Transform* MissionCondition::GetCameraFocus(Transform* defaultTarget) {
    return defaultTarget;
}

RectTransform* MissionCondition::GetCameraFocusUI() {
    return nullptr;
}

void MissionCondition::ForceComplete() {
    // A value already above the target falls back to it, which raises no Progressed.
    SetCurrentValue(TargetValue());
}

Transform* MissionCondition::GetCameraFocusByName(const std::string& targetName) const {
    IslandMissionsSet* set = IslandMissionsSet::Instance();
    if (!set) return nullptr;
    economy::LimitedResourceReceiverBase* receiver = set->GetResourceReceiverByName(targetName);
    return receiver ? &receiver->GetTransform() : nullptr;
}

Transform* MissionCondition::GetCameraFocusByMask(const std::string& targetNameMask) const {
    IslandMissionsSet* set = IslandMissionsSet::Instance();
    if (!set) return nullptr;
    economy::LimitedResourceReceiverBase* receiver = set->GetResourceReceiverByMask(targetNameMask);
    return receiver ? &receiver->GetTransform() : nullptr;
}

void MissionCondition::MoveToHero() {
    // Without a location the transform stays where it was.
    if (const session::Location* location = session::Location::Instance())
        GetTransform().SetPosition(location->RealPlayerCurrentPosition());
}

void MissionCondition::UpdateHintArrow() {
    if (ShouldUpdateHintArrow.HasHandlers()) ShouldUpdateHintArrow.Invoke();
}

void MissionCondition::HideHintArrow() {
    if (ShouldHideHintArrow.HasHandlers()) ShouldHideHintArrow.Invoke();
}

// A side quest's condition keeps its progress as the save's current quest state.
void MissionCondition::SaveCachedState() {
    // The quest state is stored without an id, so _tutorialId plays no part in it.
    if (_isQuestCondition) {
        if (auto quests = storage::SaveGroup<storage::SaveQuestMembers>())
            quests->SetQuestState(_currentValue);
        return;
    }
    if (auto save = storage::SaveGroup<storage::SaveMissionMembers>())
        save->SetMissionStateValue(_tutorialId, _currentValue);
}

void MissionCondition::LoadCachedState() {
    // The loaded value passes through the setter, so it can raise Progressed and Performed and is
    // written back to the save. Without the save group the current value stays.
    if (_isQuestCondition) {
        if (auto quests = storage::SaveGroup<storage::SaveQuestMembers>())
            SetCurrentValue(quests->QuestState());
        return;
    }
    if (auto save = storage::SaveGroup<storage::SaveMissionMembers>())
        SetCurrentValue(save->GetMissionStateValue(_tutorialId));
}

void MissionCondition::UpdateTaskCardValue() {
    session::GameSession* session = session::GameSession::Instance();
    if (!session) return;
    if (_isQuestCondition)
        session->UpdateQuestCardValue(_currentValue);
    else
        session->UpdateTaskCardValue(_currentValue);
}

// ---- ActionMissionCondition ----

void ActionMissionCondition::OnInitialize() {
    auto save = storage::SaveGroup<storage::SaveMissionMembers>();
    if (!save) return;
    // An action completed before this condition started counts at once. This overwrites any value
    // just restored from the cache.
    SetCurrentValue(save->IsMissionActionCompleted(_actionId) ? 1 : 0);
    _subscription = save->MissionActionCompleted.Subscribe(
        [this](const std::string& actionId) { OnMissionActionCompleted(actionId); });
    // Held weakly so the condition does not keep the save alive, and remembered so that
    // OnDeInitialize unsubscribes from the very save it subscribed to.
    _subscribedSave = save;
}

void ActionMissionCondition::OnDeInitialize() {
    if (auto save = _subscribedSave.lock()) save->MissionActionCompleted.Unsubscribe(_subscription);
    _subscribedSave.reset();
}

void ActionMissionCondition::OnMissionActionCompleted(const std::string& actionId) {
    if (actionId == _actionId) SetCurrentValue(1);
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::ActionMissionCondition, "ActionMissionCondition");
