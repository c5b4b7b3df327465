/*
 * Runs the golden tool popup from loading to its answer, then passes that answer to the boost
 * controllers. Awake connects the buttons and gathers the tool models once; OnLoaded picks the
 * model and starts the pop-in; Close replaces the pop-in with a closing animation whose end
 * delivers the result. All of the screen's tweens share TweenId(this), so one Kill stops them
 * together, and _closing marks the point after which nothing may reopen input. The controller
 * counts a screen from before it is shown until its callback reports the answer.
 */
#include "offers/timed/OfferScreen.h"

#include <exception>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "offers/timed/PlayerBoostControllers.h"
#include "travel/TravelUi.h"
#include "ui/gifts/UI3DGiftView.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::offers {

namespace {

using settings::UpgradeType;

// Getter and setter share a Ref instead of the raw reference, so a tween that outlives the image
// reads 0 and writes nothing.
Tween FadeImage(Image& image, float to, float duration) {
    Ref<Image> ref(&image);
    return Tweening::To([ref] { return ref ? ref->GetAlpha() : 0.0f; },
                        [ref](float alpha) {
                            if (ref) ref->SetAlpha(alpha);
                        },
                        to, duration);
}

// Every OfferScreenContainer under the transform, inactive ones too.
void CollectViews(Transform& transform, std::vector<Ref<OfferScreenContainer>>& views) {
    // Depth first, and the starting transform itself is not examined. Children of an object that
    // has a view are searched too.
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        Transform* child = transform.GetChild(i);
        if (!child) continue;
        if (auto* view = child->GetGameObject().GetComponent<OfferScreenContainer>())
            views.emplace_back(view);
        CollectViews(*child, views);
    }
}

}  // namespace

const char* OfferScreen::TitleKey(UpgradeType type) {
    return type == UpgradeType::Pickaxe || type == UpgradeType::NewPickaxe ? "golden_pickaxe_name_key"
                                                                           : "golden_axe_name_key";
}

void OfferScreen::Awake() {
    if (auto* button = _ticketRewardedVideoButtonModule.Get()) {
        button->SetAdsPlacement(kAdsPlacement);
        button->SetTicketPlacement(kTicketPlacement);
        _ticketAdUse = button->TicketAdUseCompleted.Subscribe(
            [this](bool isTicket, bool isWatched) { OnTicketAdUseCompleted(isTicket, isWatched); });
    }
    if (_closeButton) _closeClick = _closeButton->AddOnClick([this] { Close(); });
    // Emptied first so that a repeated call can't list a view twice.
    _offerViews.clear();
    if (Transform* rotator = _rotator.Get()) CollectViews(*rotator, _offerViews);
}

void OfferScreen::OnLoaded(Parameters parameters) {
    _parameters = parameters;
    UIScreen::OnLoaded(parameters);
    // Input stays off until the pop-in completes; OnBackButtonPressed relies on this as well.
    SetInteractable(false);

    _rotationTarget.Reset(nullptr);
    for (const Ref<OfferScreenContainer>& view : _offerViews) {
        if (!view) continue;
        const bool match = view->UpgradeType() == _parameters.Type;
        view->GetGameObject().SetActive(match);
        // Views of other types are switched off. If several match, all are shown but only the
        // first one turns.
        if (!match || _rotationTarget) continue;
        auto* gift = view->GetGameObject().GetComponent<ui::UI3DGiftView>();
        Transform* holder = gift ? gift->HolderTransform() : nullptr;
        // The gift's holder is turned when there is one, otherwise the view's own transform.
        _rotationTarget.Reset(holder ? holder : &view->GetTransform());
    }
    if (_title) _title->SetKey(TitleKey(_parameters.Type));
    if (_timeText) {
        // Copied into the formatter so that it needs nothing from the screen whenever the text is
        // formatted.
        const int minutes = _parameters.Time;
        _timeText->SetFormatter(
            [minutes](services::CultureRef, const std::string& text) { return Format(text, minutes); });
    }
    if (auto* button = _ticketRewardedVideoButtonModule.Get()) button->Initialize("", "");

    if (_shade) _shade->SetAlpha(0);
    CanvasGroup* panel = _canvasGroup.Get();
    if (panel) {
        panel->SetAlpha(0);
        panel->GetTransform().SetLocalScale(Vector3(0, 0, 0));
    }
    if (_shade) FadeImage(*_shade, 0.6f, 0.3f).SetId(TweenId(this)).SetUpdate(true);
    // With no panel there is no scale tween to complete, so input has to be enabled here.
    if (!panel) {
        SetInteractable(true);
        return;
    }
    session::travel::FadeCanvasGroup(*panel, 1.0f, 0.3f).SetId(TweenId(this)).SetUpdate(true);
    Ref<OfferScreen> self(this);
    DOScale(panel->GetTransform(), 1.0f, 0.3f)
        .SetEase(Ease::OutBack)
        .SetId(TweenId(this))
        .SetUpdate(true)
        .OnComplete([self] {
            // A close begun during the pop-in has already turned input off; the _closing test
            // keeps a late completion from turning it on again.
            if (self && !self->_closing) self->SetInteractable(true);
        });
}

