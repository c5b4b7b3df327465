#pragma once
// A state changer tells a control's look whether the control is available: the value switchers dim their
// next and previous buttons through one as the index reaches an end. UIStateChangerAlpha dims a graphic.

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Graphic.h"

namespace wf::ui {

class UIStateChanger : public Component {
public:
    virtual void ChangeState(bool isAvailable) { (void)isAvailable; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(UIStateChanger)
};

class UIStateChangerAlpha : public UIStateChanger {
public:
    // The graphic's alpha := 1 when available, the disabled alpha when not; its red, green and blue stay.
    void ChangeState(bool isAvailable) override;

    void SetGraphic(MaskableGraphic* graphic) { _graphic.Reset(graphic); }
    float DisabledAlpha() const { return _disabledAlpha; }
    void SetDisabledAlpha(float alpha) { _disabledAlpha = alpha; }

private:
    Ref<MaskableGraphic> _graphic;
    float _disabledAlpha = 0.3f;

public:
    WF_SERIALIZABLE_DERIVED(UIStateChangerAlpha, UIStateChanger, WF_FIELD(_graphic), WF_FIELD(_disabledAlpha))
};

}  // namespace wf::ui
