/*
 * Links a gift controller to the effects it can play. Awake registers this component with the
 * controller on the same object, and the controller then calls the play methods; each plays
 * nothing when its effect or library is not there.
 */
#include "scene/effects/GiftFeedback.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "scene/feedbacks/FeedbacksLibrary.h"

namespace wf::scene {

void GiftFeedback::Awake() {
    _controller.Reset(GetGameObject().GetComponent<ui::BaseGiftController>());
    if (_controller) _controller->SetFeedback(this);
}

// Undoes the registration made in Awake, so the controller does not keep a pointer to a destroyed
// component.
void GiftFeedback::OnDestroy() {
    if (_controller) _controller->SetFeedback(nullptr);
}

void GiftFeedback::PlayOpenEffect() {
    if (_openGiftBoxVfx) _openGiftBoxVfx->Play();
}

void GiftFeedback::PlayProgressComplete() {
    if (FeedbacksLibrary* library = FeedbacksLibrary::Instance())
        if (const FeedbacksLibrary::Feedback* feedback = library->GiftProgressComplete()) feedback->Play();
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::GiftFeedback, "GiftFeedback");
