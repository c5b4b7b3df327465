#pragma once
// The static door to the user-input service: Instance() is the container's IUserInputService, or null
// while none is registered.

#include "app/core/ServiceSingleton.h"
#include "ui/input/IUserInputService.h"
#include "ui/input/UserInputServiceConfig.h"

namespace wf::app {
class IAppHost;
}

namespace wf::ui {

class UserInputService final : public app::ServiceNullableSingleton<IUserInputService> {
public:
    // Framework only. False when the container already holds an IUserInputService; otherwise binds
    // CommonUserInputService as the one IUserInputService singleton and returns true.
    static bool TryConfigureDefaultService(app::IAppHost& appHost);
    // Framework only. Runs the container's IUserInputService with config when it is a
    // CommonUserInputService; otherwise does nothing.
    static void TryRunDefaultService(app::IAppHost& appHost, const UserInputServiceConfig& config);
};

}  // namespace wf::ui
