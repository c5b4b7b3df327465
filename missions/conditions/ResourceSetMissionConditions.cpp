/*
 * Measures mission progress from the player's save and from scene events, and picks the object
 * that the camera and hint arrow point at. On initialization a bag or hole counter takes a
 * reference value, credits what already counts and subscribes to updates; later updates compare a
 * fresh total with the reference and then move the reference along. The focus methods run apart
 * from this counting, but several also watch the object they return, so that its event can hide
 * the arrow or ask for another target. Many handlers hold a raw pointer or reference to their
 * condition, so their connections must end before it does.
 */
#include "missions/conditions/ResourceSetMissionConditions.h"

#include <algorithm>
#include <limits>

#include "app/lark/NumericExtensions.h"
#include "economy/boat/PlayerBoat.h"
#include "economy/farms/FarmGrowEmitter.h"
#include "economy/harvest/ResourceEmitter.h"
#include "economy/harvest/StaticResourceEmitter.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/resources/ResourceExtensions.h"
#include "economy/spawn/SpawnPoints.h"
#include "engine/scene/ComponentRegistration.h"
#include "missions/DesignerSettings.h"
#include "missions/IslandMissionLink.h"
#include "missions/IslandMissionsSet.h"
#include "missions/Mission.h"
#include "missions/MissionTarget.h"
#include "missions/conditions/ConditionSources.h"
#include "scene/helpers/Helpers.h"
#include "scene/registries/Zone.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/location/Location.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::missions {

namespace {

// Totals are read from this storage and updates are subscribed on it; the two must name the same
// storage, or a rise would arrive without a call that counts it.
constexpr const char* kPlayerStorage = "PlayerStorage";

using settings::ResourceType;

// Subscribes the handler to the bag's updates (placement only).
template <class Handler>
void SubscribeBag(ConditionConnections& connections, const std::shared_ptr<storage::SaveStorageMembers>& save,
                  const std::string& storageId, Handler handler) {
    // The id is kept because unsubscribing needs it together with the storage id.
    const SubscriptionId id = save->SubscribeResourceUpdatedEvent(
        storageId, [handler](ResourceType type, int amount, int previous, const std::string& placement) {
            handler(type, amount, previous, placement);
        });
    // The cleanup looks the save up weakly when it runs, so a save that is already gone is
    // skipped.
    connections.Keep(save, [save = std::weak_ptr(save), storageId, id] {
        if (auto live = save.lock()) live->UnsubscribeResourceUpdatedEvent(storageId, id);
    });
}

// Without a save or with an empty list the total is 0. A type listed twice is added twice: {A, A}
// with 5 of A in the bag gives 10.
int BagTotal(const std::vector<ResourceType>& types) {
    auto save = storage::SaveGroup<storage::SaveStorageMembers>();
    if (!save) return 0;
    int total = 0;
    for (ResourceType type : types) total = lark::SafePlus(total, save->GetResource(kPlayerStorage, type));
    return total;
}

// The set rule: without the ignore flag a condition without progress is credited what the bag holds;
// otherwise each rise of the total over the reference counts. The reference always follows the total.
void CheckSet(MissionCondition& condition, int& reference, int total) {
    // Traced without the flag: progress 0 and a bag of 10 give progress 10. A later total of 13
    // adds 3, a fall to 4 adds nothing, and a rise from there to 6 adds 2, making 15. With the
    // flag the first call adds nothing, because the reference equals the total. Progress that is
    // already above 0 at the start also takes the second branch, so the bag is not credited twice.
    if (!condition.IgnorePreviousReachedTarget() && condition.CurrentValue() == 0)
        condition.SetCurrentValue(std::max(reference, total));
    else if (total > reference)
        condition.SetCurrentValue(lark::SafePlus(condition.CurrentValue(), total - reference));
    // Must come last, since both branches above still need the old reference.
    reference = total;
}

// Starts counting a bag set: the reference is the total now, the bag is credited once, and unless that
// performed the condition each update of the bag is checked. An ignored placement changes nothing, not
// even the reference.
template <class Total>
void FollowBagSet(MissionCondition& condition, int& reference, Total total,
                  ConditionConnections& connections) {
    auto save = storage::SaveGroup<storage::SaveStorageMembers>();
    if (!save) return;
    // The reference is set before the first check, so the rise seen by that check is 0 and only
    // the credit for an untouched condition can apply.
    reference = total();
    CheckSet(condition, reference, total());
    // A condition completed by the initial credit is left without a subscription, so later bag
    // updates do not reach it.
    if (condition.WasPerformed()) return;
    // The handler keeps references to the condition and its total, not copies. The caller's
    // connections therefore have to be cleared while both still exist.
    SubscribeBag(connections, save, kPlayerStorage,
                 [&condition, &reference, total](ResourceType, int, int, const std::string& placement) {
                     // Leaving the reference alone makes a move out and back neutral: with a
                     // reference of 10, an ignored move of 4 out and the same 4 back end at 10
                     // again, and the next update sees no rise.
                     if (!services::AnalyticsHelper::IsIgnoredPlacement(placement))
                         CheckSet(condition, reference, total());
                 });
}

// Without a location the result is a default Vector3, so callers still get a nearest object,
// measured from that point.
Vector3 HeroPosition() {
    const session::Location* location = session::Location::Instance();
    return location ? location->RealPlayerCurrentPosition() : Vector3{};
}

}  // namespace

