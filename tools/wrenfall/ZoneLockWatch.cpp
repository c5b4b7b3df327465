/*
 * Prints a line when the locked emitters of one of the island's zones change, naming those held
 * back and what the workers still reach. Watch takes the island set from the frame's newly
 * appeared objects, then walks its zone sets, with _told and _locked running parallel to them by
 * index. Names and position bits are compared first, and the joined text is built only when one of
 * them changed. A line is told only when that text differs from the last one told for the zone.
 */
#include "tools/wrenfall/ZoneLockWatch.h"

#include <bit>
#include <map>

#include "creatures/islands/IslandSets.h"
#include "economy/harvest/ResourceEmitter.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/serialization/Enum.h"
#include "scene/ids/EntityId.h"
#include "scene/registries/ZoneObjectsSet.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {

void ZoneLockWatch::Clear() {
    _set.Reset(nullptr);
    _told.clear();
    _locked.clear();
}

namespace {

// Takes its types from the map's keys; the number printed comes from the island set, asked by type
// alone with no zone passed, so it is not the zone's own count.
std::string Reach(creatures::IslandObjectsSet& set, const std::map<settings::ResourceType, int>& types) {
    std::string reach;
    for (const auto& [type, locked] : types)
        reach += (reach.empty() ? "" : ", ") + Format(CultureInfo::Invariant(), "{0} {1}",
                                                      set.GetAvailableResourceEmittersCount(type),
                                                      ser::NameOrNumber(type));
    return reach;
}

}  // namespace

void ZoneLockWatch::Watch(const FrameObjects& appeared) {
    for (creatures::IslandObjectsSet* set : ComponentsOf<creatures::IslandObjectsSet>(appeared)) {
        _set.Reset(set);
        _told.clear();
        _locked.clear();
    }
    creatures::IslandObjectsSet* set = _set.Get();
    if (!set || !set->GetGameObject().ActiveInHierarchy()) return;
    const auto& zones = set->ZoneObjectsSets();
    // Slots already there keep what was told. A new slot starts empty, which stands for nothing
    // locked, so a zone that is open from the start prints no line.
    _told.resize(zones.size());
    _locked.resize(zones.size());
    for (std::size_t i = 0; i < zones.size(); ++i) {
        scene::ZoneObjectsSet* zone = zones[i].Get();
        if (!zone || !zone->EntityId()) continue;
        // The locked emitters as they stand, each worded again only when its name or place changed: while
        // none did, what was last told still holds.
        std::vector<LockedEmitter>& pieces = _locked[i];
        std::size_t count = 0;
        bool same = true;
        for (Component* listed : zone->ResourceEmittersSet()) {
            auto* emitter = listed->GetGameObject().GetComponent<economy::ResourceEmitter>();
            if (!emitter || !set->IsLocked(*emitter)) continue;
            const Vector3 at = emitter->GetTransform().Position();
            const std::string& name = emitter->GetGameObject().Name();
            const auto x = std::bit_cast<std::uint32_t>(at.x), z = std::bit_cast<std::uint32_t>(at.z);
            if (count < pieces.size() && pieces[count].x == x && pieces[count].z == z &&
                pieces[count].name == name) {
                ++count;
                continue;
            }
            same = false;
            if (count == pieces.size()) pieces.emplace_back();
            pieces[count] = {name, x, z,
                             Format(CultureInfo::Invariant(), "{0} at ({1:0}, {2:0})", name, at.x, at.z)};
            ++count;
        }
        // Catches emitters that dropped off the end: with three pieces kept and the third now
        // free, the loop matches two and leaves same true, so only the count of 2 against 3 shows
        // the change.
        if (count != pieces.size()) {
            same = false;
            pieces.resize(count);
        }
        if (same) continue;
        std::string locked;
        for (const LockedEmitter& piece : pieces) locked += (locked.empty() ? "" : ", ") + piece.text;
        // A move from x 3.1 to 3.2 changes the bits but still reads 3, so nothing is told.
        if (locked == _told[i]) continue;
        std::map<settings::ResourceType, int> types;
        for (Component* listed : zone->ResourceEmittersSet())
            if (auto* emitter = listed->GetGameObject().GetComponent<economy::ResourceEmitter>())
                types[emitter->ResourceType()]++;
        const std::string& id = zone->EntityId()->Id();
        if (!locked.empty())
            Tell("the island's zone " + id + " is locked: the workers cannot reach " + locked +
                 " (they reach " + Reach(*set, types) + ")");
        else
            Tell("the island's zone " + id + " is open: the workers reach " + Reach(*set, types));
        _told[i] = locked;
    }
}

}  // namespace wf::tools