void OfferScreen::Update() {
    Transform* target = _rotationTarget.Get();
    if (!target || _closing) return;
    // Unscaled time keeps the model turning while game time is slowed or stopped. With the default
    // speed of 45, a frame of 0.02 s turns it by 0.9.
    target->Rotate(_rotationAxis * (_rotationAngularSpeed * ::wf::Time::UnscaledDeltaTime()));
}

void OfferScreen::OnTicketAdUseCompleted(bool isTicket, bool isWatched) {
    // A video left before its end leaves the offer open.
    if (isTicket || isWatched) Close(Result{true});
}

void OfferScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    if (Interactable())
        Close();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void OfferScreen::Close(Result result) {
    if (_closing) return;
    _closing = true;
    if (auto* button = _ticketRewardedVideoButtonModule.Get(); button && _ticketAdUse)
        button->TicketAdUseCompleted.Unsubscribe(_ticketAdUse);
    // Zeroed ids tell OnDestroy that these handlers are already gone.
    _ticketAdUse = 0;
    if (_closeButton && _closeClick) _closeButton->RemoveOnClick(_closeClick);
    _closeClick = 0;
    SetInteractable(false);
    if (!ScreenHandle()) return;
    // Must come before the closing tweens: they carry the same id and would be killed too, while a
    // surviving pop-in would fight them over alpha and scale.
    Tweening::Kill(TweenId(this));
    ClosingStarted();
    Ref<OfferScreen> self(this);
    auto done = [self, result] {
        // The base version is named explicitly because this class's Close would return at once on
        // _closing.
        if (self) self->UIScreen::Close(result);
    };
    if (_shade) FadeImage(*_shade, 0.0f, 0.2f).SetId(TweenId(this)).SetUpdate(true);
    CanvasGroup* panel = _canvasGroup.Get();
    if (!panel) {
        // The result goes out immediately here, without waiting for the shade to fade.
        done();
        return;
    }
    session::travel::FadeCanvasGroup(*panel, 0.0f, 0.2f)
        .SetEase(Ease::OutExpo)
        .SetId(TweenId(this))
        .SetUpdate(true);
    // This tween alone carries the completion, so the result is delivered once the panel has
    // shrunk.
    DOScale(panel->GetTransform(), 0.0f, 0.2f).SetId(TweenId(this)).SetUpdate(true).OnComplete(done);
}

void OfferScreen::OnDestroy() {
    Tweening::Kill(TweenId(this));
    if (auto* button = _ticketRewardedVideoButtonModule.Get(); button && _ticketAdUse)
        button->TicketAdUseCompleted.Unsubscribe(_ticketAdUse);
    if (_closeButton && _closeClick) _closeButton->RemoveOnClick(_closeClick);
    UIScreen::OnDestroy();
}

// ---- the controller ----

void OfferScreenConroller::ShowOfferScreen(UpgradeType upgradeType) {
    // Counted before Show so that HasActiveOfferScreen already holds while the screen is opening.
    // OnOfferScreenAnswered takes the count back, also when Show throws.
    ++_activeOfferScreenCount;
    OfferScreenParameters parameters;
    parameters.Type = upgradeType;
    const PlayerBoostController* boosts = PlayerBoostController::Instance();
    // The cast drops the fraction: 150 s gives 2.5 and shows 2, and anything under 60 s shows 0.
    // Without a boost controller the 60 s fallback gives 1.
    parameters.Time = int((boosts ? boosts->Time() : 60.0f) / 60.0f);
    Ref<OfferScreenConroller> self(this);
    try {
        OfferScreen::Show(parameters, [self, upgradeType](OfferScreenResult result) {
            if (self) self->OnOfferScreenAnswered(upgradeType, result.OfferTaken);
        });
    } catch (const std::exception& e) {
        // Without a screen manager nothing is offered, and a later tool offer may try again.
        Debug::LogError(std::string("OfferScreen: ") + e.what() + "; the golden tool is not offered.");
        OnOfferScreenAnswered(upgradeType, false);
    }
}

void OfferScreenConroller::OnOfferScreenAnswered(UpgradeType upgradeType, bool offerTaken) {
    // Lowered before the controller lookup, so a lost answer doesn't leave a screen counted as
    // open. The test keeps a surplus answer from taking the count below zero.
    if (_activeOfferScreenCount > 0) --_activeOfferScreenCount;
    PlayerActiveBoostController* active = PlayerActiveBoostController::Instance();
    if (!active) {
        Debug::LogError(
            "OfferScreenConroller: no PlayerActiveBoostController on the loaded scenes; the answer "
            "is lost.");
        return;
    }
    if (offerTaken)
        active->ApplyOfferBonus(upgradeType, true);
    else
        active->CreateOffer(upgradeType);
}

}  // namespace wf::offers

WF_COMPONENT(wf::offers::OfferScreenContainer, "OfferScreenContainer");
WF_COMPONENT(wf::offers::OfferScreen, "OfferScreen");
WF_COMPONENT(wf::offers::OfferScreenConroller, "OfferScreenConroller");