// ---- the single-type variants ----

void CollectDiamondResourceMissionCondition::OnInitialize() {
    // The base runs first so that the maximum below compares against the progress it has set.
    CollectResourceMissionCondition::OnInitialize();
    auto experience = storage::SaveGroup<storage::SaveExperienceMembers>();
    if (!experience) return;
    experience->SetCollectDiamondTutorial(TutorialId());
    // The counter can raise the progress but not lower it: 3 from the base and a counter of 5 give
    // 5, while a counter of 2 leaves 3.
    SetCurrentValue(std::max(CurrentValue(), experience->TutorialCollectDiamondCounter()));
}

Transform* CollectShellResourceMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    if (defaultTarget) return defaultTarget;
    IslandMissionsSet* set = IslandMissionsSet::Instance();
    if (!set) return nullptr;
    // The nearest shell is measured from this condition's own transform, so it has to be moved to
    // the hero before the search.
    MoveToHero();
    std::vector<economy::ResourceSpawnPoint*> shells;
    for (const Ref<economy::ResourceSpawnPoint>& shell : set->Shells())
        if (shell && shell->Active() && shell->GetGameObject().ActiveInHierarchy())
            shells.push_back(shell.Get());
    // The search is skipped for an empty list, and the method then returns null.
    economy::ResourceSpawnPoint* nearest =
        shells.empty() ? nullptr : scene::Helpers::GetNearest(GetTransform(), shells);
    _previousShell.Reset(nearest);
    return nearest ? &nearest->GetTransform() : nullptr;
}

// A given default target wins, and in that case no emitter is picked or watched.
Transform* CollectStaticEmmitedResourceMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    if (defaultTarget) return defaultTarget;
    const std::shared_ptr<IFishingSource>& fishing = CurrentConditionSources().fishing;
    Transform* pick = fishing ? fishing->NearestReadyStaticEmitter(ResourceType(), HeroPosition()) : nullptr;
    // A new pick replaces the arrow, and the pick's collected resource hides it.
    if (pick != _previousEmmitedResource.Get() && pick) {
        HideHintArrow();
        // Cleared before the component lookup, so a pick without a StaticResourceEmitter does not
        // stay tied to the previous pick's event.
        _emmitedResourceCollected = {};
        if (auto* emitter = pick->gameObject()->GetComponent<economy::StaticResourceEmitter>()) {
            // The handler tests a Ref instead of using a raw this, so a call that comes after the
            // condition is gone does nothing.
            Ref<CollectStaticEmmitedResourceMissionCondition> self(this);
            _emmitedResourceCollected = emitter->EmmitedResourceCollected.Connect([self] {
                if (self) self->HideHintArrow();
            });
        }
    }
    // Stored even when null, so an emitter that becomes ready again later counts as a new pick and
    // is connected afresh.
    _previousEmmitedResource.Reset(pick);
    return pick;
}

