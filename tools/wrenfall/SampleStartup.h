#pragma once
// The sample world's start-up until the game's own start-up sequence exists: it runs the application host
// with the services built so far (storage, the frame-rate policy) and reports what the designer settings
// and the build information hold, so a headless run shows those subsystems at work.

#include "engine/scene/Component.h"

namespace wf::tools {

class SampleStartup : public Component {
protected:
    void Start() override;
};

void RegisterSampleStartup();

}  // namespace wf::tools
