#pragma once
// The sample world's start-up until the game's own start-up sequence exists: it runs the application host
// with the services built so far (the save, the publisher kit, remote content, localization, the UI
// framework's services, haptics, the frame-rate policy), reports what the designer settings, the build
// information and the save hold, raises the deferred components' signal, loads the base level through the
// content service and starts the sample tours of the UI framework and the scene building blocks there.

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