void CollectStaticEmmitedResourceMissionCondition::OnDeInitialize() {
    CollectResourceMissionCondition::OnDeInitialize();
    // Forgetting the pick matters for a second initialization: the same emitter would otherwise
    // look unchanged and not be watched.
    _previousEmmitedResource.Reset();
    _emmitedResourceCollected = {};
}

// ---- sets ----

int BaseCollectResourceSetMissionCondition::Total() const {
    // The list is asked for on each call, so derived classes only supply their types and share the
    // counting. If the list changes during the mission, the next update sees the difference in
    // total as a rise or fall.
    return BagTotal(ResourceTypes());
}

void BaseCollectResourceSetMissionCondition::OnInitialize() {
    FollowBagSet(
        *this, _total, [this] { return Total(); }, _connections);
}

std::vector<ResourceType> CollectOrbsMissionCondition::ResourceTypes() const {
    return {ResourceType::OrbUncommon, ResourceType::OrbRare, ResourceType::OrbEpic, ResourceType::OrbLegend};
}

// Here the found object outranks the default target, the reverse of the shell and digging
// conditions, where the default target wins.
Transform* CollectOrbsMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    Transform* sphere = MissionTarget::SphereReborn();
    return sphere ? sphere : defaultTarget;
}

std::vector<ResourceType> CollectRunesMissionCondition::ResourceTypes() const {
    return {ResourceType::RuneHelmet,      ResourceType::RuneArmor,      ResourceType::RuneShield,
            ResourceType::RuneCape,        ResourceType::RuneArtifact,   ResourceType::RuneWeaponAxe,
            ResourceType::RuneWeaponSword, ResourceType::RuneWeaponArrow};
}

Transform* CollectRunesMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    Transform* portal = MissionTarget::HubPortalGate(false);
    return portal ? portal : defaultTarget;
}

// Goes through the stages of fishing in order: reach the boat, then a fish place if there is one,
// then the nearest fishing place for the wanted types. Once the boat is active the default target
// is no longer used, whatever the last search returns.
Transform* CollectFishMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    IslandMissionsSet* set = IslandMissionsSet::Instance();
    economy::PlayerBoatSpawnPoint* point = set ? set->PlayerBoatSpawnPoint() : nullptr;
    if (!point) return defaultTarget;
    economy::PlayerBoat* boat = point->GetPlayerBoat();
    if (!boat || !boat->Active()) return &point->GetTransform();
    if (Transform* place = MissionTarget::GetFishPlace()) return place;
    std::vector<settings::FishResourceType> fish;
    // Fishing places are searched by fish type, so each resource type of the set is converted
    // first.
    for (ResourceType type : ResourceTypes())
        fish.push_back(economy::ResourceExtensions::ToFishResourceType(type));
    return MissionTarget::NearestFishingPlace(fish);
}

void CollectFishMissionCondition::OnInitialize() {
    CollectResourceSetMissionCondition::OnInitialize();
    // Drops a connection left from an earlier initialization before the early return below can be
    // taken.
    _boarding.Disconnect();
    IslandMissionsSet* set = IslandMissionsSet::Instance();
    economy::PlayerBoatSpawnPoint* point = set ? set->PlayerBoatSpawnPoint() : nullptr;
    economy::PlayerBoat* boat = point ? point->GetPlayerBoat() : nullptr;
    // The boat has to exist at this moment to be watched; counting the fish works without it.
    if (!boat) return;
    _boarding = boat->PlayerGotOnBoat.Connect([this] {
        // Disconnecting inside the handler is what limits the event to the first boarding.
        _boarding.Disconnect();
        ShouldHideHintArrow.Invoke();
    });
}

void CollectFishMissionCondition::OnDeInitialize() {
    _boarding.Disconnect();
    CollectResourceSetMissionCondition::OnDeInitialize();
}

// ---- digging ----

