#pragma once
// Procedural rounded shapes over a soft-disc sprite: its four quadrants give the corners, its centre lines
// the straight edges and its centre point the solid interior.
//
// RoundedRectImage: a panel with rounded corners, one radius for all corners while they are linked or
// one per corner; 16 vertices and 18 triangles (with unequal radii the edge and centre quads are
// trapezoids). RoundedRectFillImage: a horizontal bar filling from the left with rounded ends, cut into a
// left cap, a body and a right cap of three stacked bands each (8 vertices, 6 triangles a section); the
// right cap is cut through proportionally as the fill end crosses it. A radius is never more than half the
// rectangle's width or height. Setters compare with the current value, so only real changes rebuild.

#include "engine/serialization/Describe.h"
#include "engine/tween/Tween.h"
#include "ui/images/BaseSpriteImage.h"

namespace wf::ui {

class RoundedRectImage : public BaseSpriteImage {
public:
    bool IsCornersLinked() const { return _isCornersLinked; }
    void SetIsCornersLinked(bool linked);
    // Negative radii are raised to 0. The linked radius rebuilds only while linked, a corner's only while
    // not linked.
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float LeftBottomRadius() const { return _leftBottomRadius; }
    void SetLeftBottomRadius(float radius);
    float LeftTopRadius() const { return _leftTopRadius; }
    void SetLeftTopRadius(float radius);
    float RigthTopRadius() const { return _rigthTopRadius; }
    void SetRigthTopRadius(float radius);
    float RightBottomRadius() const { return _rightBottomRadius; }
    void SetRightBottomRadius(float radius);

    // The linked radius while linked; else 0 left-bottom, 1 right-bottom, 2 right-top, 3 left-top; any
    // other index gives the linked radius.
    float GetRadius(int index) const;

protected:
    void OnPopulateMesh(VertexHelper& vertices) override;

private:
    void SetCorner(float& corner, float radius);

    bool _isCornersLinked = true;
    float _radius = 40;
    float _leftBottomRadius = 40;
    float _leftTopRadius = 40;
    float _rigthTopRadius = 40;
    float _rightBottomRadius = 40;

public:
    WF_SERIALIZABLE_DERIVED(RoundedRectImage, BaseSpriteImage, WF_FIELD(_isCornersLinked), WF_FIELD(_radius),
                            WF_FIELD(_leftBottomRadius), WF_FIELD(_leftTopRadius), WF_FIELD(_rigthTopRadius),
                            WF_FIELD(_rightBottomRadius))
};

class RoundedRectFillImage : public BaseSpriteImage {
public:
    float Radius() const { return _radius; }
    // Negative values become 0.
    void SetRadius(float radius);
    float FillAmount() const { return _fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    // Moves FillAmount from its current value to clamp01(endValue) over duration seconds, each step
    // through the setter; the image is the tween's target, so killing its tweens stops it.
    Tween DOFillAmount(float endValue, float duration);

protected:
    void OnPopulateMesh(VertexHelper& vertices) override;

private:
    float _radius = 40;
    float _fillAmount = 1;

public:
    WF_SERIALIZABLE_DERIVED(RoundedRectFillImage, BaseSpriteImage, WF_FIELD(_radius), WF_FIELD(_fillAmount))
};

}  // namespace wf::ui
