#include "engine/render/MeshRenderer.h"

#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace wf {

bool Renderer::IsVisible() const {
    if (!IsActiveAndEnabled()) return false;
    const Vector3 position = GetTransform().Position();
    for (const Camera* camera : Camera::AllCameras()) {
        if (!camera || !camera->IsActiveAndEnabled()) continue;
        const Vector3 view = camera->WorldToViewportPoint(position);
        if (view.x >= 0 && view.x <= 1 && view.y >= 0 && view.y <= 1 && view.z >= camera->NearClipPlane() &&
            view.z <= camera->FarClipPlane())
            return true;
    }
    return false;
}

}  // namespace wf

WF_COMPONENT(wf::MeshFilter, "MeshFilter");
WF_COMPONENT(wf::MeshRenderer, "MeshRenderer");
WF_COMPONENT(wf::SkinnedMeshRenderer, "SkinnedMeshRenderer");
