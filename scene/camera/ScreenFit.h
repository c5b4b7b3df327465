#pragma once
// Fitting a camera authored for a portrait reference screen (1080 x 1920) to the device's screen: narrower
// screens keep the reference horizontal field of view (the vertical one grows), wider ones keep the
// reference visible width of an orthographic view (its size shrinks). Angles in degrees.

#include <optional>

namespace wf {
class Camera;
}

namespace wf::scene {

struct ScreenFit {
    float referenceWidth = 1080;
    float referenceHeight = 1920;
    float horizontalFov = 35.9834f;
    float orthographicSize = 960;

    float ReferenceAspect() const { return referenceWidth / referenceHeight; }

    // 2 x atan(tan(hFov / 2) / aspect).
    static float CalculateVerticalFov(float hFov, float aspect);
    // 2 x atan(tan(vFov / 2) x aspect).
    static float CalculateHorizontalFov(float vFov, float aspect);
    // The smaller of baseSize and the size that keeps the reference's visible width on this screen.
    float CalculateOrthographicSize(float baseSize) const;

    // On a screen no wider than the reference, sets the camera's vertical field of view that keeps the
    // horizontal one and returns it; on a wider screen changes nothing and returns none.
    std::optional<float> ApplyFov(Camera& camera) const;
    // Sets and returns the camera's orthographic size for this screen.
    float ApplySize(Camera& camera) const;
};

}  // namespace wf::scene
