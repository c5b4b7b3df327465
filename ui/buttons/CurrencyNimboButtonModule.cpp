#include "ui/buttons/CurrencyNimboButtonModule.h"

#include "engine/scene/ComponentRegistration.h"

// The old name stays loadable.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
WF_COMPONENT(wf::ui::CurrencyNimboButtonModule, "CurrencyNimboButtonModule");
#pragma GCC diagnostic pop
