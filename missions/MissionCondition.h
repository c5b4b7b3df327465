#pragma once
// The base of every mission condition: a component on the mission object that turns game events into one
// integer of progress and reports when it reaches the target. It owns the value, its comparison with the
// target, its copy in the save's mission record, the task card's progress display and the events the
// mission and its hint arrows listen to; a kind supplies its subscriptions in OnInitialize and
// OnDeInitialize and writes progress only through SetCurrentValue. Main thread only.

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"

namespace wf {
class Transform;
class RectTransform;
}  // namespace wf

namespace wf::storage {
class SaveMissionMembers;
}

namespace wf::missions {

class IslandMissionLink;

class MissionCondition : public Component {
public:
    static constexpr const char* kTypeName = "MissionCondition";

    MissionCondition() = default;
    ~MissionCondition() override;

    // Called by the mission when it is shown. Restores the cached value first when asked, which may
    // already perform the condition.
    void Initialize(const std::string& tutorialId, IslandMissionLink* link, bool useCachedState,
                    bool ignorePreviousReachedTarget);
    // Called when the mission completes, is unlinked or is disabled; a second call does nothing. The value
    // and the performed flag stay.
    void DeInitialize();

    int CurrentValue() const { return _currentValue; }
    // Every progress change: raises Progressed on a rise, stores the cache, updates the card, and raises
    // Performed the first time the value reaches the target.
    void SetCurrentValue(int value);
    bool WasPerformed() const { return _wasPerformed; }
    // A change to true raises Performed.
    void SetWasPerformed(bool value);
    bool Initialized() const { return _initialized; }
    const std::string& TutorialId() const { return _tutorialId; }
    bool UseCachedState() const { return _useCachedState; }
    void SetUseCachedState(bool value) { _useCachedState = value; }
    bool IgnorePreviousReachedTarget() const { return _ignorePreviousReachedTarget; }
    void SetIgnorePreviousReachedTarget(bool value) { _ignorePreviousReachedTarget = value; }
    bool IsQuestCondition() const { return _isQuestCondition; }
    void SetIsQuestCondition(bool value) { _isQuestCondition = value; }
    IslandMissionLink* Link() const;

    virtual Transform* GetCameraFocus(Transform* defaultTarget);
    virtual RectTransform* GetCameraFocusUI();
    // The goal the task card shows.
    virtual int DescriptionTargetValue() const { return TargetValue(); }
    virtual int TargetValue() const { return _targetValue; }
    virtual void SetTargetValue(int value) { _targetValue = value; }
    // The value jumps to the target (the developer console and the debug keys).
    virtual void ForceComplete();

    // The transform of the island's first receiver whose product id equals the name, or null.
    Transform* GetCameraFocusByName(const std::string& targetName) const;
    // As above for the first receiver whose product id contains the mask.
    Transform* GetCameraFocusByMask(const std::string& targetNameMask) const;

    // The target object changed: the hint arrow must be placed again.
    void UpdateHintArrow();
    // There is nothing to point at.
    void HideHintArrow();

    void SaveCachedState();
    void LoadCachedState();
    void UpdateTaskCardValue();

    Event<int> Progressed;
    Event<> Performed;
    Event<> ShouldUpdateHintArrow;
    Event<> ShouldHideHintArrow;

protected:
    // The nearest-target searches measure from the condition's own transform, brought to the hero first.
    void MoveToHero();
    virtual void OnPreInitialize() {}
    virtual void OnInitialize() = 0;
    virtual void OnDeInitialize() = 0;
    bool WantsFrameCallbacks() const override { return false; }
    void OnDestroy() override;

    int _targetValue = 1;
    bool _isQuestCondition = false;

private:
    int _currentValue = 0;
    Ref<IslandMissionLink> _link;
    std::string _tutorialId;
    bool _useCachedState = false;
    bool _ignorePreviousReachedTarget = false;
    bool _wasPerformed = false;
    bool _initialized = false;

public:
    WF_SERIALIZABLE(MissionCondition, WF_FIELD(_targetValue), WF_FIELD(_isQuestCondition))
};

// Fulfilled once a named mission action has been completed anywhere in the game (a ship-gate trip, a
// talk, the ascension screen).
class ActionMissionCondition : public MissionCondition {
public:
    static constexpr const char* EnterToHub = "EnterToHub";
    static constexpr const char* AscendWeapon = "HUB_AscendWeapon";

    ActionMissionCondition() { _targetValue = 1; }

    const std::string& ActionId() const { return _actionId; }
    void SetActionId(std::string value) { _actionId = std::move(value); }

protected:
    void OnInitialize() override;
    void OnDeInitialize() override;

private:
    void OnMissionActionCompleted(const std::string& actionId);

    std::string _actionId;
    SubscriptionId _subscription = 0;
    std::weak_ptr<storage::SaveMissionMembers> _subscribedSave;

public:
    WF_SERIALIZABLE_DERIVED(ActionMissionCondition, MissionCondition, WF_FIELD(_actionId))
};

}  // namespace wf::missions
