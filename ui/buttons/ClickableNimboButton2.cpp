#include "ui/buttons/ClickableNimboButton2.h"

#include "engine/scene/ComponentRegistration.h"

// The old name stays loadable.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
WF_COMPONENT(wf::ui::ClickableNimboButton2, "ClickableNimboButton2");
#pragma GCC diagnostic pop
