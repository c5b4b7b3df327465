/*
 * Logs how the things that respawn in the zones come and go: shells, big trees, dig holes,
 * resource beds, animal spots and event piles. Watch first records the objects that are new,
 * connecting the events that tell when something is collected, and then polls the records for
 * changes of state. A record starts as inactive, so an object that is already active is told in
 * the call that first meets it. For shells, beds and event piles the poll tells the coming and an
 * event the taking; for holes and trees the poll tells both ways.
 */
#include "tools/wrenfall/RespawnWatch.h"

#include <algorithm>
#include <string_view>

#include "economy/harvest/EmitterVariants.h"
#include "economy/harvest/StaticResourceEmitter.h"
#include "economy/resources/Resource.h"
#include "economy/spawn/SpawnPoints.h"
#include "economy/spawn/ZoneRespawnRecords.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {
namespace {

// "a Shell", "an Oyster".
std::string WithArticle(const std::string& name) {
    // Only capital vowels count, so a lower-case name, a number or an empty name gets "a ".
    const bool vowel =
        !name.empty() && std::string_view("AEIOU").find(name.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + name;
}

// Works for any element that has GetZone, and gives a readable text when the element belongs to no
// zone.
template <class T>
std::string ZoneName(T& element) {
    scene::Zone* zone = element.GetZone();
    return zone ? zone->GetGameObject().Name() : std::string("no zone");
}

// Keeps an object that is met again from being recorded and connected twice, which would double
// its lines. It works for both record types because each has an element Ref.
template <class TElement>
bool Known(const std::vector<TElement>& elements, const Object* object) {
    return std::any_of(elements.begin(), elements.end(),
                       [object](const auto& e) { return e.element.Get() == object; });
}

}  // namespace

RespawnWatch::RespawnWatch() = default;
RespawnWatch::~RespawnWatch() = default;

void RespawnWatch::Clear() {
    _connections.clear();
    _shells.clear();
    _trees.clear();
    _holes.clear();
    _beds.clear();
    _animalSpots.clear();
    _eventPiles.clear();
}

void RespawnWatch::Watch(const FrameObjects& appeared) {
    for (economy::ResourceSpawnPoint* point : ComponentsOf<economy::ResourceSpawnPoint>(appeared)) {
        if (Known(_shells, point)) continue;
        _shells.push_back({Ref<Object>(point), false});
        // The name is copied into the handler, so telling the pick-up does not need the spawn
        // point itself.
        const std::string name = point->GetGameObject().Name();
        _connections.push_back(
            point->ShellWasCollected.Connect([name] { Tell(name + ": its shell is picked up"); }));
    }
    // Trees get no event connection; their coming and going is found by the poll at the end of
    // Watch.
    for (economy::BigTree* tree : ComponentsOf<economy::BigTree>(appeared)) {
        if (Known(_trees, tree)) continue;
        _trees.push_back({Ref<Object>(tree), false});
    }
    for (economy::ResourceHole* hole : ComponentsOf<economy::ResourceHole>(appeared)) {
        if (Known(_holes, hole)) continue;
        _holes.push_back({Ref<Object>(hole), false});
        // The line says which zone waits for its next hole, so a hole without an emitter or a zone
        // is not connected. It is still recorded and polled. Both names are taken now and copied
        // into the handler.
        if (economy::ResourceHoleEmitter* emitter = hole->HoleEmitter(); emitter && hole->GetZone()) {
            const std::string name = hole->GetGameObject().Name();
            const std::string zone = ZoneName(*hole);
            _connections.push_back(emitter->Collected.Connect(
                [name, zone](economy::BaseResourceEmitter&, economy::ResourceCollector&) {
                    Tell(name + " is dug out: " + zone + " waits for its next dig hole");
                }));
        }
    }
    for (economy::StaticResourceEmitter* bed : ComponentsOf<economy::StaticResourceEmitter>(appeared)) {
        if (Known(_beds, bed)) continue;
        _beds.push_back({Ref<Object>(bed), false});
        const std::string name = bed->GetGameObject().Name();
        _connections.push_back(
            bed->EmmitedResourceCollected.Connect([name] { Tell(name + ": its pick-up is taken"); }));
    }
    for (economy::AnimalSpawnPoint* spot : ComponentsOf<economy::AnimalSpawnPoint>(appeared))
        if (!Known(_animalSpots, spot)) _animalSpots.push_back({Ref<Object>(spot), false, false});
    for (economy::GameEventResourceSpawnPoint* pile :
         ComponentsOf<economy::GameEventResourceSpawnPoint>(appeared)) {
        if (Known(_eventPiles, pile)) continue;
        _eventPiles.push_back({Ref<Object>(pile), false});
        // This event passes the pile along, so its name and zone are read when it is cleared and
        // nothing has to be captured.
        _connections.push_back(pile->Cleared.Connect([](economy::GameEventResourceSpawnPoint& cleared) {
            Tell(cleared.GetGameObject().Name() + ": its event pile is picked up; " + ZoneName(cleared) +
                 " waits for the next");
        }));
    }
    // Fetched once per call and used for all the animal spots. It may be null, which the test of
    // held below allows for.
    storage::IslandZoneUpdateContainer* animals =
        economy::ZoneRespawnRecords::Get(economy::ZoneRespawnFamily::Animal);
    for (AnimalSpot& entry : _animalSpots) {
        auto* spot = CachedCast<economy::AnimalSpawnPoint>(entry.element.Get());
        if (!spot) continue;
        // The change is stored in both directions but only the choice is told. The loss of the
        // animal is judged separately, by the zone's saved record.
        if (spot->Active() != entry.active) {
            entry.active = spot->Active();
            if (entry.active)
                Tell("the animal spot " + spot->GetGameObject().Name() + " is chosen in " + ZoneName(*spot));
        }
        // The zone's saved choice is cleared once the spot's animal has gone back to its factory.
        scene::Zone* zone = spot->GetZone();
        // A spot holds its animal while the zone's saved active element is the spot's own id. If
        // the record of a zone goes from spot 4 to none, the spot with id 4 turns from held to not
        // held and is told once; the other spots were not held and stay silent.
        const bool held = animals && zone && animals->GetActiveElement(zone->Id()) == spot->Id();
        if (entry.held && !held)
            Tell("the animal spot " + spot->GetGameObject().Name() +
                 " has lost its animal: " + ZoneName(*spot) + " waits for the next");
        entry.held = held;
    }
    for (Element& entry : _eventPiles) {
        auto* pile = CachedCast<economy::GameEventResourceSpawnPoint>(entry.element.Get());
        // Skips a pile that can no longer be reached as well as one whose state is unchanged. Such
        // entries stay in the list until Clear.
        if (!pile || pile->Active() == entry.active) continue;
        entry.active = pile->Active();
        // The list is read only for an active pile, as front() needs at least one entry. The first
        // resource gives the type for the whole line, while the number is the size of the list.
        const economy::Resource* first = entry.active ? pile->Resources().front().Get() : nullptr;
        if (first)
            Tell(Format(CultureInfo::Invariant(), "{0} {1} lie at {2} in {3} (tier {4})",
                        pile->Resources().size(), ser::NameOrNumber(first->Type()),
                        pile->GetGameObject().Name(), ZoneName(*pile), pile->ActiveResourceTier));
    }
    for (Element& entry : _beds) {
        auto* bed = CachedCast<economy::StaticResourceEmitter>(entry.element.Get());
        if (!bed || bed->IsResourceReady == entry.active) continue;
        // Stored whether the bed became ready or not, so the next time it is ready counts as a
        // change again. Only readiness is told here, since the taking has its own event.
        entry.active = bed->IsResourceReady;
        if (entry.active)
            Tell(Format(CultureInfo::Invariant(), "{0} lies at {1}",
                        WithArticle(ser::NameOrNumber(bed->ResourceType())), bed->GetGameObject().Name()));
    }
    for (Element& entry : _shells) {
        auto* point = CachedCast<economy::ResourceSpawnPoint>(entry.element.Get());
        if (!point || point->Active() == entry.active) continue;
        // The state is stored before the shell is looked for. If the point is active but has no
        // lying resource, nothing is told, and later calls see no change until the point has been
        // inactive again.
        entry.active = point->Active();
        if (const economy::Resource* shell = point->LyingResource(); shell && entry.active)
            Tell(Format(CultureInfo::Invariant(), "{0} lies at {1} in {2}",
                        WithArticle(ser::NameOrNumber(shell->Type())), point->GetGameObject().Name(),
                        ZoneName(*point)));
    }
    for (Element& entry : _holes) {
        auto* hole = CachedCast<economy::ResourceHole>(entry.element.Get());
        // A hole recorded as inactive that is still inactive counts as unchanged, so "is gone" is
        // told only after "is there".
        if (!hole || hole->Active() == entry.active) continue;
        entry.active = hole->Active();
        Tell(Format(CultureInfo::Invariant(), "the dig hole {0} {1} in {2}", hole->GetGameObject().Name(),
                    entry.active ? "is there" : "is gone", ZoneName(*hole)));
    }
    for (Element& entry : _trees) {
        auto* tree = CachedCast<economy::BigTree>(entry.element.Get());
        // The same comparison as for the holes, so a tree that is not standing when first met is
        // not told as gone.
        if (!tree || tree->Active() == entry.active) continue;
        entry.active = tree->Active();
        Tell(Format(CultureInfo::Invariant(), "the big tree {0} {1} in {2}", tree->GetGameObject().Name(),
                    entry.active ? "stands" : "is gone", ZoneName(*tree)));
    }
}

}  // namespace wf::tools
