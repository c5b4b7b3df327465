#pragma once
// The visual side of the alerts service: a canvas in which each request instantiates the alert template
// as the controller's newest child, so later alerts draw over earlier ones.

#include <memory>

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Canvas.h"
#include "ui/alerts/Alert.h"

namespace wf::ui {

class AlertsController : public Component {
public:
    // Instantiates the template under the controller (keeping its local layout), activates and shows it.
    // A controller without a template logs an error and shows nothing (null).
    virtual IAlert* Show(std::shared_ptr<IAlertImpressionContext> context);

    Alert* AlertTemplate() const { return _alertTemplate.Get(); }
    Canvas* GetCanvas() const { return _canvas.Get(); }

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Alert> _alertTemplate;
    Ref<Canvas> _canvas;

    WF_SERIALIZABLE(AlertsController, WF_FIELD(_alertTemplate), WF_FIELD(_canvas))
};

}  // namespace wf::ui
