/*
 * Enters the framework's and the HUD's components into the component registry by name, once per
 * process. The extern declarations refer to the registrations in the components' own sources, and
 * the function then registers the same types explicitly, so both lists change together.
 */
#include "ui/screens/RegisterScreenComponents.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneDocument.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/text/Text.h"
#include "ui/chat/ChatLog.h"
#include "ui/chat/ChatMessage.h"
#include "ui/hud/CurrencyControl.h"
#include "ui/hud/HudManager.h"
#include "ui/hud/SafeAreaCanvas.h"
#include "ui/hud/UICamera.h"
#include "ui/hud/UIShadow.h"
#include "ui/hud/UiFloater.h"
#include "ui/images/BaseSpriteImage.h"
#include "ui/values/UIIntTextValue.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::ui::HudManager);
WF_EXTERN_COMPONENT_REGISTRATION(wf::ui::UIShadow);
WF_EXTERN_COMPONENT_REGISTRATION(wf::ui::UiShadow);
WF_EXTERN_COMPONENT_REGISTRATION(wf::ui::UICamera);
WF_EXTERN_COMPONENT_REGISTRATION(wf::ui::UiCamera);
WF_EXTERN_COMPONENT_REGISTRATION(wf::ui::SafeAreaCanvas);
WF_EXTERN_COMPONENT_REGISTRATION(wf::ui::UiFloater);
WF_EXTERN_COMPONENT_REGISTRATION(wf::ui::CurrencyControl);
WF_EXTERN_COMPONENT_REGISTRATION(wf::ui::UIIntTextValue);
WF_EXTERN_COMPONENT_REGISTRATION(wf::ui::UiIntTextValue);
WF_EXTERN_COMPONENT_REGISTRATION(wf::ui::ChatMessage);
WF_EXTERN_COMPONENT_REGISTRATION(wf::ui::ChatLog);

namespace wf::ui {

void RegisterScreenComponents() {
    // A function-local static is initialised only once, even with several threads calling, so
    // later calls skip the whole block.
    static const bool registered = [] {
        ComponentRegistry::Register<HudManager>("HudManager");
        ComponentRegistry::Register<UIShadow>("UIShadow");
        // UIShadow and UiShadow are two different types, as are the other pairs that differ only
        // in the case of one letter; swapping a name would make documents that use it create the
        // wrong type.
        ComponentRegistry::Register<UiShadow>("UiShadow");
        ComponentRegistry::Register<UICamera>("UICamera");
        ComponentRegistry::Register<UiCamera>("UiCamera");
        ComponentRegistry::Register<SafeAreaCanvas>("SafeAreaCanvas");
        ComponentRegistry::Register<UiFloater>("UiFloater");
        ComponentRegistry::Register<CurrencyControl>("CurrencyControl");
        ComponentRegistry::Register<UIIntTextValue>("UIIntTextValue");
        ComponentRegistry::Register<UiIntTextValue>("UiIntTextValue");
        ComponentRegistry::Register<ChatMessage>("ChatMessage");
        ComponentRegistry::Register<ChatLog>("ChatLog");
        // The value itself is unused; it only gives the static something to be initialised from.
        return true;
    }();
    (void)registered;
}

}  // namespace wf::ui
