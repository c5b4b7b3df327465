#pragma once
// The sample world's showcase in the first scene. It waits for the end of start-up like every deferred
// component, then reports what the designer settings, the build information, the save and the services
// hold; once the game manager has loaded the level, it reports the level's storehouse and starts the
// sample tours of the UI framework and the scene building blocks there.

#include <string>

#include "engine/core/Event.h"
#include "scene/deferred/DeferredComponent.h"

namespace wf::storage {
class GameSaveData;
}

namespace wf::tools {

class SampleShowcase : public scene::DeferredComponent {
protected:
    void DeferredBegin() override;
    void DeferredDestroy() override;

private:
    static void ReportServices();
    void OnLevelLoaded();

    EventConnection _levelLoaded;
    bool _toursStarted = false;
};

// The showcase's line about the save: whether it was created or loaded, its data version, money, current
// location and completed missions.
std::string DescribeSave(storage::GameSaveData& save);

}  // namespace wf::tools
