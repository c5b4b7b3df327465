/*
 * Carries out switching on, switching off and using up for big trees, dig holes and shell points.
 * A tree or hole is active when its emitter's object is, a shell point when it holds a shell.
 * Trees and holes listen to their emitter while enabled; a shell point subscribes to each shell it
 * lays. Collection clears the zone's choice in the family's record, and being enabled again asks
 * the family's manager for an update.
 */
#include "economy/spawn/SpawnPoints.h"

#include <limits>

#include "app/lark/WeightedRandom.h"
#include "economy/spawn/RespawnManagers.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "settings/GameSettings.h"

namespace wf::economy {

namespace {

bool EmitterActive(const BaseResourceEmitter* emitter) {
    return emitter && emitter->gameObject() && emitter->gameObject()->ActiveSelf();
}

void SetEmitterActive(BaseResourceEmitter* emitter, bool active) {
    if (emitter && emitter->gameObject()) emitter->gameObject()->SetActive(active);
}

template <class TManager>
void UpdateOnZoneUnlock() {
    // The true argument marks a zone unlock: zones that never had a choice are filled, while those
    // waiting after a clear keep waiting. Without a manager nothing happens.
    if (TManager* manager = TManager::Instance()) manager->UpdateElements(true);
}

}  // namespace

// ---- big trees ----

bool BigTree::Active() const {
    return EmitterActive(_emitter.Get());
}
void BigTree::SetActive(bool active) {
    SetEmitterActive(_emitter.Get(), active);
}

void BigTree::OnEnable() {
    ZoneElement::OnEnable();
    if (ResourceEmitter* emitter = _emitter.Get())
        _collected =
            emitter->Collected.Connect([this](BaseResourceEmitter&, ResourceCollector&) { OnCollected(); });
}

void BigTree::OnDisable() {
    ZoneElement::OnDisable();
    _collected = {};
}

void BigTree::OnEnableAgain() {
    UpdateOnZoneUnlock<BigTreeManager>();
}

void BigTree::OnCollected() {
    // A tree outside any zone has no choice to clear, and it is not hidden after felling either.
    if (!GetZone()) return;
    ClearZoneChoice(*this, ZoneRespawnFamily::BigTree);
    StartRoutine(HideLater());
}

Routine BigTree::HideLater() {
    co_await WaitForSeconds{kHideDelay};
    SetActive(false);
}

// ---- dig holes ----

bool ResourceHole::Active() const {
    return EmitterActive(_emitter.Get());
}
void ResourceHole::SetActive(bool active) {
    SetEmitterActive(_emitter.Get(), active);
}

void ResourceHole::Awake() {
    ZoneElement::Awake();
    if (!GetZone()) SetActive(true);
}

void ResourceHole::OnEnable() {
    ZoneElement::OnEnable();
    if (BaseResourceEmitter* emitter = _emitter.Get())
        _collected = emitter->Collected.Connect([this](BaseResourceEmitter&, ResourceCollector&) {
            // The emitter itself shows the dug state.
            ClearZoneChoice(*this, ZoneRespawnFamily::Hole);
        });
}

void ResourceHole::OnDisable() {
    ZoneElement::OnDisable();
    _collected = {};
}

void ResourceHole::OnEnableAgain() {
    UpdateOnZoneUnlock<ResourceHoleManager>();
}

// ---- shell spawn points ----

void ResourceSpawnPoint::Awake() {
    ZoneElement::Awake();
    SetActive(false);
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    if (!settings) return;
    // Each chance is stored with a function that makes its shell, so nothing is created until it
    // is drawn, and the position is read at that moment. The type is captured by value because the
    // function outlives the loop. Without settings the list stays empty.
    for (const settings::ResourceSpawnChance& chance : settings->ShellSpawnChances()) {
        const ResourceType type = chance.Type();
        _chances.emplace_back(chance, [this, type] {
            return Resource::CreateDrop(type, GetTransform().Position(), 1,
                                        ResourceBehaviourType::Static | ResourceBehaviourType::DontDestroy,
                                        Placement);
        });
    }
}

void ResourceSpawnPoint::SetActive(bool active) {
    // Past this check the state really changes, so in the branch below a shell is known to lie
    // here.
    if (active == Active()) return;
    if (!active) {
        Resource* lying = _resource.Get();
        // Forget empties _resource, hence the local pointer, and takes the handler off before the
        // shell is destroyed, so that the removal cannot count as a collection.
        Forget();
        lying->Destroy();
        return;
    }
    // The weighted pick draws from a generator seeded by the engine's source, so that runs repeat.
    Rng draw(Random::Range(0, std::numeric_limits<int>::max()));
    auto chosen = lark::RandomElementByWeight(
        _chances, draw, [](const auto& entry) { return entry.first.Chance(std::nullopt); });
    if (!chosen) return;
    Resource* shell = chosen->second();
    // Leaving without a shell keeps the point inactive, so a later SetActive(true) tries again.
    if (!shell) return;
    _resource.Reset(shell);
    _collectedHandler = shell->Collected.Subscribe(
        [this](scene::IBaseResource&, scene::ResourceCollector&) { OnCollected(); });
}

void ResourceSpawnPoint::Forget() {
    // Unsubscribing needs the shell itself; when it is already gone, only the stored id and
    // reference are dropped.
    if (Resource* lying = _resource.Get(); lying && _collectedHandler)
        lying->Collected.Unsubscribe(*_collectedHandler);
    _collectedHandler.reset();
    _resource.Reset(nullptr);
}

void ResourceSpawnPoint::OnEnableAgain() {
    UpdateOnZoneUnlock<ResourceSpawnPointManager>();
}

void ResourceSpawnPoint::OnCollected() {
    // The collected shell is let go, not destroyed. Doing this first means that Active() is
    // already false when the handlers of ShellWasCollected run.
    Forget();
    ClearZoneChoice(*this, ZoneRespawnFamily::ResourceSpawnPoint);
    ShellWasCollected();
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::BigTree, "BigTree");

WF_COMPONENT(wf::economy::ResourceHole, "ResourceHole");

WF_COMPONENT(wf::economy::ResourceSpawnPoint, "ResourceSpawnPoint");
