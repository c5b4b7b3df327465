#include "missions/conditions/CollectResourceMissionCondition.h"

#include <algorithm>

#include "economy/harvest/ResourceEmitter.h"
#include "economy/production/ProcessingFactories.h"
#include "engine/scene/ComponentRegistration.h"
#include "missions/DesignerSettings.h"
#include "missions/MissionTarget.h"
#include "missions/conditions/ConditionSources.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/location/Location.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::missions {

namespace {
constexpr const char* kPlayerStorage = "PlayerStorage";
constexpr const char* kFishingLevel = "DistantIsland_46_Fishing";

bool IsFishOfTheFishingIsland(settings::ResourceType type) {
    using settings::ResourceType;
    static constexpr ResourceType fish[] = {
        ResourceType::Crab,     ResourceType::Octopus, ResourceType::Salmon,
        ResourceType::Shrims,   ResourceType::Squid,   ResourceType::Tuna,
        ResourceType::FireFish, ResourceType::Herring, ResourceType::Oyster};
    if (std::find(std::begin(fish), std::end(fish), type) == std::end(fish)) return false;
    const session::Location* location = session::Location::Instance();
    return location && location->LevelName() == kFishingLevel;
}
}  // namespace

CollectResourceMissionCondition::~CollectResourceMissionCondition() {
    SelectEmitter(nullptr);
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
    SelectEmitter(nullptr);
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
    if (!_defaultTargetIsEmitter) {
        _defaultTargetAsEmitter.Reset(defaultTarget ? defaultTarget->GetComponent<economy::ResourceEmitter>()
                                                    : nullptr);
        _defaultTargetIsEmitter = _defaultTargetAsEmitter.Get() != nullptr;
    }
    if (defaultTarget && !*_defaultTargetIsEmitter) return defaultTarget;
    using settings::ResourceType;
    // Waits for the enemy resource emitters: a scroll points at the nearest one, which is told to drop it.
    if (_resourceType == ResourceType::Scroll) return defaultTarget;
    if (IsFishOfTheFishingIsland(_resourceType)) {
        const std::shared_ptr<IFishingSource>& fishing = CurrentConditionSources().fishing;
        if (!fishing) return defaultTarget;
        MoveToHero();
        if (_resourceType == ResourceType::Oyster) {
            Transform* bed =
                fishing->NearestReadyStaticEmitter(ResourceType::Oyster, GetTransform().Position());
            return bed ? bed : defaultTarget;
        }
        return fishing->SpecialFishPlace(GetTransform().Position());
    }
    if (_resourceType == ResourceType::OrbsShards) return MissionTarget::HubPortalGate(false);

    economy::ResourceEmitter* emitter = _defaultTargetAsEmitter.Get();
    if (!emitter || !emitter->GetGameObject().ActiveInHierarchy() ||
        (emitter->Health() <= 0 && !_includeNonReadyEmitters))
        emitter = MissionTarget::NearestResourceEmitter(_resourceType, _includeNonReadyEmitters);
    _includeNonReadyEmitters = false;
    if (emitter) {
        SelectEmitter(emitter);
        return &emitter->CameraTarget();
    }
    if (economy::BaseProcessingFactory* factory =
            MissionTarget::NearestFactory(_resourceType, _includeInactiveFactories))
        return &factory->CameraTarget();
    return defaultTarget;
}

void CollectResourceMissionCondition::SelectEmitter(economy::ResourceEmitter* emitter) {
    if (emitter == _selectedEmitter.Get()) return;
    if (economy::ResourceEmitter* previous = _selectedEmitter.Get())
        previous->Collected.Unsubscribe(_selectedEmitterSubscription);
    _selectedEmitter.Reset(emitter);
    _selectedEmitterSubscription = 0;
    if (emitter)
        _selectedEmitterSubscription =
            emitter->Collected.Subscribe([this](economy::BaseResourceEmitter&, economy::ResourceCollector&) {
                OnSelectedEmitterCollected();
            });
}

void CollectResourceMissionCondition::OnSelectedEmitterCollected() {
    SelectEmitter(nullptr);
    if (WasPerformed())
        HideHintArrow();
    else
        UpdateHintArrow();
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::CollectResourceMissionCondition, "CollectResourceMissionCondition");
