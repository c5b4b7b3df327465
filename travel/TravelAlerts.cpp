/*
 * Sends a localized toast to the alerts service that Service finds: the one installed through
 * SetService first, then the host's. With neither, the message is dropped and a warning names its
 * key.
 */
#include "travel/TravelAlerts.h"

#include "app/core/ServiceSingleton.h"
#include "engine/system/Log.h"
#include "ui/alerts/AlertsServiceExtensions.h"

namespace wf::session::travel {
namespace {
ui::IAlertsService* installed = nullptr;
}

void TravelAlerts::SetService(ui::IAlertsService* service) {
    installed = service;
}

ui::IAlertsService* TravelAlerts::Service() {
    if (installed) return installed;
    // Without a host the singleton is not asked at all, and ShowMessage handles the null.
    if (!app::AppHost::Instance()) return nullptr;
    return app::ServiceNullableSingleton<ui::IAlertsService>::Instance().get();
}

void TravelAlerts::ShowMessage(const std::string& localizationKey, float duration) {
    ui::IAlertsService* service = Service();
    if (!service) {
        Debug::LogWarning("TravelAlerts: no alerts service for \"" + localizationKey + "\".");
        return;
    }
    ui::AlertsServiceExtensions::ShowMessage(*service, localizationKey, localizationKey, duration);
}

}  // namespace wf::session::travel
