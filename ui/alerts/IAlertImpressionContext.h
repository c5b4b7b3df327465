#pragma once
// What an alert knows of its request: the options, and the service's list of alerts on screen.

#include "ui/alerts/AlertOptions.h"
#include "ui/alerts/IAlert.h"

namespace wf::ui {

class IAlertImpressionContext {
public:
    virtual ~IAlertImpressionContext() = default;
    virtual const AlertOptions& Options() const = 0;
    virtual void AddActiveAlert(IAlert* alert) = 0;
    virtual void RemoveActiveAlert(IAlert* alert) = 0;
};

}  // namespace wf::ui
