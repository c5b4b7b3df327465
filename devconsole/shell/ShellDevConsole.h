#pragma once
// The console of a build without the game's development tools: the shell's own log page and frame-rate
// meter, no cheat windows. The game's own console class adds its pages after these.

#include "devconsole/shell/DevConsole.h"

namespace wf::devconsole {

class LogConsolePage;

class ShellDevConsole : public DevConsole {
public:
    // Adds the frame-rate meter to the overlay and the log page (showing errors) to the dashboard.
    void OnInitialize(IDevConsoleDesigner& designer) override;

    LogConsolePage* LogPage() const { return _logPage; }

private:
    LogConsolePage* _logPage = nullptr;
};

}  // namespace wf::devconsole
