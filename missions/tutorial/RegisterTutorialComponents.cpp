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
    ComponentRegistry::Register<TutorialShade>(std::string(TutorialShade::kTypeName));
    ComponentRegistry::Register<ClickTutorial>(std::string(ClickTutorial::kTypeName));
    ComponentRegistry::Register<SlideTutorial>(std::string(SlideTutorial::kTypeName));
    ComponentRegistry::Register<TutorialController>(std::string(TutorialController::kTypeName));
}

}  // namespace wf::missions
