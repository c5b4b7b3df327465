/*
 * Reports each UI component's construction and destruction to the runtime, whose count decides
 * when the canvas update is hooked in.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/ui/UIRuntime.h"

namespace wf {

UIBehaviour::UIBehaviour() {
    ui_runtime::ComponentCreated();
}

UIBehaviour::~UIBehaviour() {
    ui_runtime::ComponentDestroyed();
}

}  // namespace wf
