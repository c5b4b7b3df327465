// The piles a game event lays out.
#include "economy/resources/GameEventDrops.h"
#include "economy/spawn/RespawnManagers.h"
#include "economy/spawn/SpawnPoints.h"
#include "engine/scene/ComponentRegistration.h"

namespace wf::economy {

// The base wakes first; the point then starts without a pile.
void GameEventResourceSpawnPoint::Awake() {
    ZoneElement::Awake();
    SetActive(false);
}

void GameEventResourceSpawnPoint::OnEnableAgain() {
    if (auto* manager = GameEventResourceSpawnPointManager::Instance()) manager->UpdateElements(true);
}

void GameEventResourceSpawnPoint::SetActive(bool active) {
    if (active) {
        // A pile with even one piece left is not refilled.
        if (!_resources.empty()) return;
        // The answer's first entry gives the type and its entry count the amount.
        session::IGameEventResources* events = GameEventResources();
        if (!events) return;
        const std::vector<ResourceType> types =
            events->GetEventResources(settings::GameEventResourceSource::SpawnPoint, ActiveResourceTier);
        // Three entries starting with Wood lay out three Wood; the types of the later entries are
        // not looked at.
        if (!types.empty()) LayOut(types.front(), static_cast<int>(types.size()));
        return;
    }
    for (std::size_t i = 0; i < _resources.size(); ++i) {
        if (Resource* lying = _resources[i].Get()) {
            // Unsubscribed before it is destroyed, so clearing away a pile does not pass for
            // collecting it and Cleared stays silent. Pieces already gone are skipped.
            lying->Collected.Unsubscribe(_handlers[i]);
            lying->Destroy();
        }
    }
    _resources.clear();
    _handlers.clear();
}

void GameEventResourceSpawnPoint::LayOut(ResourceType type, int amount) {
    if (!_resources.empty() || amount <= 0) return;
    // A single piece lies on the point itself; two or more form a circle around it.
    const float radius = amount < 2 ? 0.0f : kCircleRadius;
    for (Resource* resource :
         Resource::CreateSet(type, GetTransform().Position(), amount, radius,
                             ResourceBehaviourType::Static | ResourceBehaviourType::DontDestroy, Placement)) {
        // Both lists grow together: the handler at an index belongs to the resource at the same
        // index.
        _resources.emplace_back(resource);
        _handlers.push_back(resource->Collected.Subscribe(
            [this, resource](scene::IBaseResource&, scene::ResourceCollector&) { OnCollected(*resource); }));
    }
}

void GameEventResourceSpawnPoint::OnCollected(Resource& resource) {
    for (std::size_t i = 0; i < _resources.size(); ++i) {
        if (_resources[i].Get() != &resource) continue;
        resource.Collected.Unsubscribe(_handlers[i]);
        // Erased from both lists at the same index to keep them paired; the loop ends there, since
        // later entries have moved down.
        _resources.erase(_resources.begin() + static_cast<std::ptrdiff_t>(i));
        _handlers.erase(_handlers.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
    // Raised when the last piece is collected, which lets the manager free the zone's choice.
    if (_resources.empty()) Cleared(*this);
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::GameEventResourceSpawnPoint, "GameEventResourceSpawnPoint");
