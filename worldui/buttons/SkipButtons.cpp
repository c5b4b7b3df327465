/*
 * Links a zone's skip action to one floating button at a time. Arming stores the action and the
 * placements in the zone; when the hero enters, the zone takes a button from the factory and
 * passes itself as the handler. The module's completion report then travels back through the
 * button to the zone's Skip, which runs the action, hides the button and disarms. Zone and button
 * refer to each other, and hiding cuts both links, so a reused button cannot reach its former
 * zone.
 */
#include "worldui/buttons/SkipButtons.h"

#include <utility>

#include "economy/resources/TakeProduct.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/RectTransform.h"
#include "scene/helpers/Helpers.h"
#include "storage/save/BlankText.h"

namespace wf::worldui {

// ---- the button ----

SkipButton* SkipButton::Create(ISkipButtonHandler* handler, const std::string& adsPlacement,
                               const std::string& ticketPlacement, Transform* anchor) {
    SkipButton* button = economy::TakeProduct<SkipButtonFactory>("SkipButton.Create");
    if (button) button->Initialize(handler, adsPlacement, ticketPlacement, anchor);
    return button;
}

void SkipButton::Initialize(ISkipButtonHandler* handler, const std::string& adsPlacement,
                            const std::string& ticketPlacement, Transform* anchor) {
    if (_ticketRewardedVideoButtonModule) {
        // The id stays 0 until the first subscription, so a reused button does not subscribe again
        // and hear each completion twice.
        if (!_completed)
            _completed = _ticketRewardedVideoButtonModule->TicketAdUseCompleted.Subscribe(
                [this](bool isTicket, bool isWatched) { OnTicketAdUseCompleted(isTicket, isWatched); });
        _ticketRewardedVideoButtonModule->Initialize(adsPlacement, ticketPlacement);
    }
    _handler = handler;
    SetAnchor(anchor);
    Show();
}

void SkipButton::OnTicketAdUseCompleted(bool /*isTicket*/, bool isWatched) {
    if (!isWatched || !_handler) return;
    // The handler hides this button, which may hand it to another zone before this call returns.
    ISkipButtonHandler* handler = _handler;
    // Cleared before the call: a second report then finds no handler, and clearing afterwards
    // could wipe the handler of a zone that has just taken this button.
    _handler = nullptr;
    handler->Skip();
}

void SkipButton::HideAndDestroy() {
    _handler = nullptr;
    Base::HideAndDestroy();
}

void SkipButton::OnDestroy() {
    // The callback captures this button, so the subscription must end with the object; hiding
    // alone keeps it for the next use.
    if (_ticketRewardedVideoButtonModule && _completed)
        _ticketRewardedVideoButtonModule->TicketAdUseCompleted.Unsubscribe(_completed);
    _completed = 0;
    Tweening::Kill(this);
    Base::OnDestroy();
}

// ---- the zone ----

void SkipButtonHandler::Initialize(std::function<void()> skipAction, const std::string& adsPlacement,
                                   const std::string& ticketPlacement) {
    _skipAction = std::move(skipAction);
    _adsPlacement = adsPlacement;
    _ticketPlacement = ticketPlacement;
    _isInitialized = true;
}

void SkipButtonHandler::Deinitialize() {
    HideButton();
    _isInitialized = false;
}

void SkipButtonHandler::Skip() {
    if (_skipAction) _skipAction();
    HideButton();
    _isInitialized = false;
}

void SkipButtonHandler::ShowButton() {
    // A second enter keeps the button already shown. If no button could be created, the reference
    // stays empty and the next enter tries again.
    if (_skipButton || storage::IsBlank(_adsPlacement)) return;
    _skipButton.Reset(SkipButton::Create(this, _adsPlacement, _ticketPlacement, Anchor()));
}

void SkipButtonHandler::OnBeginInteraction(economy::ResourceCollector&) {
    if (_isInitialized) ShowButton();
}

void SkipButtonHandler::OnEndInteraction(economy::ResourceCollector&) {
    // Leaving only hides the button; the zone stays armed, so coming back shows one again.
    if (_isInitialized) HideButton();
}

void SkipButtonHandler::OnDisable() {
    HideButton();
    ResourceCollectorTrigger::OnDisable();
}

void SkipButtonHandler::HideButton() {
    Tweening::Kill(this);
    if (SkipButton* button = _skipButton.Get()) {
        Tweening::Kill(button);
        button->HideAndDestroy();
    }
    // Emptied so that the next ShowButton can take a button, since it returns early while one is
    // held.
    _skipButton.Reset(nullptr);
}

}  // namespace wf::worldui

WF_COMPONENT(wf::worldui::SkipButton, "SkipButton");
WF_COMPONENT(wf::worldui::SkipButtonFactory, "SkipButtonFactory");
WF_COMPONENT(wf::worldui::SkipButtonHandler, "SkipButtonHandler");

template class wf::scene::FactoryBase<wf::worldui::SkipButtonFactory,
                                      wf::worldui::SkipButtonFactory::Product>;
