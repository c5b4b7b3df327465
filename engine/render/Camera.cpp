/*
 * Keeps the list of enabled cameras, raises their render callbacks at the end of each frame, and
 * converts points between world, viewport and screen. OnEnable and OnDisable maintain the shared
 * list, and the camera that finds itself alone in it hooks RenderAll to the end-of-frame phase.
 * RenderAll passes the cameras to Render in depth order. The conversions meet in viewport space:
 * PixelRect links it to pixels, while the transform, the projection and Aspect link it to the
 * world.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "engine/system/Screen.h"

namespace wf {
namespace {

// Holds plain pointers in the order of enabling, which main relies on. OnDisable and the
// destructor take them out again.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// The number of the end-of-frame hook; 0 until a first camera is enabled. It is kept when the list
// empties.
int g_renderHook = 0;

}  // namespace

Event<Camera&>& Camera::PreRender() {
    static Event<Camera&> event;
    return event;
}

Event<Camera&>& Camera::PostRender() {
    static Event<Camera&> event;
    return event;
}

void Camera::RenderAll() {
    // Works on a copy: sorting the shared list would lose the enabling order, and handlers may
    // enable or disable cameras during the loop.
    std::vector<Camera*> cameras = Enabled();
    const auto byDepth = [](Camera* a, Camera* b) { return a->_depth < b->_depth; };
    // Mostly in order already (a frame's cameras rarely change depth): a stable sort of a sorted list
    // leaves it as it is, without the buffer it takes.
    if (!std::is_sorted(cameras.begin(), cameras.end(), byDepth))
        std::stable_sort(cameras.begin(), cameras.end(), byDepth);
    // A handler of an earlier camera may have disabled or destroyed this one, so its pointer is
    // looked up in the live list before it is used. A camera enabled meanwhile waits for the next
    // pass.
    for (Camera* camera : cameras)
        if (std::find(Enabled().begin(), Enabled().end(), camera) != Enabled().end()) camera->Render();
}

void Camera::Render() {
    // A failing pre-render handler must not keep the post-render ones, which restore what it changed, away.
    try {
        PreRender().Invoke(*this);
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
    // Tested after the pre-render handlers, so a texture they set or clear already counts for this
    // render.
    if (_targetTexture) {
        RenderTexture::Draw draw;
        draw.kind = RenderTexture::Draw::Kind::CameraRender;
        draw.camera = GetGameObject().Name();
        _targetTexture->RecordDraw(std::move(draw));
    }
    // An exception from here is logged too, so that RenderAll goes on to the next camera.
    try {
        PostRender().Invoke(*this);
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

Vector3 Camera::Forward() const {
    return GetTransform().Forward();
}

Camera* Camera::main() {
    for (Camera* c : Enabled())
        if (c->GetGameObject().CompareTag("MainCamera") && c->IsActiveAndEnabled()) return c;
    return nullptr;
}

// This is the live list: enabling or disabling a camera while iterating over it invalidates the
// iterators.
const std::vector<Camera*>& Camera::AllCameras() {
    return Enabled();
}

// Repeats the removal of OnDisable so that no dangling pointer can stay listed; it does nothing
// when the camera is already out.
Camera::~Camera() {
    auto& cameras = Enabled();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

void Camera::OnEnable() {
    auto& cameras = Enabled();
    if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
    // The old hook must go before a new one is added, or two hooks would render each camera twice
    // a frame.
    if (cameras.size() == 1) {
        // The first camera since the last one went (or since an engine reset, which drops hooks).
        if (g_renderHook) Engine::RemovePhaseHook(g_renderHook);
        g_renderHook = Engine::AddPhaseHook(EnginePhase::EndOfFrame, [] { RenderAll(); });
    }
}

void Camera::OnDisable() {
    auto& cameras = Enabled();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

// Clamps the edges rather than the size, so an overhanging part is cut off: x 0.5 with width 1 on
// a 1080 pixel screen gives 540 to 1080.
Rect Camera::PixelRect() const {
    float w = float(_targetTexture ? _targetTexture->Width() : Screen::Width());
    float h = float(_targetTexture ? _targetTexture->Height() : Screen::Height());
    float x0 = std::clamp(_viewport.x, 0.0f, 1.0f), y0 = std::clamp(_viewport.y, 0.0f, 1.0f);
    float x1 = std::clamp(_viewport.xMax(), 0.0f, 1.0f), y1 = std::clamp(_viewport.yMax(), 0.0f, 1.0f);
    return Rect::MinMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

// Turns the offset into the camera's own axes, then divides by half the view's size at that depth.
// With a 90 degree view, a point 10 up and 10 ahead has half height 10 and lands at y = 1. Behind
// a perspective camera the half sizes are negative and mirror x and y, so callers should look at
// the sign of z.
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = GetTransform();
    Vector3 p = Quaternion::Inverse(t.Rotation()) * (world - t.Position());
    float halfHeight, halfWidth;
    if (_orthographic) {
        halfHeight = _orthographicSize;
    } else {
        // A point in the camera's plane has no projection; keep it finite.
        float depth = std::fabs(p.z) < 1e-6f ? 1e-6f : p.z;
        halfHeight = depth * std::tan(_fieldOfView * 0.5f * Mathf::Deg2Rad);
    }
    halfWidth = halfHeight * Aspect();
    float vx = halfWidth != 0 ? p.x / halfWidth * 0.5f + 0.5f : 0.5f;
    float vy = halfHeight != 0 ? p.y / halfHeight * 0.5f + 0.5f : 0.5f;
    return {vx, vy, p.z};
}

// Undoes WorldToViewportPoint, so z must be the depth it returned. In perspective, z = 0 gives the
// camera's position whatever x and y are.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    float halfHeight =
        _orthographic ? _orthographicSize : viewport.z * std::tan(_fieldOfView * 0.5f * Mathf::Deg2Rad);
    float halfWidth = halfHeight * Aspect();
    Vector3 p{(viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight, viewport.z};
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * p;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    Rect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

// A rectangle without width or height would divide by zero; that coordinate becomes 0 instead.
Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    Rect r = PixelRect();
    return {r.width != 0 ? (screen.x - r.x) / r.width : 0.0f,
            r.height != 0 ? (screen.y - r.y) / r.height : 0.0f, screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// The given z is ignored: both projections start the ray on the near plane. Perspective takes its
// direction from the camera's position to that point, which needs a near distance other than 0;
// orthographic rays all run parallel to the forward axis.
Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    Vector3 viewport = ScreenToViewportPoint(screen);
    viewport.z = _near;
    Vector3 origin = ViewportToWorldPoint(viewport);
    Vector3 direction =
        _orthographic ? GetTransform().Forward() : (origin - GetTransform().Position()).Normalized();
    return {origin, direction};
}

}  // namespace wf

WF_COMPONENT(wf::Camera, "Camera");