Transform* DigHoleMissionLogic::GetTargetHole(Transform& origin) {
    // The old watch is released before anything else, so at most one emitter is subscribed and a
    // call that returns null leaves none.
    Deinitialize();
    IslandMissionsSet* set = IslandMissionsSet::Instance();
    if (!set) return nullptr;
    // Moves the caller's transform as a side effect, because the search below measures from it.
    // Both conditions pass their own transform. Without a location it stays where it is.
    if (const session::Location* location = session::Location::Instance())
        origin.SetPosition(location->RealPlayerCurrentPosition());
    std::vector<economy::ResourceHole*> holes;
    for (const Ref<economy::ResourceHole>& hole : set->Holes()) {
        if (!hole || !hole->Active() || !hole->IsActiveAndEnabled() ||
            !hole->GetGameObject().ActiveInHierarchy())
            continue;
        scene::Zone* zone = hole->GetZone();
        economy::BaseResourceEmitter* emitter = hole->HoleEmitter();
        // A hole without a zone passes this test; one in an inactive zone, without an emitter or
        // with health 0 does not.
        if ((zone && !zone->Active()) || !emitter || emitter->Health() <= 0) continue;
        holes.push_back(hole.Get());
    }
    if (holes.empty()) return nullptr;
    economy::ResourceHole* nearest = scene::Helpers::GetNearest(origin, holes);
    _nearestHole.Reset(nearest);
    // Needs no null check, as the filter above kept only holes that have an emitter.
    economy::BaseResourceEmitter* emitter = nearest->HoleEmitter();
    _watchedEmitter.Reset(emitter);
    // The watch is released before the event goes out. A listener may ask for the next hole during
    // the call, and releasing afterwards would drop that new watch.
    _subscription = emitter->ResourceCollected.Subscribe([this](economy::BaseResourceEmitter&) {
        Deinitialize();
        TargetHoleDug.Invoke();
    });
    return &nearest->GetTransform();
}

void DigHoleMissionLogic::Deinitialize() {
    // Skipped when the emitter is already gone or was never set, so a repeated call has no further
    // effect.
    if (economy::BaseResourceEmitter* emitter = _watchedEmitter.Get())
        emitter->ResourceCollected.Unsubscribe(_subscription);
    _watchedEmitter.Reset();
    _nearestHole.Reset();
    _subscription = 0;
}

void DigResourceSetMissionCondition::OnInitialize() {
    CollectResourceSetMissionCondition::OnInitialize();
    // Digging the watched hole refreshes the arrow only; progress still comes from the bag total
    // in the base class.
    _logicConnections.Add(_logic.TargetHoleDug, [this] { UpdateHintArrow(); });
}

void DigResourceSetMissionCondition::OnDeInitialize() {
    CollectResourceSetMissionCondition::OnDeInitialize();
    _logicConnections.Clear();
    // Ends the watch on the hole, which is separate from the connections cleared above.
    _logic.Deinitialize();
}

Transform* DigResourceSetMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    // With a default target the logic is not asked, so this call neither moves the transform nor
    // changes the watched hole.
    return defaultTarget ? defaultTarget : _logic.GetTargetHole(GetTransform());
}

// Runs the usual set counting first and then may overwrite its result with the full target. The
// receiver is looked at only here, so a purchase made later does not complete the condition
// through this path.
void DigFossilSetMissionCondition::OnInitialize() {
    DigResourceSetMissionCondition::OnInitialize();
    IslandMissionLink* link = Link();
    auto* receiver = link ? link->GetInteractableComponent<economy::LimitedResourceReceiver>() : nullptr;
    if (!receiver) return;
    auto products = storage::SaveGroup<storage::SaveProductMembers>();
    // A bought blueprint counts only when the receiver requires one; otherwise only a full
    // receiver completes the condition.
    const bool blueprintBought = receiver->IsBlueprintRequired() && products &&
                                 products->IsProductBlueprintPurchased(receiver->ProductId());
    if (receiver->IsFull() || blueprintBought) SetCurrentValue(TargetValue());
}

Transform* DigHoleMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    return defaultTarget ? defaultTarget : _logic.GetTargetHole(GetTransform());
}

