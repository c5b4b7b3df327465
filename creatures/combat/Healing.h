#pragma once
// Three ways to heal the hero in the world: the health pick-up enemies drop (HealthResource), the healing
// fountain with its optional rewarded-video button (HealingFountain, HealingFountainButton), and the
// one-time restore zone (HealthRestoreZone). Every heal goes through CharacterHealth, whose controller
// clamps it to the full health.

#include <functional>
#include <string>

#include "creatures/combat/SimpleCharacterHealthTrigger.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RefSerializer.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "scene/effects/Vfx.h"
#include "scene/factories/Factory.h"
#include "scene/factories/FactoryProduct.h"
#include "scene/helpers/Helpers.h"
#include "scene/resources/FakeResource.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "session/player/PlayerCharacter.h"
#include "travel/TicketRewardedVideoButtonModule.h"
#include "ui/hud/ResourceReviveTimer.h"

namespace wf::creatures {

// The health pick-up: collected only while the hero is hurt, it heals a share of the full health.
class HealthResource : public scene::FakeResource {
public:
    // A Health pick-up from the fake-resource factory at the position; none, with an error logged, without
    // a factory or template, or when the Health template is not a health pick-up.
    static HealthResource* Create(Vector3 position);

    // The hero's health once the hero was spawned in the current location, else none.
    static session::CharacterHealth* PlayerCharacterHealth();

    // Ready, and a spawned hero whose health is not full.
    bool IsReadyToCollect() const override;

    // Raised with the healed health once the collected pick-up has healed.
    Event<session::CharacterHealth&> Healed;

protected:
    // The stars of every fake pick-up, then the heal by the designers' share of the full health.
    void OnCollected(Transform* target) override;

public:
    WF_SERIALIZABLE_BASES(HealthResource, scene::FakeResource)
};

// The button over a fountain that heals for a rewarded video or a ticket.
class HealingFountainButton : public scene::FactoryProduct {
public:
    static constexpr const char* AdsPlacement = "ad_rewarded_healing_fountain_button";
    static constexpr const char* TicketPlacement = "HealingFountain";
    static constexpr float kShowDelay = 0.15f;
    static constexpr float kAnimationTime = 0.15f;

    // A button from its factory over the anchor; purchased runs when the video was watched or a ticket
    // spent. None, with an error logged, without a factory.
    static HealingFountainButton* Create(Transform* anchor, std::function<void()> purchased);

    void Initialize(Transform* anchor, std::function<void()> purchased);
    void Show();
    void Hide(std::function<void()> callback = {});
    // Hides, then returns to the factory.
    void HideAndDestroy();

    // The ad or ticket finished: only a watched video or a spent ticket pays.
    void OnTicketAdUseCompleted(bool isTicket, bool isWatched);

    session::travel::TicketRewardedVideoButtonModule* TicketModule() const {
        return _ticketRewardedVideoButtonModule.Get();
    }
    Transform* Anchor() const { return _anchor.Get(); }
    // Designer data for objects built in code.
    void SetTicketModule(session::travel::TicketRewardedVideoButtonModule* module) {
        _ticketRewardedVideoButtonModule.Reset(module);
    }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void FollowAnchor();

    Ref<CanvasGroup> _canvasGroup;
    Ref<session::travel::TicketRewardedVideoButtonModule> _ticketRewardedVideoButtonModule;
    std::function<void()> _purchased;
    Ref<Transform> _anchor;
    EventConnection _completed;
    scene::Helpers::WorldToRectPlacement _placement;

public:
    WF_SERIALIZABLE(HealingFountainButton, WF_FIELD(_canvasGroup), WF_FIELD(_ticketRewardedVideoButtonModule))
};

class HealingFountainButtonFactory
    : public scene::Factory<HealingFountainButtonFactory, HealingFountainButton> {
public:
    using FactoryType = scene::Factory<HealingFountainButtonFactory, HealingFountainButton>;

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE_BASES(HealingFountainButtonFactory, FactoryType)
};

// A fountain that heals a hurt fighter of its mask to full once: after a timer while the fighter stays,
// or, when the designers ask for it, for an ad or a ticket (the first fountain of a level may stay free).
class HealingFountain : public SimpleCharacterHealthTrigger {
public:
    // Seconds a fighter stands in the fountain before it heals.
    static float DelayTime();
    // Whether the fountain asks for an ad or a ticket instead of the timer.
    static bool UseRewarderVideo();
    // Whether a fountain was already used on this visit of the level.
    static bool HealingFountainUsedInLocation();

    // Heals the fighter to full, plays the activation and is used up.
    void Heal(session::CharacterHealth& health);
    // Raised with the healed health after each heal.
    Event<session::CharacterHealth&> Healed;

    bool Used() const { return _used; }
    HealingFountainButton* Button() const { return _button.Get(); }
    ui::ResourceReviveTimer* Timer() const { return _timer.Get(); }
    // Designer data for objects built in code.
    void SetTimer(ui::ResourceReviveTimer* timer) { _timer.Reset(timer); }

protected:
    void Awake() override;
    void OnBeginInteraction(session::CharacterHealth& health) override;
    void OnEndInteraction(session::CharacterHealth& health) override;

private:
    Routine InteractionRoutine(Ref<session::CharacterHealth> health);
    void ShowHealButton(session::CharacterHealth& health);
    void HideHealButton();
    void HideTimer();

    Ref<scene::Vfx> _idleVfx;
    Ref<scene::Vfx> _activationVfx;
    Ref<ui::ResourceReviveTimer> _timer;
    bool _used = false;
    RoutineHandle _interactionRoutine;
    Ref<HealingFountainButton> _button;

public:
    WF_SERIALIZABLE_DERIVED(HealingFountain, SimpleCharacterHealthTrigger, WF_FIELD(_idleVfx),
                            WF_FIELD(_activationVfx), WF_FIELD(_timer), WF_FIELD(_used))
};

// A zone that heals the hero to full the first time the hero enters it, then stays inert.
class HealthRestoreZone : public scene::BehaviourTrigger<session::PlayerCharacter> {
public:
    bool Active() const { return _active; }
    // A change also shows or hides the state object.
    void SetActive(bool active);
    // Raised with the healed health when the zone heals.
    Event<session::CharacterHealth&> Healed;
    // Designer data for objects built in code.
    void SetState(GameObject* state) { _state.Reset(state); }

protected:
    void OnBeginInteraction(session::PlayerCharacter& player) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<GameObject> _state;
    bool _active = true;

public:
    WF_SERIALIZABLE(HealthRestoreZone, WF_FIELD(_state), WF_FIELD(_active))
};

}  // namespace wf::creatures

extern template class wf::scene::FactoryBase<wf::creatures::HealingFountainButtonFactory,
                                             wf::creatures::HealingFountainButton>;
