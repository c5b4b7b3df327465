/*
 * Runs the hire of a worker as a loop between a trigger zone, a floating button and a popup
 * screen. The zone checks on entry that the worker is idle, then shows the screen or the button,
 * and a press on the button leads back to the zone's ShowScreen. The screen turns a watched video
 * or a payment into minutes and passes them back as its close result, so the zone, not the screen,
 * writes the save. Closing is animated, and _closing covers the gap between the first Close and
 * the answer reaching the zone.
 */
#include "worldui/triggers/WaterWorker.h"

#include <algorithm>
#include <utility>

#include "economy/resources/TakeProduct.h"
#include "economy/storages/ResourceStorage.h"
#include "engine/core/Format.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/RectTransform.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "scene/helpers/Helpers.h"
#include "services/analytics/AnalyticsHelper.h"
#include "settings/GameSettings.h"
#include "settings/NotEnough.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveTradePortMembers.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/animation/UIAnimationExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::worldui {

// ---- the zone ----

std::string WaterWorkerScreenTrigger::Id() const {
    economy::ResourceStorage* storage = _collector ? _collector->CollectorResourceStorage() : nullptr;
    return storage ? storage->Id() : std::string();
}

bool WaterWorkerScreenTrigger::Idle() const {
    auto workers = storage::SaveGroup<storage::SaveTradePortMembers>();
    // Without a save the time counts as 0, so the collector alone decides; a negative time is
    // raised to 0 as well.
    const float left = workers ? std::max(0.0f, workers->GetWorkerActivityTime(Id())) : 0.0f;
    return left <= 0 && !(_collector && _collector->IsWorking());
}

void WaterWorkerScreenTrigger::OnEnable() {
    BehaviourTrigger::OnEnable();
    // Locked anew on each enable, before the routine starts, so an enter that comes ahead of
    // Unlock's end gets the button.
    _screenLocked = true;
    StartRoutine(Unlock());
}

Routine WaterWorkerScreenTrigger::Unlock() {
    // The enter of a hero who already overlaps the zone comes from a physics step, so the lock has
    // to outlast one; the extra frame puts the unlock after it.
    co_await WaitForFixedUpdate{};
    co_await NextFrame{};
    _screenLocked = false;
}

void WaterWorkerScreenTrigger::OnDisable() {
    _screenLocked = true;
    Tweening::Kill(this);
    HideButton();
    BehaviourTrigger::OnDisable();
}

void WaterWorkerScreenTrigger::OnBeginInteraction(session::PlayerCharacter&) {
    _hasPlayer = true;
    // _hasPlayer is set even for a busy worker, but nothing is shown, and Idle is not asked again
    // until the next enter.
    if (!Idle()) return;
    if (_screenLocked)
        ShowButton();
    else
        ShowScreen();
}

void WaterWorkerScreenTrigger::OnEndInteraction(session::PlayerCharacter&) {
    // Cleared before HideScreen: that close answers with 0 minutes, and OnScreenClosed would
    // otherwise give a button to a hero who has left.
    _hasPlayer = false;
    HideButton();
    HideScreen();
}

void WaterWorkerScreenTrigger::ShowScreen() {
    HideButton();
    if (ui::UIScreenLayout::FindScreen<WaterWorkerScreen>()) return;
    // The answer comes only after the hide animation, when the zone may be gone, so the callback
    // holds a Ref and tests it.
    Ref<WaterWorkerScreenTrigger> self(this);
    WaterWorkerScreen::Show(ui::NoValue{}, [self](WaterWorkerScreenResult result) {
        if (self) self->OnScreenClosed(result);
    });
}

void WaterWorkerScreenTrigger::HideScreen() {
    // A screen that is already closing ignores this call, so a hero who pays and walks off during
    // the hide still gets the bought minutes.
    if (WaterWorkerScreen* screen = ui::UIScreenLayout::FindScreen<WaterWorkerScreen>()) screen->Close();
}

void WaterWorkerScreenTrigger::OnScreenClosed(const WaterWorkerScreenResult& result) {
    if (result.Time > 0) {
        // The screen counts in minutes and the save in seconds: a result of 30 adds 1800.
        if (auto workers = storage::SaveGroup<storage::SaveTradePortMembers>())
            workers->AddWaterWorkerActivityTime(Id(), result.Time * 60);
        else
            Debug::LogError("WaterWorkerScreenTrigger: no save; the hire is lost.");
        return;
    }
    if (_hasPlayer) ShowButton();
}

void WaterWorkerScreenTrigger::ShowButton() {
    // Repeated calls keep the one button. If Create returned null the reference stays empty, and
    // the next call tries again.
    if (!_button) _button.Reset(WaterWorkerButton::Create(*this));
}

void WaterWorkerScreenTrigger::HideButton() {
    if (WaterWorkerButton* button = _button.Get()) {
        Tweening::Kill(button);
        button->HideAndDestroy();
    }
    // Dropped at once, so a ShowButton that follows makes a new button instead of finding the one
    // on its way out.
    _button.Reset(nullptr);
}

