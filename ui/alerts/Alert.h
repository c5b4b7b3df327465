#pragma once
// The base of alerts: one request on screen. While shown it is the newest back-button handler and one of
// the service's active alerts; closing takes it out of both and runs its close animation. A tap or the
// back button closes it when its options allow; otherwise taps do nothing and back presses are
// suppressed, so they never reach the screens under it.

#include <memory>
#include <optional>
#include <string>

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/events/EventSystem.h"
#include "ui/alerts/IAlert.h"
#include "ui/alerts/IAlertImpressionContext.h"
#include "ui/input/IBackButtonHandler.h"

namespace wf::ui {

class Alert : public UIBehaviour, public IAlert, public IPointerClickHandler, public IBackButtonHandler {
public:
    // The request's options; the defaults before Show.
    const AlertOptions& Options() const;
    const std::shared_ptr<IAlertImpressionContext>& Context() const { return _context; }
    bool IsClosed() const { return _isClosed; }

    std::optional<std::string> Tag() const override;
    void Close() override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnBackButtonPressed(IBackButtonPressedEventArgs& args) override;

    // Joins the service's active alerts, registers for the back button and plays the show animation.
    void Show(std::shared_ptr<IAlertImpressionContext> context);

protected:
    virtual void OnShow() = 0;
    virtual void OnClose() = 0;
    // Destroyed without having been closed (its scene went away): leaves the handler stack and the
    // service's list, without the close animation.
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    bool _isClosed = false;
    std::shared_ptr<IAlertImpressionContext> _context;
};

}  // namespace wf::ui
