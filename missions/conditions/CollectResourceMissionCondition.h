#pragma once
// Fulfilled when the hero's bag ("PlayerStorage") has gained enough of one resource type since the
// mission started (or, without the ignore flag, counting what the bag already holds). Decreases never
// lower the count; gains from moving resources between the hero's own containers are left out.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "missions/MissionCondition.h"
#include "settings/SettingsEnums.h"

namespace wf::economy {
class ResourceEmitter;
}
namespace wf::storage {
class SaveStorageMembers;
}

namespace wf::missions {

class CollectResourceMissionCondition : public MissionCondition {
public:
    CollectResourceMissionCondition() { _targetValue = 1; }
    ~CollectResourceMissionCondition() override;

    settings::ResourceType ResourceType() const { return _resourceType; }
    void SetResourceType(settings::ResourceType value) { _resourceType = value; }
    // The task text key of a resource type.
    static std::string GetLocalizationKey(settings::ResourceType type);

    Transform* GetCameraFocus(Transform* defaultTarget) override;

protected:
    void OnInitialize() override;
    void OnDeInitialize() override;

private:
    void OnResourceUpdated(settings::ResourceType type, int amount, int previousValue,
                           const std::string& placement);

    // The focused emitter: its depletion moves the hint arrow on (or hides it once performed).
    void SelectEmitter(economy::ResourceEmitter* emitter);
    void OnSelectedEmitterCollected();

    // A scroll: the nearest breakable prop is told to drop it and stays the focus until it breaks.
    Transform* ScrollFocus(Transform* defaultTarget);
    void SelectScrollDropper(Component* dropper);

    bool _includeNonReadyEmitters = false;
    bool _includeInactiveFactories = false;
    settings::ResourceType _resourceType = settings::ResourceType::Money;
    Ref<economy::ResourceEmitter> _selectedEmitter;
    SubscriptionId _selectedEmitterSubscription = 0;
    // Whether the mission's default target carries an emitter, and that emitter, noted at the first
    // focus request.
    std::optional<bool> _defaultTargetIsEmitter;
    Ref<economy::ResourceEmitter> _defaultTargetAsEmitter;
    Ref<Component> _scrollDropper;
    EventConnection _scrollDropperBroken;
    std::weak_ptr<storage::SaveStorageMembers> _subscribedSave;
    SubscriptionId _subscription = 0;

public:
    WF_SERIALIZABLE_DERIVED(CollectResourceMissionCondition, MissionCondition,
                            WF_FIELD(_includeNonReadyEmitters), WF_FIELD(_includeInactiveFactories),
                            WF_FIELD(_resourceType))
};

}  // namespace wf::missions
