#pragma once
// A star of light rays around the element's pivot, behind rewards and selected items. Each ray spans the
// angle between its two neighbouring inner points and ends in a flat tip RayWidth wide at the outer radius
// (half the smaller side of the rectangle). Default mode draws an inner polygon plus one quadrilateral per
// ray; Muddy mode a fan from the centre. n rays give 1 + 3n vertices and 3n triangles. Setters rebuild
// only when the value changes.

#include <cstdint>

#include "engine/core/MathTypes.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "ui/images/BaseSpriteImage.h"

namespace wf::ui {

enum class RaysImageMode : std::int32_t { Default = 0, Muddy = 1 };
WF_ENUM_NAMES(RaysImageMode, Default, Muddy)

class RaysImage : public BaseSpriteImage {
public:
    int RaysCount() const { return _raysCount; }
    void SetRaysCount(int count);
    float RayWidth() const { return _rayWidth; }
    void SetRayWidth(float width);
    float InnerRadius() const { return _innerRadius; }
    void SetInnerRadius(float radius);
    RaysImageMode Mode() const { return _mode; }
    void SetMode(RaysImageMode mode);

    // Half the smaller side of the layout rectangle.
    float GetOuterRadius() const;
    static Vector2 GetUvForNormal(Vector2 n);
    static Vector2 GetUvForPointOnCircle(Vector2 n, float k);

protected:
    void OnPopulateMesh(VertexHelper& vertices) override;

private:
    int _raysCount = 6;
    float _rayWidth = 10;
    float _innerRadius = 20;
    RaysImageMode _mode = RaysImageMode::Default;
    bool _fillCenter = false;

public:
    WF_SERIALIZABLE_DERIVED(RaysImage, BaseSpriteImage, WF_FIELD(_raysCount), WF_FIELD(_rayWidth),
                            WF_FIELD(_innerRadius), WF_FIELD(_mode), WF_FIELD(_fillCenter))
};

}  // namespace wf::ui
