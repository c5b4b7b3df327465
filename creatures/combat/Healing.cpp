/*
 * Heals fighters through pick-ups, fountains and restore zones, each raising Healed after the
 * health has changed. A fountain chooses on entry between a timed routine and a purchase button,
 * and both routes end in HealingFountain::Heal, which marks the fountain and the location as used.
 * The button knows nothing of healing: it follows its anchor, animates in and out, and runs the
 * callback it was given once its ticket module reports success.
 */
#include "creatures/combat/Healing.h"

#include <limits>
#include <utility>

#include "economy/resources/TakeProduct.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "scene/helpers/Helpers.h"
#include "session/location/Location.h"
#include "settings/GameSettings.h"

namespace wf::creatures {

// ---- the health pick-up ----

HealthResource* HealthResource::Create(Vector3 position) {
    return CreateAs<HealthResource>(scene::FakeResourceType::Health, position, "HealthResource.Create",
                                    "a health pick-up");
}

session::CharacterHealth* HealthResource::PlayerCharacterHealth() {
    // Tested first because the location instance is dereferenced on the next line without a check
    // of its own.
    if (!session::Location::WasPlayerSpawned()) return nullptr;
    session::PlayerCharacter* hero = session::Location::Instance()->GetPlayerCharacter();
    return hero ? hero->GetCharacterHealth() : nullptr;
}

bool HealthResource::IsReadyToCollect() const {
    // The base class's conditions come first; the health test can only narrow them.
    if (!FakeResource::IsReadyToCollect()) return false;
    const session::CharacterHealth* health = PlayerCharacterHealth();
    return health && !health->IsHealthFull();
}

void HealthResource::OnCollected(Transform* target) {
    FakeResource::OnCollected(target);
    session::CharacterHealth* health = PlayerCharacterHealth();
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    // The base collection has already run by now, so without a hero or settings the pick-up is
    // still collected, but nothing is healed and Healed is not raised.
    if (!health || !gameSettings) return;
    health->Heal(gameSettings->HeahthResourceHealValue());
    Healed.Invoke(*health);
}

// ---- the fountain's button ----

HealingFountainButton* HealingFountainButton::Create(Transform* anchor, std::function<void()> purchased) {
    HealingFountainButton* button =
        economy::TakeProduct<HealingFountainButtonFactory>("HealingFountainButton.Create", nullptr);
    // The callback is moved into the button, so it must not be used here afterwards.
    if (button) button->Initialize(anchor, std::move(purchased));
    return button;
}

void HealingFountainButton::Awake() {
    if (session::travel::TicketRewardedVideoButtonModule* module = _ticketRewardedVideoButtonModule.Get()) {
        module->Initialize(AdsPlacement, TicketPlacement);
        _completed = module->TicketAdUseCompleted.Connect(
            [this](bool isTicket, bool isWatched) { OnTicketAdUseCompleted(isTicket, isWatched); });
    }
}

void HealingFountainButton::OnDestroy() {
    // The module's event and the tweens both lead back to this button, so both are cut before it
    // goes away.
    _completed.Disconnect();
    Tweening::Kill(TweenId(this));
}

void HealingFountainButton::Initialize(Transform* anchor, std::function<void()> purchased) {
    _anchor.Reset(anchor);
    _purchased = std::move(purchased);
    // Blank placements keep those set when the button was made; the call refreshes ticket-or-video.
    if (session::travel::TicketRewardedVideoButtonModule* module = _ticketRewardedVideoButtonModule.Get())
        module->Initialize("", "");
    Show();
}

void HealingFountainButton::FollowAnchor() {
    CanvasGroup* group = _canvasGroup.Get();
    Transform* anchor = _anchor.Get();
    // The button is placed for a point 2 units above the anchor, and Update repeats this so that
    // it keeps its place as the view or the anchor moves.
    if (group && anchor)
        scene::Helpers::PlaceWorldToRectPoint(group->GetTransform(), anchor->Position() + Vector3(0, 2, 0), _placement);
}

void HealingFountainButton::Show() {
    // Show and Hide tag their sequences with the same id, so starting either one stops the other
    // and two tweens never fight over scale and alpha.
    Tweening::Kill(TweenId(this));
    CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    FollowAnchor();
    Transform& visual = group->GetTransform();
    // Scale and alpha are zeroed at once, so the button stays invisible during the 0.15 second
    // delay; it is fully shown after about 0.3 seconds.
    visual.SetLocalScale(Vector3::zero);
    group->SetAlpha(0);
    // The tween callbacks hold a Ref and test it at each use, as the group may be destroyed while
    // the sequence is running.
    Ref<CanvasGroup> target(group);
    Sequence show = Tweening::CreateSequence();
    show.AppendInterval(kShowDelay)
        .Append(DOScale(visual, 1.0f, kAnimationTime).SetEase(Ease::OutBack))
        .Join(Tweening::To([target] { return target ? target->Alpha() : 0.0f; },
                           [target](float alpha) {
                               if (target) target->SetAlpha(alpha);
                           },
                           1.0f, kAnimationTime)
                  .SetEase(Ease::OutBack));
    show.SetUpdate(true).SetId(TweenId(this));
}

void HealingFountainButton::Hide(std::function<void()> callback) {
    Tweening::Kill(TweenId(this));
    CanvasGroup* group = _canvasGroup.Get();
    if (!group) {
        // Without a group there is nothing to animate, but the callback still has to run, or
        // HideAndDestroy would never destroy the button.
        if (callback) callback();
        return;
    }
    Ref<CanvasGroup> target(group);
    Sequence hide = Tweening::CreateSequence();
    hide.Append(DOScale(group->GetTransform(), 0.0f, kAnimationTime).SetEase(Ease::InBack))
        .Join(Tweening::To([target] { return target ? target->Alpha() : 0.0f; },
                           [target](float alpha) {
                               if (target) target->SetAlpha(alpha);
                           },
                           0.0f, kAnimationTime)
                  .SetEase(Ease::InBack));
    if (callback) hide.AppendCallback(std::move(callback));
    hide.SetUpdate(true).SetId(TweenId(this));
}

void HealingFountainButton::HideAndDestroy() {
    // The destruction happens when the animation ends, by which time the button may already be
    // gone; the Ref then turns the callback into a no-op.
    Ref<HealingFountainButton> self(this);
    Hide([self] {
        if (self) self->Destroy();
    });
}

void HealingFountainButton::Update() {
    FollowAnchor();
}

void HealingFountainButton::OnTicketAdUseCompleted(bool /*isTicket*/, bool isWatched) {
    // A ticket and a video are treated alike here; isWatched alone decides whether the callback
    // runs.
    if (isWatched && _purchased) _purchased();
}

// ---- the fountain ----

float HealingFountain::DelayTime() {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    return gameSettings ? gameSettings->HealingFountainTimer() : 2.0f;
}

bool HealingFountain::UseRewarderVideo() {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!gameSettings || !gameSettings->HealingFountainForVideo()) return false;
    // With videos enabled and the first fountain free, this is false until a fountain has been
    // used in the location and true from then on. If the first is not free, it is true from the
    // start.
    return HealingFountainUsedInLocation() || !gameSettings->FirstHealingFountainForFree();
}

