#pragma once
// The game's developer console, created by the console module in development builds. It lays out its
// pages when the console initialises: the frame-rate overlay, the log page (errors shown), the page
// "General" (the page it opens on) with the game's switches, resources, time shift, gameplay cheats, home
// design and haptics windows (with the raid calculator after the gameplay cheats), a second untitled page
// with the test saves, the remote content, the online services (game server, cloud saves, remote offers,
// mail), support feedback, graphics and the crash button, and a third untitled page with the system
// information window, whose "Project" section names the kit's version, the build's version and its commit.
// While the console is open the game stands still (time scale 0; the scale it had comes back on closing) and
// the back button closes it.

#include <string>

#include "devconsole/shell/ShellDevConsole.h"
#include "devconsole/widgets/ConsoleControls.h"
#include "devconsole/widgets/ConsoleDropdown.h"
#include "devconsole/widgets/ConsoleWidget.h"
#include "devconsole/windows/AddressableConsoleWindow.h"
#include "devconsole/windows/FrameworkConsoleWindows.h"
#include "devconsole/windows/GameplayConsoleWindow.h"
#include "devconsole/windows/OnlineConsoleWindows.h"
#include "devconsole/windows/RaidCalculator.h"
#include "devconsole/windows/SavesConsoleWindow.h"
#include "devconsole/windows/SystemInfoWindow.h"
#include "settings/SettingsEnums.h"
#include "ui/input/IBackButtonHandler.h"

namespace wf::devconsole {

class LogConsolePage;

class AppDevConsole : public ShellDevConsole, public ui::IBackButtonHandler {
public:
    static constexpr const char* GeneralPageTitle = "General";
    // Given with every currency and resource change made from this console's own windows.
    static constexpr const char* AnalyticsPlacement = "dev_console";
    static constexpr float CurrencyCounterDuration = 0.5f;

    void OnInitialize(IDevConsoleDesigner& designer) override;
    void OnConsoleOpening() override;
    void OnConsoleClosed() override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

    // Adds value (may be negative) to the currency with the console's placement; the HUD's counter of
    // that currency, when there is one, runs to the new amount.
    static void ChangeCurrency(int currency, int value);
    // The resource types the "Resources" window offers: every named type but None and Money, sorted by
    // name as the current culture compares texts.
    static std::vector<settings::ResourceType> SortedResourceTypes();
    static std::vector<settings::ResourceType> SortedByName(std::vector<settings::ResourceType> types);
    // The "Support" window's configuration of a feedback: the save file goes with it when there is one.
    static void ConfigureFeedback(services::SendFeedbackRequest& request);

    // Null until the console has initialised.
    ConsolePage* GeneralPage() const { return _generalPage.Get(); }
    ConsolePage* ServicesPage() const { return _servicesPage.Get(); }
    ConsolePage* InfoPage() const { return _infoPage.Get(); }
    AddressableConsoleWindow* ContentWindow() const { return _addressableWindow; }
    SystemInfoWindow* InfoWindow() const { return _systemInfoWindow; }
    GameplayConsoleWindow* GameplayWindow() const { return _gameplayWindow; }
    RaidCalculatorConsoleWindow* RaidCalculatorWindow() const { return _raidCalculatorWindow; }
    SavesConsoleWindow* SavesWindow() const { return _savesWindow; }
    NakamaClientConsoleWindow* NakamaWindow() const { return _nakamaWindow; }
    CloudSavesConsoleWindow* CloudSavesWindow() const { return _cloudSavesWindow; }
    OffersConsoleWindow* OffersWindow() const { return _offersWindow; }
    MailConsoleWindow* MailWindow() const { return _mailWindow; }
    SupportConsoleWindow* SupportWindow() const { return _supportWindow; }
    GraphicsConsoleWindow* GraphicsWindow() const { return _graphicsWindow; }
    ConsoleToggle* UiToggle() const { return _uiToggle; }
    ConsoleToggle* MusicToggle() const { return _enableMusic; }
    ConsoleToggle* SfxToggle() const { return _enableSfx; }
    ConsoleToggle* VibroToggle() const { return _enableVibro; }

private:
    void AddGeneralWindow(IConsolePage& page);
    void AddCPIWindow(IConsolePage& page);
    void AddResourcesWindow(IConsolePage& page);
    void AddTimeMagicWindow(IConsolePage& page);
    void AddHomeDesignWindow(IConsolePage& page);
    void AddHapticWindow(IConsolePage& page);
    // "Crash now" logs the error and ends the process abnormally.
    void AddCrashWindow(IConsolePage& page);
    void AddProjectRecords();

    Ref<ConsolePage> _generalPage;
    Ref<ConsolePage> _servicesPage;
    Ref<ConsolePage> _infoPage;
    // Kept by their views, which live under the pages.
    AddressableConsoleWindow* _addressableWindow = nullptr;
    SystemInfoWindow* _systemInfoWindow = nullptr;
    GameplayConsoleWindow* _gameplayWindow = nullptr;
    RaidCalculatorConsoleWindow* _raidCalculatorWindow = nullptr;
    SavesConsoleWindow* _savesWindow = nullptr;
    NakamaClientConsoleWindow* _nakamaWindow = nullptr;
    CloudSavesConsoleWindow* _cloudSavesWindow = nullptr;
    OffersConsoleWindow* _offersWindow = nullptr;
    MailConsoleWindow* _mailWindow = nullptr;
    SupportConsoleWindow* _supportWindow = nullptr;
    GraphicsConsoleWindow* _graphicsWindow = nullptr;
    ConsoleToggle* _uiToggle = nullptr;
    ConsoleToggle* _enableMusic = nullptr;
    ConsoleToggle* _enableSfx = nullptr;
    ConsoleToggle* _enableVibro = nullptr;
    StringDropdown* _localization = nullptr;
    ConsoleText* _subscription = nullptr;
    ConsoleText* _subscriptionExpire = nullptr;
    ConsoleText* _subscriptionTimestamp = nullptr;
    float _cachedTimeScale = 1;
    bool _backRegistered = false;
};

}  // namespace wf::devconsole
