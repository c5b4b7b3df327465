#pragma once
// The static door to the alerts service (the container's IAlertsService). The framework core binds the
// common service in its configure action.

#include "app/core/ServiceSingleton.h"
#include "ui/alerts/IAlertsService.h"

namespace wf::app {
class IAppHost;
}

namespace wf::ui {

class AlertsService final : public app::ServiceSingleton<IAlertsService> {
public:
    // False when the container already holds an IAlertsService; otherwise binds CommonAlertsService,
    // exclusively and as a singleton, and returns true.
    static bool TryConfigureDefaultService(app::IAppHost& appHost);
};

}  // namespace wf::ui
