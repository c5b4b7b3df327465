/*
 * Fills the component registry with the types that documents may name, each under a fixed string.
 * The canvas, graphic and layout types are registered here, and two functions in detail add the
 * rest, so callers need only the one entry point.
 */
#include "engine/ui/UIComponents.h"

#include "engine/scene/SceneDocument.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"

namespace wf {

void RegisterUiComponents() {
    // Registering again replaces an entry with the same one.
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<RawImage>("RawImage");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<LayoutElement>("LayoutElement");
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
    // Buttons, toggles, cameras and the like are added by these two calls. They take no part in
    // the order above, as each entry stands by its own name.
    detail::RegisterUiInputComponents();
    detail::RegisterUiRenderComponents();
}

}  // namespace wf
