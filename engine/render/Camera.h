#pragma once
// A camera component: perspective or orthographic projection onto its part of the screen (the whole
// screen by default), with the conversions between world, viewport (0..1) and screen (pixels) points.
// The screen point's z is the distance in front of the camera along its forward axis (the transform's
// forward); the aspect follows the device screen (Screen, settable, 1080 x 1920 by default). Headless, a
// camera draws nothing: at the end of each frame every enabled camera "renders" in depth order, which only
// raises PreRender and PostRender around it, for code that changes render settings per camera. A camera
// with a target texture renders into it instead of the screen: the texture records the render (see
// RenderTexture.h) and the camera's pixel rectangle is a part of the texture.

#include <memory>
#include <vector>

#include <cmath>
#include "engine/core/Event.h"

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"

namespace wf {

class RenderTexture;

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A plane by its unit normal and its signed distance from the origin along it (points p with
// Dot(normal, p) + distance == 0).
struct Plane {
    Vector3 normal;
    float distance = 0;
    // Whether the ray meets the plane in front of its origin; `enter` is then the distance along it. A ray
    // parallel to the plane meets it nowhere (`enter` 0).
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = Vector3::Dot(ray.direction, normal);
        const float from = -Vector3::Dot(ray.origin, normal) - distance;
        if (std::abs(along) <= 1e-9f) {
            enter = 0;
            return false;
        }
        enter = from / along;
        return enter >= 0;
    }
};

class Camera : public Component {
public:
    // The first enabled camera, active in the hierarchy, tagged "MainCamera"; null when there is none.
    static Camera* main();
    static Camera* Main() { return main(); }
    // Every enabled camera on an active object, in the order they were enabled.
    static const std::vector<Camera*>& AllCameras();

    // Raised just before and just after each camera renders.
    static Event<Camera&>& PreRender();
    static Event<Camera&>& PostRender();
    // Renders every enabled camera now, lowest depth first (the end of each frame does this).
    static void RenderAll();

    Camera() = default;
    ~Camera() override;

    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool value) { _orthographic = value; }
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float value) { _orthographicSize = value; }
    // Vertical field of view in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float value) { _fieldOfView = value; }
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float value) { _near = value; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float value) { _far = value; }
    float Depth() const { return _depth; }
    void SetDepth(float value) { _depth = value; }
    int CullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }
    // The normalised part of the screen the camera draws to (0, 0, 1, 1 is the whole screen).
    Rect ViewportRect() const { return _viewport; }
    void SetViewportRect(const Rect& rect) { _viewport = rect; }

    // The texture the camera renders into; null for the screen.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return _targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { _targetTexture = std::move(texture); }

    // The viewport rectangle in pixels of the screen (of the target texture when there is one).
    Rect PixelRect() const;
    int PixelWidth() const { return int(PixelRect().width); }
    int PixelHeight() const { return int(PixelRect().height); }
    float Aspect() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    // The view direction: the transform's forward axis.
    Vector3 Forward() const;
    // Raises the render callbacks of this camera; with a target texture, the texture records the render.
    void Render();

    // The ray from the camera through a screen point (from the near plane for perspective cameras).
    Ray ScreenPointToRay(const Vector3& screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    float _depth = 0.0f;
    int _cullingMask = -1;
    Color _background{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    Rect _viewport{0, 0, 1, 1};
    std::shared_ptr<RenderTexture> _targetTexture;

    WF_SERIALIZABLE(Camera, WF_MEMBER("orthographic", _orthographic),
                    WF_MEMBER("orthographic size", _orthographicSize),
                    WF_MEMBER("field of view", _fieldOfView), WF_MEMBER("near clip plane", _near),
                    WF_MEMBER("far clip plane", _far), WF_MEMBER("m_Depth", _depth),
                    WF_MEMBER("m_CullingMask", _cullingMask), WF_MEMBER("m_BackGroundColor", _background),
                    WF_MEMBER("m_NormalizedViewPortRect", _viewport))
};

}  // namespace wf
