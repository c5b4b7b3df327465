/*
 * Finds the transform or component a mission should point at: resource emitters, factories, caves,
 * fishing places, ships and gates. Candidates come from the island's missions set, or from the
 * list of live gates for ships, and the nearest searches keep the closest match in one pass, from
 * the hero or a given position. Gates between levels are found by link name, chosen by the level
 * the player is on. Nothing is cached, so each call reflects the current scene, and null means
 * that no target was found.
 */
#include "missions/MissionTarget.h"

#include <algorithm>
#include <limits>
#include <string>

#include "economy/fishing/Fishing.h"
#include "economy/harvest/ResourceEmitter.h"
#include "economy/production/ProcessingFactories.h"
#include "engine/scene/GameObject.h"
#include "missions/ICaveGate.h"
#include "missions/IslandMissionsSet.h"
#include "missions/MissionsManager.h"
#include "session/location/Location.h"
#include "travel/BaseGate.h"
#include "travel/ShipGate.h"

namespace wf::missions {

namespace {

// Gives an empty name when there is no location, so callers can compare it without a null check.
std::string CurrentLevel() {
    session::Location* location = session::Location::Instance();
    return location ? location->LevelName() : std::string();
}

// The island's cave gate nearest to the position among those the filter keeps; the first of equal
// distances wins.
template <class Filter>
Transform* NearestIslandCave(Vector3 from, Filter keeps) {
    const IslandMissionsSet* set = IslandMissionsSet::Instance();
    if (!set) return nullptr;
    Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Ref<session::travel::BaseGate>& gate : set->Caves()) {
        // The list holds gates of the base type, so those that are not caves are skipped. A null
        // pointer casts to null as well, which drops an empty entry before the filter dereferences
        // it.
        const auto* cave = dynamic_cast<const ICaveGate*>(gate.Get());
        if (!cave || !keeps(*gate, *cave)) continue;
        const float distance = Vector3::Distance(from, gate->GetTransform().Position());
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &gate->GetTransform();
        }
    }
    return best;
}

}  // namespace

// Searches twice. The first pass takes active emitters, with health above 0 unless includeNonReady
// is set; if it finds none, the second takes the nearest of the type in any state. With a depleted
// emitter at distance 2 and a ready one at 6, both active, false gives the one at 6 and true the
// one at 2. If only the depleted one exists, false gives it too, so callers must not assume the
// result is ready.
economy::ResourceEmitter* MissionTarget::NearestResourceEmitter(settings::ResourceType type,
                                                                bool includeNonReady) {
    const IslandMissionsSet* found = IslandMissionsSet::Instance();
    session::Location* location = session::Location::Instance();
    if (!found || !location) return nullptr;
    const IslandMissionsSet& set = *found;
    const Vector3 hero = location->RealPlayerCurrentPosition();
    auto nearest = [&](auto&& accepts) {
        economy::ResourceEmitter* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (const Ref<economy::ResourceEmitter>& emitter : set.ResourceEmitters()) {
            // Shared by both passes, so the accepts callback only gets an existing emitter of the
            // right type.
            if (!emitter || emitter->ResourceType() != type || !accepts(*emitter)) continue;
            const float distance = Vector3::Distance(hero, emitter->GetTransform().Position());
            if (distance < bestDistance) {
                bestDistance = distance;
                best = emitter.Get();
            }
        }
        return best;
    };
    economy::ResourceEmitter* emitter = nearest([includeNonReady](economy::ResourceEmitter& candidate) {
        return candidate.GetGameObject().ActiveInHierarchy() && (includeNonReady || candidate.Health() > 0);
    });
    return emitter ? emitter : nearest([](economy::ResourceEmitter&) { return true; });
}

