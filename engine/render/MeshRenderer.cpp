#include "engine/render/MeshRenderer.h"

#include "engine/scene/ComponentRegistration.h"

WF_COMPONENT(wf::MeshFilter, "MeshFilter");
WF_COMPONENT(wf::MeshRenderer, "MeshRenderer");
