/*
 * Derives camera angles and sizes from how the device's screen compares with a reference screen.
 * ApplyFov and ApplySize each get a value from the Calculate functions, set it on the camera and
 * hand it back.
 */
#include "scene/camera/ScreenFit.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/system/Screen.h"

namespace wf::scene {
namespace {

// The conversions the game has always used, so that fitted angles match to the last digit.
constexpr float kDeg2Rad = 0.017453292f;
constexpr float kRad2Deg = 57.29578f;

float ScreenAspect() {
    return float(Screen::Width()) / float(Screen::Height());
}

}  // namespace

float ScreenFit::CalculateVerticalFov(float hFov, float aspect) {
    return 2.0f * std::atan(std::tan(hFov * kDeg2Rad / 2.0f) / aspect) * kRad2Deg;
}

float ScreenFit::CalculateHorizontalFov(float vFov, float aspect) {
    return 2.0f * std::atan(std::tan(vFov * kDeg2Rad / 2.0f) * aspect) * kRad2Deg;
}

float ScreenFit::CalculateOrthographicSize(float baseSize) const {
    // With the defaults a 1200 x 1600 screen gives 0.5625 x 960 x 1600 / 1200 = 720, while 1080 x
    // 2400 gives 1200, so 960 stays.
    return std::min(baseSize,
                    ReferenceAspect() * baseSize * float(Screen::Height()) / float(Screen::Width()));
}

std::optional<float> ScreenFit::ApplyFov(Camera& camera) const {
    if (ScreenAspect() > ReferenceAspect()) return std::nullopt;
    // The screen decides whether to fit, but the angle uses the camera's own aspect; at 0.5625 the
    // default 35.9834 degrees becomes about 60.
    const float fov = CalculateVerticalFov(horizontalFov, camera.Aspect());
    camera.SetFieldOfView(fov);
    return fov;
}

float ScreenFit::ApplySize(Camera& camera) const {
    const float size = CalculateOrthographicSize(orthographicSize);
    camera.SetOrthographicSize(size);
    return size;
}

}  // namespace wf::scene
