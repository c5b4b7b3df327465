#include "tools/wrenfall/HealthBarWatch.h"

#include <algorithm>

#include "creatures/core/BaseHealthBar.h"
#include "economy/fishing/Fishing.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {

namespace {

// "the Player health bar over PlayerCharacter", "the catch bar over a Fish2".
std::string Describe(const session::BaseHealthBar& bar) {
    const Transform* target = bar.Target();
    const std::string owner = target ? target->gameObject()->Name() : std::string("nothing");
    if (bar.Type() == session::HealthBarType::Fish) {
        const economy::FishResource* fish =
            target ? target->gameObject()->GetComponent<economy::FishResource>() : nullptr;
        return "the catch bar over " + (fish ? "a " + ser::NameOrNumber(fish->Type()) : owner);
    }
    return "the " + ser::NameOrNumber(bar.Type()) + " health bar over " + owner;
}

}  // namespace

void HealthBarWatch::Clear() {
    _factories.clear();
    _shown.clear();
    _now.clear();
    _found.clear();
}

void HealthBarWatch::Watch(const FrameObjects& appeared) {
    for (session::HealthBarFactory* factory : ComponentsOf<session::HealthBarFactory>(appeared))
        if (std::none_of(_factories.begin(), _factories.end(),
                         [&](const Factory& seen) { return seen.factory.Get() == factory; }))
            _factories.push_back({Ref<Object>(factory), {}});
    std::erase_if(_factories, [](const Factory& each) { return !each.factory; });

    // The bars handed out are the factory's active children; the templates and the pooled ones are inactive.
    // Both lists are kept from frame to frame: only their contents are made anew.
    std::vector<session::BaseHealthBar*>& now = _now;
    now.clear();
    for (Factory& each : _factories) {
        _found.clear();
        each.bars.AddIn(*static_cast<session::HealthBarFactory*>(each.factory.Get())->gameObject(), false,
                        _found);
        for (session::BaseHealthBar* bar : _found)
            // Every enemy comes with its bar and the fight lines tell its health: the common enemies' bars
            // would only repeat them.
            if (bar->gameObject()->ActiveInHierarchy() && bar->Type() != session::HealthBarType::Enemy)
                now.push_back(bar);
    }

    std::erase_if(_shown, [&](const Shown& shown) {
        auto* bar = static_cast<session::BaseHealthBar*>(shown.bar.Get());
        const bool still =
            bar && std::find(now.begin(), now.end(), bar) != now.end() && bar->Target() == shown.target;
        if (!still)
            Tell(Format(CultureInfo::Invariant(), "{0} goes at {1:0.##}", shown.what,
                        bar ? bar->Value() : shown.value));
        return !still;
    });
    for (session::BaseHealthBar* bar : now) {
        auto known = std::find_if(_shown.begin(), _shown.end(),
                                  [&](const Shown& shown) { return shown.bar.Get() == bar; });
        if (known != _shown.end()) {
            known->value = bar->Value();
            continue;
        }
        _shown.push_back({Ref<Object>(bar), bar->Target(), Describe(*bar), bar->Value()});
        Tell(Format(CultureInfo::Invariant(), "{0} shows at {1:0.##}", _shown.back().what, bar->Value()));
    }
}

}  // namespace wf::tools
