/*
 * Rebuilds a list of coloured triangles each time its own camera finishes rendering. Enabling
 * subscribes to a post-render event shared by the cameras and disabling lets the connection go, so
 * the handler has to filter by game object first.
 */
#include "scene/components/NavMeshViewer.h"

#include "engine/navigation/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistration.h"

namespace wf::scene {

void NavMeshViewer::SetColors(Color walkable, Color nonWalkable, Color unknown) {
    _walkableColor = walkable;
    _nonWalkableColor = nonWalkable;
    _unknownColor = unknown;
}

void NavMeshViewer::OnEnable() {
    _postRender = Camera::PostRender().Connect([this](Camera& camera) { OnPostRender(camera); });
}

void NavMeshViewer::OnDisable() {
    _postRender = {};
}

void NavMeshViewer::OnPostRender(Camera& camera) {
    // Only after the camera this viewer sits on.
    if (&camera.GetGameObject() != &GetGameObject() || !_material) return;
    const NavMeshTriangulation mesh = NavMesh::CalculateTriangulation();
    // Cleared only past the checks above, so a skipped call keeps the previous triangles.
    _lastDrawn.clear();
    // An incomplete last group is left out: 7 indices give 2 triangles, and 0 give none.
    for (std::size_t t = 0; t * 3 + 2 < mesh.indices.size(); ++t) {
        // A triangle without an area entry gets -1 and so the unknown colour.
        const int area = t < mesh.areas.size() ? mesh.areas[t] : -1;
        const Color color = area == 0 ? _walkableColor : area == 1 ? _nonWalkableColor : _unknownColor;
        _lastDrawn.push_back({mesh.vertices[mesh.indices[t * 3]] + _offset,
                              mesh.vertices[mesh.indices[t * 3 + 1]] + _offset,
                              mesh.vertices[mesh.indices[t * 3 + 2]] + _offset, color});
    }
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::NavMeshViewer, "NavMeshViewer");
