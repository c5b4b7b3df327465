#pragma once
// The sample world's showcase in the first scene. It waits for the end of start-up like every deferred
// component, then reports what the designer settings, the build information, the save and the services
// hold, loads the base level through the content service and starts the sample tours of the UI framework
// and the scene building blocks there. It shows the pieces built so far at work; the game manager, which
// will own the level's loading, takes that part over when it exists.

#include "engine/async/Task.h"
#include "scene/deferred/DeferredComponent.h"

namespace wf::tools {

class SampleShowcase : public scene::DeferredComponent {
protected:
    void DeferredBegin() override;

private:
    static void ReportServices();
    static Task<void> LoadLevelAsync();
};

}  // namespace wf::tools
