/*
 * Counts the gains of one resource in the player's storage and points the hint arrow at a place to
 * get more. The start credits what is already held, unless earlier progress is to be ignored, and
 * then subscribes to the storage's updates. GetCameraFocus tries the sources in a fixed order: a
 * target that is no emitter, the special cases for scrolls, island fish and orb shards, then an
 * emitter, then a factory. A chosen emitter or scroll prop is watched, so that collecting or
 * breaking it moves or hides the arrow.
 */
#include "missions/conditions/CollectResourceMissionCondition.h"

#include <algorithm>

#include "economy/harvest/ResourceEmitter.h"
#include "economy/production/ProcessingFactories.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Find.h"
#include "missions/DesignerSettings.h"
#include "missions/IScrollDropper.h"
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

// Both the type and the current level must match; the same fish on another level goes through the
// ordinary emitter and factory search.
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
    // The emitter's subscription captures this object and is removed by id, so it must not outlive
    // the condition even if OnDeInitialize never ran.
    SelectEmitter(nullptr);
}

std::string CollectResourceMissionCondition::GetLocalizationKey(settings::ResourceType type) {
    return DesignerSettings().GetResourceMissionTaskKey(type);
}

void CollectResourceMissionCondition::OnInitialize() {
    auto save = storage::SaveGroup<storage::SaveStorageMembers>();
    if (!save) return;
    // The larger number wins, so spending does not undo restored progress: restored 5 with 3 held
    // stays 5, with 8 held it becomes 8.
    if (!IgnorePreviousReachedTarget())
        SetCurrentValue(std::max(CurrentValue(), save->GetResource(kPlayerStorage, _resourceType)));
    // With the target already met there is nothing to listen for, and the subscription id stays
    // unset.
    if (WasPerformed()) return;
    _subscription = save->SubscribeResourceUpdatedEvent(
        kPlayerStorage,
        [this](settings::ResourceType type, int amount, int previousValue, const std::string& placement) {
            OnResourceUpdated(type, amount, previousValue, placement);
        });
    // Remembered weakly so that teardown unsubscribes from this same save, or skips it if it is
    // gone, whatever save is current by then.
    _subscribedSave = save;
}

void CollectResourceMissionCondition::OnDeInitialize() {
    SelectEmitter(nullptr);
    SelectScrollDropper(nullptr);
    if (auto save = _subscribedSave.lock())
        save->UnsubscribeResourceUpdatedEvent(kPlayerStorage, _subscription);
    _subscribedSave.reset();
    _subscription = 0;
}

void CollectResourceMissionCondition::OnResourceUpdated(settings::ResourceType type, int amount,
                                                        int previousValue, const std::string& placement) {
    // Only rises count: 10 to 14 adds 4, while 14 to 9 adds nothing and takes nothing back.
    if (amount <= previousValue || type != _resourceType) return;
    const auto& ignored = services::AnalyticsHelper::IgnorePlacements;
    // Gains from the listed placements reach the storage but are no mission progress.
    if (std::find(ignored.begin(), ignored.end(), placement) != ignored.end()) return;
    SetCurrentValue(CurrentValue() + (amount - previousValue));
}

