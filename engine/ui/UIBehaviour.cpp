#include "engine/ui/UIBehaviour.h"

#include "engine/ui/UiRuntime.h"

namespace wf {

UIBehaviour::UIBehaviour() {
    ui_runtime::ComponentCreated();
}

UIBehaviour::~UIBehaviour() {
    ui_runtime::ComponentDestroyed();
}

}  // namespace wf
