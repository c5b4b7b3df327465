/*
 * Turns a sprite or a texture into the vertices and triangles of a UI graphic. The setters store a
 * value and mark the graphic dirty only when it really changed; OnPopulateMesh later clears the
 * mesh and hands over to the simple, sliced or filled builder according to the type. Drawing,
 * texture and sizes all go through OverrideSprite, so an override replaces the sprite everywhere
 * at once. Sprite pixels become canvas units through PixelsPerUnit, which the preferred sizes, the
 * native size and the sliced borders share.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace wf {
namespace {

Vector3 At(float x, float y) {
    return Vector3{x, y, 0};
}

// Corners go lower left, upper left, upper right, lower right, and the two triangles share the
// diagonal from the first to the third. Indices start at the current vertex count, so several
// quads can be added to one mesh, as the sliced drawing does.
void AddQuad(VertexHelper& vh, Vector2 p0, Vector2 p1, Color32 c, Vector2 uv0, Vector2 uv1) {
    int start = vh.currentVertCount();
    vh.AddVert(At(p0.x, p0.y), c, Vector2{uv0.x, uv0.y});
    vh.AddVert(At(p0.x, p1.y), c, Vector2{uv0.x, uv1.y});
    vh.AddVert(At(p1.x, p1.y), c, Vector2{uv1.x, uv1.y});
    vh.AddVert(At(p1.x, p0.y), c, Vector2{uv1.x, uv0.y});
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
}

// Where a ray from a point inside (or on the edge of) the rectangle leaves it.
Vector2 ExitPoint(const Rect& r, Vector2 from, Vector2 dir) {
    // The nearest side in the ray's direction wins. Components within 1e-7 of zero count as
    // parallel to a side: the float sine of 180 degrees is a tiny nonzero number, and from a
    // centre lying on an edge it would end the ray at once instead of at the corner. A zero
    // direction returns the starting point.
    float t = 1e30f;
    if (dir.x > 1e-7f) t = std::min(t, (r.xMax() - from.x) / dir.x);
    if (dir.x < -1e-7f) t = std::min(t, (r.xMin() - from.x) / dir.x);
    if (dir.y > 1e-7f) t = std::min(t, (r.yMax() - from.y) / dir.y);
    if (dir.y < -1e-7f) t = std::min(t, (r.yMin() - from.y) / dir.y);
    if (t > 1e29f) t = 0;
    return from + dir * t;
}

float AngleOf(Vector2 from, Vector2 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * Mathf::Rad2Deg;
}

}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    // The sprite also decides the texture and the preferred size, so a change marks everything
    // dirty and not just the vertices.
    if (sprite == _sprite) return;
    _sprite = std::move(sprite);
    SetAllDirty();
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == _overrideSprite) return;
    _overrideSprite = std::move(sprite);
    SetAllDirty();
}

void Image::SetType(Type type) {
    if (type == _type) return;
    _type = type;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool value) {
    if (value == _preserveAspect) return;
    _preserveAspect = value;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool value) {
    if (value == _fillCenter) return;
    _fillCenter = value;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    if (method == _fillMethod) return;
    _fillMethod = method;
    // An origin's number means a different side or corner under another method, so it goes back to
    // 0. Set the method first and the origin after it.
    _fillOrigin = 0;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so writing 1.5 to a full image changes nothing and marks
    // nothing.
    amount = Mathf::Clamp01(amount);
    if (amount == _fillAmount) return;
    _fillAmount = amount;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool value) {
    if (value == _fillClockwise) return;
    _fillClockwise = value;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    if (origin == _fillOrigin) return;
    _fillOrigin = origin;
    SetVerticesDirty();
}

void Image::SetPixelsPerUnitMultiplier(float value) {
    // The lower bound keeps the divisor of the sliced borders above zero.
    value = std::max(0.01f, value);
    if (value == _pixelsPerUnitMultiplier) return;
    _pixelsPerUnitMultiplier = value;
    SetVerticesDirty();
}

void Image::SetUseSpriteMesh(bool value) {
    if (value == _useSpriteMesh) return;
    _useSpriteMesh = value;
    SetVerticesDirty();
}

bool Image::HasBorder() const {
    const auto& sprite = OverrideSprite();
    return sprite && sprite->Border().SqrMagnitude() > 0;
}

float Image::PixelsPerUnit() const {
    const auto& sprite = OverrideSprite();
    float spritePixelsPerUnit = sprite ? sprite->PixelsPerUnit() : 100.0f;
    // Without a game object or a canvas the reference stays 100. A sprite of 200 pixels per unit
    // then gives 2, and 64 of its pixels take 32 canvas units.
    float reference = 100.0f;
    if (gameObject())
        if (Canvas* c = canvas()) reference = c->ReferencePixelsPerUnit();
    return reference > 0 ? spritePixelsPerUnit / reference : spritePixelsPerUnit / 100.0f;
}

float Image::PreferredWidth() const {
    const auto& sprite = OverrideSprite();
    if (!sprite) return 0;
    // These types need only room for their borders, since the middle can shrink to nothing:
    // borders of 10 and 20 pixels at a density of 1 ask for 30. Without borders the preferred
    // width is 0.
    if (_type == Type::Sliced || _type == Type::Tiled)
        return (sprite->Border().x + sprite->Border().z) / PixelsPerUnit();
    return sprite->GetRect().width / PixelsPerUnit();
}

float Image::PreferredHeight() const {
    const auto& sprite = OverrideSprite();
    if (!sprite) return 0;
    if (_type == Type::Sliced || _type == Type::Tiled)
        return (sprite->Border().y + sprite->Border().w) / PixelsPerUnit();
    return sprite->GetRect().height / PixelsPerUnit();
}

void Image::SetNativeSize() {
    const auto& sprite = OverrideSprite();
    if (!sprite || !gameObject()) return;
    RectTransform& rt = GetRectTransform();
    // With both anchors at one point the size delta is the whole size, not an addition to a
    // stretched one.
    rt.SetAnchorMax(rt.AnchorMin());
    rt.SetSizeDelta({sprite->GetRect().width / PixelsPerUnit(), sprite->GetRect().height / PixelsPerUnit()});
    SetAllDirty();
}

std::shared_ptr<Texture> Image::mainTexture() const {
    const auto& sprite = OverrideSprite();
    if (sprite)
        return sprite->GetTexture() ? std::shared_ptr<Texture>(sprite->GetTexture())
                                    : Texture2D::whiteTexture();
    return MaskableGraphic::mainTexture();
}

Rect Image::DrawingRect() const {
    Rect r = GetPixelAdjustedRect();
    const auto& sprite = OverrideSprite();
    if (!_preserveAspect || !sprite || sprite->GetRect().width <= 0 || sprite->GetRect().height <= 0 ||
        r.width <= 0 || r.height <= 0)
        return r;
    // The rectangle shrinks on one axis, and the pivot decides how the freed space is split. A
    // square sprite in a 200 by 100 rectangle becomes 100 wide; with pivot x 0.5 it moves right by
    // 50, with pivot 0 it stays at the left edge.
    Vector2 pivot = GetRectTransform().Pivot();
    float spriteRatio = sprite->GetRect().width / sprite->GetRect().height;
    float rectRatio = r.width / r.height;
    if (spriteRatio > rectRatio) {
        float old = r.height;
        r.height = r.width / spriteRatio;
        r.y += (old - r.height) * pivot.y;
    } else {
        float old = r.width;
        r.width = r.height * spriteRatio;
        r.x += (old - r.width) * pivot.x;
    }
    return r;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    const auto& sprite = OverrideSprite();
    if (!sprite) {
        MaskableGraphic::OnPopulateMesh(vh);
        return;
    }
    vh.Clear();
    Vector4 uv = sprite->OuterUV();
    switch (_type) {
        case Type::Simple:
        case Type::Tiled:  // drawn once over the rectangle: tiling repeats the same texels, headless
            PopulateSimple(vh, DrawingRect(), uv);
            break;
        case Type::Sliced:
            // Without a border there is nothing to slice, so one quad does. Neither sliced path
            // uses DrawingRect, so preserving the aspect has no effect on this type.
            if (HasBorder())
                PopulateSliced(vh, GetPixelAdjustedRect());
            else
                PopulateSimple(vh, GetPixelAdjustedRect(), uv);
            break;
        case Type::Filled:
            PopulateFilled(vh, DrawingRect(), uv);
            break;
    }
}

void Image::PopulateSimple(VertexHelper& vh, Rect r, Vector4 uv) const {
    AddQuad(vh, r.min(), r.max(), GetColor(), {uv.x, uv.y}, {uv.z, uv.w});
}

void Image::PopulateSliced(VertexHelper& vh, Rect r) const {
    const auto& sprite = OverrideSprite();
    Vector4 outer = sprite->OuterUV();
    Vector4 border = sprite->Border();  // left, bottom, right, top, in sprite pixels
    float ppu = PixelsPerUnit() * _pixelsPerUnitMultiplier;
    Vector4 b = border / (ppu > 0 ? ppu : 1.0f);
    // Borders wider than the rectangle shrink in proportion.
    for (int axis = 0; axis < 2; ++axis) {
        // With borders of 80 and 120 units in a width of 100 the factor is 0.5. They become 40 and
        // 60, the middle column gets no width, and the corners do not overlap.
        float combined = axis == 0 ? b.x + b.z : b.y + b.w;
        float size = axis == 0 ? r.width : r.height;
        if (size < combined && combined > 0) {
            float f = size / combined;
            if (axis == 0) {
                b.x *= f;
                b.z *= f;
            } else {
                b.y *= f;
                b.w *= f;
            }
        }
    }
    Vector4 inner = outer;
    // The texture coordinates use the unscaled border in pixels over the texture size: 64 of 256
    // pixels move the inner edge by 0.25. Shrunken borders therefore still show the whole border
    // art, squeezed.
    if (auto& tex = sprite->GetTexture(); tex && tex->Width() > 0 && tex->Height() > 0) {
        float w = float(tex->Width()), h = float(tex->Height());
        inner = {outer.x + border.x / w, outer.y + border.y / h, outer.z - border.z / w,
                 outer.w - border.w / h};
    }
    float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
    float us[4] = {outer.x, inner.x, inner.z, outer.z};
    float vs[4] = {outer.y, inner.y, inner.w, outer.w};
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            if (!_fillCenter && x == 1 && y == 1) continue;
            // Cells without area are left out, such as the middle when the borders take all the
            // room, or an edge whose border is 0.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            AddQuad(vh, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, GetColor(), {us[x], vs[y]},
                    {us[x + 1], vs[y + 1]});
        }
}

void Image::PopulateFilled(VertexHelper& vh, Rect r, Vector4 uv) const {
    // The mesh was cleared by the caller, so returning here draws nothing.
    if (_fillAmount < 0.001f) return;
    Color32 c = GetColor();
    if (_fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical) {
        Vector2 p0 = r.min(), p1 = r.max();
        Vector2 t0{uv.x, uv.y}, t1{uv.z, uv.w};
        // Position and texture coordinate are cut by the same share, so the image is cropped and
        // not squeezed. At 0.25 of a width of 200, origin 1 keeps the right 50 units with the last
        // quarter of the texture; any other origin keeps the left 50.
        int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
        if (_fillOrigin == 1) {
            p0[axis] = p1[axis] - (p1[axis] - p0[axis]) * _fillAmount;
            t0[axis] = t1[axis] - (t1[axis] - t0[axis]) * _fillAmount;
        } else {
            p1[axis] = p0[axis] + (p1[axis] - p0[axis]) * _fillAmount;
            t1[axis] = t0[axis] + (t1[axis] - t0[axis]) * _fillAmount;
        }
        AddQuad(vh, p0, p1, c, t0, t1);
        return;
    }
    // A full radial fill covers the whole rectangle, so a plain quad replaces the fan.
    if (_fillAmount >= 1.0f) {
        PopulateSimple(vh, r, uv);
        return;
    }
    // Radial fills: a fan from the fill's centre over the part of the rectangle the sweep covers.
    Vector2 centre;
    float startClockwise = 0, range = 360;
    int origin = _fillOrigin;
    if (_fillMethod == FillMethod::Radial90) {
        range = 90;
        // Start angles for a clockwise sweep, in degrees counterclockwise from the positive x
        // axis. From the lower left corner it starts straight up at 90 and runs down to 0. The
        // mask by 3 keeps the index inside the tables.
        static const float starts[4] = {90, 0, -90, 180};
        Vector2 corners[4] = {
            {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        centre = corners[origin & 3];
        startClockwise = starts[origin & 3];
    } else if (_fillMethod == FillMethod::Radial180) {
        range = 180;
        static const float starts[4] = {180, 90, 0, -90};
        Vector2 mids[4] = {{r.center().x, r.yMin()},
                           {r.xMin(), r.center().y},
                           {r.center().x, r.yMax()},
                           {r.xMax(), r.center().y}};
        centre = mids[origin & 3];
        startClockwise = starts[origin & 3];
    } else {
        // The order here is bottom, right, top, left, as in Origin360, so 1 and 3 are swapped
        // against the half-circle table above.
        static const float starts[4] = {-90, 0, 90, 180};
        centre = r.center();
        startClockwise = starts[origin & 3];
    }
    float sweep = range * _fillAmount;
    // Angles run from a to b (increasing); clockwise fills run from the start downwards.
    float a, b;
    if (_fillClockwise) {
        a = startClockwise - sweep;
        b = startClockwise;
    } else {
        // A counterclockwise quarter or half sweep begins at the other end of its range: from the
        // lower left corner it grows from 0 towards 90. A full circle starts at the same angle
        // both ways.
        a = range == 360 ? startClockwise : startClockwise - range;
        b = a + sweep;
    }
    std::vector<float> angles{a};
    Vector2 corners[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (auto& corner : corners) {
        // A quarter fill has its centre on a corner, and that corner has no direction from it.
        if (Vector2::Distance(corner, centre) < 1e-5f) continue;
        float angle = AngleOf(centre, corner);
        // AngleOf answers within -180 to 180 while the sweep may lie outside, so whole turns are
        // tried: for a sweep from 180 to 540, a corner at -135 counts as 225. Corners inside the
        // sweep become fan points, since a triangle spanning one would cut it off. A square filled
        // 0.75 clockwise from its lower left corner gives 22.5, 45 and 90, so two triangles.
        for (float k = -720; k <= 720; k += 360)
            if (angle + k > a && angle + k < b) angles.push_back(angle + k);
    }
    angles.push_back(b);
    std::sort(angles.begin(), angles.end());
    auto uvAt = [&](Vector2 p) {
        float u = r.width != 0 ? (p.x - r.x) / r.width : 0, v = r.height != 0 ? (p.y - r.y) / r.height : 0;
        return Vector2{uv.x + (uv.z - uv.x) * u, uv.y + (uv.w - uv.y) * v};
    };
    // The centre is followed directly by the edge points in angle order, and each neighbouring
    // pair makes a triangle with it.
    int centreIndex = vh.currentVertCount();
    vh.AddVert(At(centre.x, centre.y), c, uvAt(centre));
    for (float angle : angles) {
        float rad = angle * Mathf::Deg2Rad;
        Vector2 p = ExitPoint(r, centre, {std::cos(rad), std::sin(rad)});
        vh.AddVert(At(p.x, p.y), c, uvAt(p));
    }
    for (int i = 0; i + 1 < int(angles.size()); ++i)
        vh.AddTriangle(centreIndex, centreIndex + 1 + i, centreIndex + 2 + i);
}

// ---- RawImage ----

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    if (texture == _texture) return;
    _texture = std::move(texture);
    SetVerticesDirty();
    SetMaterialDirty();
}

void RawImage::SetUvRect(const Rect& rect) {
    if (rect == _uvRect) return;
    _uvRect = rect;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    if (!_texture || !gameObject()) return;
    RectTransform& rt = GetRectTransform();
    rt.SetAnchorMax(rt.AnchorMin());
    // Half of a 512 pixel wide texture makes the rectangle 256 wide.
    rt.SetSizeDelta({float(_texture->Width()) * _uvRect.width, float(_texture->Height()) * _uvRect.height});
}

std::shared_ptr<Texture> RawImage::mainTexture() const {
    if (_texture) return _texture;
    return MaskableGraphic::mainTexture();
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    Rect r = GetPixelAdjustedRect();
    vh.Clear();
    AddQuad(vh, r.min(), r.max(), GetColor(), {_uvRect.xMin(), _uvRect.yMin()},
            {_uvRect.xMax(), _uvRect.yMax()});
}

}  // namespace wf

WF_COMPONENT(wf::Image, "Image");
WF_COMPONENT(wf::RawImage, "RawImage");
