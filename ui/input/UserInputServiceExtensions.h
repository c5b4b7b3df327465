#pragma once
// Registering back-button handlers through the user-input service: nothing happens for a null service
// or a service without a back-button controller (before it is run).

#include <memory>

#include "ui/input/IUserInputService.h"

namespace wf::ui::UserInputServiceExtensions {

void AddBackButtonHandler(IUserInputService* service, IBackButtonHandler* handler);
void RemoveBackButtonHandler(IUserInputService* service, IBackButtonHandler* handler);

inline void AddBackButtonHandler(const std::shared_ptr<IUserInputService>& service,
                                 IBackButtonHandler* handler) {
    AddBackButtonHandler(service.get(), handler);
}
inline void RemoveBackButtonHandler(const std::shared_ptr<IUserInputService>& service,
                                    IBackButtonHandler* handler) {
    RemoveBackButtonHandler(service.get(), handler);
}

}  // namespace wf::ui::UserInputServiceExtensions
