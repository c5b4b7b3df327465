#pragma once
// A back-button controller as a component: every frame in which the escape key went down, it hands one
// press out while enabled. Nothing in the game creates it; a host can pass one to the user-input
// service's configuration.

#include "engine/scene/Component.h"
#include "ui/input/BackButtonController.h"

namespace wf::ui {

class LegacyBackButtonController : public Component, public IBackButtonController {
public:
    bool IsEnabled() const override { return _controller.IsEnabled(); }
    void SetIsEnabled(bool enabled) override { _controller.SetIsEnabled(enabled); }
    void Add(IBackButtonHandler* handler) override { _controller.Add(handler); }
    void Remove(IBackButtonHandler* handler) override { _controller.Remove(handler); }

    BackButtonController& Controller() { return _controller; }

protected:
    void Update() override;

private:
    BackButtonController _controller;
};

}  // namespace wf::ui
