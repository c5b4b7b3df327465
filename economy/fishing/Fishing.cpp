/*
 * Fish swim in places, and the pick-up a fish carries is what a collector gathers. A place takes
 * fish from the factory, scatters them over its disc and listens for the pick-up's Collected
 * event, which either shrinks the school or brings a replacement. Catching runs beside this: a
 * trigger checks the rod and fisher levels from the save, then hands the pick-up to the collector
 * and starts the fish's catch behaviour. Targets count the places they stand in, so the rod comes
 * out at the first and goes away at the last.
 */
#include "economy/fishing/Fishing.h"

#include <algorithm>

#include "economy/harvest/ResourceCollector.h"
#include "economy/resources/TakeProduct.h"
#include "economy/tips/MessageInfoHandlers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "session/gameplay/GameplayData.h"
#include "session/markers/SmallMarkers.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveProductMembers.h"

namespace wf::economy {

namespace {

// Without the save group the level reads 0, the same as having no rod: nothing can be caught and
// an ordinary place shows the rod hint.
int FishingRodLevel() {
    auto products = storage::SaveGroup<storage::SaveProductMembers>();
    return products ? products->GetLevel(settings::UpgradeType::FishingRod) : 0;
}

// A missing farm save also reads as 0, so fish above level 0 stay locked.
int FisherLevel() {
    auto farm = storage::SaveGroup<storage::SaveFarmMembers>();
    return farm ? farm->FisherLevel() : 0;
}

// Maps a fish kind's bonus to the live tool value in the gameplay data. Null means either that the
// kind has no bonus or that the gameplay data does not exist, so callers check the result before
// use.
session::GameplayData::BoostAndUpgradeValueContainer* BonusTool(settings::FishingToolBonus bonus) {
    session::GameplayData* gameplay = session::GameplayData::Instance();
    if (!gameplay) return nullptr;
    switch (bonus) {
        case settings::FishingToolBonus::FishingRod:
            return &gameplay->FishingRod();
        case settings::FishingToolBonus::SwimmingTool:
            return &gameplay->SwimmingTool();
        case settings::FishingToolBonus::None:
            break;
    }
    return nullptr;
}

// A uniformly random point of the disc around the centre, at the centre's height.
Vector3 PointInDisc(Vector3 centre, float radius) {
    // The circle's second coordinate goes to z, because the disc lies flat in the ground plane.
    const Vector2 u = Random::InsideUnitCircle();
    return centre + Vector3(u.x * radius, 0, u.y * radius);
}

// The fish faces away from the place's centre.
void FaceOutward(FishResource& fish, Vector3 centre) {
    // Height is dropped from the direction so that the fish stays level. A fish exactly at the
    // centre has no direction to face and keeps its rotation, since a zero vector cannot be
    // normalized into one.
    Vector3 away = fish.GetTransform().Position() - centre;
    away.y = 0;
    if (away.SqrMagnitude() > 0) fish.GetTransform().SetRotation(Quaternion::LookRotation(away.Normalized()));
}

// A target coming into a place begins fishing unless it already is inside another; leaving the last place
// ends it.
void TargetEntered(BaseFishingTarget& target) {
    // Places may overlap. Entering A and then B counts 0, 1, 2, and fishing begins at the first
    // step alone; leaving one gives 1 and the rod stays out until the other is left too.
    if (target.InteractionCounter == 0) target.BeginFishing();
    ++target.InteractionCounter;
}

// Fishing ends on the step from 1 to 0 and not whenever the count is 0, so a surplus leave neither
// drives the counter below zero nor ends fishing a second time.
void TargetLeft(BaseFishingTarget& target) {
    const int was = target.InteractionCounter;
    target.InteractionCounter = std::max(0, was - 1);
    if (was == 1) target.EndFishing();
}

// A fish counts as gone once its object is inactive, even if the reference still resolves, because
// pooled fish are switched off and not necessarily deleted.
bool Alive(const Ref<FishResource>& fish) {
    return fish && fish->gameObject()->ActiveInHierarchy();
}

}  // namespace

// ---- the fish ----

FishResource* FishResource::Create(FishResourceType type, Vector3 position, const std::string& placement) {
    // Returns null when the factory cannot supply the kind; callers must then leave their school
    // as it was.
    FishResource* fish = TakeProduct<FishResourceFactory>("FishResource.Create", type);
    if (fish) fish->Initialize(position, placement);
    return fish;
}

void FishResource::Awake() {
    // A pick-up that went back to its pool (collected and arrived) takes its fish back too.
    if (_resource) {
        // The handler holds a weak-style reference and checks it, as the pick-up's event may fire
        // when the fish no longer exists.
        Ref<FishResource> self(this);
        _resource->ReturnedToFactory.Subscribe([self](scene::TypedFactoryProduct<settings::ResourceType>&) {
            if (self) self->Destroy();
        });
    } else {
        Debug::LogError(gameObject()->Name() + ": the fish has no pick-up.");
    }
}

// The lookup is made once per fish and a missing record is remembered as well, so a null answer is
// not searched for again. The separate flag tells "not looked up yet" from "looked up, nothing
// there".
const settings::FishResourceSet* FishResource::CountSettings() {
    if (!_countSettingsLookedUp) {
        _countSettingsLookedUp = true;
        if (const settings::GameSettings* settings = settings::GameSettings::Instance())
            _countSettings = settings->GetFishCountSettings(Type());
    }
    return _countSettings;
}

// Units the pick-up is worth at a given tool value. The fraction is cut off and a tool value of 1
// adds nothing: a count of 3 with a value of 2.9 gives 3 + 2 - 1 = 4. A kind without a bonus
// ignores the tool, and a kind without settings is worth 1.
int FishResource::AmountFor(float toolValue) {
    const settings::FishResourceSet* counts = CountSettings();
    if (!counts) return 1;
    int amount = counts->Count();
    if (counts->ToolBonus() != settings::FishingToolBonus::None) amount += static_cast<int>(toolValue) - 1;
    return amount;
}

// Prepares a fish for a new life, whether fresh or from the pool, so everything that could remain
// from an earlier use is set again: level, catch time, lock sign and drop amount.
void FishResource::Initialize(Vector3 position, const std::string& placement) {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    const settings::FishResourceSet* counts = CountSettings();
    if (!counts)
        Debug::LogError("Fish " + ser::NameOrNumber(Type()) +
                        ": the settings give no count for the kind; one unit is caught.");
    float toolValue = 0;
    if (counts)
        if (auto* tool = BonusTool(counts->ToolBonus())) toolValue = tool->Value();
    _level =
        settings ? settings->GetFishLevel(Type()) : settings::ResourceEmitterParameters::DefaultFishLevel;
    if (_resourceBehaviour) {
        _resourceBehaviour->SetResource(_resource.Get());
        _resourceBehaviour->SetCatchTime(settings
                                             ? settings->GetFishCatchTime(Type())
                                             : settings::ResourceEmitterParameters::DefaultFishCatchTime);
    }
    // A sign from the previous use would otherwise show the old state over the new fish.
    HideInfo();
    if (_resource) _resource->InitializeDrop(position, AmountFor(toolValue), kFlags, placement);
}

void FishResource::OnEnable() {
    SubscribeTool();
}

// Undoes the tool subscription made on enabling, so a fish resting in the pool does not react to
// upgrades; listeners are told last, when the fish is already tidied up.
void FishResource::OnDisable() {
    UnsubscribeTool();
    HideInfo();
    if (_disabled.HasHandlers()) _disabled.Invoke(*this);
}

// Keeps the amount current while the fish swims: a tool upgrade changes what a fish already in the
// water is worth. It relies on the enable and disable calls being paired, as it does not drop an
// earlier subscription itself.
void FishResource::SubscribeTool() {
    const settings::FishResourceSet* counts = CountSettings();
    if (!counts) return;
    auto* tool = BonusTool(counts->ToolBonus());
    if (!tool) return;
    Ref<FishResource> self(this);
    // The bonus is remembered as a number, with 0 for "not subscribed", so that unsubscribing
    // addresses the same tool that was subscribed to.
    _subscribedTool = static_cast<int>(counts->ToolBonus());
    _toolSubscription = tool->Subscribe([self](float value) {
        if (self && self->_resource) self->_resource->SetAmount(self->AmountFor(value));
    });
}

void FishResource::UnsubscribeTool() {
    if (!_subscribedTool) return;
    // The gameplay data may already be gone when the level unloads.
    if (auto* tool = BonusTool(settings::FishingToolBonus(_subscribedTool)))
        tool->Unsubscribe(_toolSubscription);
    _subscribedTool = 0;
}

void FishResource::BeginFishing(ResourceCollector& collector) {
    if (_resourceBehaviour) _resourceBehaviour->BeginFishing(collector);
}

void FishResource::EndFishing(ResourceCollector& collector) {
    if (_resourceBehaviour) _resourceBehaviour->EndFishing(collector);
}

// Repeated calls while a sign is up do nothing, so several entries never stack signs over one
// fish.
void FishResource::ShowInfo() {
    if (_infoShown) return;
    // Without the scene's lock factory no sign shows (the factory logs it); the next entry tries again.
    _fishLock.Reset(session::FishLock::Create(_level, &GetTransform()));
    _infoShown = static_cast<bool>(_fishLock);
}

// May be called at any time, also with no sign up. The sign's tweens are killed before it is told
// to hide; in the reverse order the kill would also stop any tween that hiding starts under the
// same id.
void FishResource::HideInfo() {
    if (session::FishLock* lock = _fishLock.Get()) {
        Tweening::Kill(TweenId(lock));
        lock->HideAndDestroy();
    }
    _fishLock.Reset(nullptr);
    _infoShown = false;
}

// ---- the fishing target ----

void BaseFishingTarget::BeginFishing() {
    // A target without fishing power still has its places counted, but never takes out a rod.
    // Ending has the same guard, so such a target's current tool is not cleared.
    if (_fishingPower <= 0) return;
    FishingStarted = true;
    if (_toolController) _toolController->SelectTool(settings::CharacterAction::UseFishingRod);
}

void BaseFishingTarget::EndFishing() {
    if (_fishingPower <= 0) return;
    FishingStarted = false;
    if (_toolController) _toolController->SelectTool(settings::CharacterAction::None);
}

// The flag is updated even when the handler is missing or of another type, so it records what was
// asked for and not that a message is visible.
void BaseFishingTarget::ShowRodHint(bool shown) {
    if (auto* tip = dynamic_cast<MessageInfoHandlerResource*>(_messageInfoHandlerResource.Get())) {
        if (shown)
            tip->ShowMessage(settings::UpgradeType::FishingRod, 1);
        else
            tip->HideMessage();
    }
    _rodHintShown = shown;
}

void BaseFishingTarget::OnDisable() {
    if (_disabled.HasHandlers()) _disabled.Invoke(*this);
}

// ---- the fishing place ----

void FishingPlace::OnEnable() {
    // The Fish emitter settings are fetched before spawning, as the spawn routine reads the revive
    // time from them.
    BehaviourTrigger::OnEnable();
    if (const settings::GameSettings* settings = settings::GameSettings::Instance())
        _resourceEmitterSettings = settings->GetResourceEmitterSettings(settings::ResourceType::Fish);
    // Places with this flag fill themselves without waiting for a target; the others spawn when a
    // target comes in.
    if (_enableOnAwake) Spawn();
}

void FishingPlace::OnDisable() {
    BehaviourTrigger::OnDisable();
    if (_enableOnAwake) Despawn();
}

// Does nothing while a school is already being made or watched, so a repeated call does not create
// a second one. An inactive place cannot run a routine and is skipped too.
void FishingPlace::Spawn() {
    if (_spawnRoutine.IsRunning() || !gameObject()->ActiveInHierarchy()) return;
    _spawnRoutine = StartRoutine(SpawnRoutine());
}

// Removes the fish but leaves _fishSchoolSet alone: the kinds listed there are those not yet
// caught, and they return at the next spawn. Any remaining revive time is kept as well.
void FishingPlace::Despawn() {
    if (_spawnRoutine.IsRunning()) StopRoutine(_spawnRoutine);
    _spawnRoutine = {};
    // The list is emptied before the fish are destroyed, so a callback fired by their removal
    // cannot alter the list being walked, and Forget no longer finds them.
    std::vector<Ref<FishResource>> school = std::move(_fishSchool);
    _fishSchool.clear();
    for (const Ref<FishResource>& fish : school)
        if (Alive(fish)) fish->Destroy();
}

void FishingPlace::OnBeginInteraction(BaseFishingTarget& target) {
    Spawn();
    TargetEntered(target);
    if (FishingRodLevel() == 0) target.ShowRodHint(true);
}

void FishingPlace::OnEndInteraction(BaseFishingTarget& target) {
    TargetLeft(target);
    Despawn();
    target.ShowRodHint(false);
}

// Picks the first record with fewer living fish than its count. With 2 of kind A and 1 of kind B,
// and a school of 5, the order is A, A, B, then Fish2 twice, the filler once all records are met.
FishResourceType FishingPlace::NextKind() const {
    for (const settings::FishResourceSet& record : _fishCollection) {
        const auto live =
            std::count_if(_fishSchool.begin(), _fishSchool.end(),
                          [&](const Ref<FishResource>& f) { return Alive(f) && f->Type() == record.Type(); });
        if (live < record.Count()) return record.Type();
    }
    return FishResourceType::Fish2;
}

// Adds one fish to the school, or nothing when none could be made; the spawn routine detects that
// by comparing the school's size before and after.
void FishingPlace::SpawnFish(FishResourceType type) {
    const Vector3 centre = GetTransform().Position();
    FishResource* fish =
        FishResource::Create(type, PointInDisc(centre, _distribution), std::string(FishResource::kPlacement));
    if (!fish) return;
    FaceOutward(*fish, centre);
    _fishSchool.emplace_back(fish);
    if (Resource* pickup = fish->GetResource()) {
        Ref<FishingPlace> self(this);
        Ref<FishResource> caught(fish);
        pickup->Collected.Subscribe([self, caught](scene::IBaseResource&, scene::ResourceCollector&) {
            if (self && caught) self->Forget(*caught);
        });
    }
}

// Takes a caught fish out of the school and one entry of its kind out of the set, so it does not
// come back. With A, A, B in the set, catching an A leaves A, B for the next spawn. A fish that is
// not in this school is ignored and raises no event.
void FishingPlace::Forget(FishResource& fish) {
    auto it = std::find_if(_fishSchool.begin(), _fishSchool.end(),
                           [&](const Ref<FishResource>& f) { return f.Get() == &fish; });
    if (it == _fishSchool.end()) return;
    _fishSchool.erase(it);
    if (auto kind = std::find(_fishSchoolSet.begin(), _fishSchoolSet.end(), fish.Type());
        kind != _fishSchoolSet.end())
        _fishSchoolSet.erase(kind);
    FishCaught.Invoke(*this, fish);
}

Routine FishingPlace::SpawnRoutine() {
    // The remaining time lives in the place and not in the routine, so stopping pauses it: with 30
    // s to wait and 10 s gone, the next spawn still waits 20 s.
    while (_reviveTimer > 0) {
        _reviveTimer -= Time::DeltaTime();
        co_await NextFrame{};
    }
    int spawned = 0;
    if (!_fishSchoolSet.empty()) {
        // The fish that were not caught come back, one per frame.
        const std::vector<FishResourceType> kinds = _fishSchoolSet;
        // The loop walks a copy because a fish caught between two frames makes Forget erase from
        // _fishSchoolSet.
        for (FishResourceType kind : kinds) {
            const std::size_t before = _fishSchool.size();
            SpawnFish(kind);
            if (_fishSchool.size() > before) ++spawned;
            co_await NextFrame{};
        }
    } else {
        // An empty set means the last school was caught completely, or there was none yet, so a
        // full new one is made. Each kind is noted in the set as it spawns.
        while (static_cast<int>(_fishSchool.size()) < _fishCount) {
            const std::size_t before = _fishSchool.size();
            const FishResourceType kind = NextKind();
            SpawnFish(kind);
            // Without a fish factory or a template of the kind the school would never fill.
            if (_fishSchool.size() == before) co_return;
            ++spawned;
            _fishSchoolSet.push_back(kind);
            co_await NextFrame{};
        }
    }
    // Fish that vanished during the fill are dropped before the routine starts watching the
    // school.
    std::erase_if(_fishSchool, [](const Ref<FishResource>& fish) { return !Alive(fish); });
    if (spawned == 0) {
        // No fish count, or no fish could be made: a new school every frame would only log errors.
        Debug::LogError(gameObject()->Name() + ": the fishing place spawned no fish.");
        co_return;
    }
    while (std::any_of(_fishSchool.begin(), _fishSchool.end(), Alive)) co_await NextFrame{};
    _fishSchool.clear();
    // Without emitter settings the revive time is 0, and the next school follows without a pause.
    _reviveTimer = _resourceEmitterSettings ? _resourceEmitterSettings->ReviveTime() : 0.0f;
    _spawnRoutine = {};
    // The next school, after the revive time; at least a frame later, so nothing loops within a frame.
    co_await NextFrame{};
    _spawnRoutine = StartRoutine(SpawnRoutine());
}

// ---- the special fishing place ----

float SpecialFishingPlace::Radius() const {
    // Only a sphere collider gives a spread; with any other collider the radius is 0 and the fish
    // appear at the centre.
    if (auto* sphere = dynamic_cast<SphereCollider*>(_collider.Get())) return sphere->Radius();
    return 0.0f;
}

void SpecialFishingPlace::Start() {
    StartRoutine(FillRoutine());
}

Routine SpecialFishingPlace::FillRoutine() {
    // Filling takes one frame per fish, so records of 2 and 3 need five frames; the copy keeps the
    // loop valid if the collection changes meanwhile.
    const std::vector<settings::FishResourceSet> collection = _fishCollection;
    for (const settings::FishResourceSet& record : collection)
        for (int i = 0; i < record.Count(); ++i) {
            SpawnFish(record.Type());
            co_await NextFrame{};
        }
}

void SpecialFishingPlace::SpawnFish(FishResourceType type) {
    const Vector3 centre = GetTransform().Position();
    FishResource* fish =
        FishResource::Create(type, PointInDisc(centre, Radius()), std::string(FishResource::kPlacement));
    if (!fish) return;
    FaceOutward(*fish, centre);
    _fish.emplace_back(fish);
    if (Resource* pickup = fish->GetResource()) {
        Ref<SpecialFishingPlace> self(this);
        Ref<FishResource> caught(fish);
        pickup->Collected.Subscribe([self, caught, type](scene::IBaseResource&, scene::ResourceCollector&) {
            if (!self) return;
            // Stale references are swept out along with the caught fish, which keeps the list from
            // growing as fish are replaced.
            std::erase_if(self->_fish, [&](const Ref<FishResource>& f) { return !f || f == caught; });
            // Listeners hear of the catch before the replacement appears. The place is checked
            // again afterwards, since a listener may have destroyed it.
            if (caught) self->FishCaught.Invoke(*self, *caught);
            // The place never runs out: a caught fish is replaced at once.
            if (self) self->SpawnFish(type);
        });
    }
}

// Unlike the ordinary place, arrivals and departures do not touch the fish here and show no rod
// hint; the stock is filled once at the start.
void SpecialFishingPlace::OnBeginInteraction(BaseFishingTarget& target) {
    TargetEntered(target);
}

void SpecialFishingPlace::OnEndInteraction(BaseFishingTarget& target) {
    TargetLeft(target);
}

// ---- catching ----

bool BaseFishingTrigger::IsValid(FishResource& fish) {
    // The fish being caught always passes, so that its leaving is heard.
    for (FishResource* tracked : Targets)
        if (tracked == &fish) return true;
    if (!BaseTriggerView::IsValid(fish)) return false;
    // A rod of any level is enough, but the fisher level must reach the fish's own: a level 3 fish
    // needs fisher level 3 or higher.
    if (FishingRodLevel() <= 0 || FisherLevel() < fish.Level()) return false;
    Resource* pickup = fish.GetResource();
    return _resourceCollector && pickup && _resourceCollector->IsValidTarget(*pickup);
}

// Catching needs both the collector and the fish's pick-up. The collector hears of the pick-up
// first and the fish's behaviour second; the end follows the same order.
void BaseFishingTrigger::OnBeginInteraction(FishResource& fish) {
    if (!_resourceCollector || !fish.GetResource()) return;
    _resourceCollector->OnBeginInteraction(*fish.GetResource());
    fish.BeginFishing(*_resourceCollector);
}

void BaseFishingTrigger::OnEndInteraction(FishResource& fish) {
    if (!_resourceCollector || !fish.GetResource()) return;
    _resourceCollector->OnEndInteraction(*fish.GetResource());
    fish.EndFishing(*_resourceCollector);
}

// ---- the boat's trigger and its caught fish ----

void FishSet::Select(settings::ResourceType type) {
    // Minus one stands for "nothing shown" and stays if no element matches the type, in which case
    // every model is hidden.
    _shown = static_cast<settings::ResourceType>(-1);
    for (const FishSetElement& element : _elements) {
        const bool shown = element._resourceType == type;
        if (shown) _shown = type;
        if (GameObject* object = element._object.Get())
            if (object->ActiveSelf() != shown) object->SetActive(shown);
    }
}

void FishingTrigger::OnEnable() {
    BaseFishingTrigger::OnEnable();
    // The boat starts with no caught fish on display, whatever the set showed when it was last
    // active.
    if (_fishSet) _fishSet->HideAll();
}

void FishingTrigger::PlayCharacterAction(settings::CharacterAction action) {
    if (_resourceCollector)
        if (scene::CharacterAnimator* animator = _resourceCollector->GetAnimator())
            animator->DoCharacterAction(action);
}

void FishingTrigger::OnBeginInteraction(FishResource& fish) {
    BaseFishingTrigger::OnBeginInteraction(fish);
    PlayCharacterAction(settings::CharacterAction::Fishing);
    PlayCharacterAction(settings::CharacterAction::StartFishing);
}

void FishingTrigger::OnEndInteraction(FishResource& fish) {
    // The type is read before the ending is passed on, so the model chosen does not depend on what
    // the ending does to the fish.
    const settings::ResourceType caught = fish.ResourceType();
    BaseFishingTrigger::OnEndInteraction(fish);
    if (_fishSet) _fishSet->Select(caught);
    PlayCharacterAction(settings::CharacterAction::BoatSit);
    // A later fish's model is not hidden by an earlier fish's timer.
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(HideCaughtRoutine(++_showSerial));
}

// If fish 1 starts a wait and fish 2 follows before it ends, the serial is already 2 when the
// first wait is over, so it hides nothing; the second wait clears the model.
Routine FishingTrigger::HideCaughtRoutine(std::uint64_t serial) {
    co_await WaitForSeconds{kShowCaughtTime};
    if (_showSerial == serial && _fishSet) _fishSet->HideAll();
}

// The counterpart of the catching check: at fisher level 2 a level 3 fish passes here, while a
// level 2 fish does not. The rod plays no part.
bool FishingInfoTrigger::IsValid(FishResource& fish) {
    return fish.Level() > FisherLevel();
}

// ---- the fisher level ----

void FisherUpgrade::Start() {
    LimitedResourceReceiverBase* receiver = _resourceReceiver.Get();
    if (!receiver) {
        Debug::LogError(gameObject()->Name() + ": the fisher upgrade has no receiver.");
        return;
    }
    // A receiver already full when the scene starts is handled right away, without waiting for its
    // Full event.
    if (receiver->IsFull()) {
        UnlockFisherLevel();
        return;
    }
    Ref<FisherUpgrade> self(this);
    _fullConnection = receiver->Full.Connect([self] {
        if (!self) return;
        self->_fullConnection = {};
        self->UnlockFisherLevel();
    });
}

// Ends the connection with the upgrade, as the receiver may live longer.
void FisherUpgrade::OnDestroy() {
    _fullConnection = {};
}

void FisherUpgrade::UnlockFisherLevel() {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    auto farm = storage::SaveGroup<storage::SaveFarmMembers>();
    if (!settings || !farm) return;
    // The level stored is that of the configured fish kind, read from the same setting the fish
    // takes its level from, so the catching check compares like with like.
    farm->UnlockFisherLevel(settings->GetFishLevel(_fishResourceType));
}

}  // namespace wf::economy

