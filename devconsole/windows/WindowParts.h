#pragma once
// Small pieces the game console's windows share: fixed-width and named buttons, and the host's optional
// services (a window works on whatever part of the game is there).

#include <memory>
#include <string>

#include "app/host/AppHost.h"
#include "app/host/ServiceContainer.h"
#include "devconsole/widgets/ConsoleControls.h"
#include "devconsole/widgets/ConsoleWidget.h"
#include "engine/scene/GameObject.h"

namespace wf::devconsole::windowparts {

inline ConsoleButton& FixedWidthButton(IConsoleContainerWidget& container, const std::string& text,
                                       float width) {
    return LayoutWidthApiExtensions::SetFixedWidth(ConsoleButtonExtensions::AddButton(container, text),
                                                   width);
}

// A button a play can tap by its object's name.
inline ConsoleButton& NamedButton(IConsoleContainerWidget& container, const std::string& text,
                                  const std::string& name) {
    ConsoleButton& button = ConsoleButtonExtensions::AddButton(container, text);
    button.GetGameObject().SetName(name);
    return button;
}

// A widget's view named so that a play can reach it.
template <class W>
W& Named(W& widget, const std::string& name) {
    if (wf::RectTransform* rect = widget.RectTransform()) rect->GetGameObject().SetName(name);
    return widget;
}

// A service of the running host, or null when there is no host or no such service.
template <class T>
std::shared_ptr<T> OptionalService() {
    if (!app::AppHost::Instance()) return nullptr;
    return app::GetService<T>(app::AppHost::ServiceContainer());
}

}  // namespace wf::devconsole::windowparts