void DigHoleMissionCondition::OnInitialize() {
    auto save = storage::SaveGroup<storage::SaveMissionMembers>();
    if (!save) return;
    // Taken before the first evaluation, so with the ignore flag holes dug earlier add nothing.
    _total = save->CollectedHoleCount();
    _connections.Add(_logic.TargetHoleDug, [this] { UpdateHintArrow(); });
    _connections.Add(save->HoleCollected, [this] { Evaluate(); });
    Evaluate();
}

// With the ignore flag, progress grows by the difference: a count going from 7 to 8 adds 1.
// Without it, progress becomes the whole count, 8, unless the cached state is in use; then it is
// left as it is. The reference follows the count in all three cases.
void DigHoleMissionCondition::Evaluate() {
    auto save = storage::SaveGroup<storage::SaveMissionMembers>();
    if (!save) return;
    const int count = save->CollectedHoleCount();
    if (IgnorePreviousReachedTarget()) {
        if (count > _total) SetCurrentValue(CurrentValue() + (count - _total));
    } else if (!UseCachedState()) {
        SetCurrentValue(count);
    }
    _total = count;
}

// The save's event, the dug-hole event and the hole watch all reach back into this object, so all
// of them end here.
void DigHoleMissionCondition::OnDeInitialize() {
    _connections.Clear();
    _logic.Deinitialize();
}

// ---- growing trees ----

std::string CollectGrowingTreeEmitterCondition::GetLocalizationKey(settings::ResourceType type) {
    return DesignerSettings().GetResourceMissionTaskKey(type);
}

int CollectGrowingTreeEmitterCondition::Total() const {
    return BagTotal({_resourceType});
}

void CollectGrowingTreeEmitterCondition::OnInitialize() {
    FollowBagSet(
        *this, _total, [this] { return Total(); }, _connections);
}

void CollectGrowingTreeEmitterCondition::OnDeInitialize() {
    // Releases the watched tree, whose handler holds a raw this.
    SelectEmitter(nullptr);
    ConnectedMissionCondition::OnDeInitialize();
}

// A plot without a tree is not harvestable. A true result thus also tells the caller that the
// plot's main emitter is not null.
bool CollectGrowingTreeEmitterCondition::IsHarvestable(const economy::FarmGrowEmitter& plot) const {
    const economy::FarmTreeResourceEmitter* tree = plot.MainResourceEmitter();
    return tree && tree->Health() > 0;
}

Transform* CollectGrowingTreeEmitterCondition::GetCameraFocus(Transform* defaultTarget) {
    economy::FarmGrowEmitter* found = nullptr;
    float nearest = std::numeric_limits<float>::max();
    const Vector3 hero = HeroPosition();
    for (economy::FarmGrowEmitter* plot : economy::FarmGrowEmitter::GetInstances()) {
        // The order matters: the emitter is dereferenced only after IsHarvestable has ruled out
        // null.
        if (!IsHarvestable(*plot) || plot->MainResourceEmitter()->ResourceType() != _resourceType) continue;
        const float distance = Vector3::Distance(hero, plot->GetTransform().Position());
        // The strict comparison keeps the first of two equally near plots.
        if (distance < nearest) {
            nearest = distance;
            found = plot;
        }
    }
    // Reached only when no plot of the tracked type was found. The resource type is not compared
    // here, so the default target's plot is accepted with another type of tree as long as it can
    // be harvested.
    if (!found && defaultTarget)
        if (auto* plot = defaultTarget->GetComponent<economy::FarmGrowEmitter>();
            plot && IsHarvestable(*plot))
            found = plot;
    if (!found) return defaultTarget;
    SelectEmitter(found);
    return &found->GetTransform();
}

// Keeps a single tree under watch. Choosing the plot already held changes nothing, so repeated
// focus queries do not reconnect.
void CollectGrowingTreeEmitterCondition::SelectEmitter(economy::FarmGrowEmitter* plot) {
    if (plot == _selectedEmitter.Get()) return;
    // Cleared first, so that null or a plot without a tree ends with no connection at all.
    _selectedCollected = {};
    _selectedEmitter.Reset(plot);
    if (economy::FarmTreeResourceEmitter* tree = plot ? plot->MainResourceEmitter() : nullptr)
        _selectedCollected =
            tree->Collected.Connect([this](economy::BaseResourceEmitter&, economy::ResourceCollector&) {
                OnSelectedEmitterCollected();
            });
}