bool HealingFountain::HealingFountainUsedInLocation() {
    session::Location* location = session::Location::Instance();
    return location && location->HealingFountainUsed();
}

void HealingFountain::Awake() {
    SimpleCharacterHealthTrigger::Awake();
    HideTimer();
}

void HealingFountain::HideTimer() {
    if (ui::ResourceReviveTimer* timer = _timer.Get()) timer->HideTimer();
}

void HealingFountain::OnBeginInteraction(session::CharacterHealth& health) {
    if (_used) return;
    if (UseRewarderVideo()) {
        // A button that is already up is kept, so a repeated entry does not stack a second one
        // over the fountain.
        if (!_button) ShowHealButton(health);
        return;
    }
    // Entering again restarts the wait from zero instead of running two timers side by side.
    if (_interactionRoutine.IsRunning()) StopRoutine(_interactionRoutine);
    _interactionRoutine = StartRoutine(InteractionRoutine(Ref<session::CharacterHealth>(&health)));
}

void HealingFountain::OnEndInteraction(session::CharacterHealth& /*health*/) {
    // Once used, there is nothing left to undo: Heal has hidden the button, and the routine hides
    // the timer before it heals.
    if (_used) return;
    if (UseRewarderVideo()) {
        HideHealButton();
        return;
    }
    // Leaving cancels the wait and loses its progress, so the routine reaches its heal only if the
    // fighter stays.
    if (_interactionRoutine.IsRunning()) StopRoutine(_interactionRoutine);
    _interactionRoutine = {};
    HideTimer();
}

