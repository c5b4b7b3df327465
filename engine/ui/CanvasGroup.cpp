/*
 * Works out what the canvas groups around an object add up to, and tells the UI below when that
 * may have changed. The three static queries walk from the object up through its parents and store
 * nothing, so each call reads the groups as they stand. Changes go the other way: a setter that
 * alters a value, or the group being enabled or disabled, sends a notice down the hierarchy.
 */
#include "engine/ui/CanvasGroup.h"

#include <functional>

#include "engine/core/MathTypes.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIBehaviour.h"

namespace wf {
namespace {

// Calls fn on each enabled group from the object up, stopping after one that ignores its parents.
template <class F>
void ForEachGroup(const GameObject& object, F&& fn) {
    for (const GameObject* go = &object; go; go = go->Parent()) {
        bool stop = false;
        for (auto* group : go->GetComponents<CanvasGroup>()) {
            if (!group->IsActiveAndEnabled()) continue;
            fn(*group);
            if (group->IgnoreParentGroups()) stop = true;
        }
        // Acts only once the whole object is done, so a second group on the same object still
        // counts beside the one that ignores parents. A disabled group is skipped before its flag
        // is read and stops nothing.
        if (stop) return;
    }
}

}  // namespace

bool CanvasGroup::InteractableAt(const GameObject& object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { result = result && g.Interactable(); });
    return result;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { result = result && g.BlocksRaycasts(); });
    return result;
}

float CanvasGroup::AlphaAt(const GameObject& object) {
    float result = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) { result *= g.Alpha(); });
    return result;
}

void CanvasGroup::SetAlpha(float alpha) {
    alpha = Mathf::Clamp01(alpha);
    // Compared after clamping: at alpha 1, a call with 3 becomes 1 and notifies nobody.
    if (alpha == _alpha) return;
    _alpha = alpha;
    NotifyChanged();
}

void CanvasGroup::SetInteractable(bool value) {
    if (value == _interactable) return;
    _interactable = value;
    NotifyChanged();
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    if (value == _blocksRaycasts) return;
    _blocksRaycasts = value;
    NotifyChanged();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (value == _ignoreParentGroups) return;
    _ignoreParentGroups = value;
    NotifyChanged();
}

void CanvasGroup::OnEnable() {
    NotifyChanged();
}

void CanvasGroup::OnDisable() {
    NotifyChanged();
}

void CanvasGroup::NotifyChanged() {
    GameObject* root = gameObject();
    if (!root || !root->ActiveInHierarchy()) return;
    std::function<void(GameObject&)> walk = [&](GameObject& go) {
        auto& components = go.Components();
        // The size is read again on each pass, so a handler that adds a component leaves no stale
        // iterator behind.
        for (std::size_t i = 0; i < components.size(); ++i)
            if (auto* b = ComponentAs<UIBehaviour>(components[i].get()); b && b->IsActiveAndEnabled())
                b->OnCanvasGroupChanged();
        for (std::size_t i = 0; i < go.ChildCount(); ++i)
            if (go.GetChild(i)->ActiveInHierarchy()) walk(*go.GetChild(i));
    };
    walk(*root);
}

}  // namespace wf

WF_COMPONENT(wf::CanvasGroup, "CanvasGroup");
