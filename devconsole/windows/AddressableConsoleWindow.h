#pragma once
// The console window of the remote content service ("Addressables"): lets a tester cut the service off
// the network, force every download to fail and cancel the downloads in progress, through the
// development controls of the service. Without those controls (a release build's service, or no service)
// the window shows but its controls cannot be used. The toggles are read from the service each time the
// console opens, so they show its switches even after another tool changed them.

#include "devconsole/shell/IDevConsole.h"
#include "devconsole/widgets/ConsoleControls.h"
#include "devconsole/widgets/ConsoleWidget.h"

namespace wf::devconsole {

class AddressableConsoleWindow : public CustomConsoleWindow, public IConsoleOpeningHandler {
public:
    // Named after the engine's content system.
    static constexpr const char* WindowCaption = "Addressables";
    static constexpr const char* AllowInternetAccessLabel = "Allow Internet Access";
    static constexpr const char* ForceFailDownloadingLabel = "Force Fail Downloading";
    static constexpr const char* CancelDownloadingCaption = "Cancel All Downloading Tasks";

    AddressableConsoleWindow();

    // Refreshes the toggles from the service's development controls (without running their handlers)
    // and lets the controls be used only when there are such controls.
    void OnConsoleOpening() override;

    ConsoleToggle& AllowInternetAccessToggle() const { return *_allowInternetAccess; }
    ConsoleToggle& ForceFailDownloadingToggle() const { return *_forceFailDownloading; }
    ConsoleButton& CancelDownloadingButton() const { return *_cancelDownloading; }

private:
    void AllowInternetAccess_ValueChanged(ConsoleToggle& toggle);
    void ForceFailDownloading_ValueChanged(ConsoleToggle& toggle);
    void CancelDownloading_Click(ConsoleButton& button);

    ConsoleToggle* _allowInternetAccess = nullptr;
    ConsoleToggle* _forceFailDownloading = nullptr;
    ConsoleButton* _cancelDownloading = nullptr;
};

}  // namespace wf::devconsole
