#pragma once
// Keeps its rectangle at an aspect ratio (width / height): the width sets the height, the height sets the
// width, or the rectangle fits inside its parent or envelops it (anchored to the parent's whole area,
// centred). It resizes when enabled, when its mode or ratio changes and when its own rectangle changes
// (in the parent modes, with the parent's). A ratio of 0 or less leaves the rectangle as it is. Main thread
// only.

#include "engine/serialization/Describe.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace wf {

class RectTransform;

class AspectRatioFitter : public UIBehaviour, public ILayoutSelfController {
public:
    enum class AspectMode {
        None = 0,
        WidthControlsHeight = 1,
        HeightControlsWidth = 2,
        FitInParent = 3,
        EnvelopeParent = 4
    };

    AspectMode GetAspectMode() const { return _aspectMode; }
    void SetAspectMode(AspectMode mode);
    float AspectRatio() const { return _aspectRatio; }
    void SetAspectRatio(float ratio);

    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}

protected:
    void OnEnable() override;
    void OnRectTransformDimensionsChange() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void UpdateRect();

    AspectMode _aspectMode = AspectMode::None;
    float _aspectRatio = 1;
    bool _updating = false;

public:
    WF_SERIALIZABLE(AspectRatioFitter, WF_MEMBER("m_AspectMode", _aspectMode),
                    WF_MEMBER("m_AspectRatio", _aspectRatio))
};

}  // namespace wf
