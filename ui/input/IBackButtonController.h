#pragma once
// The stack of back-button handlers: the newest handler is asked first.

#include "ui/input/IBackButtonHandler.h"

namespace wf::ui {

class IBackButtonController {
public:
    virtual ~IBackButtonController() = default;
    // While false, presses are ignored (registrations go on).
    virtual bool IsEnabled() const = 0;
    virtual void SetIsEnabled(bool enabled) = 0;
    // Both are safe to call from inside a handler while a press is handed out.
    virtual void Add(IBackButtonHandler* handler) = 0;
    virtual void Remove(IBackButtonHandler* handler) = 0;
};

}  // namespace wf::ui
