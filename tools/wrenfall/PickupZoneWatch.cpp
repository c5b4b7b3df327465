#include "tools/wrenfall/PickupZoneWatch.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "economy/harvest/ResourceCollector.h"
#include "economy/popups/ResourcePopups.h"
#include "economy/resources/Resource.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/serialization/Enum.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {

namespace {

// A counter starts at a random point at most this far from its collector along each axis.
constexpr float kCounterSpread = 1.0f;

bool Beside(Vector3 point, Vector3 collector) {
    return std::abs(point.x - collector.x) <= kCounterSpread &&
           std::abs(point.y - collector.y) <= kCounterSpread &&
           std::abs(point.z - collector.z) <= kCounterSpread;
}

}  // namespace

void PickupZoneWatch::Watch(const FrameObjects& appeared) {
    for (economy::ResourceMonoTrigger* zone : ComponentsOf<economy::ResourceMonoTrigger>(appeared))
        if (std::none_of(_zones.begin(), _zones.end(),
                         [zone](const Zone& z) { return z.zone.Get() == zone; }))
            _zones.push_back({Ref<economy::ResourceMonoTrigger>(zone), {}});
    std::erase_if(_zones, [](const Zone& z) { return !z.zone; });
    for (Zone& followed : _zones) {
        economy::ResourceMonoTrigger& zone = *followed.zone;
        economy::ResourceCollector* collector = zone.GetTarget();
        Object* inside = zone.Targets.empty() ? nullptr : dynamic_cast<Object*>(zone.Targets.front());
        if (inside == followed.passed.Get()) continue;
        followed.passed.Reset(inside);
        const auto* pickup = dynamic_cast<const economy::Resource*>(inside);
        if (!pickup || !collector) continue;
        Tell(Format(CultureInfo::Invariant(),
                    "the one-at-a-time pickup zone of {0} passes on a pick-up of {1} {2}",
                    collector->gameObject()->Name(), pickup->Amount(), ser::NameOrNumber(pickup->Type())));
    }
    for (economy::CollectResourceCounter* counter : ComponentsOf<economy::CollectResourceCounter>(appeared))
        for (const Zone& followed : _zones) {
            const economy::ResourceCollector* collector = followed.zone->GetTarget();
            if (!collector || !Beside(counter->SpawnPoint(), collector->GetTransform().Position())) continue;
            Tell(Format(CultureInfo::Invariant(), "a counter rises over {0}: +{1}",
                        collector->gameObject()->Name(), counter->Value()));
            break;
        }
}

}  // namespace wf::tools
