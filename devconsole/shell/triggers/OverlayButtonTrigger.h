#pragma once
// Opens the console with a movable button on the console's overlay layer.

#include "devconsole/shell/IDevConsole.h"

namespace wf::devconsole {

class OverlayButtonTrigger final : public IDevConsoleTrigger {
public:
    void BindToDevConsole(IDevConsoleDesigner& designer, IDevConsole& console) override;
};

}  // namespace wf::devconsole
