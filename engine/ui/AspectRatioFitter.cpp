/*
 * Setters that change a value, enabling and a dimension change all end in UpdateRect, which reads
 * the current rectangle and writes one side from the other, or anchors, position and size from the
 * parent. Those writes can come back in through OnRectTransformDimensionsChange, so _updating is
 * held from the first read to the last write.
 */
#include "engine/ui/AspectRatioFitter.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace wf {

void AspectRatioFitter::SetAspectMode(AspectMode mode) {
    if (mode == _aspectMode) return;
    _aspectMode = mode;
    UpdateRect();
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    if (ratio == _aspectRatio) return;
    _aspectRatio = ratio;
    UpdateRect();
}

void AspectRatioFitter::OnEnable() {
    UpdateRect();
}

void AspectRatioFitter::OnRectTransformDimensionsChange() {
    UpdateRect();
}

// The ratio test is written as a negated comparison so that NaN is turned away along with 0 and
// negative values, before any division by it.
void AspectRatioFitter::UpdateRect() {
    // Resizing raises the dimension change this answers: one pass at a time.
    if (_updating || !gameObject() || !IsActive() || !(_aspectRatio > 0)) return;
    RectTransform* rt = FindRectTransform(GetGameObject());
    if (!rt) return;
    _updating = true;
    const Rect own = rt->GetRect();
    switch (_aspectMode) {
        case AspectMode::None:
            break;
        case AspectMode::WidthControlsHeight:
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, own.width / _aspectRatio);
            break;
        case AspectMode::HeightControlsWidth:
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, own.height * _aspectRatio);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            Transform* parentTransform = rt->GetTransform().Parent();
            RectTransform* parent =
                parentTransform ? FindRectTransform(parentTransform->GetGameObject()) : nullptr;
            // Leaves the switch rather than the method: _updating must still be cleared below, or
            // every later update would be refused.
            if (!parent) break;
            const Vector2 size = parent->GetRect().size();
            // The parent's width at the ratio's height is too wide to fit (or too narrow to envelop):
            // the height rules.
            const bool heightRules =
                (size.y * _aspectRatio < size.x) == (_aspectMode == AspectMode::FitInParent);
            // In a 1000 x 500 parent at ratio 4, the full height would need a width of 2000.
            // Fitting therefore takes the width, giving 1000 x 250, and enveloping takes the
            // height, giving 2000 x 500.
            const Vector2 wanted =
                heightRules ? Vector2{size.y * _aspectRatio, size.y} : Vector2{size.x, size.x / _aspectRatio};
            rt->SetAnchors({0, 0}, {1, 1});
            rt->SetAnchoredPosition({0, 0});
            // With the anchors on the parent's corners the size is stored as a difference from the
            // parent's: 1000 x 250 in 1000 x 500 is written as (0, -250).
            rt->SetSizeDelta(wanted - size);
            break;
        }
    }
    _updating = false;
}

}  // namespace wf

WF_COMPONENT(wf::AspectRatioFitter, "AspectRatioFitter");
