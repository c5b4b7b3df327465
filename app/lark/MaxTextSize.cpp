/*
 * Computes both axes independently from the label's preferred size and the caps, while the frame
 * update only compares the label's text with a stored copy, so a new font size alone triggers
 * nothing.
 */
#include "app/lark/MaxTextSize.h"

#include <algorithm>
#include "engine/scene/ComponentRegistration.h"

namespace wf::lark {

void MaxTextSize::ReCalculateLayout() {
    Text* text = _text.Get();
    LayoutElement* element = _layoutElement.Get();
    ContentSizeFitter* fitter = _contentSizeFitter.Get();
    if (!text || !element) return;
    using Fit = ContentSizeFitter::FitMode;
    if (_maxWidth >= 0) {
        // With a cap of 80, a label 50 wide gives 50 and one 140 wide gives 80.
        element->SetPreferredWidth(std::min(text->PreferredWidth(), _maxWidth));
        if (fitter) fitter->SetHorizontalFit(Fit::PreferredSize);
    } else {
        element->SetPreferredWidth(-1);
        if (fitter) fitter->SetHorizontalFit(Fit::Unconstrained);
    }
    if (_maxHeight >= 0) {
        element->SetPreferredHeight(std::min(text->PreferredHeight(), _maxHeight));
        if (fitter) fitter->SetVerticalFit(Fit::PreferredSize);
    } else {
        element->SetPreferredHeight(-1);
        if (fitter) fitter->SetVerticalFit(Fit::Unconstrained);
    }
}

void MaxTextSize::Update() {
    Text* text = _text.Get();
    // The stored copy starts empty, so an empty label causes no calculation.
    if (!text || text->GetText() == _oldValue) return;
    _oldValue = text->GetText();
    ReCalculateLayout();
}

}  // namespace wf::lark

WF_COMPONENT(wf::lark::MaxTextSize, "MaxTextSize");
