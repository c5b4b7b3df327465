/*
 * Keeps the list of active alerts and finds or makes the controller that shows them. A request
 * goes from ShowAlert through the controller to a new alert, which joins and leaves the list
 * through its context; to close an alert the service just calls Close and leaves the list to it.
 * The list holds raw pointers and owns nothing, so an alert has to leave it before it is
 * destroyed. Contexts can outlive the service, which is why the destructor detaches them.
 */
#include "ui/alerts/CommonAlertsService.h"

#include <algorithm>

#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "ui/alerts/AlertsController.h"
#include "ui/alerts/MissingAlertsControllerException.h"

namespace wf::ui {

void CommonAlertsService::ImpressionContext::AddActiveAlert(IAlert* alert) {
    if (!_service || !alert) return;
    _service->_activeAlerts.push_back(alert);
}

void CommonAlertsService::ImpressionContext::RemoveActiveAlert(IAlert* alert) {
    if (!_service || !alert) return;
    auto& alerts = _service->_activeAlerts;
    auto it = std::find(alerts.begin(), alerts.end(), alert);
    if (it != alerts.end()) alerts.erase(it);
}

CommonAlertsService::CommonAlertsService() {
    _activeAlerts.reserve(1);
}

CommonAlertsService::~CommonAlertsService() {
    for (const auto& weak : _contexts)
        if (auto context = weak.lock()) context->_service = nullptr;
}

IAlert* CommonAlertsService::ShowAlert(const AlertOptions& options) {
    // Comes first because it can throw: a request that cannot be shown then leaves no context
    // behind.
    AlertsController& controller = GetAlertsController();
    // Drops the contexts whose alerts are gone, so the list does not grow with every request.
    std::erase_if(_contexts, [](const std::weak_ptr<ImpressionContext>& weak) { return weak.expired(); });
    auto context = std::make_shared<ImpressionContext>(this, options);
    _contexts.push_back(context);
    return controller.Show(std::move(context));
}

void CommonAlertsService::CloseAlert(IAlert* alert) {
    if (!alert) return;
    // Only active alerts are dereferenced: a caller may hand back an alert destroyed since.
    if (std::find(_activeAlerts.begin(), _activeAlerts.end(), alert) == _activeAlerts.end()) return;
    alert->Close();
}

void CommonAlertsService::CloseAlert(const std::optional<std::string>& tag) {
    for (IAlert* alert : _activeAlerts) {
        if (alert->Tag() == tag) {
            // Closing takes the alert out of the list being walked, which invalidates the loop's
            // iterators, so the method has to return right after. One call thus closes one alert,
            // the oldest match.
            alert->Close();
            return;
        }
    }
}

AlertsController& CommonAlertsService::GetAlertsController() {
    // Also true once the kept controller has been destroyed with its scene, which leads to a new
    // search.
    if (!_alertsController) {
        AlertsController* found = FindObjectOfType<AlertsController>(true);
        if (!found) {
            if (std::optional<TextAsset> asset = Resources::Load(DefaultResourcePath)) {
                try {
                    Template resource = Template::Parse(asset->text, DefaultResourcePath);
                    if (GameObject* made = Instantiate(resource)) {
                        found = made->GetComponentInChildren<AlertsController>(true);
                        // An instance without a controller is of no use and would stay in the
                        // scene, so it is removed again.
                        if (!found) Object::Destroy(made);
                    }
                } catch (const std::exception& e) {
                    // A resource that fails to parse is logged and then ends in the same exception
                    // as a missing one.
                    Debug::LogException(e);
                }
            }
        }
        _alertsController = found;
    }
    if (!_alertsController) throw MissingAlertsControllerException();
    _alertsController->GetGameObject().SetActive(true);
    return *_alertsController;
}

}  // namespace wf::ui