// The felled tree's plot is empty again: the arrow hides once the condition is done, else moves on.
void CollectGrowingTreeEmitterCondition::OnSelectedEmitterCollected() {
    // Deselecting comes before the arrow update, because SelectEmitter returns early for the plot
    // it already holds; the same plot can then be chosen again later with a fresh connection.
    SelectEmitter(nullptr);
    if (WasPerformed())
        HideHintArrow();
    else
        UpdateHintArrow();
}

void GrowTreeEmitterMissionCondition::OnInitialize() {
    const std::shared_ptr<IPlantSource>& plants = CurrentConditionSources().plants;
    // Without a plant source nothing is connected and the progress stays as it was.
    if (!plants) return;
    _connections.Add(plants->PlantedReady(), [this](settings::ResourceType type) { OnPlantedReady(type); });
}

// The plant that completes the condition still moves the arrow on; only plants after it hide it.
void GrowTreeEmitterMissionCondition::OnPlantedReady(settings::ResourceType type) {
    if (type != TrackedEmitterResourceType) return;
    if (WasPerformed())
        HideHintArrow();
    else
        UpdateHintArrow();
    // Counted after the check above, which therefore sees the state before this plant.
    SetCurrentValue(CurrentValue() + 1);
}

Transform* GrowTreeEmitterMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    const std::shared_ptr<IPlantSource>& plants = CurrentConditionSources().plants;
    Transform* plant =
        plants ? plants->NearestUnpaidPlant(TrackedEmitterResourceType, HeroPosition()) : nullptr;
    // An unpaid plant outranks the default target, which serves only when none is found.
    return plant ? plant : defaultTarget;
}

// ---- selling ----

void SellResourceMissionCondition::OnInitialize() {
    const std::shared_ptr<ISellingSource>& selling = CurrentConditionSources().selling;
    IslandMissionLink* link = Link();
    // Both the source and the link are required, and the source may still have no event to give;
    // in either case the condition stays idle. Sales made before this point are not credited.
    Event<settings::ResourceType, int>* sold = selling && link ? selling->ResourceSold(*link) : nullptr;
    if (!sold) return;
    _connections.Add(*sold, [this](settings::ResourceType type, int count) {
        if (type == _resourceType) SetCurrentValue(lark::SafePlus(CurrentValue(), count));
    });
}

int SellResourceSetMissionCondition::Total() const {
    return BagTotal(_resourceTypes);
}

void SellResourceSetMissionCondition::OnInitialize() {
    auto storage = storage::SaveGroup<storage::SaveStorageMembers>();
    auto missions = storage::SaveGroup<storage::SaveMissionMembers>();
    if (!storage || !missions) return;
    // The saved reference lets sales made while this condition was not listening count: with 20
    // saved and 15 in the bag now, the evaluation below credits 5 under the ignore flag. A saved
    // value below 1 is taken as no reference, and the current total is used instead.
    const int stored = missions->GetMissionAdditionalStateValue(TutorialId());
    _total = stored >= 1 ? stored : Total();
    // Unlike the collecting sets, each update of the bag is evaluated, whatever its placement.
    SubscribeBag(_connections, storage, kPlayerStorage,
                 [this](settings::ResourceType, int, int, const std::string&) { Evaluate(); });
    Evaluate();
}

// Under the ignore flag only falls count: from 20 to 15 adds 5, a rise to 18 adds nothing but
// moves the reference, and a fall to 16 then adds 2. Without the flag, progress equals the bag
// total and can go down as well, unless the cached state is in use.
void SellResourceSetMissionCondition::Evaluate() {
    const int total = Total();
    if (IgnorePreviousReachedTarget()) {
        if (total < _total) SetCurrentValue(lark::SafePlus(CurrentValue(), _total - total));
    } else if (!UseCachedState()) {
        SetCurrentValue(total);
    }
    _total = total;
    // Written on each evaluation, not only when progress changes, so the saved reference also
    // follows rises of the bag.
    if (auto missions = storage::SaveGroup<storage::SaveMissionMembers>())
        missions->SetMissionAdditionalStateValue(TutorialId(), _total);
}