// ---- the button ----

WaterWorkerButton* WaterWorkerButton::Create(WaterWorkerScreenTrigger& trigger) {
    WaterWorkerButton* button = economy::TakeProduct<WaterWorkerButtonFactory>("WaterWorkerButton.Create");
    if (!button) return nullptr;
    button->_trigger.Reset(&trigger);
    button->SetAnchor(trigger.Anchor());
    // The click id is nonzero once the handler is attached, which keeps a button from getting a
    // second one. The handler captures the raw pointer, so OnDestroy has to remove it.
    if (button->_button && !button->_click)
        button->_click = button->_button->AddOnClick([button] { button->ShowAfkRaidScreen(); });
    button->Show();
    return button;
}

void WaterWorkerButton::ShowAfkRaidScreen() {
    if (WaterWorkerScreenTrigger* trigger = _trigger.Get()) trigger->ShowScreen();
}

void WaterWorkerButton::HideAndDestroy() {
    // With the zone released first, a press during the hide finds no trigger and does nothing.
    _trigger.Reset(nullptr);
    Base::HideAndDestroy();
}

void WaterWorkerButton::OnDestroy() {
    if (_button && _click) _button->RemoveOnClick(_click);
    _click = 0;
    Tweening::Kill(this);
    Base::OnDestroy();
}

// ---- the screen ----

void WaterWorkerScreen::Awake() {
    UIScreen::Awake();
    if (_ticketRewardedVideoButtonModule) {
        _ticketRewardedVideoButtonModule->Initialize(AdsPlacement, Placement);
        _completed = _ticketRewardedVideoButtonModule->TicketAdUseCompleted.Subscribe(
            [this](bool isTicket, bool isWatched) { OnTicketAdUseCompleted(isTicket, isWatched); });
    }
    if (_priceButtonModule) {
        _connections.push_back(_priceButtonModule->SuccessPurchase.Connect([this] { OnPricePaid(); }));
        // A payment that falls short only reports what is missing; the screen stays open with its
        // other ways out.
        _connections.push_back(
            _priceButtonModule->NotEnough.Connect([](settings::ResourceType type, int missing) {
                settings::NotEnough::Something(type, missing, NotEnoughSource, {});
            }));
    }
    // Each handler captures this, so the button and its id are kept for OnDestroy to detach.
    if (_closeButton) _clicks.emplace_back(_closeButton, _closeButton->AddOnClick([this] { Close(); }));
    if (_touchBlocker)
        _clicks.emplace_back(_touchBlocker, _touchBlocker->AddOnClick([this] {
            if (_touchBlocker) _touchBlocker->SetInteractable(false);
            Close();
        }));
}

void WaterWorkerScreen::OnLoaded(ui::NoValue parameters) {
    UIScreen::OnLoaded(parameters);
    if (_model) {
        std::vector<Renderer*> renderers;
        for (MeshRenderer* r : _model->GetGameObject().GetComponentsInChildren<MeshRenderer>(true))
            renderers.push_back(r);
        for (SkinnedMeshRenderer* r :
             _model->GetGameObject().GetComponentsInChildren<SkinnedMeshRenderer>(true))
            renderers.push_back(r);
        scene::Helpers::RemoveRendererStrokes(renderers);
    }
    const settings::GameSettings* game = settings::GameSettings::Instance();
    const bool priceActive = game && game->WaterWorkerPriceActive();
    const bool videoActive = game && game->WaterWorkerRewardedVideoActive();
    if (_priceButtonModule) {
        _priceButtonModule->GetGameObject().SetActive(priceActive);
        // priceActive can only be true when game is non-null, so the settings are read here
        // without another check.
        if (priceActive)
            _priceButtonModule->Initialize(game->WaterWorkerPrice().Type(), game->WaterWorkerPrice().Count(),
                                           Placement);
    }
    if (_ticketRewardedVideoButtonModule) {
        _ticketRewardedVideoButtonModule->GetGameObject().SetActive(videoActive);
        if (videoActive) _ticketRewardedVideoButtonModule->Initialize("", "");
    }
    // The returned formatter holds its own copy of the minutes, so it can run after OnLoaded has
    // returned; with no culture given it uses the default Format.
    auto minutes = [](float value) {
        return [value](services::CultureRef culture, const std::string& text) {
            return culture ? Format(*culture, text, value) : Format(text, value);
        };
    };
    if (_rewardedTimeText && game) {
        _rewardedTimeText->SetFormatter(minutes(game->WaterWorkerActivityTimeInMinutesForVideo()));
    }
    if (_priceTimeText && game) {
        _priceTimeText->SetFormatter(minutes(game->WaterWorkerActivityTimeInMinutesForResource()));
    }
    if (!game) Debug::LogError("WaterWorkerScreen: no designer settings; the screen offers nothing.");
    if (!_canvasGroup) {
        Debug::LogWarning("WaterWorkerScreen: the scene names no panel; it takes taps at once.");
    } else {
        // The panel takes no taps until the popup is fully shown, so no offer can be pressed
        // halfway through the animation.
        _canvasGroup->SetInteractable(false);
        Ref<WaterWorkerScreen> self(this);
        ui::UIAnimationExtensions::ShowPopup(TweenId(this), nullptr, _canvasGroup.Get(),
                                             &_canvasGroup->GetTransform(), kShowTime, [self] {
                                                 // The hero can leave while the popup is still
                                                 // appearing; the _closing test keeps this callback
                                                 // from making a closing panel tappable again.
                                                 if (self && !self->_closing && self->_canvasGroup)
                                                     self->_canvasGroup->SetInteractable(true);
                                             });
    }
    services::AnalyticsHelper::TrackWaterWorkerScreenOpened();
}

