#pragma once
// What the hot key and the three-finger tap do: close an open console, open a closed one.

#include "devconsole/shell/IDevConsole.h"

namespace wf::devconsole {

void ToggleDevConsole(IDevConsole& console);

}  // namespace wf::devconsole
