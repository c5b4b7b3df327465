/*
 * Registers the damage, health and health bar components by name, together with the UI components
 * and the localized name text the bars need. The body runs once per process, so several callers
 * may ask for it.
 */
#include "session/creatures/combat/RegisterHealthComponents.h"

#include "engine/scene/SceneDocument.h"
#include "engine/ui/UiComponents.h"
#include "services/text/LocalizedTextModule.h"
#include "session/creatures/combat/BaseHealthBar.h"
#include "session/creatures/combat/CharacterHealth.h"
#include "session/creatures/combat/DamageSource.h"
#include "session/creatures/combat/HealthBar.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::services::LocalizedTextModule);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::DamageSource);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::CharacterHealth);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::CharacterHealthRestore);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::HealthBar);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::HealthBarFactory);

namespace wf::session {

// LocalizedTextModule is looked up by type first, because another caller may have registered it
// already; the health components have no such check and rely on the flag alone.
void RegisterHealthComponents() {
    static bool registered = false;
    if (registered) return;
    // Set before the calls below, so a nested call made while they run would return at once.
    registered = true;
    RegisterUiComponents();
    // The bars' name text; the localized text module has no registration of its own yet.
    if (!ComponentRegistry::NameOf(typeid(services::LocalizedTextModule)))
        ComponentRegistry::Register<services::LocalizedTextModule>("LocalizedTextModule");
    ComponentRegistry::Register<DamageSource>("DamageSource");
    ComponentRegistry::Register<CharacterHealth>("CharacterHealth");
    ComponentRegistry::Register<CharacterHealthRestore>("CharacterHealthRestore");
    ComponentRegistry::Register<HealthBar>("HealthBar");
    ComponentRegistry::Register<HealthBarFactory>("HealthBarFactory");
}

}  // namespace wf::session
