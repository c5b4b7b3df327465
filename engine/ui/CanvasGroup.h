#pragma once
// A canvas group: an alpha and two switches (interactable, blocks raycasts) applying to its object and
// every object below it. The effective value at an object combines the enabled groups from that object
// up through its parents, stopping after the first group that ignores its parents' groups: the alpha is
// their product, interactable and blocks raycasts are true only when every such group says so.

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf {

class GameObject;

class CanvasGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value);
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    // The effective values at an object (true, true and 1 where no group applies).
    static bool InteractableAt(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);
    static float AlphaAt(const GameObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    // Tells the UI behaviours of the object and everything below it.
    void NotifyChanged();

    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;

    WF_SERIALIZABLE(CanvasGroup, WF_MEMBER("m_Alpha", _alpha), WF_MEMBER("m_Interactable", _interactable),
                    WF_MEMBER("m_BlocksRaycasts", _blocksRaycasts),
                    WF_MEMBER("m_IgnoreParentGroups", _ignoreParentGroups))
};

}  // namespace wf
