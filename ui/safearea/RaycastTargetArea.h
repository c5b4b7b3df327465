#pragma once
// An element that draws nothing but catches touches over its rectangle: an invisible tap area. It never
// asks for a mesh or material rebuild, yet the pointer hit test finds it like any graphic while it is a
// raycast target, so it blocks or receives touches there.

#include "engine/ui/Graphic.h"

namespace wf::ui {

class RaycastTargetArea : public MaskableGraphic {
public:
    RaycastTargetArea() = default;

    void SetMaterialDirty() override {}
    void SetVerticesDirty() override {}

private:
    WF_SERIALIZABLE_DERIVED(RaycastTargetArea, MaskableGraphic)
};

}  // namespace wf::ui