void WaterWorkerScreen::OnTicketAdUseCompleted(bool /*isTicket*/, bool isWatched) {
    // An unwatched video leaves the screen open for another choice. A report that arrives during
    // closing is dropped, since Close would refuse its minutes while the analytics still counted a
    // hire.
    if (!isWatched || _closing) return;
    const settings::GameSettings* game = settings::GameSettings::Instance();
    Hire(game ? game->WaterWorkerActivityTimeInMinutesForVideo() : 0);
    // isTicket is not consulted, so a hire by ticket is reported as 1 too.
    services::AnalyticsHelper::UseWaterWorker(1);
}

void WaterWorkerScreen::OnPricePaid() {
    if (_closing) return;
    const settings::GameSettings* game = settings::GameSettings::Instance();
    Hire(game ? game->WaterWorkerActivityTimeInMinutesForResource() : 0);
    services::AnalyticsHelper::UseWaterWorker(0);
}

void WaterWorkerScreen::Hire(float minutes) {
    if (scene::FeedbacksLibrary* feedbacks = scene::FeedbacksLibrary::Instance())
        feedbacks->PlaySpendResource(settings::ResourceType::Money);
    // Nothing is saved here: the minutes travel in the result to the zone's OnScreenClosed.
    Close(Result{minutes});
}

void WaterWorkerScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // While the popup is appearing or closing, the back press is suppressed instead of closing the
    // screen.
    if (PanelInteractable() && !_closing)
        Close();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void WaterWorkerScreen::Close(Result result) {
    // The first close wins: once a hire of 30 minutes is closing, a later Close() with 0 cannot
    // replace its result.
    if (_closing || !_screenHandle) return;
    _closing = true;
    ClosingStarted();
    if (_ticketRewardedVideoButtonModule && _completed)
        _ticketRewardedVideoButtonModule->TicketAdUseCompleted.Unsubscribe(_completed);
    // Zeroed so that OnDestroy does not unsubscribe a second time.
    _completed = 0;
    if (_canvasGroup) _canvasGroup->SetInteractable(false);
    Ref<WaterWorkerScreen> self(this);
    ui::UIAnimationExtensions::HidePopup(TweenId(this), nullptr, _canvasGroup.Get(),
                                         _canvasGroup ? &_canvasGroup->GetTransform() : nullptr, kHideTime,
                                         [self, result] {
                                             // The base Close is named explicitly: the override
                                             // would return at once because _closing is set, and
                                             // the result would never be delivered.
                                             if (self && self->_screenHandle) self->UIScreen::Close(result);
                                         });
}

void WaterWorkerScreen::OnDestroy() {
    // Still needed for a screen destroyed without passing through Close.
    if (_ticketRewardedVideoButtonModule && _completed)
        _ticketRewardedVideoButtonModule->TicketAdUseCompleted.Unsubscribe(_completed);
    _completed = 0;
    _connections.clear();
    for (auto& [button, id] : _clicks)
        if (ui::NimboButton* live = button.Get()) live->RemoveOnClick(id);
    _clicks.clear();
    Tweening::Kill(TweenId(this));
    UIScreen::OnDestroy();
}

// ---- the switch ----

void UnlockableWaterWorker::OnEnable() {
    const settings::GameSettings* game = settings::GameSettings::Instance();
    const bool enabled = game && game->WaterWorkerEnabled();
    // This only ever switches off: missing settings count as disabled, and an enabled feature
    // leaves the object as it is.
    if (!enabled) GetGameObject().SetActive(false);
}

}  // namespace wf::worldui

WF_COMPONENT(wf::worldui::WaterWorkerScreenTrigger, "WaterWorkerScreenTrigger");
WF_COMPONENT(wf::worldui::WaterWorkerButton, "WaterWorkerButton");
WF_COMPONENT(wf::worldui::WaterWorkerButtonFactory, "WaterWorkerButtonFactory");
WF_COMPONENT(wf::worldui::WaterWorkerScreen, "WaterWorkerScreen");
WF_COMPONENT(wf::worldui::UnlockableWaterWorker, "UnlockableWaterWorker");

// The one instantiation behind the header's extern template; without it, other files that use the
// factory would fail to link.
template class wf::scene::FactoryBase<wf::worldui::WaterWorkerButtonFactory,
                                      wf::worldui::WaterWorkerButtonFactory::Product>;
