#pragma once
// An image whose private material copy gets an overlay intensity and the darkest and brightest overlay
// colours. Changes too small to see (a relative float difference, a colour's squared distance below
// 1e-10) are ignored; the others mark the material dirty.

#include <memory>

#include "engine/core/MathTypes.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "ui/images/MaterialCopyImage.h"

namespace wf::ui {

class UIOverlaidImage : public MaterialCopyImage {
public:
    UIOverlaidImage();

    float OverlayIntensity() const { return _overlayIntensity; }
    void SetOverlayIntensity(float value);
    Color OverlayDarkestColor() const { return _overlayDarkestColor; }
    void SetOverlayDarkestColor(Color color);
    Color OverlayBrightestColor() const { return _overlayBrightestColor; }
    void SetOverlayBrightestColor(Color color);

protected:
    // The designer's material: this image has no shader of its own.
    const std::shared_ptr<Material>& KindDefaultMaterial() const override;
    void WriteParameters(Material& material) override;

private:
    int OverlayIntensityProperty;
    int OverlayDarkestColorProperty;
    int OverlayBrightestColorProperty;
    float _overlayIntensity = 0;
    Color _overlayDarkestColor;
    Color _overlayBrightestColor;

public:
    WF_SERIALIZABLE_DERIVED(UIOverlaidImage, MaterialCopyImage, WF_FIELD(_overlayIntensity),
                            WF_FIELD(_overlayDarkestColor), WF_FIELD(_overlayBrightestColor))
};

}  // namespace wf::ui
