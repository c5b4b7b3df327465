/*
 * Fills the component registry once, pairing each type with the name under which documents refer
 * to it. The first call registers the engine's UI, physics and navigation components and then this
 * library's own. Later calls find the static already set and return at once.
 */
#include "app/lark/RegisterLarkComponents.h"

#include "app/lark/Aligner.h"
#include "app/lark/AnimationEventInvokers.h"
#include "app/lark/Area.h"
#include "app/lark/ChildrenTransformFreezer.h"
#include "app/lark/ColorSchemeComponent.h"
#include "app/lark/ComponentReactivator.h"
#include "app/lark/LarkText.h"
#include "app/lark/MaxTextSize.h"
#include "app/lark/SphereGizmo.h"
#include "app/lark/SpriteCameraFollower.h"
#include "app/lark/StateNotifiers.h"
#include "app/lark/ThreeStateToggle.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/SceneDocument.h"
#include "engine/ui/UIComponents.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::lark::LarkText);
// These lines only declare; the registration by name happens in RegisterLarkComponents, so a new
// component needs an entry there as well.
WF_EXTERN_COMPONENT_REGISTRATION(wf::lark::MaxTextSize);
WF_EXTERN_COMPONENT_REGISTRATION(wf::lark::ThreeStateToggle);
WF_EXTERN_COMPONENT_REGISTRATION(wf::lark::ColorSchemeComponent);
WF_EXTERN_COMPONENT_REGISTRATION(wf::lark::Aligner);
WF_EXTERN_COMPONENT_REGISTRATION(wf::lark::Area);
WF_EXTERN_COMPONENT_REGISTRATION(wf::lark::ComponentReactivator);
WF_EXTERN_COMPONENT_REGISTRATION(wf::lark::ChildrenTransformFreezer);
WF_EXTERN_COMPONENT_REGISTRATION(wf::lark::SpriteCameraFollower);
WF_EXTERN_COMPONENT_REGISTRATION(wf::lark::AnimationEventInvoker);
WF_EXTERN_COMPONENT_REGISTRATION(wf::lark::AnimationEventParticleSystemInvoker);

namespace wf::lark {

void RegisterLarkComponents() {
    // A function-local static is initialised once, even when threads race to the first call, and
    // the others wait for it. If a registration throws, the static stays unset and the next call
    // runs the whole list again, including the entries that had succeeded.
    static const bool registered = [] {
        RegisterUiComponents();
        RegisterPhysicsComponents();
        RegisterNavigationComponents();
        // The string, not the C++ type name, is what documents hold, so changing one breaks the
        // documents that use it.
        ComponentRegistry::Register<LarkText>("LarkText");
        ComponentRegistry::Register<MaxTextSize>("MaxTextSize");
        ComponentRegistry::Register<ThreeStateToggle>("ThreeStateToggle");
        ComponentRegistry::Register<ColorSchemeComponent>("ColorSchemeComponent");
        // This type and the three after it have no extern line above, and neither has SphereGizmo
        // further down.
        ComponentRegistry::Register<StateChangeDetector>("StateChangeDetector");
        ComponentRegistry::Register<StatusEventSender>("StatusEventSender");
        ComponentRegistry::Register<StateSyncComponent>("StateSyncComponent");
        ComponentRegistry::Register<RectTransformChangedCatcher>("RectTransformChangedCatcher");
        ComponentRegistry::Register<Aligner>("Aligner");
        ComponentRegistry::Register<Area>("Area");
        ComponentRegistry::Register<ComponentReactivator>("ComponentReactivator");
        ComponentRegistry::Register<ChildrenTransformFreezer>("ChildrenTransformFreezer");
        ComponentRegistry::Register<SpriteCameraFollower>("SpriteCameraFollower");
        ComponentRegistry::Register<SphereGizmo>("SphereGizmo");
        ComponentRegistry::Register<AnimationEventInvoker>("AnimationEventInvoker");
        ComponentRegistry::Register<AnimationEventParticleSystemInvoker>(
            "AnimationEventParticleSystemInvoker");
        // The value carries no meaning; it gives the static something to be initialised with.
        return true;
    }();
    (void)registered;
}

}  // namespace wf::lark
