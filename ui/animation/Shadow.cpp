/*
 * Adds the shadow copy while the graphic's mesh is being built. The setters and the enable and
 * disable hooks change no geometry themselves: they mark the Graphic on the same object dirty, and
 * ModifyMesh applies the current fields at the next rebuild.
 */
#include "ui/animation/Shadow.h"

#include <vector>

#include "engine/scene/GameObject.h"

namespace wf::ui {

void Shadow::SetEffectColor(Color color) {
    if (color == _effectColor) return;
    _effectColor = color;
    MarkGraphicDirty();
}

void Shadow::SetEffectDistance(Vector2 distance) {
    if (distance == _effectDistance) return;
    _effectDistance = distance;
    MarkGraphicDirty();
}

void Shadow::SetUseGraphicAlpha(bool value) {
    if (value == _useGraphicAlpha) return;
    _useGraphicAlpha = value;
    MarkGraphicDirty();
}

void Shadow::ModifyMesh(VertexHelper& vertices) {
    if (!IsActive()) return;
    std::vector<UIVertex> stream;
    vertices.GetUIVertexStream(stream);
    std::vector<UIVertex> shadowed;
    shadowed.reserve(stream.size() * 2);
    // The loop works on copies, leaving stream unshifted for the second half.
    for (UIVertex vertex : stream) {
        vertex.position.x += _effectDistance.x;
        vertex.position.y += _effectDistance.y;
        Color color = _effectColor;
        // An effect alpha of 0.5 over a vertex alpha of 0.5 gives 0.25.
        if (_useGraphicAlpha) color.a *= Color(vertex.color).a;
        vertex.color = Color32(color);
        shadowed.push_back(vertex);
    }
    // The shadow comes first so that the graphic draws over it.
    shadowed.insert(shadowed.end(), stream.begin(), stream.end());
    vertices.Clear();
    vertices.AddUIVertexTriangleStream(shadowed);
}

void Shadow::OnEnable() {
    MarkGraphicDirty();
}

void Shadow::OnDisable() {
    MarkGraphicDirty();
}

void Shadow::MarkGraphicDirty() {
    // Without an object there is no Graphic to look up.
    if (!gameObject()) return;
    if (Graphic* graphic = GetComponent<Graphic>()) graphic->SetVerticesDirty();
}

}  // namespace wf::ui
