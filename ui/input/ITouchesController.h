#pragma once
// The part of the user-input switch that actually silences player input.

namespace wf::ui {

class ITouchesController {
public:
    virtual ~ITouchesController() = default;
    virtual bool IsEnabled() const = 0;
    virtual void SetIsEnabled(bool enabled) = 0;
};

}  // namespace wf::ui
