#include "app/lark/SphereGizmo.h"

#include "engine/scene/ComponentRegistration.h"

WF_COMPONENT(wf::lark::SphereGizmo, "SphereGizmo");
