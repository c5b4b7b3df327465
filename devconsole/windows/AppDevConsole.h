#pragma once
// The game's developer console, created by the console module in development builds. It lays out its
// pages when the console initialises: the frame-rate overlay, the log page (errors shown), the page
// "General", made the page shown, and a second page without a title for the service windows, which holds
// the remote content window. The other windows, the pause while open and the back button come with the
// rest of the console.

#include <memory>

#include "devconsole/shell/DevConsole.h"
#include "devconsole/widgets/ConsoleWidget.h"
#include "devconsole/windows/AddressableConsoleWindow.h"

namespace wf::devconsole {

class LogConsolePage;

class AppDevConsole : public DevConsole {
public:
    static constexpr const char* GeneralPageTitle = "General";

    void OnInitialize(IDevConsoleDesigner& designer) override;

    // Null until the console has initialised.
    ConsolePage* GeneralPage() const { return _generalPage.get(); }
    ConsolePage* ServicesPage() const { return _servicesPage.get(); }
    AddressableConsoleWindow* ContentWindow() const { return _addressableWindow.get(); }
    LogConsolePage* LogPage() const { return _logPage; }

private:
    LogConsolePage* _logPage = nullptr;
    std::unique_ptr<ConsolePage> _generalPage;
    std::unique_ptr<ConsolePage> _servicesPage;
    std::unique_ptr<AddressableConsoleWindow> _addressableWindow;
};

}  // namespace wf::devconsole
