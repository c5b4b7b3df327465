/*
 * Binds the common alerts service as the container's default unless an IAlertsService is already
 * there, so a binding made earlier wins.
 */
#include "ui/alerts/AlertsService.h"

#include "app/host/IAppHost.h"
#include "app/host/ServiceContainer.h"
#include "ui/alerts/CommonAlertsService.h"

namespace wf::ui {

bool AlertsService::TryConfigureDefaultService(app::IAppHost& appHost) {
    app::IServiceContainer& container = appHost.ServiceContainer();
    // A second call finds the first call's binding and returns false as well.
    if (app::ContainsAbstraction<IAlertsService>(container)) return false;
    app::CreateService<CommonAlertsService>(container).ExclusivelyBindTo<IAlertsService>().AsSingleton();
    return true;
}

}  // namespace wf::ui
