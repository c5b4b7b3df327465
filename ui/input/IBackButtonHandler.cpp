/*
 * Builds the text that stands for a handler in log lines, from its dynamic type and, for
 * components, the name of its object.
 */
#include "ui/input/IBackButtonHandler.h"

#include <typeinfo>

#include "app/host/ServiceType.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace wf::ui {

std::string HandlerTypeName(const IBackButtonHandler& handler) {
    std::string name = app::ServiceDisplayNameFromTypeInfo(typeid(handler));
    // Each search resumes just past the dot written before: "wf::ui::Type" is changed at index 2,
    // then at 5, giving "wf.ui.Type".
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1))
        name.replace(at, 2, ".");
    return name;
}

std::string IBackButtonHandler::ToString() const {
    if (auto* component = dynamic_cast<const Component*>(this)) {
        std::string objectName =
            component->gameObject() ? component->gameObject()->Name() : component->Name();
        return objectName + " (" + HandlerTypeName(*this) + ")";
    }
    return HandlerTypeName(*this);
}

}  // namespace wf::ui
