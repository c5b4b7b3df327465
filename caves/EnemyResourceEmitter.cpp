/*
 * A prop's life runs from Awake, which gives it its health and hides it if the save says it was
 * already broken, to OnKilled, which spawns the pieces, records the break and drops the contents.
 * Both ends use the same cave name, object id and AlwaysActive test, and must go on agreeing, or a
 * recorded prop would not be recognised on the next visit. The broken version comes from a factory
 * and is reused, so Initialize has to undo the previous flight each time.
 */
#include "caves/EnemyResourceEmitter.h"

#include <algorithm>

#include "caves/ChestResourceCollectAction.h"
#include "economy/drops/EnemyDropControllers.h"
#include "economy/resources/GameEventDrops.h"
#include "economy/resources/Resource.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "session/location/Location.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveWorldMembers.h"

namespace wf::caves {

// ---- the broken version ----

EnemyResourceEmitterBroken* EnemyResourceEmitterBroken::Create(EnemyResourceEmitterType type,
                                                               Vector3 position, Quaternion rotation) {
    EnemyResourceEmitterBrokenFactory* factory = EnemyResourceEmitterBrokenFactory::Instance();
    if (!factory) {
        Debug::LogError("Broken prop: there is no EnemyResourceEmitterBrokenFactory on the loaded scenes.");
        return nullptr;
    }
    EnemyResourceEmitterBroken* broken = factory->Create(type);
    if (!broken) {
        Debug::LogError("Broken prop: no template of " + ser::NameOrNumber(type) + ".");
        return nullptr;
    }
    broken->Initialize(position, rotation);
    return broken;
}

// A missing part still gets an entry, so that an index means the same piece in both lists.
void EnemyResourceEmitterBroken::Awake() {
    _initialPositions.clear();
    for (const Ref<Rigidbody>& part : _parts)
        _initialPositions.push_back(part ? part->GetTransform().LocalPosition() : Vector3::zero);
}

// The root is moved first and the pieces are then reset in local space, so they start around the
// new pose. Without the reset a reused object would start with its pieces where the last flight
// left them.
void EnemyResourceEmitterBroken::Initialize(Vector3 position, Quaternion rotation) {
    GetTransform().SetPositionAndRotation(position, rotation);
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        Rigidbody* part = _parts[i].Get();
        if (!part) continue;
        if (i < _initialPositions.size()) part->GetTransform().SetLocalPosition(_initialPositions[i]);
        // The random direction has length 1, so each piece starts at exactly PieceSpeed whatever
        // way it flies.
        part->SetVelocity(Random::OnUnitSphere() * PieceSpeed);
    }
    DestroyWithDelay(LifeTime);
}

// Only shrinks: a box of 0.5 x 0.2 x 1 becomes 0.3 x 0.2 x 0.3, and running it again changes
// nothing.
void EnemyResourceEmitterBroken::RecalculateColliders() {
    for (const Ref<Rigidbody>& part : _parts) {
        if (!part) continue;
        if (auto* box = part->GetGameObject().GetComponent<BoxCollider>()) {
            const Vector3 size = box->Size();
            box->SetSize({std::min(size.x, MaxColliderSize), std::min(size.y, MaxColliderSize),
                          std::min(size.z, MaxColliderSize)});
        }
    }
}

// ---- the prop ----

std::string EnemyResourceEmitter::CaveName() {
    const session::Location* location = session::Location::Instance();
    return location ? location->LevelName() : std::string();
}

// An empty string means not made yet. The first call fixes the id, so a prop that moves afterwards
// keeps the one it was first known by.
const std::string& EnemyResourceEmitter::StaticObjectId() {
    if (_staticObjectId.empty())
        _staticObjectId = ChestResourceCollectAction::MakeStaticObjectId(CaveName(), GetGameObject());
    return _staticObjectId;
}

// An arena wins over the setting. With neither a location nor settings the answer is false, so
// breaks are recorded.
bool EnemyResourceEmitter::AlwaysActive() {
    const session::Location* location = session::Location::Instance();
    if (location && location->IsArena()) return true;
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    return gameSettings && gameSettings->EnemyResourceEmittersAlwaysActive();
}

Vector3 EnemyResourceEmitter::GetTargetPoint(const Transform& /*source*/) {
    return GetTransform().Position();
}

void EnemyResourceEmitter::Awake() {
    EntityBase::Awake();
    if (session::CharacterHealth* health = Health()) health->SetParameters(1);
    // Leaves before the save is read, so a record from an earlier visit stays stored but does not
    // hide the prop.
    if (AlwaysActive()) return;
    auto world = storage::SaveGroup<storage::SaveWorldMembers>();
    if (world && world->WasCaveObjectCollected(CaveName(), StaticObjectId()))
        GetGameObject().SetActive(false);
}

// Adapts Killed to a handler without arguments; an empty handler is accepted and does nothing.
EventConnection EnemyResourceEmitter::ConnectBroken(std::function<void()> handler) {
    return Killed.Connect([handler = std::move(handler)](EnemyResourceEmitter&) {
        if (handler) handler();
    });
}

void EnemyResourceEmitter::OnKilled(session::DamageSource* killer, bool respawnAtNearest) {
    EntityBase::OnKilled(killer, respawnAtNearest);
    const Vector3 position = GetTransform().Position();
    // Comes before the intro scene's exit, so the pieces fly there too. A null result needs no
    // handling, as Create has logged it.
    EnemyResourceEmitterBroken::Create(Type(), position, GetTransform().Rotation());
    const session::Location* location = session::Location::Instance();
    if (location && location->IsIntroScene()) return;
    if (!AlwaysActive())
        if (auto world = storage::SaveGroup<storage::SaveWorldMembers>())
            world->CollectCaveObject(CaveName(), StaticObjectId());
    // The scroll replaces the crate loot, but the game event resources below are dropped in either
    // case.
    if (_dropScroll) {
        economy::Resource::CreateDrop(settings::ResourceType::Scroll, position, 1,
                                      scene::ResourceBehaviourType::DontDestroy, Placement);
    } else if (auto* drops = economy::ResourceEnemyDropController::Instance()) {
        drops->DropContents(position, Placement);
    } else {
        // The break has already been recorded by now, so in a cave the prop stays gone even though
        // its loot was not dropped.
        Debug::LogError("Broken prop: no crate drop controller; nothing dropped");
    }
    economy::DropGameEventResources(settings::GameEventResourceSource::DungeonCrate, position,
                                    scene::ResourceBehaviourType::Default, Placement);
}

}  // namespace wf::caves

// The header declares these two instantiations extern, so their code must be generated here;
// removing them would leave other users of the factory with unresolved symbols at link time.
template class wf::scene::FactoryBase<wf::caves::EnemyResourceEmitterBrokenFactory,
                                      wf::caves::EnemyResourceEmitterBroken>;
template class wf::scene::TypedFactory<wf::caves::EnemyResourceEmitterBrokenFactory,
                                       wf::caves::EnemyResourceEmitterBroken,
                                       wf::caves::EnemyResourceEmitterType>;

WF_COMPONENT(wf::caves::EnemyResourceEmitterBroken, "EnemyResourceEmitterBroken");
WF_COMPONENT(wf::caves::EnemyResourceEmitterBrokenFactory, "EnemyResourceEmitterBrokenFactory");
WF_COMPONENT(wf::caves::EnemyResourceEmitter, "EnemyResourceEmitter");
