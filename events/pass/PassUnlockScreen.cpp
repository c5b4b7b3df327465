/*
 * Runs the popup from load to close: loading binds the pay button to the price and starts the
 * entrance, and each way out ends in one Close that plays the exit before the base class receives
 * the result. The pay button's two events drive the rest, one closing with a paid result and the
 * other leading to the store. Entrance and exit tweens share one id, so either can be cancelled as
 * a group.
 */
#include "events/pass/PassUnlockScreen.h"

#include <utility>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "session/manager/GameSession.h"
#include "storage/save/StoreRecords.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::events {

void PassUnlockScreen::Awake() {
    if (_closeButton) _closeButton->AddOnClick([this] { Close(); });
    if (_touchBlocker) _touchBlocker->AddOnClick([this] { Close(); });
}

void PassUnlockScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    _input = std::move(parameters);
    if (!_input.UnlockPrice) {
        Debug::LogError("PassUnlockScreen: opened without a price; it closes unpaid.");
        Close();
        return;
    }
    if (_resourceButton) {
        _resourceButton->Initialize(_input.UnlockPrice->Type(), _input.UnlockPrice->Count(), kPlacement);
        // The ids are kept so that Close can unsubscribe; 0 means no subscription.
        _paid = _resourceButton->SuccessPurchase.Subscribe([this] { OnPassUnlockBought(); });
        _notEnough = _resourceButton->NotEnough.Subscribe(
            [this](settings::ResourceType type, int amount) { OnNotEnoughResources(type, amount); });
    }
    const TweenId id(this);
    if (_shade) {
        _shade->SetAlpha(0);
        ui::TweenPresetExtensions::DOFade(*_shade, kShadeAlpha, kShowTime).SetId(id).SetUpdate(true);
    }
    if (!_canvasGroup) return;
    _canvasGroup->SetAlpha(0);
    _canvasGroup->SetInteractable(false);
    _canvasGroup->GetTransform().SetLocalScale(Vector3(0, 0, 0));
    ui::TweenPresetExtensions::DOFade(*_canvasGroup, 1, kShowTime).SetId(id).SetUpdate(true);
    Ref<CanvasGroup> panel(_canvasGroup.Get());
    DOScale(_canvasGroup->GetTransform(), 1.0f, kShowTime)
        .SetEase(Ease::OutBack)
        .SetId(id)
        .SetUpdate(true)
        .OnComplete([panel] {
            if (panel) panel->SetInteractable(true);
        });
}

void PassUnlockScreen::OnPassUnlockBought() {
    Close(Result{true});
}

// Nothing is closed or unsubscribed here, so the player can come back from the store and press pay
// again.
void PassUnlockScreen::OnNotEnoughResources(settings::ResourceType, int) {
    if (_storeOpener) {
        _storeOpener(kStoreSource, kStoreContainer);
        return;
    }
    session::GameSession* session = session::GameSession::Instance();
    if (!session) {
        Debug::LogWarning("PassUnlockScreen: no game session runs; the store does not open.");
        return;
    }
    session->ShowStore(kStoreSource, storage::ActionInitiator::Game, kStoreContainer, true);
}

void PassUnlockScreen::Close(Result result) {
    // The first call wins: a second press during the 0.2 s exit neither restarts it nor replaces
    // the result.
    if (_closing) return;
    _closing = true;
    if (_resourceButton) {
        if (_paid) _resourceButton->SuccessPurchase.Unsubscribe(_paid);
        if (_notEnough) _resourceButton->NotEnough.Unsubscribe(_notEnough);
        _paid = _notEnough = 0;
    }
    if (_canvasGroup) _canvasGroup->SetInteractable(false);
    const TweenId id(this);
    // Must come before the exit tweens, which carry the same id and would be killed too. An
    // entrance left running would pull alpha and scale back towards 1.
    Tweening::Kill(id);
    ClosingStarted();
    if (_shade) ui::TweenPresetExtensions::DOFade(*_shade, 0, kHideTime).SetId(id).SetUpdate(true);
    Ref<PassUnlockScreen> self(this);
    auto close = [self, result] {
        // The qualified call reaches the base class directly; the override would return at once
        // because _closing is already set.
        if (self && self->ScreenHandle()) self->UIScreen::Close(result);
    };
    if (!_canvasGroup) {
        // With no panel to animate, an empty 0.2 s wait carries the close, giving the shade time
        // to fade.
        Sequence wait = Tweening::CreateSequence();
        wait.AppendInterval(kHideTime).AppendCallback(close).SetId(id).SetUpdate(true);
        return;
    }
    ui::TweenPresetExtensions::DOFade(*_canvasGroup, 0, kHideTime)
        .SetEase(Ease::OutExpo)
        .SetId(id)
        .SetUpdate(true);
    DOScale(_canvasGroup->GetTransform(), 0.0f, kHideTime).SetId(id).SetUpdate(true).OnComplete(close);
}

void PassUnlockScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // Until the entrance completes the panel is not interactable, so an early press is suppressed,
    // as is one during the exit.
    if (IsInteractable() && !_closing)
        Close();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void PassUnlockScreen::OnDestroy() {
    // Also drops a pending exit callback.
    Tweening::Kill(TweenId(this));
    UIScreen::OnDestroy();
}

}  // namespace wf::events

WF_COMPONENT(wf::events::PassUnlockScreen, "PassUnlockScreen");
