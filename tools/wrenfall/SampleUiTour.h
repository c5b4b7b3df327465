#pragma once
// A scripted walk through the UI framework once the sample level is in: it opens the sample screen under
// the transit shadow, raises a toast alert, taps the screen's close button, opens the screen again and
// dismisses it with the platform back button, logging what each step did. Taps and the back button are
// injected the way the tests inject them, so a headless run shows the real dispatch paths.

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace wf::tools {

class SampleUiTour : public Component {
protected:
    void Start() override;

private:
    Routine Tour();
};

}  // namespace wf::tools
