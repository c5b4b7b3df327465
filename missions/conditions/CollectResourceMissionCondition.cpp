#include "missions/conditions/CollectResourceMissionCondition.h"

#include <algorithm>

#include "engine/scene/ComponentRegistration.h"
#include "missions/DesignerSettings.h"
#include "services/analytics/AnalyticsHelper.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::missions {

namespace {
constexpr const char* kPlayerStorage = "PlayerStorage";
}

std::string CollectResourceMissionCondition::GetLocalizationKey(settings::ResourceType type) {
    return DesignerSettings().GetResourceMissionTaskKey(type);
}

void CollectResourceMissionCondition::OnInitialize() {
    auto save = storage::SaveGroup<storage::SaveStorageMembers>();
    if (!save) return;
    if (!IgnorePreviousReachedTarget())
        SetCurrentValue(std::max(CurrentValue(), save->GetResource(kPlayerStorage, _resourceType)));
    if (WasPerformed()) return;
    _subscription = save->SubscribeResourceUpdatedEvent(
        kPlayerStorage,
        [this](settings::ResourceType type, int amount, int previousValue, const std::string& placement) {
            OnResourceUpdated(type, amount, previousValue, placement);
        });
    _subscribedSave = save;
}

void CollectResourceMissionCondition::OnDeInitialize() {
    if (auto save = _subscribedSave.lock())
        save->UnsubscribeResourceUpdatedEvent(kPlayerStorage, _subscription);
    _subscribedSave.reset();
    _subscription = 0;
}

void CollectResourceMissionCondition::OnResourceUpdated(settings::ResourceType type, int amount,
                                                        int previousValue, const std::string& placement) {
    if (amount <= previousValue || type != _resourceType) return;
    const auto& ignored = services::AnalyticsHelper::IgnorePlacements;
    if (std::find(ignored.begin(), ignored.end(), placement) != ignored.end()) return;
    SetCurrentValue(CurrentValue() + (amount - previousValue));
}

Transform* CollectResourceMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    // Waits for the world-space UI's nearest searches and the mission targets: the nearest ready emitter
    // or factory of the type (scrolls, fish, orb shards by their own rules); until then the default target.
    return defaultTarget;
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::CollectResourceMissionCondition, "CollectResourceMissionCondition");
