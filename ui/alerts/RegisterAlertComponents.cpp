/*
 * Enters the component types that the alert and splash documents use into the component registry,
 * each under a fixed name. The engine's UI components come first, then the shared text module if
 * it has no name yet, then the four types of the alerts and splash.
 */
#include "ui/alerts/RegisterAlertComponents.h"

#include <typeinfo>

#include "engine/scene/SceneDocument.h"
#include "engine/ui/UIComponents.h"
#include "services/text/LocalizedTextModule.h"
#include "ui/alerts/AlertsController.h"
#include "ui/alerts/CommonAlert.h"
#include "ui/splash/SplashTransition.h"
#include "ui/splash/SplashTransitionBackground.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::services::LocalizedTextModule);
WF_EXTERN_COMPONENT_REGISTRATION(wf::ui::AlertsController);
WF_EXTERN_COMPONENT_REGISTRATION(wf::ui::CommonAlert);
WF_EXTERN_COMPONENT_REGISTRATION(wf::ui::SplashTransition);
WF_EXTERN_COMPONENT_REGISTRATION(wf::ui::SplashTransitionBackground);

namespace wf::ui {

void RegisterAlertComponents() {
    // Comes before the check below, so a name given to the module during this call is found and
    // kept.
    RegisterUiComponents();
    // The localized text module belongs to no registration of its own yet; keep any made elsewhere.
    if (!ComponentRegistry::NameOf(typeid(services::LocalizedTextModule)))
        ComponentRegistry::Register<services::LocalizedTextModule>("LocalizedTextModule");
    // Registered without a check, so a repeated call hands Register the same pairs again.
    ComponentRegistry::Register<AlertsController>("AlertsController");
    ComponentRegistry::Register<CommonAlert>("CommonAlert");
    ComponentRegistry::Register<SplashTransition>("SplashTransition");
    ComponentRegistry::Register<SplashTransitionBackground>("SplashTransitionBackground");
}

}  // namespace wf::ui
