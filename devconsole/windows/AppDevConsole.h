#pragma once
// The game's developer console, created by the console module in development builds. Its pages, windows,
// the pause while open and the back button come with the rest of the console and are not built yet.

#include "devconsole/shell/DevConsole.h"

namespace wf::devconsole {

class AppDevConsole : public DevConsole {};

}  // namespace wf::devconsole
