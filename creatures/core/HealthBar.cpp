/*
 * Parks a new world bar one screen width to the side, then moves it to its target in each late
 * update.
 */
#include "creatures/core/HealthBar.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Screen.h"
#include "scene/helpers/Helpers.h"

namespace wf::session {

void HealthBar::Initialize(Transform* target, const std::string& ownerName) {
    BaseHealthBar::Initialize(target, ownerName);
    GetTransform().SetLocalPosition(Vector3(float(Screen::Width()), 0, 0));
    GetTransform().SetAsFirstSibling();
}

void HealthBar::LateUpdate() {
    Transform* target = Target();
    // A missing or inactive target leaves the bar where it was last placed; nothing here hides it.
    if (!target || !target->gameObject()->ActiveInHierarchy()) return;
    scene::Helpers::PlaceWorldToRectPoint(GetTransform(), target->Position() + _offset, _placement);
}

}  // namespace wf::session

WF_COMPONENT(wf::session::HealthBar, "HealthBar");
WF_COMPONENT(wf::session::UIHealthBar, "UIHealthBar");
