/*
 * Chooses between Close and Open from the console's own state at each call.
 */
#include "devconsole/shell/triggers/DevConsoleToggle.h"

namespace wf::devconsole {

void ToggleDevConsole(IDevConsole& console) {
    if (console.IsOpen()) {
        console.Close();
    } else {
        console.Open();
    }
}

}  // namespace wf::devconsole
