/*
 * Runs the revival offer from its opening to its answer. The opener wraps the caller's callback
 * and shows the screen; loading reads the settings of the battle area, starts the fade-in and then
 * the countdown routine. The video or ticket module and the price button report through events
 * subscribed in Awake, and these ways out, like the countdown's end and the close button, meet in
 * Close. The _closing flag lets the first of them through and turns the rest away, while
 * _storeOpen holds the countdown during a visit to the store.
 */
#include "screens/revive/RevivePlayerScreen.h"

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <memory>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "services/analytics/PurchaseTrackingData.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "store/screen/StoreScreen.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/animation/UIAnimationExtensions.h"

namespace wf::screens {

namespace {

using ui::TweenPresetExtensions::DOFade;

void SetShown(CanvasGroup* group, bool shown) {
    if (group) group->GetGameObject().SetActive(shown);
}

}  // namespace

// Pairs with TicketPlacement: an area that gets a name of its own here needs one there too. An
// area without a case falls back to the general name instead of failing.
const char* RevivePlayerScreen::AdsPlacement(session::BattleAreaType area) {
    switch (area) {
        case session::BattleAreaType::Raid:
            return "ad_rewarded_revive_raid";
        case session::BattleAreaType::HeroRaid:
            return "ad_rewarded_revive_raid_hero";
        default:
            return "ad_rewarded_revive";
    }
}

const char* RevivePlayerScreen::TicketPlacement(session::BattleAreaType area) {
    switch (area) {
        case session::BattleAreaType::Raid:
            return "ReviveRaid";
        case session::BattleAreaType::HeroRaid:
            return "ReviveRaidHero";
        default:
            return "Revive";
    }
}

// Subscribes without asking which offers are enabled, since only OnLoaded reads that. The ids are
// kept because Close and OnDestroy need them to take the handlers off again.
void RevivePlayerScreen::Awake() {
    if (_ticketRewardedVideoButtonModule)
        _ticketAdUse = _ticketRewardedVideoButtonModule->TicketAdUseCompleted.Subscribe(
            [this](bool isTicket, bool isWatched) { OnTicketAdUseCompleted(isTicket, isWatched); });
    // The close button's click closes without the revival; Close takes it off again.
    if (_closeButton) _closeClick = _closeButton->AddOnClick([this] { Close(); });
    if (_resourceButton) {
        _paid = _resourceButton->SuccessPurchase.Subscribe([this] { OnPaid(); });
        _notEnough =
            _resourceButton->NotEnough.Subscribe([this](settings::ResourceType, int) { OfferCoins(); });
    }
}

void RevivePlayerScreen::OnLoaded(Parameters parameters) {
    _parameters = parameters;
    UIScreen::OnLoaded(parameters);
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    // Without settings there is no price and no countdown length, so the offer is declined before
    // any animation or routine starts.
    if (!settings) {
        Debug::LogError("RevivePlayerScreen: no designer settings; closing without the revival.");
        Close();
        return;
    }
    const int area = static_cast<int>(_parameters.BattleAreaType);

    // Both availability flags must be set before the animation starts, because AnimateGroups picks
    // the button groups and their delays by them.
    _adsButtonAvailable = settings->IsReviveAdsButtonEnabled(area);
    SetShown(_buttonCanvasGroup.Get(), _adsButtonAvailable);
    if (_adsButtonAvailable && _ticketRewardedVideoButtonModule)
        _ticketRewardedVideoButtonModule->Initialize(AdsPlacement(_parameters.BattleAreaType),
                                                     TicketPlacement(_parameters.BattleAreaType));

    _resourceButtonAvailable = settings->IsReviveResourceButtonEnabled(area);
    SetShown(_resourceButtonCanvasGroup.Get(), _resourceButtonAvailable);
    if (_resourceButtonAvailable) {
        _resourceSetPrice = settings->GetReviveResourceButtonPrice(area);
        // The price is booked under the same placement as the ticket, asked from the module when
        // there is one and derived from the area otherwise. It is also kept as the source that
        // OfferCoins names to the store.
        const std::string placement = _ticketRewardedVideoButtonModule
                                          ? _ticketRewardedVideoButtonModule->TicketPlacement()
                                          : std::string(TicketPlacement(_parameters.BattleAreaType));
        _pricePlacement = placement;
        if (_resourceButton)
            _resourceButton->Initialize(_resourceSetPrice.Type(), _resourceSetPrice.Count(), placement);
    }

    // The hidden starting state has to be in place before the fade-in is queued, or the parts
    // would show at full size first.
    PrepareAnimation();
    PlayOpenAnimation();

    // The full length is kept apart from the seconds left: it is the divisor of the ring and the
    // value a store purchase restores. The seconds left must be set before the routine starts, as
    // their default of 0 would end its loop at once and close the screen.
    _time = settings->GetReviveTimer(area);
    Debug::Log(Format(CultureInfo::Invariant(), " time   {0}", _time));
    _timeLeft = _time;
    if (_timerRing) _timerRing->SetProgress(1);
    StartRoutine(CountdownRoutine());
}

Routine RevivePlayerScreen::CountdownRoutine() {
    // The ring's countdown runs on game time, and on while the screen closes. The game stands still under
    // a rewarded video on a device; here the frames run on, so the countdown holds while its video plays:
    // a video started with the countdown running can still earn the revival.
    while (_timeLeft > 0) {
        // The wait comes before the checks so that a held countdown still yields every frame; with
        // the checks first, continue would spin without giving the frame back.
        co_await NextFrame{};
        if (_ticketRewardedVideoButtonModule && _ticketRewardedVideoButtonModule->IsVideoPlaying()) continue;
        if (_storeOpen) continue;
        // With a length of 5 and 2 seconds left the ring stands at 0.4. The last step can
        // overshoot, say 0.01 less a frame of 0.016, and the ring clamps that to 0.
        _timeLeft -= Time::DeltaTime();
        // The ring drains with the seconds left.
        if (_timerRing) _timerRing->SetProgress(_time > 0 ? std::max(_timeLeft, 0.0f) / _time : 0);
    }
    // The loop also ends here when a closing is already under way. Close then returns at once, so
    // a revival already taken is not turned into a declined one.
    _timeLeft = 0;
    Close();
}

// A ticket and a video count alike; only isWatched decides.
void RevivePlayerScreen::OnTicketAdUseCompleted(bool /*isTicket*/, bool isWatched) {
    // A video left before its end changes nothing: the countdown goes on.
    if (isWatched) Close(Result{true});
}

void RevivePlayerScreen::Pay() {
    // Only starts the payment. The outcome comes back through the events subscribed in Awake:
    // SuccessPurchase leads to OnPaid, NotEnough to OfferCoins.
    if (_closing || !_resourceButtonAvailable || !_resourceSetPrice.IsValid() || !_resourceButton) return;
    _resourceButton->OnClick();
}

void RevivePlayerScreen::OfferCoins() {
    if (_closing || _storeOpen) return;
    // The countdown holds while the bank's coins are offered: a player buying them still has the whole
    // second chance to pay with.
    _storeOpen = true;
    store::StoreScreenParameters parameters;
    parameters.SnapTo =
        store::StoreSnapData{store::StoreSectionType::Bank, store::StoreBankSection::kCoinsContainerId};
    parameters.Source = _pricePlacement;
    parameters.ActionInitiator = services::ActionInitiator::Game;
    // The store answers later, when this screen may be gone, so the callback holds a Ref and tests
    // it instead of using a bare this.
    Ref<RevivePlayerScreen> self(this);
    try {
        store::StoreScreen::Show(parameters, [self](store::StoreScreenResult result) {
            if (self) self->OnStoreClosed(result.PlayerPurchased);
        });
    } catch (const std::exception& e) {
        Debug::LogError(std::string("RevivePlayerScreen: the store cannot open: ") + e.what());
        // The flag was set before the call; left standing after a failure it would hold the
        // countdown for good.
        _storeOpen = false;
    }
}

// Buying coins does not pay for the revival: the player still has to press the price button.
// Without a purchase the countdown goes on from where it was held.
void RevivePlayerScreen::OnStoreClosed(bool purchased) {
    _storeOpen = false;
    if (!purchased) return;
    // A purchase starts the countdown again from its full length, not from where it stood.
    _timeLeft = _time;
    if (_timerRing) _timerRing->SetProgress(1);
}

void RevivePlayerScreen::OnPaid() {
    if (_closing) return;
    // The feedback is optional; without the library the paid revival goes ahead all the same.
    if (scene::FeedbacksLibrary* feedbacks = scene::FeedbacksLibrary::Instance())
        feedbacks->PlaySpendResource(_resourceSetPrice.Type());
    Close(Result{true});
}

void RevivePlayerScreen::EnableInteraction(bool enable) {
    if (_buttonCanvasGroup) _buttonCanvasGroup->SetInteractable(enable);
    if (_closeButton) _closeButton->SetEnabled(enable);
}

// Sets the state the fade-in starts from: the shade transparent, the groups transparent and scaled
// to nothing. Input stays off until the callback in PlayOpenAnimation turns it on.
void RevivePlayerScreen::PrepareAnimation() {
    EnableInteraction(false);
    if (_shade) _shade->SetAlpha(0);
    for (CanvasGroup* group : {_titleCanvasGroup.Get(), _timerRingCanvasGroup.Get(), _infoCanvasGroup.Get(),
                               _buttonCanvasGroup.Get(), _resourceButtonCanvasGroup.Get()}) {
        if (!group) continue;
        group->SetAlpha(0);
        group->GetTransform().SetLocalScale(Vector3(0, 0, 0));
    }
}

// With both offers the groups start at 0.1, 0.2, 0.3, 0.4 and 0.5 and the result is 0.5; a single
// offer starts at 0.4, and with none the result is 0.3. The result is the start of the last fade,
// which itself takes kShowTime longer.
float RevivePlayerScreen::AnimateGroups(bool show) {
    auto animate = [show](CanvasGroup* group, float delay) {
        if (!group) return;
        if (show)
            ui::UIAnimationExtensions::ShowCanvasGroup(*group, delay, kShowTime);
        else
            ui::UIAnimationExtensions::HideCanvasGroup(*group, delay, kShowTime);
    };
    animate(_titleCanvasGroup.Get(), 0.1f);
    animate(_timerRingCanvasGroup.Get(), 0.2f);
    float delay = 0.3f;
    animate(_infoCanvasGroup.Get(), delay);
    if (_adsButtonAvailable) animate(_buttonCanvasGroup.Get(), delay = 0.4f);
    if (_resourceButtonAvailable) animate(_resourceButtonCanvasGroup.Get(), delay += 0.1f);
    return delay;
}

void RevivePlayerScreen::PlayOpenAnimation() {
    // The groups fade beside the sequence, not in it. With both offers the sequence spends 0.2 on
    // the shade and 0.5 waiting, so input comes on at 0.7, just as the last group, started at 0.5,
    // finishes its 0.2.
    const float delay = AnimateGroups(true);
    Ref<RevivePlayerScreen> self(this);
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(TweenId(this)).SetUpdate(true);
    if (_shade) sequence.Append(DOFade(*_shade, kShadeAlpha, kShadeTime));
    sequence.AppendInterval(delay);
    sequence.AppendCallback([self] {
        // Close returns without killing this sequence when there is no screen handle, so the flag
        // has to keep the buttons off in that case.
        if (self && !self->_closing) self->EnableInteraction(true);
    });
}

void RevivePlayerScreen::Close(Result result) {
    if (_closing) return;
    // Set before the steps below, so that the countdown or a late event arriving during the
    // fade-out finds the screen already closing.
    _closing = true;
    EnableInteraction(false);
    if (_closeButton) _closeButton->RemoveOnClick(_closeClick);
    _closeClick = 0;
    if (_adsButtonAvailable && _ticketRewardedVideoButtonModule)
        _ticketRewardedVideoButtonModule->TicketAdUseCompleted.Unsubscribe(_ticketAdUse);
    _ticketAdUse = 0;
    if (_resourceButtonAvailable && _resourceButton) {
        _resourceButton->SuccessPurchase.Unsubscribe(_paid);
        _resourceButton->NotEnough.Unsubscribe(_notEnough);
        // A press while the screen closes would pay for nothing.
        _resourceButton->SetEnabled(false);
        // A zero id tells OnDestroy that the subscription is already gone.
        _paid = 0;
        _notEnough = 0;
    }
    if (!ScreenHandle()) {
        // Not opened by Show (or its scene already going): nothing to unload.
        return;
    }

    const float delay = AnimateGroups(false);
    // Drops an opening sequence still under way, which would otherwise go on fading the shade in
    // against the closing one. The new sequence takes the same id, so it must be created after the
    // kill.
    Tweening::Kill(TweenId(this));
    Ref<RevivePlayerScreen> self(this);
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(TweenId(this)).SetUpdate(true);
    // The shade starts to fade together with the last group: with both offers that is after 0.5,
    // and the screen unloads at 0.7.
    sequence.AppendInterval(delay);
    if (_shade) sequence.Append(DOFade(*_shade, 0, kShadeTime));
    // Names the base class's Close on purpose: the override would return at once because _closing
    // is already set. The result travels by value, as the call that brought it has long returned.
    sequence.AppendCallback([self, result] {
        if (self) self->UIScreen::Close(result);
    });
}

// Also covers a screen destroyed without Close, or in the middle of its fade-out. Tweens are
// killed before the base class tears down, so that none goes on writing to a destroyed part.
void RevivePlayerScreen::OnDestroy() {
    Tweening::Kill(TweenId(this));
    for (CanvasGroup* group : {_titleCanvasGroup.Get(), _timerRingCanvasGroup.Get(), _infoCanvasGroup.Get(),
                               _buttonCanvasGroup.Get()})
        if (group) Tweening::Kill(TweenId(group));
    if (_shade) Tweening::Kill(TweenId(_shade.Get()));
    if (_closeButton && _closeClick) _closeButton->RemoveOnClick(_closeClick);
    if (_resourceButton) {
        if (_paid) _resourceButton->SuccessPurchase.Unsubscribe(_paid);
        if (_notEnough) _resourceButton->NotEnough.Unsubscribe(_notEnough);
    }
    if (_ticketRewardedVideoButtonModule && _ticketAdUse)
        _ticketRewardedVideoButtonModule->TicketAdUseCompleted.Unsubscribe(_ticketAdUse);
    UIScreen::OnDestroy();
}

// ---- the death handling's way in ----

void RevivePlayerScreenOpener::Show(session::BattleAreaType area, std::function<void(bool offerTaken)> done) {
    RevivePlayerParameters parameters;
    parameters.BattleAreaType = area;
    // Both the screen's callback and the catch block need the answer. Moving it into the lambda
    // would leave the catch block with an empty function, so the two share one; an empty function
    // from the caller is tolerated.
    auto answer = std::make_shared<std::function<void(bool)>>(std::move(done));
    try {
        RevivePlayerScreen::Show(parameters, [answer](RevivePlayerResult result) {
            if (*answer) (*answer)(result.OfferTaken);
        });
    } catch (const std::exception& e) {
        // A screen that cannot even be asked for (no screen manager) must not leave the hero lying.
        Debug::LogError(std::string("RevivePlayerScreen: ") + e.what() + "; the revival is declined.");
        // The caller gets the same false as after a countdown that ran out, so it needs no
        // separate path for this failure.
        if (*answer) (*answer)(false);
    }
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::RevivePlayerScreen, "RevivePlayerScreen");
