#include "missions/tutorial/RegisterTutorialComponents.h"

#include "engine/scene/SceneDocument.h"
#include "missions/tutorial/TutorialController.h"
#include "ui/images/RaysImage.h"
#include "ui/images/RectHoleImage.h"

namespace wf::missions {

void RegisterTutorialComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentRegistry::Register<ui::RaysImage>("RaysImage");
    ComponentRegistry::Register<ui::RectHoleImage>("RectHoleImage");
    ComponentRegistry::Register<TutorialShade>(TutorialShade::kTypeName);
    ComponentRegistry::Register<ClickTutorial>(ClickTutorial::kTypeName);
    ComponentRegistry::Register<SlideTutorial>(SlideTutorial::kTypeName);
    ComponentRegistry::Register<TutorialController>(TutorialController::kTypeName);
}

}  // namespace wf::missions
