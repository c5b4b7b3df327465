/*
 * Builds an outline by multiplying a mesh and fades it by scroll position. The two classes meet in
 * the effect colour: the hider writes its alpha, and the outline uses that colour for each shifted
 * copy when it next modifies the mesh.
 */
#include "ui/effects/OutlineScrollHider.h"

#include <vector>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/hud/HudManager.h"

namespace wf::ui {

void Outline::ModifyMesh(VertexHelper& vertices) {
    if (!IsActive()) return;
    std::vector<UIVertex> stream;
    vertices.GetUIVertexStream(stream);
    const Vector2 distance = EffectDistance();
    const Vector2 offsets[] = {{distance.x, distance.y},
                               {distance.x, -distance.y},
                               {-distance.x, distance.y},
                               {-distance.x, -distance.y}};
    std::vector<UIVertex> outlined;
    // Four copies and the original: a quad of 6 vertices becomes 30.
    outlined.reserve(stream.size() * 5);
    for (Vector2 offset : offsets)
        for (UIVertex vertex : stream) {
            vertex.position.x += offset.x;
            vertex.position.y += offset.y;
            Color color = EffectColor();
            // Scaled by the vertex's own alpha, so a half-transparent graphic with an effect alpha
            // of 0.5 gets copies at 0.25.
            if (UseGraphicAlpha()) color.a *= Color(vertex.color).a;
            vertex.color = Color32(color);
            outlined.push_back(vertex);
        }
    // The copies come first so that the graphic draws over them.
    outlined.insert(outlined.end(), stream.begin(), stream.end());
    vertices.Clear();
    vertices.AddUIVertexTriangleStream(outlined);
}

float OutlineScrollHider::AlphaAt(float d, Vector2 zone, Vector2 blend) {
    const float range = blend.x + blend.y;
    if (d > zone.x - blend.x) return -(d + zone.x + blend.x - blend.y) / range;
    // With zone.y -319 and blend (10, 20) this branch starts below -309; at -344 it gives 1 - 15 /
    // 30 = 0.5.
    if (d < zone.y + blend.x) return 1 - (zone.y + blend.x - blend.y - d) / range;
    return 1;
}

void OutlineScrollHider::Update() {
    Transform& own = GetTransform();
    if (!own.HasChanged()) return;
    if (_target && _outline) {
        const HudManager* hud = HudManager::GetInstanceOnScene<HudManager>(true);
        const float scale = hud ? hud->GlobalUIScale() : 1.0f;
        // A world height of 50 at HUD scale 2 counts as 25; a scale of 0 is treated as 1.
        const float d =
            (own.Position().y - _target->GetTransform().Position().y) / (scale != 0 ? scale : 1.0f);
        Color color = _outline->EffectColor();
        color.a = AlphaAt(d, _verticalZone, _blendRange);
        _outline->SetEffectColor(color);
    }
    // Left set, the flag would force a recompute every frame.
    own.SetHasChanged(false);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::Outline, "Outline");
WF_COMPONENT(wf::ui::OutlineScrollHider, "OutlineScrollHider");
