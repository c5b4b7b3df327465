#include "devconsole/widgets/ConsoleWidget.h"

namespace wf::devconsole {

bool ConsoleWidget::GetParentsAllowInteractions() const {
    for (const ConsoleContainer* parent = _parent; parent; parent = parent->Parent())
        if (!parent->Interactable()) return false;
    return true;
}

void ConsoleContainer::AddWidget(IConsoleWidget* widget) {
    if (!widget) return;
    _widgets.push_back(widget);
    if (auto* toolkitWidget = dynamic_cast<ConsoleWidget*>(widget)) toolkitWidget->_parent = this;
}

namespace ConsoleLayoutExtensions {

ConsolePropertyLayout& AddPropertyLayout(ConsoleContainer& container, std::string title) {
    return container.Add<ConsolePropertyLayout>(std::move(title));
}

ConsoleFlexibleSpace& AddFlexibleSpace(ConsoleContainer& container) {
    return container.Add<ConsoleFlexibleSpace>();
}

}  // namespace ConsoleLayoutExtensions

}  // namespace wf::devconsole
