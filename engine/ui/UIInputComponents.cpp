// The declaration is in UIComponents.h, with the part it completes.
#include "engine/ui/UIComponents.h"

#include "engine/scene/SceneDocument.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/events/EventSystem.h"

namespace wf::detail {

// Called from RegisterUiComponents. Toggle and ToggleGroup also carry these names in the
// WF_COMPONENT lines of Toggle.cpp, so a renaming has to cover both places, and documents that use
// the old string as well.
void RegisterUiInputComponents() {
    ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster");
    ComponentRegistry::Register<EventSystem>("EventSystem");
    ComponentRegistry::Register<Selectable>("Selectable");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
}

}  // namespace wf::detail
