/*
 * Sets up the shell's console: the base class initialises first, then the meter and the log page
 * are added through the same designer.
 */
#include "devconsole/shell/ShellDevConsole.h"

#include "devconsole/shell/fps/FpsMeterOverlay.h"
#include "devconsole/shell/log/LogConsolePage.h"

namespace wf::devconsole {

void ShellDevConsole::OnInitialize(IDevConsoleDesigner& designer) {
    DevConsole::OnInitialize(designer);
    FpsMeterOverlayExtensions::AddFpsMeterOverlay(designer);
    _logPage = &LogConsolePageExtensions::AddLogPage(designer);
    _logPage->SetShowErrors(true);
}

}  // namespace wf::devconsole
