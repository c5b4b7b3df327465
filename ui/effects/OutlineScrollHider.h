#pragma once
// Outline: the UI's outline effect, the graphic's mesh drawn four more times behind itself, shifted by the
// effect distance diagonally each way, in the effect colour.
//
// OutlineScrollHider fades an outline as its element scrolls out of a vertical band around a target (a
// scroll view's viewport): from the element's height over the target, in the HUD's units, the outline's
// alpha falls off linearly over the blend range past either end of the zone. It recomputes only when its
// transform has moved.

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "engine/ui/RectTransform.h"
#include "ui/animation/Shadow.h"

namespace wf::ui {

class Outline : public Shadow {
public:
    void ModifyMesh(VertexHelper& vertices) override;

    WF_SERIALIZABLE_BASES(Outline, Shadow)
};

class OutlineScrollHider : public Component {
public:
    Outline* GetOutline() const { return _outline.Get(); }
    void SetOutline(Outline* outline) { _outline.Reset(outline); }
    RectTransform* Target() const { return _target.Get(); }
    void SetTarget(RectTransform* target) { _target.Reset(target); }
    Vector2 VerticalZone() const { return _verticalZone; }
    void SetVerticalZone(Vector2 zone) { _verticalZone = zone; }
    // The outline's alpha for a height d over the target.
    static float AlphaAt(float d, Vector2 zone, Vector2 blend);

protected:
    void Update() override;

private:
    Ref<Outline> _outline;
    Ref<RectTransform> _target;
    Vector2 _verticalZone;
    Vector2 _blendRange{10, 20};

public:
    WF_SERIALIZABLE(OutlineScrollHider, WF_FIELD(_outline), WF_FIELD(_target), WF_FIELD(_verticalZone),
                    WF_FIELD(_blendRange))
};

}  // namespace wf::ui
