/*
 * Gives renderers their materials, property overrides, visibility test and world-space box. Awake
 * turns serialized material data into material objects, and Materials later swaps those for
 * private copies the first time it is called. Overrides for single slots are kept apart from the
 * block for the whole renderer, and nothing here merges the two.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace wf {

void Renderer::Awake() {
    // Materials set by code before the renderer woke stand.
    if (!_sharedMaterials.empty() || _materialData.empty()) return;
    std::vector<std::shared_ptr<Material>> materials;
    for (const RendererMaterialData& data : _materialData) {
        auto material = std::make_shared<Material>(Shader::Find(data.shader));
        material->SetName(data.name);
        for (const auto& [property, value] : data.floats) material->SetFloat(property, value);
        materials.push_back(std::move(material));
    }
    _sharedMaterials = std::move(materials);
}

std::vector<std::shared_ptr<Material>> Renderer::Materials() {
    // Copies are made once and replace the entries in place, so later calls return the same
    // objects and edits to them persist. Whoever else holds the original materials is not
    // affected. Null slots stay null to keep the slot numbering.
    if (!_ownsMaterials) {
        for (std::shared_ptr<Material>& material : _sharedMaterials) {
            if (!material) continue;
            auto copy = std::make_shared<Material>(*material);
            copy->SetName(material->Name() + " (Instance)");
            material = std::move(copy);
        }
        _ownsMaterials = true;
    }
    return _sharedMaterials;
}

// Storing an empty block removes the slot's entry, so the map holds only blocks with values and
// HasPropertyBlock need only ask whether it is empty.
void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex) {
    if (block.IsEmpty())
        _slotPropertyBlocks.erase(materialIndex);
    else
        _slotPropertyBlocks[materialIndex] = block;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block, int materialIndex) const {
    auto it = _slotPropertyBlocks.find(materialIndex);
    if (it == _slotPropertyBlocks.end())
        block.Clear();
    else
        block = it->second;
}

bool Renderer::HasPropertyBlock() const {
    return !_propertyBlock.IsEmpty() || !_slotPropertyBlocks.empty();
}

bool Renderer::IsVisible() const {
    if (!IsActiveAndEnabled()) return false;
    const Vector3 position = GetTransform().Position();
    for (const Camera* camera : Camera::AllCameras()) {
        if (!camera || !camera->IsActiveAndEnabled()) continue;
        // Only the renderer's position is tested, not its box. Viewport x and y run from 0 to 1
        // across the view, and z is the distance to hold against the clip planes, so (0.5, 1.2,
        // 10) is out of view.
        const Vector3 view = camera->WorldToViewportPoint(position);
        if (view.x >= 0 && view.x <= 1 && view.y >= 0 && view.y <= 1 && view.z >= camera->NearClipPlane() &&
            view.z <= camera->FarClipPlane())
            return true;
    }
    return false;
}

Bounds MeshRenderer::WorldBounds() const {
    const Transform& transform = GetTransform();
    const MeshFilter* filter = GetGameObject().GetComponent<MeshFilter>();
    if (!filter || !filter->SharedMesh()) return Bounds(transform.Position(), Vector3::zero);
    const Bounds local = filter->SharedMesh()->GetBounds();
    const Vector3 lo = local.min(), hi = local.max();
    // Starts as a zero-size box on corner 0, so the world origin is not drawn in by mistake.
    Bounds world(transform.TransformPoint(lo), Vector3::zero);
    // Bits 0, 1 and 2 of the number choose hi or lo for x, y and z: corner 5 is binary 101, giving
    // hi.x, lo.y, hi.z. All eight are needed, since under rotation any corner may become the
    // outermost.
    for (int corner = 1; corner < 8; ++corner)
        world.Encapsulate(transform.TransformPoint(
            Vector3(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z)));
    return world;
}

}  // namespace wf

WF_COMPONENT(wf::MeshFilter, "MeshFilter");
WF_COMPONENT(wf::MeshRenderer, "MeshRenderer");
WF_COMPONENT(wf::SkinnedMeshRenderer, "SkinnedMeshRenderer");
