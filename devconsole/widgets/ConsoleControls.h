#pragma once
// The console's toggle and button without their view: the value and the caption the window sets, the
// handlers it adds, and Click for the user's click, which does nothing while the control or a container
// above it cannot be used.

#include <functional>
#include <string>
#include <utility>

#include "devconsole/widgets/ConsoleWidget.h"
#include "engine/core/Event.h"

namespace wf::devconsole {

class ConsoleToggle : public ConsoleWidget {
public:
    bool Value() const { return _value; }
    // Sets the value without running the value-changed handlers (a view would refresh) and returns the
    // toggle.
    ConsoleToggle& SetValue(bool value) {
        _value = value;
        return *this;
    }
    // The user's click: flips the value and runs the handlers, in the order added.
    void Click();

    // Raised with the toggle when the user changed its value.
    Event<ConsoleToggle&> ValueChanged;

private:
    bool _value = false;
};

class ConsoleButton : public ConsoleWidget {
public:
    ConsoleButton() = default;
    explicit ConsoleButton(std::string caption) : _caption(std::move(caption)) {}

    const std::string& Caption() const { return _caption; }
    ConsoleButton& SetCaption(std::string caption) {
        _caption = std::move(caption);
        return *this;
    }
    // Adds a handler run with the button on each click and returns the button.
    ConsoleButton& AddClickHandler(std::function<void(ConsoleButton&)> handler);
    // The user's click: runs the handlers, in the order added.
    void Click();

    Event<ConsoleButton&> Clicked;

private:
    std::string _caption;
};

namespace ConsoleToggleExtensions {
// Adds a row titled title, a flexible space in it and then the toggle (at the row's end); returns the
// toggle.
ConsoleToggle& AddToggleProperty(ConsoleContainer& container, std::string title);
}  // namespace ConsoleToggleExtensions

namespace ConsoleButtonExtensions {
ConsoleButton& AddButton(ConsoleContainer& container, std::string caption);
}  // namespace ConsoleButtonExtensions

namespace ValueChangedApiExtensions {
// Adds a handler run with the widget when the user changes its value, and returns the widget. The handler
// is not run now; added twice, it runs twice.
template <class W>
W& AddValueChangedHandler(W& widget, std::function<void(W&)> handler) {
    widget.ValueChanged.Subscribe(std::move(handler));
    return widget;
}
}  // namespace ValueChangedApiExtensions

}  // namespace wf::devconsole
