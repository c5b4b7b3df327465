/*
 * Passes three overlay values to the image's material. Each setter drops a negligible change, and
 * otherwise stores the value and marks the material dirty; WriteParameters copies the stored
 * values into the material it is given.
 */
#include "ui/effects/UIOverlaidImage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/ComponentRegistration.h"

namespace wf::ui {

UIOverlaidImage::UIOverlaidImage()
    : OverlayIntensityProperty(Shader::PropertyToID("_OverlayIntensity")),
      OverlayDarkestColorProperty(Shader::PropertyToID("_OverlayDarkestColor")),
      OverlayBrightestColorProperty(Shader::PropertyToID("_OverlayBrightestColor")) {}

void UIOverlaidImage::SetOverlayIntensity(float value) {
    // The tolerance grows with the values: from 0.5 to 0.5000001 the change is below 5e-7 and is
    // ignored. The tiny floor keeps it above zero when both values are 0, so the strict comparison
    // still returns early.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(value), std::fabs(_overlayIntensity)),
                                     8 * std::numeric_limits<float>::min());
    if (std::fabs(value - _overlayIntensity) < tolerance) return;
    _overlayIntensity = value;
    SetMaterialDirty();
}

void UIOverlaidImage::SetOverlayDarkestColor(Color color) {
    if (!Differ(_overlayDarkestColor, color)) return;
    _overlayDarkestColor = color;
    SetMaterialDirty();
}

void UIOverlaidImage::SetOverlayBrightestColor(Color color) {
    if (!Differ(_overlayBrightestColor, color)) return;
    _overlayBrightestColor = color;
    SetMaterialDirty();
}

const std::shared_ptr<Material>& UIOverlaidImage::KindDefaultMaterial() const {
    // The result is a reference, so the null pointer needs static storage to outlive the call.
    static const std::shared_ptr<Material> none;
    return none;
}

void UIOverlaidImage::WriteParameters(Material& material) {
    material.SetFloat(OverlayIntensityProperty, _overlayIntensity);
    material.SetColor(OverlayDarkestColorProperty, _overlayDarkestColor);
    material.SetColor(OverlayBrightestColorProperty, _overlayBrightestColor);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::UIOverlaidImage, "UIOverlaidImage");
