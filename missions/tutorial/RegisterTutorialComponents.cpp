/*
 * Registers the tutorial's component types by name with ComponentRegistry, once per process, after
 * asking for the camera components they rely on.
 */
#include "missions/tutorial/RegisterTutorialComponents.h"

#include <string>

#include "engine/scene/SceneDocument.h"
#include "missions/tutorial/StartWrenScreen.h"
#include "missions/tutorial/TutorialController.h"
#include "missions/tutorial/TutorialMessage.h"
#include "scene/camera/RegisterCameraComponents.h"
#include "ui/images/RaysImage.h"
#include "ui/images/RectHoleImage.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::missions::TutorialShade);
// The types declared in this block are the ones registered below; a new component needs a line in
// both places.
WF_EXTERN_COMPONENT_REGISTRATION(wf::missions::ClickTutorial);
WF_EXTERN_COMPONENT_REGISTRATION(wf::missions::SlideTutorial);
WF_EXTERN_COMPONENT_REGISTRATION(wf::ui::RaysImage);
WF_EXTERN_COMPONENT_REGISTRATION(wf::ui::RectHoleImage);
WF_EXTERN_COMPONENT_REGISTRATION(wf::missions::TutorialMessage);
WF_EXTERN_COMPONENT_REGISTRATION(wf::missions::TutorialMessageFactory);
WF_EXTERN_COMPONENT_REGISTRATION(wf::missions::TutorialController);
WF_EXTERN_COMPONENT_REGISTRATION(wf::missions::StartWrenScreen);

namespace wf::missions {

void RegisterTutorialComponents() {
    // The story screen's scene carries the blurred backdrop.
    scene::RegisterCameraComponents();
    // Tested after the camera registration, so that call runs every time and has to tolerate
    // repeats, while the types below are registered on the first call only.
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentRegistry::Register<ui::RaysImage>("RaysImage");
    ComponentRegistry::Register<ui::RectHoleImage>("RectHoleImage");
    // Where a type has kTypeName, the name is taken from it, so it is not spelled a second time
    // here.
    ComponentRegistry::Register<TutorialShade>(std::string(TutorialShade::kTypeName));
    ComponentRegistry::Register<ClickTutorial>(std::string(ClickTutorial::kTypeName));
    ComponentRegistry::Register<SlideTutorial>(std::string(SlideTutorial::kTypeName));
    ComponentRegistry::Register<TutorialMessage>(std::string(TutorialMessage::kTypeName));
    ComponentRegistry::Register<TutorialMessageFactory>(std::string(TutorialMessageFactory::kTypeName));
    ComponentRegistry::Register<TutorialController>(std::string(TutorialController::kTypeName));
    // This literal has to stay equal to the name given in the component's own source.
    ComponentRegistry::Register<StartWrenScreen>("StartWrenScreen");
}

}  // namespace wf::missions