Routine HealingFountain::InteractionRoutine(Ref<session::CharacterHealth> health) {
    // Built as a local: g++ 12 destroys a capturing temporary of a co_await expression twice.
    WaitWhile whileFull{[health] { return health && health->IsHealthFull(); }};
    co_await std::move(whileFull);
    // The wait above ends when the fighter is hurt but also when it no longer exists, so the two
    // cases are told apart here.
    if (!health) co_return;
    ui::ResourceReviveTimer* timer = _timer.Get();
    if (timer) {
        timer->SetProgress(0);
        timer->ShowTimer();
    }
    const float delay = DelayTime();
    float progress = 0;
    // A delay of zero skips the loop, which avoids dividing by it, and heals at once.
    if (delay > 0) {
        while (progress < 1) {
            // With a delay of 2 seconds and frames of 0.5 seconds, progress runs 0.25, 0.5, 0.75,
            // 1. The frame wait follows the update, so the full timer is shown for a frame before
            // it is hidden.
            progress += Time::DeltaTime() / delay;
            if (timer) timer->SetProgress(progress);
            co_await NextFrame{};
            // The fighter may have been destroyed during the frame, and the health is dereferenced
            // after the loop.
            if (!health) co_return;
        }
    }
    HideTimer();
    Heal(*health);
}

void HealingFountain::ShowHealButton(session::CharacterHealth& health) {
    Ref<HealingFountain> self(this);
    Ref<session::CharacterHealth> healed(&health);
    // The callback may run long after this call, so it holds Refs to the fountain and the fighter
    // and does nothing if either is gone.
    _button.Reset(HealingFountainButton::Create(&GetTransform(), [self, healed] {
        if (self && healed) self->Heal(*healed);
    }));
}

void HealingFountain::HideHealButton() {
    if (HealingFountainButton* button = _button.Get()) button->HideAndDestroy();
    // Cleared at once although the old button is still animating out, so that a fighter who
    // returns in that time gets a new one.
    _button.Reset(nullptr);
}

void HealingFountain::Heal(session::CharacterHealth& health) {
    if (scene::Vfx* idle = _idleVfx.Get()) idle->GetGameObject().SetActive(false);
    if (scene::Vfx* activation = _activationVfx.Get()) activation->Play();
    health.Heal(1);
    HideHealButton();
    _used = true;
    if (session::Location* location = session::Location::Instance()) location->SetHealingFountainUsed(true);
    // Raised last, so listeners already see the fountain as used and the location's flag set.
    Healed.Invoke(health);
}

// ---- the restore zone ----

void HealthRestoreZone::SetActive(bool active) {
    // Setting the same state again leaves the state object untouched.
    if (active == _active) return;
    _active = active;
    if (GameObject* state = _state.Get()) state->SetActive(active);
}

void HealthRestoreZone::OnBeginInteraction(session::PlayerCharacter& player) {
    if (!_active) return;
    session::CharacterHealth* health = player.GetCharacterHealth();
    // The controller clamps the write to the full health.
    if (health) health->SetValue(health->Value() + std::numeric_limits<float>::max());
    // Done before the event, so a listener to Healed already finds the zone inactive.
    SetActive(false);
    if (health) Healed.Invoke(*health);
}

}  // namespace wf::creatures

// The one explicit instantiation that the header's extern template declaration relies on; removing
// it would leave users of the factory base without a definition to link to.
template class wf::scene::FactoryBase<wf::creatures::HealingFountainButtonFactory,
                                      wf::creatures::HealingFountainButton>;

WF_COMPONENT(wf::creatures::HealthResource, "HealthResource");
WF_COMPONENT(wf::creatures::HealingFountainButton, "HealingFountainButton");
WF_COMPONENT(wf::creatures::HealingFountainButtonFactory, "HealingFountainButtonFactory");
WF_COMPONENT(wf::creatures::HealingFountain, "HealingFountain");
WF_COMPONENT(wf::creatures::HealthRestoreZone, "HealthRestoreZone");
