#include "session/creatures/combat/RegisterHealthComponents.h"

#include "engine/scene/SceneDocument.h"
#include "engine/ui/UiComponents.h"
#include "services/text/LocalizedTextModule.h"
#include "session/creatures/combat/BaseHealthBar.h"
#include "session/creatures/combat/CharacterHealth.h"
#include "session/creatures/combat/DamageSource.h"
#include "session/creatures/combat/HealthBar.h"

namespace wf::session {

void RegisterHealthComponents() {
    static bool registered = false;
    if (registered) return;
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
