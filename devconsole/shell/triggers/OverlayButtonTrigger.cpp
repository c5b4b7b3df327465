#include "devconsole/shell/triggers/OverlayButtonTrigger.h"

namespace wf::devconsole {

void OverlayButtonTrigger::BindToDevConsole(IDevConsoleDesigner&, IDevConsole&) {
    // The button lives on the view's overlay layer, which is not built: nothing to bind to yet.
}

}  // namespace wf::devconsole
