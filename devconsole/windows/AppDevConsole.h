#pragma once
// The game's developer console, created by the console module in development builds. It lays out its
// pages when the console initialises: the frame-rate overlay, the log page (errors shown), the page
// "General", made the page shown, a second page without a title for the service windows, which holds
// the remote content window, and a third untitled page with the system information window. The other
// windows, the pause while open and the back button come with the rest of the console.

#include "devconsole/shell/DevConsole.h"
#include "devconsole/widgets/ConsoleWidget.h"
#include "devconsole/windows/AddressableConsoleWindow.h"
#include "devconsole/windows/SystemInfoWindow.h"

namespace wf::devconsole {

class LogConsolePage;

class AppDevConsole : public DevConsole {
public:
    static constexpr const char* GeneralPageTitle = "General";

    void OnInitialize(IDevConsoleDesigner& designer) override;

    // Null until the console has initialised.
    ConsolePage* GeneralPage() const { return _generalPage.Get(); }
    ConsolePage* ServicesPage() const { return _servicesPage.Get(); }
    ConsolePage* InfoPage() const { return _infoPage.Get(); }
    AddressableConsoleWindow* ContentWindow() const { return _addressableWindow; }
    SystemInfoWindow* InfoWindow() const { return _systemInfoWindow; }
    LogConsolePage* LogPage() const { return _logPage; }

private:
    LogConsolePage* _logPage = nullptr;
    Ref<ConsolePage> _generalPage;
    Ref<ConsolePage> _servicesPage;
    Ref<ConsolePage> _infoPage;
    // Kept by their views, which live under the pages.
    AddressableConsoleWindow* _addressableWindow = nullptr;
    SystemInfoWindow* _systemInfoWindow = nullptr;
};

}  // namespace wf::devconsole
