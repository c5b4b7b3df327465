#include "tools/wrenfall/FarmWatch.h"

#include <algorithm>
#include <string>

#include "app/lark/TimeSpanExtensions.h"
#include "creatures/animals/PlayerAnimalCatcher.h"
#include "economy/farms/FarmGrowEmitter.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "tools/wrenfall/ObjectFeed.h"

namespace wf::tools {
namespace {

void Say(const std::string& what) {
    Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: ", Time::RealtimeSinceStartup()) + what);
}

}  // namespace

FarmWatch::FarmWatch() = default;
FarmWatch::~FarmWatch() = default;

void FarmWatch::Clear() {
    _connections.clear();
    _catchers.clear();
    _plots.clear();
}

void FarmWatch::Watch(const std::vector<GameObject*>& appeared) {
    for (creatures::PlayerAnimalCatcher* catcher : ComponentsOf<creatures::PlayerAnimalCatcher>(appeared))
        if (std::none_of(_catchers.begin(), _catchers.end(),
                         [catcher](const Catcher& c) { return c.catcher.Get() == catcher; }))
            _catchers.push_back({Ref<Object>(catcher), 0});
    for (economy::FarmGrowEmitter* plot : ComponentsOf<economy::FarmGrowEmitter>(appeared))
        if (std::none_of(_plots.begin(), _plots.end(),
                         [plot](const Plot& p) { return p.plot.Get() == plot; })) {
            if (_plots.empty()) {
                _connections.push_back(economy::FarmGrowEmitter::OnPlantedReady().Connect(
                    [](economy::FarmGrowEmitter& p) { Say(p.GetGameObject().Name() + " is planted"); }));
                _connections.push_back(
                    economy::FarmGrowEmitter::OnEmitterReady().Connect([](economy::FarmGrowEmitter& p) {
                        Say(p.GetGameObject().Name() + " has grown: harvest it");
                    }));
            }
            _plots.push_back({Ref<Object>(plot), -1, plot->IsLockerEmpty()});
        }
    for (Catcher& watched : _catchers) {
        auto* catcher = static_cast<creatures::PlayerAnimalCatcher*>(watched.catcher.Get());
        if (!catcher) continue;
        const std::size_t carried = catcher->CoughtAnimals.size();
        if (carried > watched.carried)
            Say(Format(CultureInfo::Invariant(), "The hero catches a {0} and carries {1}",
                       ser::NameOrNumber(catcher->CoughtAnimals.back().ResourceType), carried));
        else if (carried == 0 && watched.carried > 0)
            Say("The hero's hands are empty again");
        watched.carried = carried;
    }
    for (Plot& watched : _plots) {
        auto* plot = static_cast<economy::FarmGrowEmitter*>(watched.plot.Get());
        if (!plot) continue;
        const bool empty = plot->IsLockerEmpty();
        if (empty && !watched.empty) Say(plot->GetGameObject().Name() + " is harvested and empty again");
        // A new planting starts again from the first stage.
        if (!empty && watched.empty) watched.stage = -1;
        if (plot->PrevState() != watched.stage && plot->PrevState() >= 0 && plot->IsSkipTimeAvailable())
            Say(Format(CultureInfo::Invariant(), "{0} grows to stage {1}, {2} left",
                       plot->GetGameObject().Name(), plot->PrevState() + 1, lark::ToMMSS(plot->TimeLeft())));
        watched.stage = plot->PrevState();
        watched.empty = empty;
    }
}

}  // namespace wf::tools
