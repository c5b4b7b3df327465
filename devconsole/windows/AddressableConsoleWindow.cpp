/*
 * Ties three controls to the development controls of the content service: the constructor builds
 * and wires them once, and each opening of the console copies the service's switches into the
 * toggles. In the other direction, a click writes the toggle's value to the service. The
 * development controls are looked up anew in each method, so where there are none a handler does
 * nothing.
 */
#include "devconsole/windows/AddressableConsoleWindow.h"

#include "content/service/AddressableService.h"

namespace wf::devconsole {

AddressableConsoleWindow::AddressableConsoleWindow() {
    SetCaption(WindowCaption);
    // The call returns the toggle it was given, so its address can be kept for OnConsoleOpening.
    _allowInternetAccess = &ValueChangedApiExtensions::AddValueChangedHandler(
        ConsoleToggleExtensions::AddToggleProperty(*this, AllowInternetAccessLabel),
        [this](ConsoleToggle& toggle) { AllowInternetAccess_ValueChanged(toggle); });
    _forceFailDownloading = &ValueChangedApiExtensions::AddValueChangedHandler(
        ConsoleToggleExtensions::AddToggleProperty(*this, ForceFailDownloadingLabel),
        [this](ConsoleToggle& toggle) { ForceFailDownloading_ValueChanged(toggle); });
    _cancelDownloading =
        &ConsoleButtonExtensions::AddButton(*this, CancelDownloadingCaption)
             .AddClickHandler([this](ConsoleButton& button) { CancelDownloading_Click(button); });
}

void AddressableConsoleWindow::OnConsoleOpening() {
    // Having no service closes the window as a whole, whereas a service without development
    // controls closes only the three controls.
    if (!content::AddressableService::Instance()) SetInteractable(false);
    const auto& debug = content::AddressableService::Debug();
    const bool hasControls = debug != nullptr;
    InteractableWidgetExtensions::SetInteractable(
        ValueApiExtensions::SetValue(*_allowInternetAccess,
                                     hasControls ? debug->AllowInternetAccess() : true),
        hasControls);
    InteractableWidgetExtensions::SetInteractable(
        ValueApiExtensions::SetValue(*_forceFailDownloading,
                                     hasControls ? debug->ForceFailDownloading() : false),
        hasControls);
    InteractableWidgetExtensions::SetInteractable(*_cancelDownloading, hasControls);
}

void AddressableConsoleWindow::AllowInternetAccess_ValueChanged(ConsoleToggle& toggle) {
    if (const auto& debug = content::AddressableService::Debug())
        debug->SetAllowInternetAccess(toggle.Value());
}

void AddressableConsoleWindow::ForceFailDownloading_ValueChanged(ConsoleToggle& toggle) {
    if (const auto& debug = content::AddressableService::Debug())
        debug->SetForceFailDownloading(toggle.Value());
}

void AddressableConsoleWindow::CancelDownloading_Click(ConsoleButton&) {
    if (const auto& debug = content::AddressableService::Debug()) debug->CancelDownloading();
}

}  // namespace wf::devconsole
