#include "devconsole/windows/AppDevConsole.h"

#include "devconsole/shell/fps/FpsMeterOverlay.h"
#include "devconsole/shell/log/LogConsolePage.h"

namespace wf::devconsole {

void AppDevConsole::OnInitialize(IDevConsoleDesigner& designer) {
    DevConsole::OnInitialize(designer);
    FpsMeterOverlayExtensions::AddFpsMeterOverlay(designer);
    _logPage = &LogConsolePageExtensions::AddLogPage(designer);
    _logPage->SetShowErrors(true);

    _generalPage.Reset(&ConsolePageExtensions::AddPage(designer, GeneralPageTitle));
    MoveToPage(_generalPage.Get());
    // Waits for the game's debug windows: the windows of the page "General" (General, SPI, Resources, Time
    // Magic, Gameplay, Raid Calculator, HomeDesign, Haptic).

    _servicesPage.Reset(&ConsolePageExtensions::AddPage(designer, {}));
    // Waits for the save loader: the "Saves" window, first on this page.
    _addressableWindow = &AddCustomWindow<AddressableConsoleWindow>(*_servicesPage);
    // Waits for the online services' windows: the windows after it (Nakama Client, Cloud Save, Remote Offers,
    // Mail, Support, Graphics, Crash).

    _infoPage.Reset(&ConsolePageExtensions::AddPage(designer, {}));
    _systemInfoWindow = &SystemInfoWindowExtensions::AddSystemInfoWindow(*_infoPage);
}

}  // namespace wf::devconsole
