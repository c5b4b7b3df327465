/*
 * Generates the meshes of a rounded panel and of a rounded fill bar. Setters normalise the value,
 * compare it with the stored one and mark the vertices dirty only if the drawn shape can change;
 * the populate methods then lay out everything again from the fields. Radii are stored as asked
 * and limited to the rectangle only while drawing, so a panel that grows gets its full radius
 * back. Texture coordinates are written relative to the sprite, 0.5 being its centre, and
 * converted as each vertex is added.
 */
#include "ui/images/RoundedRectImage.h"

#include <algorithm>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/VertexHelper.h"

namespace wf::ui {

namespace {

// Half of each side is the limit so that neighbouring corners can meet but not overlap: radius 40
// on a 100 x 30 rectangle gives min(50, 15, 40) = 15.
float EffectiveRadius(const Rect& r, float radius) {
    return std::min({r.width / 2, r.height / 2, radius});
}

}  // namespace

void RoundedRectImage::SetIsCornersLinked(bool linked) {
    if (linked == _isCornersLinked) return;
    _isCornersLinked = linked;
    SetVerticesDirty();
}

void RoundedRectImage::SetRadius(float radius) {
    // Raised to 0 before the comparison, so setting -5 over a stored 0 counts as no change.
    radius = std::max(0.0f, radius);
    if (radius == _radius) return;
    _radius = radius;
    if (_isCornersLinked) SetVerticesDirty();
}

// The corner parameter refers to the field itself, which lets the four corner setters share this.
// While corners are linked the value is stored without a rebuild and shows once they are unlinked.
void RoundedRectImage::SetCorner(float& corner, float radius) {
    radius = std::max(0.0f, radius);
    if (radius == corner) return;
    corner = radius;
    if (!_isCornersLinked) SetVerticesDirty();
}

void RoundedRectImage::SetLeftBottomRadius(float radius) {
    SetCorner(_leftBottomRadius, radius);
}
void RoundedRectImage::SetLeftTopRadius(float radius) {
    SetCorner(_leftTopRadius, radius);
}
void RoundedRectImage::SetRigthTopRadius(float radius) {
    SetCorner(_rigthTopRadius, radius);
}
void RoundedRectImage::SetRightBottomRadius(float radius) {
    SetCorner(_rightBottomRadius, radius);
}

float RoundedRectImage::GetRadius(int index) const {
    if (_isCornersLinked) return _radius;
    switch (index) {
        case 0:
            return _leftBottomRadius;
        case 1:
            return _rightBottomRadius;
        case 2:
            return _rigthTopRadius;
        case 3:
            return _leftTopRadius;
        default:
            return _radius;
    }
}

void RoundedRectImage::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const Rect rect = GetPixelAdjustedRect();
    const float r0 = EffectiveRadius(rect, GetRadius(0));
    const float r1 = EffectiveRadius(rect, GetRadius(1));
    const float r2 = EffectiveRadius(rect, GetRadius(2));
    const float r3 = EffectiveRadius(rect, GetRadius(3));
    const float x0 = rect.xMin(), x1 = rect.xMax(), y0 = rect.yMin(), y1 = rect.yMax();
    const Color32 color = VertexColor();
    auto add = [&](float x, float y, float u, float v) {
        vh.AddVert(Vector3(x, y, 0), color, GetAbsoluteUvFromRelated(Vector2(u, v)));
    };
    // Four vertices per corner, in the order left-bottom, right-bottom, right-top, left-top. The
    // triangle table below addresses them by number, so the order of these calls must not change
    // alone. The vertex inside each corner takes the sprite's centre, (0.5, 0.5).
    add(x0, y0, 0, 0);
    add(x0, y0 + r0, 0, 0.5f);
    add(x0 + r0, y0 + r0, 0.5f, 0.5f);
    add(x0 + r0, y0, 0.5f, 0);
    add(x1 - r1, y0, 0.5f, 0);
    add(x1 - r1, y0 + r1, 0.5f, 0.5f);
    add(x1, y0 + r1, 1, 0.5f);
    add(x1, y0, 1, 0);
    add(x1 - r2, y1 - r2, 0.5f, 0.5f);
    add(x1 - r2, y1, 0.5f, 1);
    add(x1, y1, 1, 1);
    add(x1, y1 - r2, 1, 0.5f);
    add(x0, y1 - r3, 0, 0.5f);
    add(x0, y1, 0, 1);
    add(x0 + r3, y1, 0.5f, 1);
    add(x0 + r3, y1 - r3, 0.5f, 0.5f);
    // Nine quads of two triangles each: the corners and the edges alternate around the panel,
    // starting at the left-bottom corner, and the last pair is the centre.
    static constexpr int kTriangles[18][3] = {
        {0, 1, 3},    {2, 3, 1},    {3, 2, 4},   {5, 4, 2},   {7, 4, 6},  {5, 6, 4},
        {6, 5, 8},    {11, 6, 8},   {10, 11, 9}, {8, 9, 11},  {9, 8, 14}, {15, 14, 8},
        {13, 14, 12}, {15, 12, 14}, {1, 12, 2},  {15, 2, 12}, {2, 15, 5}, {8, 5, 15},
    };
    for (const auto& t : kTriangles) vh.AddTriangle(t[0], t[1], t[2]);
}

