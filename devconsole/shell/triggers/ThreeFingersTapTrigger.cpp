#include "devconsole/shell/triggers/ThreeFingersTapTrigger.h"

#include "engine/system/Log.h"

namespace wf::devconsole {

ThreeFingersTapTrigger::ThreeFingersTapTrigger() {
    // The engine has no touchscreen device, so there is no tap of the third touch slot to bind an
    // input action to: the trigger stays inert.
    Debug::LogWarning(kTouchscreenNotSupportedMessage);
}

void ThreeFingersTapTrigger::BindToDevConsole(IDevConsoleDesigner&, IDevConsole& console) {
    _console = console.weak_from_this();
}

}  // namespace wf::devconsole
