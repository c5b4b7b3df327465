/*
 * Draws a sprite-textured shade with a rectangular hole that can open from the full element down
 * to a focused rectangle. The setters store a value and call Rebuild only if its bits changed;
 * OnPopulateMesh then derives the hole, its soft border and the solid surround from those fields.
 * Hit testing is separate: Raycast consults the filters on the object and does not look at the
 * hole itself.
 */
#include "ui/images/RectHoleImage.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/VertexHelper.h"
#include "ui/images/ICanvasRaycastFilter.h"

namespace wf::ui {

namespace {

// Grows by the amount on each side, so the size changes by twice that: 40 x 20 grown by 5 is 50 x
// 30. A negative amount shrinks.
Rect Grown(const Rect& r, float by) {
    return Rect(r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by);
}

// Bit for bit, so that a value that only looks the same (0 and -0) still rebuilds the mesh.
template <class T>
bool Same(const T& a, const T& b) {
    // T must have no padding bytes, since their contents would be compared too.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void RectHoleImage::Rebuild() {
    SetVerticesDirty();
}

// The tutorial's shade sets its hole every frame: only a value that changed rebuilds the mesh.
void RectHoleImage::SetFocusedRect(const Rect& rect) {
    if (Same(rect, _rect)) return;
    _rect = rect;
    Rebuild();
}

void RectHoleImage::SetFocusedRectCenter(Vector2 center) {
    // The size is kept: a 40 x 20 hole centred on (10, 10) starts at (-10, 0).
    SetFocusedRect(Rect(center.x - _rect.width / 2, center.y - _rect.height / 2, _rect.width, _rect.height));
}

void RectHoleImage::SetFocusedRectSize(Vector2 size) {
    // The minimum corner stays fixed, so the centre moves. To set both, set the size first and the
    // centre after it.
    SetFocusedRect(Rect(_rect.x, _rect.y, size.x, size.y));
}

void RectHoleImage::SetMargin(float margin) {
    if (Same(margin, _margin)) return;
    _margin = margin;
    Rebuild();
}

void RectHoleImage::SetPadding(float padding) {
    if (Same(padding, _padding)) return;
    _padding = padding;
    Rebuild();
}

void RectHoleImage::SetRectLerp(float value) {
    if (Same(value, _rectLerp)) return;
    _rectLerp = value;
    Rebuild();
}

Rect RectHoleImage::PaddingRect() const {
    // Uses the focused rectangle as stored, without the lerp or the padding limit applied in
    // OnPopulateMesh, so it can differ from the drawn edge.
    return Grown(_rect, -_padding);
}

Rect RectHoleImage::MarnigRect() const {
    return Grown(_rect, _margin);
}

Tween RectHoleImage::DoLerpRect(float value, float duration) {
    // Both lambdas hold a plain pointer to this component, so the tween must not run on after it
    // is destroyed. Going through SetRectLerp makes each changed value rebuild the mesh.
    return Tweening::To([this] { return _rectLerp; }, [this](float v) { SetRectLerp(v); }, value, duration)
        .SetLink(this);
}

bool RectHoleImage::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!BaseSpriteImage::Raycast(screenPoint, eventCamera)) return false;
    for (ICanvasRaycastFilter* filter : GetGameObject().GetComponents<ICanvasRaycastFilter>()) {
        // The filter interface does not derive from Component, so the enabled state needs a cast;
        // a filter that is no component is still asked.
        auto* component = dynamic_cast<const Component*>(filter);
        if (component && !component->IsEnabled()) continue;
        if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
    }
    return true;
}

void RectHoleImage::OnRectTransformDimensionsChange() {
    BaseSpriteImage::OnRectTransformDimensionsChange();
    Rebuild();
}

void RectHoleImage::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const Rect o = GetPixelAdjustedRect();
    // The setter stores the value unclamped; the limit is applied only here. At 0 the hole starts
    // from the whole element, at 1 from the focused rectangle. Halfway between (-100, -50, 200,
    // 100) and (0, 0, 40, 20) it is (-50, -25, 120, 60).
    const float t = Mathf::Clamp01(_rectLerp);
    const Rect l(o.x + (_rect.x - o.x) * t, o.y + (_rect.y - o.y) * t, o.width + (_rect.width - o.width) * t,
                 o.height + (_rect.height - o.height) * t);
    // Limited to half the smaller side so the inner edge cannot turn inside out: padding 40 on 120
    // x 60 becomes 30, and the hole closes to a line.
    const float p = std::min({_padding, l.height / 2, l.width / 2});
    const Rect in = Grown(l, -p);
    const Rect m = Grown(l, _margin);
    const Vector4 outer = GetOuterUvRect(true);
    const Color32 color = VertexColor();

    struct Corner {
        float x, y, u, v;
    };
    // The triangles below refer to these by index, so the order matters. Outer and margin corners
    // share a texture corner and the inner ones use the sprite's middle, so the sprite's fade
    // falls between margin and inner edge.
    const std::array<Corner, kVertexCount> corners{{
        {o.xMin(), o.yMin(), 0, 0},         {m.xMin(), m.yMin(), 0, 0},
        {in.xMin(), in.yMin(), 0.5f, 0.5f}, {in.xMin(), m.yMin(), 0.5f, 0},
        {m.xMin(), in.yMin(), 0, 0.5f},     {o.xMin(), o.yMax(), 0, 1},
        {m.xMin(), m.yMax(), 0, 1},         {in.xMin(), in.yMax(), 0.5f, 0.5f},
        {m.xMin(), in.yMax(), 0, 0.5f},     {in.xMin(), m.yMax(), 0.5f, 1},
        {o.xMax(), o.yMax(), 1, 1},         {m.xMax(), m.yMax(), 1, 1},
        {in.xMax(), in.yMax(), 0.5f, 0.5f}, {in.xMax(), m.yMax(), 0.5f, 1},
        {m.xMax(), in.yMax(), 1, 0.5f},     {o.xMax(), o.yMin(), 1, 0},
        {m.xMax(), m.yMin(), 1, 0},         {in.xMax(), in.yMin(), 0.5f, 0.5f},
        {in.xMax(), m.yMin(), 0.5f, 0},     {m.xMax(), in.yMin(), 1, 0.5f},
    }};
    for (const Corner& c : corners)
        vh.AddVert(Vector3(c.x, c.y, 0), color, GetAbsoluteUvFromRelated(outer, c.u, c.v));

    // One side from its eight vertices: a solid band, a soft band and two corner triangles.
    auto side = [&vh](int a0, int a1, int a2, int a3, int b0, int b1, int b2, int b3) {
        vh.AddTriangle(a0, b1, a1);
        vh.AddTriangle(b1, a0, b0);
        vh.AddTriangle(a1, a3, a2);
        vh.AddTriangle(b1, b2, b3);
        vh.AddTriangle(a3, b2, a2);
        vh.AddTriangle(b2, a3, b3);
    };
    // Each call starts at the corner where the previous one ended, so neighbouring sides share
    // vertices and meet on the corner diagonals. No triangle covers the inner rectangle, which
    // leaves the hole.
    side(0, 1, 2, 3, 15, 16, 17, 18);      // bottom
    side(15, 16, 17, 19, 10, 11, 12, 14);  // right
    side(10, 11, 12, 13, 5, 6, 7, 9);      // top
    side(5, 6, 7, 8, 0, 1, 2, 4);          // left
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::RectHoleImage, "RectHoleImage");
