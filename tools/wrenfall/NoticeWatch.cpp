/*
 * Logs refused pick-ups and missing tools by connecting to the events of the player's collectors.
 * Watch sorts the collectors it meets in two: the player's are connected once and kept in
 * _collectors, the rest wait in _others and are asked again on each call. The lines themselves
 * come from the event handlers, between calls of Watch.
 */
#include "tools/wrenfall/NoticeWatch.h"

#include <algorithm>
#include <string>

#include "economy/harvest/ResourceCollector.h"
#include "economy/harvest/ResourceEmitter.h"
#include "economy/resources/Resource.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {

namespace {}  // namespace

void NoticeWatch::Clear() {
    _connections.clear();
    _collectors.clear();
    _others.clear();
}

void NoticeWatch::Watch(const FrameObjects& appeared) {
    std::erase_if(_collectors, [](const Ref<Object>& collector) { return !collector; });
    // The new collectors with those not yet the player's that still stand. Following one tells nothing, and
    // each tells through its own events, so the order they are met in does not matter: the waiting ones
    // are looked at where they stand in their list, which costs nothing while none changes.
    std::vector<economy::ResourceCollector*> met;
    // Takes a collector off the waiting list when it is gone, inactive or has become the player's;
    // only the last kind goes on to be followed. An inactive one can return through appeared once
    // it is activated again.
    std::erase_if(_others, [&](const Ref<economy::ResourceCollector>& waiting) {
        economy::ResourceCollector* collector = waiting.Get();
        if (!collector || !collector->GetGameObject().ActiveInHierarchy() || collector->IsDestroyRequested())
            return true;
        if (!collector->IsPlayer()) return false;
        met.push_back(collector);
        return true;
    });
    // Skips those just taken from the waiting list and those still on it, so that no collector is
    // handled twice in one call or waits twice.
    for (economy::ResourceCollector* collector : ComponentsOf<economy::ResourceCollector>(appeared))
        if (std::find(met.begin(), met.end(), collector) == met.end() &&
            std::none_of(_others.begin(), _others.end(),
                         [collector](const Ref<economy::ResourceCollector>& waiting) {
                             return waiting.Get() == collector;
                         }))
            met.push_back(collector);
    for (economy::ResourceCollector* collector : met) {
        if (!collector->IsPlayer()) {
            _others.emplace_back(collector);
            continue;
        }
        // A followed collector that is switched off and on appears again; connecting it a second
        // time would log each refusal twice.
        if (std::any_of(_collectors.begin(), _collectors.end(),
                        [&](const Ref<Object>& followed) { return followed.Get() == collector; }))
            continue;
        _collectors.emplace_back(collector);
        // The handler keeps a Ref rather than the bare pointer, so a destroyed collector reads as
        // null and the free room is told as 0.
        Ref<economy::ResourceCollector> self(collector);
        _connections.push_back(collector->CantCollectResource.Connect([self](economy::Resource& pickup) {
            const economy::ResourceStorage* storage = self ? self->GetResourceStorage() : nullptr;
            const int free = storage ? storage->GetAvailablePlace(pickup.Type()) : 0;
            Tell(Format(CultureInfo::Invariant(), "the bag has no room for {0} {1} ({2} free)",
                        pickup.Amount(), ser::NameOrNumber(pickup.Type()), free));
        }));
        _connections.push_back(
            collector->MissingToolChanged.Connect([](economy::BaseResourceEmitter& emitter, bool missing) {
                const std::string tool(ser::NameOrNumber(emitter.UpgradeType()));
                const std::string& id = emitter.StaticObjectId();
                // For a tool Pickaxe and an id Rock_1, true gives "the hero needs a Pickaxe for
                // Rock_1" and false "the hero leaves Rock_1 (no Pickaxe)".
                Tell(missing ? "the hero needs a " + tool + " for " + id
                             : "the hero leaves " + id + " (no " + tool + ")");
            }));
    }
}

}  // namespace wf::tools
