/*
 * Lines a tab's pattern up with the screen's own pattern by copying its width and converting its
 * position from world to screen to the tab parent's local space. It runs only when called, so
 * Handle must be repeated after the tab moves or changes size.
 */
#include "events/GameEventScreenTabPatternLayout.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/hud/UICamera.h"

namespace wf::events {

void GameEventScreenTabPatternLayout::SetRootPatternTransform(RectTransform* root) {
    _rootPatternTransform.Reset(root);
    Handle();
}

void GameEventScreenTabPatternLayout::Handle() {
    RectTransform* root = _rootPatternTransform.Get();
    if (!root) return;
    ui::UICamera* uiCamera = ui::UICamera::Instance();
    const Camera* camera = uiCamera ? uiCamera->Camera() : nullptr;
    // The two patterns may sit under different parents, so their local positions cannot be
    // compared; the screen point is the common ground.
    const Vector2 screenPoint =
        RectTransformUtility::WorldToScreenPoint(camera, root->GetGameObject().GetTransform().Position());
    auto* own = GetGameObject().GetComponent<RectTransform>();
    if (!own) return;
    own->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, root->rect().width);
    Transform* parent = GetTransform().Parent();
    auto* parentRect = parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
    Vector2 local;
    // Without a rect parent, or when the conversion fails, the old position stays although the
    // width has already been updated.
    if (parentRect &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*parentRect, screenPoint, camera, local))
        own->SetAnchoredPosition(local);
}

}  // namespace wf::events

WF_COMPONENT(wf::events::GameEventScreenTabPatternLayout, "GameEventScreenTabPatternLayout");
