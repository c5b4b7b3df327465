/*
 * Looks up the back-button controller afresh on each call and passes the handler straight on, so a
 * handler given before a controller exists is dropped, not queued.
 */
#include "ui/input/UserInputServiceExtensions.h"

namespace wf::ui::UserInputServiceExtensions {

void AddBackButtonHandler(IUserInputService* service, IBackButtonHandler* handler) {
    if (!service) return;
    if (IBackButtonController* controller = service->BackButtonController()) controller->Add(handler);
}

void RemoveBackButtonHandler(IUserInputService* service, IBackButtonHandler* handler) {
    if (!service) return;
    if (IBackButtonController* controller = service->BackButtonController()) controller->Remove(handler);
}

}  // namespace wf::ui::UserInputServiceExtensions
