/*
 * Builds a four-vertex mesh from the current size of a layout rectangle and hands it to a mesh
 * filter. References left empty are filled from the object itself, and a missing filter is added.
 * Later size changes are not followed until the next update call.
 */
#include "ui/images/RectTransformMeshQuad.h"

#include <vector>

#include "engine/render/Mesh.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"

namespace wf::ui {

void RectTransformMeshQuad::Start() {
    if (_autoInit) UpdateMesh();
}

void RectTransformMeshQuad::UpdateMesh() {
    // A quad without its designer references is built over the object's own.
    if (!_rectTransform) _rectTransform.Reset(&wf::GetRectTransform(GetGameObject()));
    if (!_meshFilter) {
        MeshFilter* filter = GetGameObject().GetComponent<MeshFilter>();
        _meshFilter.Reset(filter ? filter : GetGameObject().AddComponent<MeshFilter>());
    }
    _rect = _rectTransform->GetRect();
    // Only the size is used, not the rectangle's position: 200 x 100 gives corners at (-100, -50)
    // and (100, 50) for any pivot.
    const float w = _rect.width / 2, h = _rect.height / 2;
    if (!_mesh) {
        _mesh = std::make_shared<Mesh>();
        _mesh->SetHideFlags(HideFlags::HideAndDontSave);
    }
    // The same mesh object is refilled on each update.
    _mesh->Clear();
    _mesh->SetVertices({Vector3(-w, -h, 0), Vector3(-w, h, 0), Vector3(w, h, 0), Vector3(w, -h, 0)});
    _mesh->SetTriangles(std::vector<int>(Indices.begin(), Indices.end()));
    _mesh->SetColors(std::vector<Color32>(4, Color32(255, 255, 255, 255)));
    std::vector<Vector4> uvs;
    for (Vector2 uv : Uvs) uvs.emplace_back(uv);
    _mesh->SetUVs(0, std::move(uvs));
    _mesh->SetNormals(std::vector<Vector3>(4, Vector3(0, 0, -1)));
    _mesh->RecalculateBounds();
    _meshFilter->SetSharedMesh(_mesh);
}

void RectTransformMeshQuad::OnDestroy() {
    // A mesh that other code has since put on the filter is left in place.
    if (_meshFilter && _meshFilter->SharedMesh() == _mesh) _meshFilter->SetSharedMesh(nullptr);
    _mesh.reset();
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::RectTransformMeshQuad, "RectTransformMeshQuad");