void RoundedRectFillImage::SetRadius(float radius) {
    radius = std::max(0.0f, radius);
    if (radius == _radius) return;
    _radius = radius;
    SetVerticesDirty();
}

void RoundedRectFillImage::SetFillAmount(float amount) {
    amount = Mathf::Clamp01(amount);
    if (amount == _fillAmount) return;
    _fillAmount = amount;
    SetVerticesDirty();
}

Tween RoundedRectFillImage::DOFillAmount(float endValue, float duration) {
    // Both callbacks test this reference, so a step that runs after the image is gone reads 0 and
    // writes nothing.
    Ref<RoundedRectFillImage> self(this);
    return Tweening::ToValue([self] { return self ? self->FillAmount() : 0.0f; },
                             [self](float value) {
                                 if (self) self->SetFillAmount(value);
                             },
                             Mathf::Clamp01(endValue), duration)
        .SetTarget(this)
        .SetLink(&GetGameObject());
}

void RoundedRectFillImage::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const Rect rect = GetPixelAdjustedRect();
    const float r = EffectiveRadius(rect, _radius);
    const float x0 = rect.xMin(), x1 = rect.xMax(), y0 = rect.yMin(), y1 = rect.yMax();
    const float f = x0 + rect.width * _fillAmount;
    const Color32 color = VertexColor();
    // One section from left to right: three stacked bands over eight vertices; uLeft and uRight are the
    // relative u of its two sides; a solid section samples only the sprite's centre.
    auto section = [&](float left, float right, float uLeft, float uRight, bool solid) {
        // Indices in the table count from the section's own first vertex, so they are shifted by
        // the vertices already added.
        const int base = vh.currentVertCount();
        auto add = [&](float x, float y, float u, float v) {
            if (solid) u = v = 0.5f;
            vh.AddVert(Vector3(x, y, 0), color, GetAbsoluteUvFromRelated(Vector2(u, v)));
        };
        add(left, y0, uLeft, 0);
        add(left, y0 + r, uLeft, 0.5f);
        add(right, y0 + r, uRight, 0.5f);
        add(right, y0, uRight, 0);
        add(left, y1 - r, uLeft, 0.5f);
        add(left, y1, uLeft, 1);
        add(right, y1, uRight, 1);
        add(right, y1 - r, uRight, 0.5f);
        // Bottom, middle and top band in turn; the middle one reuses vertices 1, 2, 4 and 7 of its
        // neighbours.
        static constexpr int kTriangles[6][3] = {{0, 1, 3}, {2, 3, 1}, {1, 4, 7},
                                                 {7, 2, 1}, {4, 5, 6}, {6, 7, 4}};
        for (const auto& t : kTriangles) vh.AddTriangle(base + t[0], base + t[1], base + t[2]);
    };

    // Left cap, cut short while the fill end lies inside it.
    const bool capCut = f < x0 + r;
    const float e = capCut ? f : x0 + r;
    // The cap spans u from 0 to 0.5, so a fill ending 10 into a radius of 20 stops at 0.25. The
    // texture is cut there, not squeezed.
    const float uCap = capCut ? (r > 0 ? (f - x0) / r * 0.5f : 0.0f) : 0.5f;
    section(x0, e, 0, uCap, false);
    // The fill ends within the cap or exactly at its edge, so there is no body to draw. A fill of
    // 0 has still added one section of zero width.
    if (e >= f) return;
    const float m = std::min(f, x1 - r);
    section(e, m, 0.5f, 0.5f, true);
    // Going on means the fill has passed the start of the right cap, so x1 - m below is the radius
    // and not zero. With radius 0 a full bar stops here.
    if (f <= m) return;
    const bool endCut = f < x1;
    const float a = endCut ? f : x1;
    // The right cap spans u from 0.5 to 1: with m = 180, x1 = 200 and f = 190 the result is (0.5 +
    // 1) * 0.5 = 0.75.
    const float uEnd = endCut ? ((f - m) / (x1 - m) + 1) * 0.5f : 1.0f;
    section(m, a, 0.5f, uEnd, false);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::RoundedRectImage, "RoundedRectImage");
WF_COMPONENT(wf::ui::RoundedRectFillImage, "RoundedRectFillImage");