// Explicit instantiation puts the factory templates' member code for fish into this translation
// unit.
template class wf::scene::FactoryBase<wf::economy::FishResourceFactory,
                                      wf::economy::FishResourceFactory::Product>;
template class wf::scene::TypedFactory<wf::economy::FishResourceFactory,
                                       wf::economy::FishResourceFactory::Product,
                                       wf::economy::FishResourceFactory::Key>;

// Registers the components under the given names; a type and its string must stay paired.
WF_COMPONENT(wf::economy::FishResource, "FishResource");
WF_COMPONENT(wf::economy::FishResourceFactory, "FishResourceFactory");
WF_COMPONENT(wf::economy::PlayerFisher, "PlayerFisher");
WF_COMPONENT(wf::economy::FishingPlace, "FishingPlace");
WF_COMPONENT(wf::economy::SpecialFishingPlace, "SpecialFishingPlace");
WF_COMPONENT(wf::economy::PlayerFishingTrigger, "PlayerFishingTrigger");
WF_COMPONENT(wf::economy::FishingTrigger, "FishingTrigger");
WF_COMPONENT(wf::economy::FishSet, "FishSet");
WF_COMPONENT(wf::economy::FishingInfoTrigger, "FishingInfoTrigger");
WF_COMPONENT(wf::economy::FisherUpgrade, "FisherUpgrade");
