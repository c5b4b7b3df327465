#include "tools/wrenfall/ZoneLockWatch.h"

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
}

namespace {

std::string Reach(creatures::IslandObjectsSet& set, const std::map<settings::ResourceType, int>& types) {
    std::string reach;
    for (const auto& [type, locked] : types)
        reach += (reach.empty() ? "" : ", ") + Format(CultureInfo::Invariant(), "{0} {1}",
                                                      set.GetAvailableResourceEmittersCount(type),
                                                      ser::NameOrNumber(type));
    return reach;
}

}  // namespace

void ZoneLockWatch::Watch(const std::vector<GameObject*>& appeared) {
    for (creatures::IslandObjectsSet* set : ComponentsOf<creatures::IslandObjectsSet>(appeared)) {
        _set.Reset(set);
        _told.clear();
    }
    creatures::IslandObjectsSet* set = _set.Get();
    if (!set || !set->GetGameObject().ActiveInHierarchy()) return;
    const auto& zones = set->ZoneObjectsSets();
    _told.resize(zones.size());
    for (std::size_t i = 0; i < zones.size(); ++i) {
        scene::ZoneObjectsSet* zone = zones[i].Get();
        if (!zone || !zone->EntityId()) continue;
        std::string locked;
        std::map<settings::ResourceType, int> types;
        for (Component* listed : zone->ResourceEmittersSet()) {
            auto* emitter = listed->GetGameObject().GetComponent<economy::ResourceEmitter>();
            if (!emitter) continue;
            types[emitter->ResourceType()]++;
            if (!set->IsLocked(*emitter)) continue;
            const Vector3 at = emitter->GetTransform().Position();
            locked += (locked.empty() ? "" : ", ") + Format(CultureInfo::Invariant(), "{0} at ({1:0}, {2:0})",
                                                            emitter->GetGameObject().Name(), at.x, at.z);
        }
        if (locked == _told[i]) continue;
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
