/*
 * Turns a question such as where to get a resource into one object of the current island. The
 * usual query fetches the registry, narrows one of its lists with Where or All, may let Prefer
 * drop the second-best candidates, and has NearestOf pick by distance from the hero. Filtering
 * comes before distance, so a preferred candidate far away beats a lesser one close by. A few
 * queries take a single object from the registry with no distance involved. No state is kept
 * between calls, and the returned pointers are borrowed, not owned.
 */
#include "worldui/lack/Nearest.h"

#include <algorithm>
#include <limits>

#include "creatures/animals/AnimalPoints.h"
#include "creatures/settlement/Settlement.h"
#include "economy/fishing/Fishing.h"
#include "economy/harvest/EmitterVariants.h"
#include "economy/harvest/ResourceEmitter.h"
#include "economy/production/ProcessingFactories.h"
#include "economy/production/ResourceMines.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/spawn/SpawnPoints.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "missions/IslandMissionLink.h"
#include "missions/IslandMissionsSet.h"
#include "session/location/Location.h"
#include "session/location/LocationFocusPoint.h"
#include "session/player/PlayerCharacter.h"
#include "travel/BaseGate.h"
#include "travel/ShipGate.h"

namespace wf::worldui {

namespace {

using settings::ResourceType;

// Fetched anew by each query and null when the level has no registry, so each caller checks it
// before use.
missions::IslandMissionsSet* Set() {
    return missions::IslandMissionsSet::Instance();
}

// Where distances are measured from: the hero, else the world's origin.
Vector3 Origin() {
    session::Location* location = session::Location::Instance();
    session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
    return hero ? hero->GetTransform().Position() : Vector3::zero;
}

// The nearest of the candidates; the earlier one wins a tie; null for none.
template <class T>
T* NearestOf(const std::vector<T*>& candidates) {
    const Vector3 origin = Origin();
    T* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (T* candidate : candidates) {
        if (!candidate) continue;
        const float distance = Vector3::Distance(origin, candidate->GetTransform().Position());
        // The strict comparison is what lets the earlier candidate keep its place on a tie. Lists
        // that are joined from two sources rely on this for their order of precedence.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

// The preferred candidates when there is any, else all of them.
template <class T, class P>
std::vector<T*> Prefer(const std::vector<T*>& candidates, const P& preferred) {
    // Candidates must hold no nulls, since each one is dereferenced here; lists built by Where
    // already meet this. An empty input gives an empty output, which NearestOf turns into null.
    std::vector<T*> kept;
    for (T* candidate : candidates)
        if (preferred(*candidate)) kept.push_back(candidate);
    return kept.empty() ? candidates : kept;
}

// Copies the accepted elements as plain pointers in registry order and skips empty references, so
// the predicates can take a reference.
template <class T, class P>
std::vector<T*> Where(const std::vector<Ref<T>>& list, const P& accepts) {
    std::vector<T*> found;
    for (const Ref<T>& element : list)
        if (element && accepts(*element.Get())) found.push_back(element.Get());
    return found;
}

template <class T>
std::vector<T*> All(const std::vector<Ref<T>>& list) {
    return Where(list, [](const T&) { return true; });
}

bool ActiveInScene(const Component& component) {
    return component.GetGameObject().ActiveInHierarchy();
}

template <class T>
Transform* TransformOf(T* found) {
    return found ? &found->GetTransform() : nullptr;
}

// True as soon as one set of the collection has one of the wanted kinds; an empty collection never
// matches.
bool HasKind(const std::vector<settings::FishResourceSet>& collection,
             const std::vector<settings::FishResourceType>& kinds) {
    for (const settings::FishResourceSet& set : collection)
        if (std::find(kinds.begin(), kinds.end(), set.Type()) != kinds.end()) return true;
    return false;
}

}  // namespace

economy::ResourceEmitter* Nearest::ResourceEmitter(ResourceType type, bool includeNonReady) {
    missions::IslandMissionsSet* set = Set();
    if (!set) return nullptr;
    auto candidates = Where(set->ResourceEmitters(), [type](const economy::ResourceEmitter& emitter) {
        return emitter.ResourceType() == type;
    });
    // Example: three emitters of the type stand at 4, 9 and 12 units, all active, and the one at 4
    // has health 0. With includeNonReady false the preferred ones are 9 and 12, so 9 wins. If all
    // three have health 0, none is preferred and 4 wins. With includeNonReady true, being active
    // is still preferred.
    return NearestOf(Prefer(candidates, [includeNonReady](const economy::ResourceEmitter& emitter) {
        return ActiveInScene(emitter) && (emitter.Health() > 0 || includeNonReady);
    }));
}

economy::BaseProcessingFactory* Nearest::Factory(ResourceType type, bool includeInactive) {
    missions::IslandMissionsSet* set = Set();
    if (!set) return nullptr;
    auto candidates =
        Where(set->Factories(), [type, includeInactive](const economy::BaseProcessingFactory& factory) {
            return factory.TargetResourceType() == type && (includeInactive || ActiveInScene(factory));
        });
    // With includeInactive false the filter above has already removed inactive factories, and the
    // answer may be null. With it true they stay in, but a farther active factory still beats a
    // nearer inactive one.
    if (includeInactive) candidates = Prefer(candidates, ActiveInScene);
    return NearestOf(candidates);
}

Transform* Nearest::Cave() {
    missions::IslandMissionsSet* set = Set();
    if (!set) return nullptr;
    // Being active is a condition here, not a preference: if all caves are inactive the answer is
    // null.
    return TransformOf(NearestOf(Where(set->Caves(), ActiveInScene)));
}

Transform* Nearest::Lighthouse() {
    missions::IslandMissionsSet* set = Set();
    if (!set) return nullptr;
    economy::LimitedResourceReceiverBase* receiver = set->GetResourceReceiverByName(kLighthouseReceiver);
    return receiver && receiver->IsFull() ? &receiver->GetTransform() : nullptr;
}

// Tries four kinds of place in a fixed order and stops at the first that yields something: focus
// point, factory, emitter, mine. Distance counts within one kind only, so a near mine loses to a
// distant focus point.
Transform* Nearest::ResourceFocusPoint(ResourceType type, bool includeInactive) {
    missions::IslandMissionsSet* set = Set();
    if (!set) return nullptr;
    std::vector<session::ResourceFactoryFocusPoint*> candidates;
    // With includeInactive true, unavailable points compete on equal terms; there is no preference
    // for available ones as in TradeShipFocusPoint.
    for (session::ResourceFactoryFocusPoint* point :
         set->GetFocusPointsByType<session::ResourceFactoryFocusPoint>())
        if (point->ResourceType() == type && (includeInactive || point->IsAvailable()))
            candidates.push_back(point);
    if (Transform* found = TransformOf(NearestOf(candidates))) return found;
    if (Transform* factory = TransformOf(Factory(type, includeInactive))) return factory;
    // Non-ready emitters are accepted whatever includeInactive says, so a spent emitter is still
    // found before the search moves on to mines.
    if (Transform* emitter = TransformOf(ResourceEmitter(type, true))) return emitter;
    return Mine(type);
}

Transform* Nearest::Mine(ResourceType type) {
    missions::IslandMissionsSet* set = Set();
    if (!set) return nullptr;
    // The two mine types share one list through their Component base, so the nearest is chosen
    // across both. Special mines are added first and therefore win a tie.
    std::vector<Component*> candidates;
    for (economy::SpecialResourceMine* mine :
         Where(set->SpecialMines(),
               [type](const economy::SpecialResourceMine& m) { return m.GetResourceType() == type; }))
        candidates.push_back(mine);
    for (economy::ResourceMine* mine :
         Where(set->Mines(), [type](const economy::ResourceMine& m) { return m.GetResourceType() == type; }))
        candidates.push_back(mine);
    return TransformOf(NearestOf(candidates));
}

Transform* Nearest::TradeShipFocusPoint() {
    missions::IslandMissionsSet* set = Set();
    if (!set) return nullptr;
    auto candidates = set->GetFocusPointsByType<session::TradeShipFocusPoint>();
    return TransformOf(NearestOf(
        Prefer(candidates, [](const session::TradeShipFocusPoint& point) { return point.IsAvailable(); })));
}

// Raid ships share the gate list with the others and are left out here; RaidShip is the exact
// complement, so a level with raid ships alone gives null.
Transform* Nearest::Ship() {
    missions::IslandMissionsSet* set = Set();
    if (!set) return nullptr;
    return TransformOf(NearestOf(
        Where(set->ShipGates(), [](const session::travel::ShipGate& gate) { return !gate.IsRaidShip(); })));
}

Transform* Nearest::RaidShip() {
    missions::IslandMissionsSet* set = Set();
    if (!set) return nullptr;
    return TransformOf(NearestOf(
        Where(set->ShipGates(), [](const session::travel::ShipGate& gate) { return gate.IsRaidShip(); })));
}

// The registry picks the gate by its target level; the hero's position plays no part.
Transform* Nearest::LevelPortal(const std::string& levelName) {
    missions::IslandMissionsSet* set = Set();
    if (!set) return nullptr;
    return TransformOf(set->GetBaseGateByTargetLevel(levelName));
}

Transform* Nearest::Market() {
    missions::IslandMissionsSet* set = Set();
    if (!set) return nullptr;
    return TransformOf(NearestOf(All(set->Shops())));
}

Transform* Nearest::ResourceExchanger() {
    missions::IslandMissionsSet* set = Set();
    return set ? TransformOf(set->ResourceExchanger()) : nullptr;
}

Transform* Nearest::GemsExchanger() {
    missions::IslandMissionsSet* set = Set();
    return set ? TransformOf(set->ExchangeScreenTrigger()) : nullptr;
}

Transform* Nearest::HuntPlace(ResourceType type) {
    missions::IslandMissionsSet* set = Set();
    if (!set) return nullptr;
    if (type == ResourceType::ChickenThigh) return TransformOf(NearestOf(All(set->BirdPoints())));
    if (type == ResourceType::Meat) return TransformOf(NearestOf(All(set->AnimalPoints())));
    return nullptr;
}

Transform* Nearest::FishingPlace(settings::FishResourceType kind) {
    if (kind == settings::FishResourceType::Fish1) return nullptr;
    // The vector type is spelled out on purpose: a bare braced kind would select this same
    // overload again and recurse without end.
    return FishingPlace(std::vector<settings::FishResourceType>{kind});
}

Transform* Nearest::FishingPlace(const std::vector<settings::FishResourceType>& kinds) {
    missions::IslandMissionsSet* set = Set();
    if (!set || kinds.empty()) return nullptr;
    // Special places go in first, which gives them precedence at equal distance only; a nearer
    // ordinary place still wins.
    std::vector<Component*> candidates;
    for (economy::SpecialFishingPlace* place : Where(
             set->SpecialFishingPlaces(),
             [&kinds](const economy::SpecialFishingPlace& p) { return HasKind(p.FishCollection(), kinds); }))
        candidates.push_back(place);
    for (economy::FishingPlace* place : Where(set->FishingPlaces(), [&kinds](const economy::FishingPlace& p) {
             return HasKind(p.FishCollection(), kinds);
         }))
        candidates.push_back(place);
    return TransformOf(NearestOf(candidates));
}

Transform* Nearest::Shell() {
    missions::IslandMissionsSet* set = Set();
    if (!set) return nullptr;
    return TransformOf(NearestOf(All(set->Shells())));
}

Transform* Nearest::Hole() {
    missions::IslandMissionsSet* set = Set();
    if (!set) return nullptr;
    // Both conditions are required of a candidate, while readiness is just preferred below. A hole
    // without an emitter counts as not ready, yet it can still be returned when no hole is ready.
    auto candidates = Where(
        set->Holes(), [](const economy::ResourceHole& hole) { return hole.Active() && ActiveInScene(hole); });
    return TransformOf(NearestOf(Prefer(candidates, [](const economy::ResourceHole& hole) {
        const economy::ResourceHoleEmitter* emitter = hole.HoleEmitter();
        return emitter && emitter->IsReady();
    })));
}

Transform* Nearest::SettlementWorkersHandler() {
    missions::IslandMissionsSet* set = Set();
    if (!set) return nullptr;
    return TransformOf(NearestOf(All(set->SettlementWorkersHandlers())));
}

Transform* Nearest::GateToMineMiniGame() {
    missions::IslandMissionsSet* set = Set();
    if (!set) return nullptr;
    missions::IslandMissionLink* link = set->GetLink(kMineMiniGameLink);
    // Answers with the focus transform the link supplies, which may itself be null, rather than
    // the link's own transform.
    return link ? link->CameraFocus() : nullptr;
}

}  // namespace wf::worldui
