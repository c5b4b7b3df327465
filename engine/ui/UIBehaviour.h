#pragma once
// The base of the UI components: a component told when its layout rectangle changes size and when a
// canvas group above it changes.

#include "engine/animation/AnimatedPropertiesListener.h"
#include "engine/scene/Component.h"

namespace wf {

class UIBehaviour : public Component, public IAnimatedPropertiesListener {
public:
    ~UIBehaviour() override;
    // Enabled and active in the hierarchy.
    virtual bool IsActive() const { return IsActiveAndEnabled(); }

protected:
    UIBehaviour();

    // The object's layout rectangle changed size (its own fields, or a parent whose size it follows).
    virtual void OnRectTransformDimensionsChange() {}
    // A canvas group on this object or a parent changed its interactable, raycast or alpha settings.
    virtual void OnCanvasGroupChanged() {}
    // An animator on this object has just written animated property values.
    void OnDidApplyAnimationProperties() override {}

private:
    friend class RectTransform;
    friend class CanvasGroup;
};

}  // namespace wf
