#include "tools/wrenfall/NoticeWatch.h"

#include <algorithm>
#include <string>

#include "economy/harvest/ResourceCollector.h"
#include "economy/harvest/ResourceEmitter.h"
#include "economy/resources/Resource.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/Find.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"

namespace wf::tools {

namespace {

void Tell(const std::string& what) {
    Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: {1}", Time::RealtimeSinceStartup(), what));
}

}  // namespace

void NoticeWatch::Clear() {
    _connections.clear();
    _collectors.clear();
}

void NoticeWatch::Watch() {
    std::erase_if(_collectors, [](const Ref<Object>& collector) { return !collector; });
    for (economy::ResourceCollector* collector : FindObjectsOfType<economy::ResourceCollector>()) {
        if (!collector->IsPlayer()) continue;
        if (std::any_of(_collectors.begin(), _collectors.end(),
                        [&](const Ref<Object>& followed) { return followed.Get() == collector; }))
            continue;
        _collectors.emplace_back(collector);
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
                Tell(missing ? "the hero needs a " + tool + " for " + id
                             : "the hero leaves " + id + " (no " + tool + ")");
            }));
    }
}

}  // namespace wf::tools
