#pragma once
// The sample world's start-up until the game's own start-up sequence exists: it runs the application host
// with the services built so far (the save, the publisher kit, remote content, localization, the
// frame-rate policy), reports what the designer settings, the build information and the save hold, and
// loads the base level through the content service, so a headless run shows those subsystems at work.

#include "engine/async/Task.h"
#include "engine/scene/Component.h"

namespace wf::tools {

class SampleStartup : public Component {
protected:
    void Start() override;

private:
    static void ReportServices();
    static Task<void> InvokeDeferredEventsAsync();
    static Task<void> LoadLevelAsync();
};

void RegisterSampleStartup();

}  // namespace wf::tools
