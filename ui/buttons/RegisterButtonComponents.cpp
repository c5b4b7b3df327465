/*
 * Fills the component registry with the button types and their modules, each under a fixed string,
 * on the first call only. The extern declarations tie this file to the registrations made in the
 * components' own sources, while the explicit calls below them cover those types again and add two
 * old names that have no such declaration here.
 */
#include "ui/buttons/RegisterButtonComponents.h"

#include "engine/scene/SceneDocument.h"
#include "ui/buttons/ButtonSkinModule.h"
#include "ui/buttons/ButtonStateModule.h"
#include "ui/buttons/ClickableNimboButton.h"
#include "ui/buttons/ClickableNimboButton2.h"
#include "ui/buttons/CurrencyButtonModule.h"
#include "ui/buttons/CurrencyNimboButtonModule.h"
#include "ui/buttons/NimboButton.h"
#include "ui/buttons/RewardedVideoButtonModule.h"
#include "ui/buttons/ScalableNimboButton.h"
#include "ui/buttons/SmartNimboButton.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::ui::NimboButton);
WF_EXTERN_COMPONENT_REGISTRATION(wf::ui::ClickableNimboButton);
WF_EXTERN_COMPONENT_REGISTRATION(wf::ui::ScalableNimboButton);
WF_EXTERN_COMPONENT_REGISTRATION(wf::ui::SmartNimboButton);
WF_EXTERN_COMPONENT_REGISTRATION(wf::ui::ButtonStateModule);
WF_EXTERN_COMPONENT_REGISTRATION(wf::ui::ButtonSkinModule);
WF_EXTERN_COMPONENT_REGISTRATION(wf::ui::CurrencyButtonModule);
WF_EXTERN_COMPONENT_REGISTRATION(wf::ui::RewardedVideoButtonModule);
// Its registration sits beside that of RewardedVideoButtonModule, in the same source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::ui::RewardedVideoNimboButtonModule);

namespace wf::ui {

void RegisterButtonComponents() {
    static bool registered = false;
    if (registered) return;
    // Set before the registrations, so any later call returns at once. It is a plain flag without
    // locking.
    registered = true;

    // The string is what documents write as a component's type. Keep it when a class is renamed,
    // or existing documents no longer find their component.
    ComponentRegistry::Register<NimboButton>("NimboButton");
    ComponentRegistry::Register<ClickableNimboButton>("ClickableNimboButton");
    ComponentRegistry::Register<ScalableNimboButton>("ScalableNimboButton");
    ComponentRegistry::Register<SmartNimboButton>("SmartNimboButton");
    ComponentRegistry::Register<ButtonStateModule>("ButtonStateModule");
    ComponentRegistry::Register<ButtonSkinModule>("ButtonSkinModule");
    ComponentRegistry::Register<CurrencyButtonModule>("CurrencyButtonModule");
    ComponentRegistry::Register<RewardedVideoButtonModule>("RewardedVideoButtonModule");
    ComponentRegistry::Register<RewardedVideoNimboButtonModule>("RewardedVideoNimboButtonModule");
    // The old names stay loadable.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    ComponentRegistry::Register<ClickableNimboButton2>("ClickableNimboButton2");
    ComponentRegistry::Register<CurrencyNimboButtonModule>("CurrencyNimboButtonModule");
#pragma GCC diagnostic pop
}

}  // namespace wf::ui
