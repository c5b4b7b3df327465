#pragma once
// An image that covers its whole rectangle except a soft-edged rectangular hole: the tutorial's shade.
// The hole is the focused rectangle (local space, lower-left corner and size) shrunk by the padding; a
// soft band of the margin's width runs around it. RectLerp (used clamped to 0..1) moves the hole from the
// whole rectangle (0: nothing covered) to the focused rectangle (1). The sprite is a texture opaque at its
// border and clear at its centre. Every setter rebuilds the mesh (no equality test, no clamping).

#include "engine/core/MathTypes.h"
#include "engine/serialization/Describe.h"
#include "engine/tween/Tween.h"
#include "ui/images/BaseSpriteImage.h"

namespace wf::ui {

class RectHoleImage : public BaseSpriteImage {
public:
    static constexpr int kVertexCount = 20;
    static constexpr int kTriangleCount = 24;

    const Rect& FocusedRect() const { return _rect; }
    void SetFocusedRect(const Rect& rect);
    Vector2 FocusedRectCenter() const { return _rect.center(); }
    // Moves the rectangle, keeping its size.
    void SetFocusedRectCenter(Vector2 center);
    Vector2 FocusedRectSize() const { return _rect.size(); }
    // Resizes the rectangle, keeping its lower-left corner.
    void SetFocusedRectSize(Vector2 size);
    float Margin() const { return _margin; }
    void SetMargin(float margin);
    float Padding() const { return _padding; }
    void SetPadding(float padding);
    float RectLerp() const { return _rectLerp; }
    void SetRectLerp(float value);

    // The focused rectangle shrunk by the padding on every side.
    Rect PaddingRect() const;
    // The focused rectangle grown by the margin on every side.
    Rect MarnigRect() const;

    // The graphic's hit test, narrowed by the raycast filters on the image's object.
    bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const override;

    // A tween of RectLerp from its value to value (through the setter); it has no target object.
    Tween DoLerpRect(float value, float duration);

protected:
    void OnPopulateMesh(VertexHelper& vertices) override;
    void OnRectTransformDimensionsChange() override;

private:
    void Rebuild();

    Rect _rect{0, 0, 0, 0};
    float _margin = 100;
    float _padding = 0;
    float _rectLerp = 1;

public:
    WF_SERIALIZABLE_DERIVED(RectHoleImage, BaseSpriteImage, WF_FIELD(_rect), WF_FIELD(_margin),
                            WF_FIELD(_padding), WF_FIELD(_rectLerp))
};

}  // namespace wf::ui