// ---- bringing ----

void BringResourcesMissionCondition::OnInitialize() {
    const std::shared_ptr<IQuestGiverRegistry>& registry = CurrentConditionSources().questGivers;
    auto* owner = GetComponent<MissionBase>();
    std::shared_ptr<IQuestGiver> giver = registry && owner ? registry->TryGetInstance(*owner) : nullptr;
    auto save = storage::SaveGroup<storage::SaveStorageMembers>();
    // The storage id comes from the giver and the amounts from the save, so without either one
    // there is nothing to follow.
    if (!giver || !save) return;
    // Held weakly, so the condition does not keep the quest giver alive.
    _trigger = giver;
    // The reported amount replaces the progress instead of being added: updates of 3 and then 5
    // leave 5, not 8.
    SubscribeBag(
        _connections, save, giver->Owner(),
        [this](settings::ResourceType, int amount, int, const std::string&) { SetCurrentValue(amount); });
    // Without a receiver the target and type stay as they were, and only storage updates move the
    // progress. With one, the required amount is set first, so the initial total is entered with
    // the right target in place.
    if (economy::LimitedResourceReceiverBase* receiver = giver->Receiver()) {
        SetTargetValue(receiver->ResourcesRequired());
        SetCurrentValue(receiver->GetResourcesTotal());
        const auto& sets = receiver->ResourceSets();
        // A receiver without price sets leaves the resource type unchanged.
        if (!sets.empty()) _resourceType = sets.front().Type();
    }
}

Transform* BringResourcesMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    // The giver may have gone since initialization; then, or when it has no transform, the default
    // target is used.
    std::shared_ptr<IQuestGiver> giver = _trigger.lock();
    Transform* place = giver ? giver->GiverTransform() : nullptr;
    return place ? place : defaultTarget;
}

}  // namespace wf::missions

// The set base class is not in this list: its ResourceTypes is pure virtual, so it cannot be
// created on its own.
WF_COMPONENT(wf::missions::CollectDiamondResourceMissionCondition, "CollectDiamondResourceMissionCondition");
WF_COMPONENT(wf::missions::CollectShellResourceMissionCondition, "CollectShellResourceMissionCondition");
WF_COMPONENT(wf::missions::CollectStaticEmmitedResourceMissionCondition,
             "CollectStaticEmmitedResourceMissionCondition");
WF_COMPONENT(wf::missions::CollectResourceSetMissionCondition, "CollectResourceSetMissionCondition");
WF_COMPONENT(wf::missions::CollectOrbsMissionCondition, "CollectOrbsMissionCondition");
WF_COMPONENT(wf::missions::CollectRunesMissionCondition, "CollectRunesMissionCondition");
WF_COMPONENT(wf::missions::CollectFishMissionCondition, "CollectFishMissionCondition");
WF_COMPONENT(wf::missions::DigResourceSetMissionCondition, "DigResourceSetMissionCondition");
WF_COMPONENT(wf::missions::DigFossilSetMissionCondition, "DigFossilSetMissionCondition");
WF_COMPONENT(wf::missions::CollectGrowingTreeEmitterCondition, "CollectGrowingTreeEmitterCondition");
WF_COMPONENT(wf::missions::DigHoleMissionCondition, "DigHoleMissionCondition");
WF_COMPONENT(wf::missions::GrowTreeEmitterMissionCondition, "GrowTreeEmitterMissionCondition");
WF_COMPONENT(wf::missions::SellResourceMissionCondition, "SellResourceMissionCondition");
WF_COMPONENT(wf::missions::SellResourceSetMissionCondition, "SellResourceSetMissionCondition");
WF_COMPONENT(wf::missions::BringResourcesMissionCondition, "BringResourcesMissionCondition");
