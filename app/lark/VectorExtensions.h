#pragma once
// Component edits, small geometry tests and random draws on the engine's vectors. Every function returns
// a new value; nothing is changed in place.

#include <span>

#include "engine/core/MathTypes.h"

namespace wf::lark {

// Offsets.
constexpr Vector3 Translate(Vector3 v, float dX, float dY, float dZ) {
    return {v.x + dX, v.y + dY, v.z + dZ};
}
constexpr Vector3 Translate(Vector3 v, Vector3 d) {
    return v + d;
}
// A 2D offset moves x and y and keeps z.
constexpr Vector3 Translate(Vector3 v, Vector2 d) {
    return {v.x + d.x, v.y + d.y, v.z};
}
constexpr Vector2 Translate(Vector2 v, float dX, float dY) {
    return {v.x + dX, v.y + dY};
}
constexpr Vector2 Translate(Vector2 v, Vector2 d) {
    return v + d;
}
// (v.x + dX, v.y + dY, dZ).
constexpr Vector3 Translate(Vector2 v, float dX, float dY, float dZ) {
    return {v.x + dX, v.y + dY, dZ};
}

constexpr Vector3 TranslateX(Vector3 v, float d) {
    return {v.x + d, v.y, v.z};
}
constexpr Vector3 TranslateY(Vector3 v, float d) {
    return {v.x, v.y + d, v.z};
}
constexpr Vector3 TranslateZ(Vector3 v, float d) {
    return {v.x, v.y, v.z + d};
}
constexpr Vector2 TranslateX(Vector2 v, float d) {
    return {v.x + d, v.y};
}
constexpr Vector2 TranslateY(Vector2 v, float d) {
    return {v.x, v.y + d};
}

constexpr Vector3 SetX(Vector3 v, float x) {
    return {x, v.y, v.z};
}
constexpr Vector3 SetY(Vector3 v, float y) {
    return {v.x, y, v.z};
}
constexpr Vector3 SetZ(Vector3 v, float z) {
    return {v.x, v.y, z};
}
constexpr Vector2 SetX(Vector2 v, float x) {
    return {x, v.y};
}
constexpr Vector2 SetY(Vector2 v, float y) {
    return {v.x, y};
}

constexpr Vector3 FlipX(Vector3 v) {
    return {-v.x, v.y, v.z};
}
constexpr Vector3 FlipY(Vector3 v) {
    return {v.x, -v.y, v.z};
}
constexpr Vector3 FlipZ(Vector3 v) {
    return {v.x, v.y, -v.z};
}
constexpr Vector2 FlipX(Vector2 v) {
    return {-v.x, v.y};
}
constexpr Vector2 FlipY(Vector2 v) {
    return {v.x, -v.y};
}

constexpr Vector3 AddZ(Vector2 v, float z = 0.0f) {
    return {v.x, v.y, z};
}

// Every component clamped to [a, b].
Vector2 Clamp(Vector2 v, float a, float b);
Vector3 Clamp(Vector3 v, float a, float b);

// onNormal × dot(v, onNormal) / dot(onNormal, onNormal); zero when onNormal is (near) zero.
Vector2 Project(Vector2 v, Vector2 onNormal);

constexpr float Volume(Vector3 size) {
    return size.x * size.y * size.z;
}
constexpr float Area(Vector2 size) {
    return size.x * size.y;
}

// The point of the segment vA–vB nearest to vPoint (vA for a degenerate segment).
Vector3 ClosestPointOnLine(Vector3 vPoint, Vector3 vA, Vector3 vB);

// Whether p lies in the rectangle (edges included).
bool IsInsideRectangle(Vector2 p, const Rect& rect);
// The corners in order around the rectangle; anything but four throws std::out_of_range with
// kRectArgumentMessage.
bool IsInsideRectangle(Vector2 p, std::span<const Vector2> rect);
bool IsInsideRectangle(Vector2 p, Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4);
inline constexpr const char* kRectArgumentMessage = "The rect argument must be a 4 point array!";

// Point in a convex polygon, on x and y only. A point on the line through any edge counts as inside,
// wherever along the line it lies; an empty polygon contains every point.
bool IsInPolygon(Vector3 point, std::span<const Vector3> poly);

// The component-wise mean; zero for no values.
Vector3 Average(std::span<const Vector3> values);
Vector2 Average(std::span<const Vector2> values);

// A float in [value.x, value.y], both ends included.
float RandomBetween(Vector2 value);
// An integer from value.x up to value.y, value.y itself only when inclusiveMax.
int RandomBetween(Vector2Int value, bool inclusiveMax = false);

constexpr Vector2 Divide(Vector2 dividend, Vector2 divisor) {
    return {dividend.x / divisor.x, dividend.y / divisor.y};
}
constexpr Vector3 Divide(Vector3 dividend, Vector3 divisor) {
    return {dividend.x / divisor.x, dividend.y / divisor.y, dividend.z / divisor.z};
}

}  // namespace wf::lark
