/*
 * Builds the mesh of a star of rays from a ray count, a tip width and an inner radius. The setters
 * only store a value and mark the vertices dirty; OnPopulateMesh later computes the whole mesh
 * from the fields and the current rectangle. It walks the rays counter-clockwise from +x, and each
 * ray hands its closing inner point to the next one.
 */
#include "ui/images/RaysImage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/ui/VertexHelper.h"

namespace wf::ui {

void RaysImage::SetRaysCount(int count) {
    if (count == _raysCount) return;
    _raysCount = count;
    SetVerticesDirty();
}

void RaysImage::SetRayWidth(float width) {
    if (width == _rayWidth) return;
    _rayWidth = width;
    SetVerticesDirty();
}

void RaysImage::SetInnerRadius(float radius) {
    if (radius == _innerRadius) return;
    _innerRadius = radius;
    SetVerticesDirty();
}

void RaysImage::SetMode(RaysImageMode mode) {
    if (mode == _mode) return;
    _mode = mode;
    SetVerticesDirty();
}

float RaysImage::GetOuterRadius() const {
    Rect r = GetPixelAdjustedRect();
    return std::min(r.width, r.height) * 0.5f;
}

Vector2 RaysImage::GetUvForNormal(Vector2 n) {
    return Vector2(Mathf::Clamp01((n.x + 1) * 0.5f), Mathf::Clamp01((n.y + 1) * 0.5f));
}

// The factor k is the point's distance from the centre as a share of the outer radius: direction
// (1, 0) with k = 0.4 gives (0.7, 0.5).
Vector2 RaysImage::GetUvForPointOnCircle(Vector2 n, float k) {
    return Vector2(Mathf::Clamp01((n.x * k + 1) * 0.5f), Mathf::Clamp01((n.y * k + 1) * 0.5f));
}

void RaysImage::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    // The setter accepts any count, so the limit is applied here. Storing 2 keeps the next rebuild
    // from warning again, and writing the field directly avoids marking the vertices dirty during
    // the build.
    if (_raysCount < 2) {
        Debug::LogWarning("Wrong number of rays in object '" + GetGameObject().Name() +
                          "'. It must be greater or equal to 2.");
        _raysCount = 2;
    }
    const float radius = GetOuterRadius();
    const float w = _rayWidth;
    const int n = _raysCount;
    // Half the angle between two rays: with four rays they are 90 degrees apart and b is 45, so
    // inner points fall midway between tips.
    const float b = 2 * Mathf::PI / float(2 * n);
    const Color32 color = VertexColor();
    auto add = [&](Vector2 position, Vector2 uv) {
        vh.AddVert(Vector3(position.x, position.y, 0), color, GetAbsoluteUvFromRelated(uv));
        return vh.currentVertCount() - 1;
    };
    // An outer radius of 0 uses k = 0 and so avoids a division by zero.
    auto inner = [&](float beta) {
        Vector2 dir(std::cos(beta), std::sin(beta));
        Vector2 uv;
        if (_mode == RaysImageMode::Muddy)
            uv = GetUvForNormal(dir);
        else if (_fillCenter)
            uv = Vector2(0.5f, 0.5f);
        else
            uv = GetUvForPointOnCircle(dir, radius != 0 ? _innerRadius / radius : 0);
        return add(dir * _innerRadius, uv);
    };

    const int centre = add(Vector2(0, 0), Vector2(0.5f, 0.5f));
    const int c = inner(-b);
    int d = c;
    for (int i = 0; i < n; ++i) {
        const float alpha = float(i) / float(n) * 2 * Mathf::PI;
        const Vector2 dir(std::cos(alpha), std::sin(alpha));
        // Points clockwise: for the ray along +x it is (0, -1), so a width of 10 puts tipPlus at y
        // = -5 and tipMinus at y = 5.
        const Vector2 tangent(std::sin(alpha), -std::cos(alpha));
        const Vector2 tipUv = GetUvForNormal(dir);
        const int tipPlus = add(dir * radius + tangent * (w / 2), tipUv);
        const int tipMinus = add(dir * radius - tangent * (w / 2), tipUv);
        // The last ray reuses the first inner point, which closes the star without a duplicate
        // vertex.
        const int e = i == n - 1 ? c : inner(alpha + b);
        if (_mode == RaysImageMode::Default) {
            vh.AddTriangle(centre, d, e);
            vh.AddTriangle(d, tipPlus, tipMinus);
            vh.AddTriangle(d, tipMinus, e);
        } else {
            vh.AddTriangle(centre, d, tipPlus);
            vh.AddTriangle(centre, tipPlus, tipMinus);
            vh.AddTriangle(centre, tipMinus, e);
        }
        d = e;
    }
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::RaysImage, "RaysImage");
