/*
 * Ties an alert's life to its impression context and the back-button handlers: Show enters it in
 * both, and Close takes it out of both again. Clicks and back presses close it only if the options
 * allow it; a refused back press is suppressed.
 */
#include "ui/alerts/Alert.h"

#include "app/host/AppHost.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"
#include "ui/input/UserInputService.h"
#include "ui/input/UserInputServiceExtensions.h"

namespace wf::ui {

namespace {

// The host's user-input service; none without a host or a registered service.
IUserInputService* CurrentUserInputService() {
    if (!app::AppHost::Instance()) return nullptr;
    return UserInputService::Instance().get();
}

}  // namespace

const AlertOptions& Alert::Options() const {
    // Stands in until Show provides a context, so the options can be read at any time.
    static const AlertOptions defaults;
    return _context ? _context->Options() : defaults;
}

std::optional<std::string> Alert::Tag() const {
    return Options().Tag;
}

void Alert::Show(std::shared_ptr<IAlertImpressionContext> context) {
    _context = std::move(context);
    if (_context) _context->AddActiveAlert(this);
    UserInputServiceExtensions::AddBackButtonHandler(CurrentUserInputService(), this);
    OnShow();
}

void Alert::Close() {
    if (_isClosed) return;
    // Set before the calls below, so a Close made from within them returns at once and OnClose
    // runs once.
    _isClosed = true;
    UserInputServiceExtensions::RemoveBackButtonHandler(CurrentUserInputService(), this);
    if (_context) _context->RemoveActiveAlert(this);
    OnClose();
}

void Alert::OnPointerClick(PointerEventData&) {
    if (Options().AllowCloseByClick) Close();
}

void Alert::OnBackButtonPressed(IBackButtonPressedEventArgs& args) {
    if (Options().AllowCloseByClick)
        Close();
    else
        BackButtonPressedEventArgsExtensions::Suppress(args);
}

void Alert::OnDestroy() {
    UIBehaviour::OnDestroy();
    // An alert destroyed without Close still leaves both lists, but OnClose is not called.
    if (_isClosed) return;
    UserInputServiceExtensions::RemoveBackButtonHandler(CurrentUserInputService(), this);
    if (_context) _context->RemoveActiveAlert(this);
}

}  // namespace wf::ui