Transform* CollectResourceMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    // Decided once, on the first request, and kept: the optional is empty until then. Later calls
    // use that answer even if they pass another target.
    if (!_defaultTargetIsEmitter) {
        _defaultTargetAsEmitter.Reset(defaultTarget ? defaultTarget->GetComponent<economy::ResourceEmitter>()
                                                    : nullptr);
        _defaultTargetIsEmitter = _defaultTargetAsEmitter.Get() != nullptr;
    }
    // The dereference reads the stored answer, where the test above asks whether there is one. A
    // target that is not an emitter ends the search here.
    if (defaultTarget && !*_defaultTargetIsEmitter) return defaultTarget;
    using settings::ResourceType;
    if (_resourceType == ResourceType::Scroll) return ScrollFocus(defaultTarget);
    if (IsFishOfTheFishingIsland(_resourceType)) {
        const std::shared_ptr<IFishingSource>& fishing = CurrentConditionSources().fishing;
        if (!fishing) return defaultTarget;
        // The searches below measure from this object's own position, so it has to be moved first.
        MoveToHero();
        if (_resourceType == ResourceType::Oyster) {
            Transform* bed =
                fishing->NearestReadyStaticEmitter(ResourceType::Oyster, GetTransform().Position());
            return bed ? bed : defaultTarget;
        }
        // Returned as it is, with no fall back to the default target, unlike the oyster bed.
        return fishing->SpecialFishPlace(GetTransform().Position());
    }
    if (_resourceType == ResourceType::OrbsShards) return MissionTarget::HubPortalGate(false);

    economy::ResourceEmitter* emitter = _defaultTargetAsEmitter.Get();
    // The target emitter is kept only while it is active and has health left, or when emitters
    // that are not ready are allowed; otherwise the nearest one replaces it.
    if (!emitter || !emitter->GetGameObject().ActiveInHierarchy() ||
        (emitter->Health() <= 0 && !_includeNonReadyEmitters))
        emitter = MissionTarget::NearestResourceEmitter(_resourceType, _includeNonReadyEmitters);
    // The permission holds for a single search, so later requests want a ready emitter again.
    _includeNonReadyEmitters = false;
    if (emitter) {
        // Watched from here on, so collecting it triggers the next arrow update. A factory, tried
        // only when no emitter is found, is not watched.
        SelectEmitter(emitter);
        return &emitter->CameraTarget();
    }
    if (economy::BaseProcessingFactory* factory =
            MissionTarget::NearestFactory(_resourceType, _includeInactiveFactories))
        return &factory->CameraTarget();
    return defaultTarget;
}

Transform* CollectResourceMissionCondition::ScrollFocus(Transform* defaultTarget) {
    // The chosen prop is kept between requests, and the search runs again only once it has broken
    // or gone.
    if (!_scrollDropper) {
        MoveToHero();
        const Vector3 from = GetTransform().Position();
        Component* nearest = nullptr;
        float best = 0;
        for (IScrollDropper* dropper : FindObjectsOfType<IScrollDropper>()) {
            auto* component = dynamic_cast<Component*>(dropper);
            if (!component) continue;
            // Squared distances order the same as real ones. The first candidate is taken whatever
            // the starting value of best.
            const float distance = (dropper->ScrollDropperTransform().Position() - from).SqrMagnitude();
            if (!nearest || distance < best) {
                nearest = component;
                best = distance;
            }
        }
        if (!nearest) return defaultTarget;
        SelectScrollDropper(nearest);
    }
    Component* selected = _scrollDropper.Get();
    IScrollDropper* dropper = selected ? ComponentAs<IScrollDropper>(selected) : nullptr;
    // An inactive prop stays selected, so it can be the focus again later; until then the default
    // target stands in.
    if (!dropper || !selected->GetGameObject().ActiveInHierarchy()) return defaultTarget;
    return &dropper->ScrollDropperTransform();
}

void CollectResourceMissionCondition::SelectScrollDropper(Component* dropper) {
    // The old prop's signal is cut first, so it cannot clear the reference to the new one.
    _scrollDropperBroken.Disconnect();
    _scrollDropper.Reset(dropper);
    IScrollDropper* selected = dropper ? ComponentAs<IScrollDropper>(dropper) : nullptr;
    if (!selected) return;
    _scrollDropperBroken = selected->ConnectBroken([this] {
        // The prop broke: the next focus request looks for another one (its connection goes then).
        _scrollDropper.Reset();
        HideHintArrow();
    });
    selected->SetDropScroll(true);
}

void CollectResourceMissionCondition::SelectEmitter(economy::ResourceEmitter* emitter) {
    // Focus requests often choose the same emitter again, and this keeps its one subscription in
    // place.
    if (emitter == _selectedEmitter.Get()) return;
    // An emitter that no longer exists reads as null and needs no unsubscribing.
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
    // Released before the arrow update, which may ask for a new focus and select another emitter;
    // releasing afterwards would drop that one.
    SelectEmitter(nullptr);
    if (WasPerformed())
        HideHintArrow();
    else
        UpdateHintArrow();
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::CollectResourceMissionCondition, "CollectResourceMissionCondition");
