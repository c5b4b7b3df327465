/*
 * Provides the default input service in two steps: binding it as a singleton if the container has
 * no such service yet, and later running it with the configuration.
 */
#include "ui/input/UserInputService.h"

#include "app/host/IAppHost.h"
#include "app/host/ServiceContainer.h"
#include "ui/input/CommonUserInputService.h"

namespace wf::ui {

bool UserInputService::TryConfigureDefaultService(app::IAppHost& appHost) {
    app::IServiceContainer& container = appHost.ServiceContainer();
    if (app::ContainsAbstraction<IUserInputService>(container)) return false;
    app::CreateService<CommonUserInputService>(container)
        .ExclusivelyBindTo<IUserInputService>()
        .AsSingleton();
    return true;
}

void UserInputService::TryRunDefaultService(app::IAppHost& appHost, const UserInputServiceConfig& config) {
    std::shared_ptr<IUserInputService> service =
        app::GetService<IUserInputService>(appHost.ServiceContainer());
    // A host's own service, or none at all, makes the cast yield null; the configuration is then
    // not used.
    if (auto common = std::dynamic_pointer_cast<CommonUserInputService>(service)) common->Run(config);
}

}  // namespace wf::ui
