#pragma once
// Fits a scene's camera to the device screen when it is created: the perspective field of view to narrow
// screens (keeping the reference horizontal angle) and the orthographic size to wide ones (keeping the
// reference visible width), for scenes authored on a 1080 x 1920 portrait reference.

#include "app/core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/render/Camera.h"
#include "engine/serialization/Describe.h"
#include "scene/camera/ScreenFit.h"

namespace wf::scene {

class GameCamera : public app::Singleton<GameCamera> {
public:
    Event<float> FovChanged;
    Event<float> OrthographicSizeChanged;

    float ReferenceScreenAspect() const { return _referenceWidth / _referenceHeight; }
    float ReferenceScreenSize() const { return _referenceWidth / _referenceHeight; }
    // The fitted camera: the designer's, else the one on this object.
    wf::Camera* GetCamera() const;
    void SetCamera(wf::Camera* camera) { _camera.Reset(camera); }

    void ApplyFov();
    void ApplySize();
    static float CalculateVerticalFov(float hFov, float aspect) {
        return ScreenFit::CalculateVerticalFov(hFov, aspect);
    }
    static float CalculateHorizontalFov(float vFov, float aspect) {
        return ScreenFit::CalculateHorizontalFov(vFov, aspect);
    }
    float CalculateOrthographicSize(float baseSize) const {
        return Fit().CalculateOrthographicSize(baseSize);
    }
    // Takes the horizontal angle to keep from the camera's current field of view and aspect.
    void RecalculateHorizontalFov();
    float HorizontalFov() const { return _horizontalFov; }
    float ReferenceWidth() const { return _referenceWidth; }
    float ReferenceHeight() const { return _referenceHeight; }

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    ScreenFit Fit() const { return {_referenceWidth, _referenceHeight, _horizontalFov, _orthographicSize}; }

    Ref<wf::Camera> _camera;
    float _referenceWidth = 1080;
    float _referenceHeight = 1920;
    float _horizontalFov = 35.9834f;
    float _orthographicSize = 960;

public:
    WF_SERIALIZABLE(GameCamera, WF_FIELD(_camera), WF_FIELD(_referenceWidth), WF_FIELD(_referenceHeight),
                    WF_FIELD(_horizontalFov), WF_FIELD(_orthographicSize))
};

}  // namespace wf::scene