// The target when a mission has none of its own. On the main level the portal is chosen only if
// the current mission belongs to the underground level; otherwise, or without a manager, it is the
// ship. From the underground level the way leads through the portal.
Transform* MissionTarget::GetFallBackCameraTarget() {
    const std::string level = CurrentLevel();
    if (level == MainLevel) {
        MissionsManager* manager = MissionsManager::Instance();
        if (manager && manager->MissionLevel() == UndergroundLevel) return GetLevelPortal();
        return GetShip();
    }
    if (level == UndergroundLevel) return GetLevelPortal();
    return GetShip();
}

// The first ship that is not a raid ship wins, in the order of the gate list and not by distance.
// A raid ship is used only when the whole list holds no other.
Transform* MissionTarget::GetShip() {
    session::travel::ShipGate* raidShip = nullptr;
    for (session::travel::BaseGate* gate : session::travel::BaseGate::Instances()) {
        auto* ship = dynamic_cast<session::travel::ShipGate*>(gate);
        if (!ship) continue;
        if (!ship->IsRaidShip()) return &ship->GetTransform();
        // Remembers only the first raid ship and keeps looking, since an ordinary one may still
        // follow.
        if (!raidShip) raidShip = ship;
    }
    return raidShip ? &raidShip->GetTransform() : nullptr;
}

// Each of the two levels has its own link for the passage to the other; on other levels there is
// no portal and the result is null.
Transform* MissionTarget::GetLevelPortal() {
    const std::string level = CurrentLevel();
    if (level == MainLevel) return TryGetLink("GateToUndergroundLevel");
    if (level == UndergroundLevel) return TryGetLink("GateToLevel");
    return nullptr;
}

// On the main level both kinds of portal are reached through the same gate, so special matters
// only in the hub.
Transform* MissionTarget::HubPortalGate(bool special) {
    const std::string level = CurrentLevel();
    if (level == MainLevel) return TryGetLink("GateToHub");
    if (level == Hub) return TryGetLink(special ? "HUB_SpecialPortalGate" : "HUB_PortalGate");
    return nullptr;
}

// Nearest factory whose target resource is the type. An active one always goes before an inactive
// one: with an active factory at 9 and an inactive one at 2, the one at 9 is returned. Unlike the
// emitter search, it falls back to inactive factories only when the caller asks.
economy::BaseProcessingFactory* MissionTarget::NearestFactory(settings::ResourceType type,
                                                              bool includeInactive) {
    const IslandMissionsSet* set = IslandMissionsSet::Instance();
    session::Location* location = session::Location::Instance();
    if (!set || !location) return nullptr;
    const Vector3 hero = location->RealPlayerCurrentPosition();
    auto nearest = [&](bool activeOnly) {
        economy::BaseProcessingFactory* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (const Ref<economy::BaseProcessingFactory>& factory : set->Factories()) {
            if (!factory || factory->TargetResourceType() != type) continue;
            if (activeOnly && !factory->GetGameObject().ActiveInHierarchy()) continue;
            const float distance = Vector3::Distance(hero, factory->GetTransform().Position());
            if (distance < bestDistance) {
                bestDistance = distance;
                best = factory.Get();
            }
        }
        return best;
    };
    economy::BaseProcessingFactory* active = nearest(true);
    // The second pass runs only if no active factory was found, so whatever it returns is
    // inactive.
    return active || !includeInactive ? active : nearest(false);
}

// Seen from the main level, the target is the gate that leads to the hub, where the link itself is
// found.
Transform* MissionTarget::SphereReborn() {
    const std::string level = CurrentLevel();
    if (level == MainLevel) return TryGetLink("GateToHub");
    if (level == Hub) return TryGetLink("HUB_SphereReborn");
    return nullptr;
}

// Gives the link's camera focus, which need not be the link's own transform. A missing set or an
// unknown name gives null.
Transform* MissionTarget::TryGetLink(std::string_view linkName) {
    IslandMissionsSet* set = IslandMissionsSet::Instance();
    if (!set) return nullptr;
    IslandMissionLink* link = set->GetLink(linkName);
    return link ? link->CameraFocus() : nullptr;
}

