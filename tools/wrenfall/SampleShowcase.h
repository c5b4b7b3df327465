#pragma once
// The sample world's showcase in the first scene. It waits for the end of start-up like every deferred
// component, then reports what the designer settings, the build information, the save and the services
// hold; once the game manager has loaded the level, it reports the level's storehouse and, in a run
// without a player, starts play as the first move would and runs the sample tour of the UI framework.

#include <string>

#include "engine/core/Event.h"
#include "scene/deferred/DeferredComponent.h"

namespace wf::storage {
class GameSaveData;
}

namespace wf::tools {

class SampleShowcase : public scene::DeferredComponent {
public:
    // A play puts a player at the controls: the showcase then only reports. It neither starts the level,
    // which the player's first stick movement does, nor runs its tour, whose screen would take the
    // player's taps and stick presses and whose back press a player's would break.
    void LeaveThePlayToThePlayer() { _played = true; }
    // Whether the level's UI tour may run now: once in a run, and never in a play (its screens would
    // take the player's presses).
    bool TakeTheTour();

protected:
    void DeferredBegin() override;
    void DeferredDestroy() override;

private:
    static void ReportServices();
    void OnLevelLoaded();

    EventConnection _levelLoaded;
    bool _played = false;
    bool _tourStarted = false;
};

// The showcase's line about the save: whether it was created or loaded, its data version, money, current
// location and completed missions.
std::string DescribeSave(storage::GameSaveData& save);

}  // namespace wf::tools
