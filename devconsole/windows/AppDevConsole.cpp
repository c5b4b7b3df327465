#include "devconsole/windows/AppDevConsole.h"

#include "devconsole/shell/fps/FpsMeterOverlay.h"
#include "devconsole/shell/log/LogConsolePage.h"

namespace wf::devconsole {

void AppDevConsole::OnInitialize(IDevConsoleDesigner& designer) {
    DevConsole::OnInitialize(designer);
    FpsMeterOverlayExtensions::AddFpsMeterOverlay(designer);
    _logPage = &LogConsolePageExtensions::AddLogPage(designer);
    _logPage->SetShowErrors(true);

    _generalPage = std::make_unique<ConsolePage>(GeneralPageTitle);
    designer.AddPage(_generalPage.get());
    MoveToPage(_generalPage.get());
    // Waits for the game's debug windows: the windows of the page "General" (General, SPI, Resources, Time
    // Magic, Gameplay, Raid Calculator, HomeDesign, Haptic).

    _servicesPage = std::make_unique<ConsolePage>();
    designer.AddPage(_servicesPage.get());
    // Waits for the save loader: the "Saves" window, first on this page.
    _addressableWindow = std::make_unique<AddressableConsoleWindow>();
    _servicesPage->AddWidget(_addressableWindow.get());
    // Waits for the online services' windows: the windows after it (Nakama Client, Cloud Save, Remote Offers,
    // Mail, Support, Graphics, Crash) and the third page with the system information.
}

}  // namespace wf::devconsole
