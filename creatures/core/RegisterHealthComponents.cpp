/*
 * Registers this layer's component types by name so that scenes can create them. UI components
 * come first, and a static flag makes the whole run happen once per process.
 */
#include "creatures/core/RegisterHealthComponents.h"

#include "creatures/core/BaseHealthBar.h"
#include "creatures/core/CharacterHealth.h"
#include "creatures/core/DamageSource.h"
#include "creatures/core/HealthBar.h"
#include "engine/scene/SceneDocument.h"
#include "engine/ui/UIComponents.h"
#include "services/text/LocalizedTextModule.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::services::LocalizedTextModule);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::DamageSource);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::CharacterHealth);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::CharacterHealthRestore);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::HealthBar);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::HealthBarFactory);

namespace wf::session {

void RegisterHealthComponents() {
    static bool registered = false;
    if (registered) return;
    // Set before the work, so a call that arrives while the registration runs returns at once.
    registered = true;
    RegisterUiComponents();
    // The bars' name text; the localized text module has no registration of its own yet.
    if (!ComponentRegistry::NameOf(typeid(services::LocalizedTextModule)))
        ComponentRegistry::Register<services::LocalizedTextModule>("LocalizedTextModule");
    // DamageSource and HealthBar pass the same strings to WF_COMPONENT in their own sources;
    // change a name in both places.
    ComponentRegistry::Register<DamageSource>("DamageSource");
    ComponentRegistry::Register<CharacterHealth>("CharacterHealth");
    ComponentRegistry::Register<CharacterHealthRestore>("CharacterHealthRestore");
    ComponentRegistry::Register<HealthBar>("HealthBar");
    ComponentRegistry::Register<HealthBarFactory>("HealthBarFactory");
}

}  // namespace wf::session