// Measures from the source, so it works without a location; the cave must be both opened and
// active.
Transform* MissionTarget::GetNearestCave(const Transform& source) {
    return NearestIslandCave(source.Position(),
                             [](const session::travel::BaseGate& gate, const ICaveGate& cave) {
                                 return cave.Opened() && gate.GetGameObject().ActiveInHierarchy();
                             });
}

// Measures from the hero and accepts caves that are still closed, as long as they are active.
Transform* MissionTarget::NearestCave() {
    const session::Location* location = session::Location::Instance();
    if (!location) return nullptr;
    return NearestIslandCave(location->RealPlayerCurrentPosition(),
                             [](const session::travel::BaseGate& gate, const ICaveGate&) {
                                 return gate.GetGameObject().ActiveInHierarchy();
                             });
}

// Accepts an opened cave even if its object is inactive, unlike the two searches above.
Transform* MissionTarget::NearestOpenCave(Vector3 from) {
    return NearestIslandCave(
        from, [](const session::travel::BaseGate&, const ICaveGate& cave) { return cave.Opened(); });
}

// Takes the first place in list order that is enabled on awake; distance plays no part.
Transform* MissionTarget::GetFishPlace() {
    IslandMissionsSet* set = IslandMissionsSet::Instance();
    if (!set) return nullptr;
    for (const Ref<economy::FishingPlace>& place : set->FishingPlaces())
        if (place && place->EnableOnAwake()) return &place->GetTransform();
    return nullptr;
}

// Ordinary and special places compete for one nearest result, and a place qualifies if it holds at
// least one of the types. An empty list of types matches nothing and gives null.
Transform* MissionTarget::NearestFishingPlace(const std::vector<settings::FishResourceType>& types) {
    const IslandMissionsSet* set = IslandMissionsSet::Instance();
    const session::Location* location = session::Location::Instance();
    if (!set || !location) return nullptr;
    const Vector3 hero = location->RealPlayerCurrentPosition();
    auto holds = [&types](const std::vector<settings::FishResourceSet>& collection) {
        return std::any_of(collection.begin(), collection.end(),
                           [&types](const settings::FishResourceSet& fish) {
                               return std::find(types.begin(), types.end(), fish.Type()) != types.end();
                           });
    };
    Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    auto consider = [&](Transform& place) {
        const float distance = Vector3::Distance(hero, place.Position());
        // Ordinary places are considered first, so at equal distances the strict comparison keeps
        // them ahead of special ones.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &place;
        }
    };
    for (const Ref<economy::FishingPlace>& place : set->FishingPlaces())
        if (place && holds(place->FishCollection())) consider(place->GetTransform());
    for (const Ref<economy::SpecialFishingPlace>& place : set->SpecialFishingPlaces())
        if (place && holds(place->FishCollection())) consider(place->GetTransform());
    return best;
}

Transform* MissionTarget::GetSpecialFishPlace(const Transform& source) {
    IslandMissionsSet* set = IslandMissionsSet::Instance();
    if (!set) return nullptr;
    // The source may be unset, in which case there is no place to show.
    const std::shared_ptr<IFishingSource>& fishing = set->Sources().fishing;
    return fishing ? fishing->SpecialFishPlace(source.Position()) : nullptr;
}

// A factory for the resource goes before any emitter, even when it is inactive or farther away.
// Emitters, depleted ones included, are searched only if the island has no such factory. The
// result is the object's camera target, not its own transform.
Transform* MissionTarget::GetResourceSource(settings::ResourceType resourceType) {
    if (economy::BaseProcessingFactory* factory = NearestFactory(resourceType, true))
        return &factory->CameraTarget();
    economy::ResourceEmitter* emitter = NearestResourceEmitter(resourceType, true);
    return emitter ? &emitter->CameraTarget() : nullptr;
}

}  // namespace wf::missions
