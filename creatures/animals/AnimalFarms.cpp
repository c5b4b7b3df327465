/*
 * Keeps farms stocked and their animals alive: a farm compares the saved animal count with the
 * number it has already accounted for and creates the difference, and each new animal grows its
 * resource, wanders and runs from threats. Farm spawns on enabling, when its dependencies are
 * paid, or when the save signals a new count, while WildFarm checks from a routine every frame.
 * Animals come from the factory instance and ask AnimalFarmManager for the box to stay in; without
 * a manager they move freely. Setup has to precede enabling, because factories are counted at that
 * moment.
 */
#include "creatures/animals/AnimalFarms.h"

#include <algorithm>

#include "app/lark/ArrayExtensions.h"
#include "creatures/animals/AnimalPoints.h"
#include "creatures/core/BaseHealthBar.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "scene/effects/CustomVfx.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "session/gameplay/GameplayData.h"
#include "settings/EnemySettings.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"

namespace wf::creatures {

// ---- the body of a killed animal ----

AIAnimalDeath* AIAnimalDeath::Create(settings::AIAnimalType type, const Transform& pose, bool fast) {
    // The result is null when the scene has no factory or the factory yields no body for the kind,
    // so callers have to accept a death without a body.
    AIAnimalDeathFactory* factory = AIAnimalDeathFactory::Instance();
    AIAnimalDeath* death = factory ? TryCreate(*factory, type) : nullptr;
    if (death) death->Initialize(pose, fast);
    return death;
}

// ---- growing its resource ----

void GrowingAnimal::OnEnable() {
    // Enabling starts the growth over: the animal is not collectable again until Finish has run.
    if (AnimalCatchTarget* target = _target.Get()) target->SetIsReadyToCollect(false);
    StartRoutine(Grow());
}

Routine GrowingAnimal::Grow() {
    // The creator sets GrowResourceOnStart through TryGrow after the animal has already been
    // created. Waiting a frame lets that value arrive before it is read.
    co_await NextFrame{};
    if (!GrowResourceOnStart) {
        _progress = 0;
        // The bar is held by Ref because it can disappear while the routine is suspended, so it is
        // checked before each use.
        Ref<session::BaseHealthBar> bar(
            session::BaseHealthBar::Create(session::HealthBarType::AnimalBlue, &GetTransform(), ""));
        if (bar) bar->SetValue(0);
        const settings::GameSettings* settings = settings::GameSettings::NullableInstance();
        const session::GameplayData* gameplay = session::GameplayData::Instance();
        const AnimalCatchTarget* target = _target.Get();
        const float multiplier =
            gameplay && target
                ? gameplay->GetResourceProduceTimeDeduceMultyplier(target->GetAnimalResourceType())
                : 1.0f;
        // SheepGrowingTime serves every kind; what differs is the multiplier of the resource type.
        // A time of 10 with a multiplier of 0.5 gives 5 s, so a frame of 0.1 s adds 0.02.
        const float time = static_cast<float>(settings ? settings->SheepGrowingTime() : 0) * multiplier;
        while (_progress < 1.0f) {
            // Without settings the time is 0. The whole progress is then added in one step, which
            // avoids a division by zero.
            _progress += time > 0 ? Time::DeltaTime() / time : 1.0f;
            if (bar) bar->SetValue(std::min(_progress, 1.0f));
            co_await NextFrame{};
        }
        if (bar) bar->Destroy();
    }
    Finish();
}

// Both the timed and the immediate growth end here, so progress is exactly 1 even if the last step
// overshot or no step was made.
void GrowingAnimal::Finish() {
    _progress = 1.0f;
    if (AnimalCatchTarget* target = _target.Get()) {
        target->SetIsReadyToCollect(true);
        if (auto* animal = target->GetGameObject().GetComponent<AIFarmAnimal>())
            if (scene::CharacterAnimator* animator = animal->Animator())
                animator->DoCharacterAction(settings::CharacterAction::GrowResource);
    }
}

// ---- the farm animal ----

AIFarmAnimal* AIAnimalFactory::CreateFarm(settings::AIAnimalType type, Vector3 position, Quaternion rotation,
                                          bool addCooldown) {
    // Take may return null, and the null is passed on to whoever asked for the animal.
    auto* animal = Take<AIFarmAnimal>(type, "farm");
    if (animal) animal->Initialize(position, rotation, addCooldown);
    return animal;
}

scene::TypedFactoryProduct<settings::AIAnimalType>* AIAnimalFactory::CreateFarmAnimal(
    settings::AIAnimalType type, Vector3 position, Quaternion rotation) {
    return CreateFarm(type, position, rotation, false);
}

AIFarmAnimal* AIFarmAnimal::Create(settings::AIAnimalType type, Vector3 position, Quaternion rotation,
                                   bool addCooldown) {
    AIAnimalFactory* factory = AIAnimalFactory::Instance();
    if (!factory) {
        Debug::LogError("There is no animal factory for a farm animal");
        return nullptr;
    }
    return factory->CreateFarm(type, position, rotation, addCooldown);
}

void AIFarmAnimal::Initialize(Vector3 position, Quaternion rotation, bool addCooldown) {
    AIBaseAnimal::Initialize(position, rotation, true);
    // The cooldown needs both the caller's wish and the animal's own setting, and a target to run
    // on.
    if (AnimalCatchTarget* target = _target.Get(); target && addCooldown && _useCooldown)
        target->ReadyToCollectCooldown();
}

// This sets a flag that Grow reads once, a frame after enabling. A call after that has no effect
// on the growth already under way.
void AIFarmAnimal::TryGrow(bool growResourceOnStart) {
    if (auto* growing = GetGameObject().GetComponent<GrowingAnimal>())
        growing->GrowResourceOnStart = growResourceOnStart;
}

bool AIFarmAnimal::IsOnFarm() {
    // Answering true without a manager lets BehaviourRoutine go straight on to idling, since there
    // is no farm to run to.
    AnimalFarmManager* manager = AnimalFarmManager::Instance();
    return !manager || manager->IsInsideFarm(Type(), GetTransform().Position());
}

bool AIFarmAnimal::HasVisibleEnemies() const {
    const AIAnimalThreatTrigger* trigger = _warningTrigger.Get();
    return trigger && trigger->HasThreat();
}

const settings::AnimalDescriptor* AIFarmAnimal::Descriptor() {
    // The descriptor is looked up on first use and kept. While it is still null, each call tries
    // again, so settings that appear later are picked up.
    if (!_descriptor)
        if (const settings::GameSettings* settings = settings::GameSettings::NullableInstance())
            _descriptor = settings->GetAnimalDescriptor(Type());
    return _descriptor;
}

// Paths without a clip are left out of _threatClips but stay in _threatClipPaths, so the two lists
// can differ in length.
void AIFarmAnimal::SetThreatClipPaths(std::vector<std::string> paths) {
    _threatClips.clear();
    for (const std::string& path : paths)
        if (AudioClipPtr clip = AudioClips::Find(path)) _threatClips.push_back(std::move(clip));
    _threatClipPaths = std::move(paths);
}

Routine AIFarmAnimal::BehaviourRoutine() {
    // A farm animal without fright sounds stays silent.
    if (AudioSource* source = _audioSource.Get()) source->SetEnabled(!_threatClips.empty());
    co_await NextFrame{};
    while (!IsOnFarm()) co_await RunToFarm();
    while (true) {
        // Idle has no end of its own once it has a descriptor, so it is the appearance of a threat
        // that must stop it and let the flight begin.
        co_await Conditional([this] { return !HasVisibleEnemies(); }, [this] { return Idle(); });
        co_await RunAwayFromThreat();
        // At least one frame passes per round. Without a descriptor Idle returns at once, and the
        // loop could otherwise turn without giving control back.
        co_await NextFrame{};
    }
}

Routine AIFarmAnimal::RunToFarm() {
    AnimalFarmManager* manager = AnimalFarmManager::Instance();
    if (!manager || IsOnFarm()) co_return;
    co_await MoveTo(manager->ClosestPointToFarm(Type(), GetTransform().Position()), nullptr);
}

Routine AIFarmAnimal::Idle() {
    const settings::AnimalDescriptor* descriptor = Descriptor();
    if (!descriptor) co_return;
    SetSpeed(descriptor->_walkingSpeed);
    while (true) {
        // The random offset is flattened to the ground and scaled by the radius: with radius 5,
        // (0.6, 0.3, -0.2) becomes (3, 0, -1). It starts from the current position, so the farm
        // box is what keeps the walk from drifting away.
        Vector3 offset = Random::InsideUnitSphere();
        offset.y = 0;
        Vector3 target = GetTransform().Position() + offset * descriptor->_arealRadius;
        if (AnimalFarmManager* manager = AnimalFarmManager::Instance())
            target = manager->ClampInFarmBounds(Type(), target);
        co_await MoveTo(target, nullptr);
        co_await WaitForSeconds{Random::Range(3.0f, 5.0f)};
    }
}

Routine AIFarmAnimal::RunAwayFromThreat() {
    // The path left over from Idle is dropped first, because the flight moves the animal step by
    // step itself.
    ResetPath();
    const settings::AnimalDescriptor* descriptor = Descriptor();
    const float speed = descriptor ? descriptor->_runingSpeed : 0.0f;
    SetSpeed(speed);
    // A cry that is still playing is not overlapped, and the empty check protects the random pick.
    if (AudioSource* source = _audioSource.Get(); source && !_threatClips.empty() && !source->IsPlaying())
        scene::FeedbacksLibrary::PlayOneShotSfx(source, lark::GetRandom(_threatClips));
    // Each step is clamped into the farm, so a cornered animal slides along the fence.
    Routine flee = AIAnimal::FleeFromThreats(GetTransform(), _warningTrigger, [this, speed] {
        Transform& transform = GetTransform();
        Vector3 target = transform.Position() + transform.Forward() * speed * Time::DeltaTime();
        if (AnimalFarmManager* manager = AnimalFarmManager::Instance())
            target = manager->ClampInFarmBounds(Type(), target);
        // Move takes a displacement, so the clamped target is turned back into one. At x = 11.95
        // with the fence at 12, a step of (0.08, 0, 0.06) becomes (0.05, 0, 0.06).
        Move(target - transform.Position());
    });
    co_await std::move(flee);
}

// ---- farms ----

void BaseFarm::Setup(settings::AIAnimalType type, std::vector<economy::BaseProcessingFactory*> processings,
                     economy::LimitedResourceReceiverBase* receiver, BoxCollider* bounds) {
    _farmType = type;
    _farmProcessings.clear();
    for (economy::BaseProcessingFactory* factory : processings) _farmProcessings.emplace_back(factory);
    _farmResourceReceiver.Reset(receiver);
    _farmBounds.Reset(bounds);
    // The box is cached by GetBounds, so it must be forgotten when the collider changes.
    _bounds.reset();
}

// An empty id means that there is no receiver; both farm types then leave the saved count alone.
std::string BaseFarm::FarmId() const {
    const economy::LimitedResourceReceiverBase* receiver = _farmResourceReceiver.Get();
    return receiver ? receiver->ProductId() : std::string();
}

// One factory that is active together with its parents is enough. A farm with no factories, or
// with only destroyed ones, answers false.
bool BaseFarm::HasActiveFactory() const {
    return std::any_of(_farmProcessings.begin(), _farmProcessings.end(),
                       [](const Ref<economy::BaseProcessingFactory>& f) {
                           return f && f->GetGameObject().ActiveInHierarchy();
                       });
}

// The box is read once, so moving the farm or its collider afterwards is not noticed. Without a
// collider it shrinks to the farm's position.
Bounds BaseFarm::GetBounds() {
    if (!_bounds)
        _bounds = _farmBounds ? _farmBounds->bounds() : Bounds(GetTransform().Position(), Vector3::zero);
    return *_bounds;
}

void BaseFarm::OnEnable() {
    TypedInstanceBehaviour::OnEnable();
    if (auto farms = storage::SaveGroup<storage::SaveFarmMembers>())
        _countUpdated = farms->AnimalCountUpdated.Connect(
            [this](const std::string& farmId, std::int32_t count) { UpdateAnimalsCount(farmId, count); });
    for (const Ref<economy::BaseProcessingFactory>& processing : _farmProcessings)
        if (economy::BaseProcessingFactory* factory = processing.Get()) {
            // Offline work is settled before the count is taken, so the count reflects the
            // factory's current state. Animals inside a factory are owned but need no body in the
            // field.
            factory->ProcessOfflineResources(false);
            _spawned += factory->GetResourceCount();
        }
}

void BaseFarm::OnDisable() {
    TypedInstanceBehaviour::OnDisable();
    // Replacing the connection drops the subscription, so a disabled farm does not spawn on count
    // changes.
    _countUpdated = {};
}

void Farm::SetDependantReceivers(std::vector<economy::LimitedResourceReceiver*> receivers) {
    _dependantRecievers.clear();
    for (economy::LimitedResourceReceiver* receiver : receivers) _dependantRecievers.emplace_back(receiver);
}

void Farm::OnEnable() {
    // The base call has to come first: it counts the animals in the factories, and the first spawn
    // subtracts them.
    BaseFarm::OnEnable();
    if (AllDependneciesSatisfied()) {
        CheckFirstSpawn();
        return;
    }
    for (const Ref<economy::LimitedResourceReceiver>& receiver : _dependantRecievers)
        if (receiver) _dependencyConnections.push_back(receiver->Full.Connect([this] { CheckFirstSpawn(); }));
}

// A farm without dependencies passes at once, while a dependency whose object is gone counts as
// unpaid.
bool Farm::AllDependneciesSatisfied() const {
    return std::all_of(_dependantRecievers.begin(), _dependantRecievers.end(),
                       [](const Ref<economy::LimitedResourceReceiver>& r) { return r && r->IsFull(); });
}

void Farm::CheckFirstSpawn() {
    // Each dependency calls this when it is paid, and all but the last payment stop here.
    if (!AllDependneciesSatisfied()) return;
    auto farms = storage::SaveGroup<storage::SaveFarmMembers>();
    const std::string id = FarmId();
    if (farms && !id.empty()) UpdateAnimalsCount(id, farms->GetAnimalCount(id));
    _dependencyConnections.clear();
    // Set after the first batch, which therefore still has to grow its resource; animals added
    // later arrive grown.
    _spawnedOnStart = true;
}

void Farm::UpdateAnimalsCount(const std::string& farmId, int count) {
    if (farmId != FarmId()) return;
    const Bounds farm = GetBounds();
    // The box of half the farm's size, as the spawn area.
    const Bounds area(farm.center, farm.extents);
    // With 5 owned and 2 accounted for, the loop runs three times. An equal or lower count gives
    // no round, so nothing is removed.
    for (int missing = count - _spawned; missing > 0; --missing) {
        const Vector3 point(Random::Range(area.min().x, area.max().x),
                            Random::Range(area.min().y, area.max().y),
                            Random::Range(area.min().z, area.max().z));
        if (AIFarmAnimal* animal = AIFarmAnimal::Create(Type(), point, Quaternion::identity, false))
            animal->TryGrow(_spawnedOnStart);
        ++_spawned;
    }
}

void WildFarm::Start() {
    StartRoutine(SpawnRoutine());
}

Routine WildFarm::SpawnRoutine() {
    auto farms = storage::SaveGroup<storage::SaveFarmMembers>();
    const std::string id = FarmId();
    // The save is read once here; later changes arrive through UpdateAnimalsCount.
    _additionalCount = farms && !id.empty() ? farms->GetAnimalCount(id) : 0;
    while (true) {
        const std::vector<AnimalPoint*>& points = AnimalPoint::GetInstances(Type());
        const int pointCount = static_cast<int>(points.size());
        // The owned animals come on top of the points' ones; with no points nothing is wanted.
        const int wanted = pointCount + _additionalCount * std::min(pointCount, 1);
        // Three points and two owned animals want 5; no points want 0, whatever is owned. The
        // second test keeps the random pick away from an empty list.
        if (_spawned < wanted && pointCount > 0) {
            const Vector3 point = lark::GetRandom(points)->GetTransform().Position();
            const Transform* newAnimalPoint = _newAnimapSpawnPoint.Get();
            const Vector3 position = _newAnimapSpawned && newAnimalPoint ? newAnimalPoint->Position() : point;
            if (AIFarmAnimal* animal = AIFarmAnimal::Create(Type(), position, Quaternion::identity, false))
                animal->TryGrow(true);
            // The count rises even when creation fails, so the routine does not repeat a failing
            // attempt every frame.
            ++_spawned;
            // The special place and the puff belong to the first animal after a count change. If
            // two were added, the second appears at a random point.
            if (_newAnimapSpawned) {
                scene::CustomVfx::Create(scene::CustomVfxType::FxFirePoof, position);
                _newAnimapSpawned = false;
            }
        }
        co_await NextFrame{};
    }
}

// Nothing is spawned here: the new total replaces the old one and SpawnRoutine catches up, one
// animal per frame at most.
void WildFarm::UpdateAnimalsCount(const std::string& farmId, int count) {
    if (farmId != FarmId()) return;
    _newAnimapSpawned = true;
    _additionalCount = count;
}

// ---- the farm manager ----

void AnimalFarmManager::SetFarms(std::vector<BaseFarm*> farms) {
    _farms.clear();
    for (BaseFarm* farm : farms) _farms.emplace_back(farm);
}

// The farm registered for the kind wins. Otherwise the first farm in the list that still exists
// stands in for it.
BaseFarm* AnimalFarmManager::FarmOf(settings::AIAnimalType type) {
    if (BaseFarm* farm = BaseFarm::GetInstance(type)) return farm;
    for (const Ref<BaseFarm>& farm : _farms)
        if (farm) return farm.Get();
    return nullptr;
}

// An empty list switches the limits off, even if a farm of the kind is registered. Height passes
// through unchanged.
Vector3 AnimalFarmManager::ClampInFarmBounds(settings::AIAnimalType type, Vector3 target) {
    BaseFarm* farm = _farms.empty() ? nullptr : FarmOf(type);
    if (!farm) return target;
    const Bounds box = farm->GetBounds();
    target.x = std::clamp(target.x, box.min().x, box.max().x);
    target.z = std::clamp(target.z, box.min().z, box.max().z);
    return target;
}

// Having no farm counts as inside. The box test covers height as well as the ground plane.
bool AnimalFarmManager::IsInsideFarm(settings::AIAnimalType type, Vector3 target) {
    BaseFarm* farm = _farms.empty() ? nullptr : FarmOf(type);
    return !farm || farm->GetBounds().Contains(target);
}

Vector3 AnimalFarmManager::ClosestPointToFarm(settings::AIAnimalType type, Vector3 target) {
    BaseFarm* farm = _farms.empty() ? nullptr : FarmOf(type);
    // With no farm to aim for, the manager's own position is the destination.
    if (!farm) return GetTransform().Position();
    const Bounds box = farm->GetBounds();
    // All three axes are limited here, height included: for a box from x = 8 to 12, a target at x
    // = 0 gives 8 and one inside is returned as it is.
    return Vector3::Max(box.min(), Vector3::Min(box.max(), target));
}

}  // namespace wf::creatures

// The strings are the type names that scene data uses, as in the tests' "type": "AIAnimalFactory",
// so changing one breaks the scenes that name it.
WF_COMPONENT(wf::creatures::AIAnimalFactory, "AIAnimalFactory");
WF_COMPONENT(wf::creatures::FakeAnimal, "FakeAnimal");
WF_COMPONENT(wf::creatures::AIAnimalDeath, "AIAnimalDeath");
WF_COMPONENT(wf::creatures::AIAnimalDeathFactory, "AIAnimalDeathFactory");
WF_COMPONENT(wf::creatures::FakeAnimalFactory, "FakeAnimalFactory");
WF_COMPONENT(wf::creatures::GrowingAnimal, "GrowingAnimal");
WF_COMPONENT(wf::creatures::AIFarmAnimal, "AIFarmAnimal");
WF_COMPONENT(wf::creatures::Farm, "Farm");
WF_COMPONENT(wf::creatures::WildFarm, "WildFarm");
WF_COMPONENT(wf::creatures::AnimalFarmManager, "AnimalFarmManager");
