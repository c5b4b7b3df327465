#pragma once
// Something that answers back-button presses while it is registered with a back-button controller
// (screens while enabled, alerts while shown). The handler must be removed before it is destroyed.

#include <string>

#include "ui/input/IBackButtonPressedEventArgs.h"

namespace wf::ui {

class IBackButtonHandler {
public:
    virtual ~IBackButtonHandler() = default;
    virtual void OnBackButtonPressed(IBackButtonPressedEventArgs& args) = 0;
    // The handler in log lines. A handler that is also a component prints as "Name (wf.ui.Type)" (its
    // object's name and its full type); any other handler prints its full type.
    virtual std::string ToString() const;
};

// "wf.ui.Type": the dynamic type of the handler with "::" written as ".".
std::string HandlerTypeName(const IBackButtonHandler& handler);

}  // namespace wf::ui
