#include "devconsole/widgets/ConsoleControls.h"

namespace wf::devconsole {

void ConsoleToggle::Click() {
    if (!IsUsable()) return;
    _value = !_value;
    ValueChanged.Invoke(*this);
}

ConsoleButton& ConsoleButton::AddClickHandler(std::function<void(ConsoleButton&)> handler) {
    Clicked.Subscribe(std::move(handler));
    return *this;
}

void ConsoleButton::Click() {
    if (!IsUsable()) return;
    Clicked.Invoke(*this);
}

namespace ConsoleToggleExtensions {

ConsoleToggle& AddToggleProperty(ConsoleContainer& container, std::string title) {
    ConsolePropertyLayout& row = ConsoleLayoutExtensions::AddPropertyLayout(container, std::move(title));
    ConsoleLayoutExtensions::AddFlexibleSpace(row);
    return row.Add<ConsoleToggle>();
}

}  // namespace ConsoleToggleExtensions

namespace ConsoleButtonExtensions {

ConsoleButton& AddButton(ConsoleContainer& container, std::string caption) {
    return container.Add<ConsoleButton>(std::move(caption));
}

}  // namespace ConsoleButtonExtensions

}  // namespace wf::devconsole
