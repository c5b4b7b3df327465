#pragma once
// Caps the preferred size of the UI text label beside it: the layout element's preferred width (height)
// becomes the label's preferred width (height) but at most `_maxWidth` (`_maxHeight`), and the optional
// content-size fitter then fits that axis to the preferred size; a cap below 0 leaves the axis free
// (preferred size -1, fitter unconstrained). It recalculates when a cap is set and each frame the label's
// text differs from the last one seen.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Layout.h"
#include "engine/ui/text/Text.h"

namespace wf::lark {

class MaxTextSize : public Component {
public:
    float MaxWidth() const { return _maxWidth; }
    void SetMaxWidth(float value) {
        _maxWidth = value;
        ReCalculateLayout();
    }
    float MaxHeight() const { return _maxHeight; }
    void SetMaxHeight(float value) {
        _maxHeight = value;
        ReCalculateLayout();
    }
    void SetParts(Text* text, LayoutElement* layoutElement, ContentSizeFitter* fitter) {
        _text.Reset(text);
        _layoutElement.Reset(layoutElement);
        _contentSizeFitter.Reset(fitter);
    }

    // The label whose preferred size is capped.
    Text* Label() const { return _text.Get(); }

    void ReCalculateLayout();

protected:
    void Update() override;

private:
    Ref<Text> _text;
    Ref<LayoutElement> _layoutElement;
    Ref<ContentSizeFitter> _contentSizeFitter;
    float _maxWidth = -1;
    float _maxHeight = -1;
    std::string _oldValue;

public:
    WF_SERIALIZABLE(MaxTextSize, WF_FIELD(_text), WF_FIELD(_layoutElement), WF_FIELD(_contentSizeFitter),
                    WF_FIELD(_maxWidth), WF_FIELD(_maxHeight))
};

}  // namespace wf::lark
