/*
 * Turns a request into a live alert object: the template is cloned under the controller,
 * activated, and then handed the request's context, through which it reports back to the service.
 */
#include "ui/alerts/AlertsController.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"

namespace wf::ui {

void AlertsController::Awake() {
    // The canvas may be stored disabled, as it is in the built-in resource, and has to be on for
    // the alerts to be drawn.
    if (_canvas) _canvas->SetEnabled(true);
}

IAlert* AlertsController::Show(std::shared_ptr<IAlertImpressionContext> context) {
    if (!_alertTemplate) {
        Debug::LogError("AlertsController '" + GetGameObject().Name() + "' has no alert template.");
        return nullptr;
    }
    Alert* alert = Instantiate(_alertTemplate.Get(), &GetTransform());
    alert->GetGameObject().SetActive(true);
    alert->Show(std::move(context));
    return alert;
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::AlertsController, "AlertsController");
