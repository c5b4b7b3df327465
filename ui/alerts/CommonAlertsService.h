#pragma once
// The common alerts service: each request instantiates one alert from the alerts controller found on
// the loaded scenes (or made from the built-in resource "DefaultAlertsController") and keeps the alerts
// shown and not yet closed, oldest first.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "ui/alerts/IAlertImpressionContext.h"
#include "ui/alerts/IAlertsService.h"

namespace wf::ui {

class AlertsController;

class CommonAlertsService : public IAlertsService {
public:
    static constexpr const char* DefaultResourcePath = "DefaultAlertsController";

    // The request as its alert sees it; forwards the alert list to the service while the service lives.
    class ImpressionContext : public IAlertImpressionContext {
    public:
        ImpressionContext(CommonAlertsService* service, AlertOptions options)
            : _service(service), _options(std::move(options)) {}
        const AlertOptions& Options() const override { return _options; }
        void AddActiveAlert(IAlert* alert) override;
        void RemoveActiveAlert(IAlert* alert) override;

    private:
        friend class CommonAlertsService;
        CommonAlertsService* _service;
        const AlertOptions _options;
    };

    CommonAlertsService();
    ~CommonAlertsService() override;
    CommonAlertsService(const CommonAlertsService&) = delete;
    CommonAlertsService& operator=(const CommonAlertsService&) = delete;

    // MissingAlertsControllerException when no controller can be found or made.
    IAlert* ShowAlert(const AlertOptions& options) override;
    // Closes the alert while it is one of the active alerts; a closed or destroyed one is not touched.
    void CloseAlert(IAlert* alert) override;
    void CloseAlert(const std::optional<std::string>& tag) override;

    // The alerts shown and not yet closed, oldest first.
    const std::vector<IAlert*>& ActiveAlerts() const { return _activeAlerts; }

protected:
    // The controller in use: the live one kept, else one found on the loaded scenes, else one made from
    // the built-in resource; its object is activated.
    virtual AlertsController& GetAlertsController();

private:
    Ref<AlertsController> _alertsController;
    std::vector<IAlert*> _activeAlerts;
    // The contexts handed out, so that they stop forwarding once the service is gone.
    std::vector<std::weak_ptr<ImpressionContext>> _contexts;
};

}  // namespace wf::ui
