/*
 * Turns a click into a sign-in or a sign-out: the save's cloud flag picks the direction, the
 * switch handed to Init does the work, and its answer updates the overlay, the events, the look
 * and the save's flags in that order. The same flag is read again on Init and on a language change
 * to set the caption and the info button. Switch answers and tween ends hold a Ref and test it
 * first, as they may arrive after the component has gone. The info hint runs apart from this, on
 * two flags and on tweens that share the pop-up's address as their id.
 */
#include "screens/cloudsave/CloudSavesSocialButtonController.h"

#include <exception>
#include <utility>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "services/localization/LocalizationService.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "ui/alerts/AlertsService.h"
#include "ui/alerts/AlertsServiceExtensions.h"

namespace wf::screens {

namespace {

// Falls back to the key itself when the service is not ready, lacks the key or throws. Instance()
// is called inside the try so that its exceptions end here too.
std::string Localized(const std::string& key) {
    try {
        services::LocalizationService& localization = services::LocalizationService::Instance();
        if (localization.IsReady() && localization.HasLocalizedString(key))
            return localization.GetLocalizedString(key);
    } catch (const std::exception&) {
        // The key stands in for a text the service cannot give.
    }
    return key;
}

// A missing save group counts as signed out, so the button then offers a sign-in.
bool CloudSaveActivated() {
    auto core = storage::SaveGroup<storage::SaveCoreMembers>();
    return core && core->IsCloudSaveActivated();
}

void SetShown(Component* component, bool shown) {
    if (component) component->GetGameObject().SetActive(shown);
}

}  // namespace

// An exception from the alerts ends here as a warning, so it does not travel through the sign-in
// callback back into the switch.
void ShowHint(const std::string& message, const std::string& key) {
    try {
        if (std::shared_ptr<ui::IAlertsService> alerts = ui::AlertsService::Instance())
            ui::AlertsServiceExtensions::ShowMessage(*alerts, message, key, 1.0f);
    } catch (const std::exception& e) {
        Debug::LogWarning("The hint \"" + message + "\" cannot show: " + e.what());
    }
}

void CloudSavesSocialButtonController::Setup(ui::NimboButton* button, Text* caption,
                                             ui::NimboButton* infoButton, Transform* infoPopup,
                                             ui::OverlayLoadingController* overlay) {
    // Only stores the references. The click handlers are attached by the first Init, so this has
    // to come before it; buttons given later would get no handler.
    _button.Reset(button);
    _socialButtonText.Reset(caption);
    _loginInfoButton.Reset(infoButton);
    _loginInfoPopup.Reset(infoPopup);
    _loadingOverlay.Reset(overlay);
}

void CloudSavesSocialButtonController::Init(std::shared_ptr<ICloudSavesSwitch> cloudSaves) {
    _cloudSaves = std::move(cloudSaves);
    // Init may run again, for example with another switch. The handlers are added only once;
    // without this guard a second Init would make one click start two requests.
    if (!_initialized) {
        _initialized = true;
        if (_button) _click = _button->AddOnClick([this] { OnSocialButtonClick(); });
        if (_loginInfoButton) _infoClick = _loginInfoButton->AddOnClick([this] { OnLoginInfoButtonClick(); });
    }
    SetShown(_gameCenterIcon.Get(), false);
    SetShown(_playServicesIcon.Get(), true);
    if (_loginInfoPopup) _loginInfoPopup->gameObject()->SetActive(false);
    SetShown(_loginInfoButton.Get(), _showLoginInfoButton);
    ApplyLook();
}

void CloudSavesSocialButtonController::ApplyLook() {
    if (CloudSaveActivated())
        SetAuthenticated();
    else
        SetNotAuthenticated();
}

// With _changeText off the caption keeps its own text, and with _showLoginInfoButton off the info
// button stays hidden as Init left it.
void CloudSavesSocialButtonController::SetAuthenticated() {
    if (_changeText && _socialButtonText) _socialButtonText->SetText(Localized(PlayServicesOutKey));
    if (_showLoginInfoButton) SetShown(_loginInfoButton.Get(), false);
}

void CloudSavesSocialButtonController::SetNotAuthenticated() {
    if (_changeText && _socialButtonText) _socialButtonText->SetText(Localized(PlayServicesInKey));
    if (_showLoginInfoButton) SetShown(_loginInfoButton.Get(), true);
}

bool CloudSavesSocialButtonController::IsInfoButtonShown() const {
    return _loginInfoButton && _loginInfoButton->GetGameObject().ActiveSelf();
}

bool CloudSavesSocialButtonController::IsHintShown() const {
    return _loginInfoPopup && _loginInfoPopup->gameObject()->ActiveSelf();
}

// Called first in both switch answers. Without an overlay, OverlayClosed fires inside this call,
// so before CloudSavesStatusChanged and before the flags are written; a listener must not count on
// either.
void CloudSavesSocialButtonController::HideOverlay() {
    // The overlay keeps its minimum time, then the owner hears that the attempt is over.
    Ref<CloudSavesSocialButtonController> self(this);
    auto closed = [self] {
        if (self) self->OverlayClosed.Invoke();
    };
    if (_loadingOverlay)
        _loadingOverlay->Deactivate(closed);
    else
        closed();
}

void CloudSavesSocialButtonController::OnSocialButtonClick() {
    const bool active = CloudSaveActivated();
    if (!_cloudSaves) {
        Debug::LogError(
            "CloudSavesSocialButtonController: no cloud saves to switch; the click does nothing.");
        return;
    }
    // Raised only after the switch check: with no switch there would be no answer to take the
    // overlay down again.
    if (_loadingOverlay) _loadingOverlay->Activate();
    Ref<CloudSavesSocialButtonController> self(this);
    if (active) {
        _cloudSaves->DisableCloudSaves([self] {
            if (!self) return;
            self->HideOverlay();
            // Listeners run before the save's flag changes, so they should go by the argument: the
            // flag still reads true here.
            self->CloudSavesStatusChanged.Invoke(false);
            self->SetNotAuthenticated();
            if (auto core = storage::SaveGroup<storage::SaveCoreMembers>()) {
                core->SetIsCloudSaveActivated(false);
                core->SetIsCloudSaveChangedManually(true);
            }
        });
        return;
    }
    _cloudSaves->EnableCloudSaves([self](bool success) {
        if (!self) return;
        // Comes before the test of success, so a failed attempt also takes the overlay down and
        // raises OverlayClosed.
        self->HideOverlay();
        if (!success) {
            ShowHint(kAuthFailedMessage, kAuthFailedKey);
            return;
        }
        self->CloudSavesStatusChanged.Invoke(true);
        self->SetAuthenticated();
        if (auto core = storage::SaveGroup<storage::SaveCoreMembers>()) {
            core->SetIsCloudSaveActivated(true);
            core->SetIsCloudSaveChangedManually(true);
        }
    });
}

// The two flags give three states: hidden (both false), growing (active only) and shown (both
// true). A tap opens the hint, is ignored, or restarts the wait, in that order.
void CloudSavesSocialButtonController::OnLoginInfoButtonClick() {
    if (!_loginInfoPopup) return;
    Transform& popup = *_loginInfoPopup;
    if (!_isHintActive) {
        _isHintActive = true;
        // Scaled to nothing before it is activated, so the pop-up cannot appear at full size
        // before the tween starts.
        popup.SetLocalScale({0, 0, 0});
        popup.gameObject()->SetActive(true);
        Ref<CloudSavesSocialButtonController> self(this);
        DOScale(popup, 1.0f, kHintGrowTime).SetEase(Ease::OutBack).SetId(&popup).OnComplete([self] {
            if (!self) return;
            self->_isHintWaiting = true;
            self->StartHideStep();
        });
        return;
    }
    // While it grows a tap does nothing; once shown, the wait starts again.
    if (!_isHintWaiting) return;
    // The waiting flag stays true during the shrink as well, so a tap can land on a half-shrunk
    // pop-up. Hence the old tween is killed and the scale put back to 1 before a new wait starts.
    Tweening::Kill(&popup);
    popup.SetLocalScale({1, 1, 1});
    StartHideStep();
}

// The delay is the time the hint stays up: untouched, it is gone 0.3 + 3 + 0.2 = 3.5 s after the
// tap that opened it. The flags fall only at the very end, which allows the next tap to open it
// anew.
void CloudSavesSocialButtonController::StartHideStep() {
    if (!_loginInfoPopup) return;
    Transform& popup = *_loginInfoPopup;
    Ref<CloudSavesSocialButtonController> self(this);
    DOScale(popup, 0.0f, kHintShrinkTime)
        .SetDelay(kHintWaitTime)
        .SetEase(Ease::InBack)
        .SetId(&popup)
        .OnComplete([self] {
            if (!self) return;
            if (self->_loginInfoPopup) self->_loginInfoPopup->gameObject()->SetActive(false);
            self->_isHintActive = false;
            self->_isHintWaiting = false;
        });
}

void CloudSavesSocialButtonController::OnEnable() {
    if (_cultureSubscribed) return;
    // The handler captures a bare this, so the subscription must end before the component does;
    // OnDestroy therefore calls OnDisable, which returns at once if it has already run.
    _cultureChanged =
        services::LocalizationService::Instance().ChangedCurrentCulture.Subscribe([this] { ApplyLook(); });
    _cultureSubscribed = true;
}

void CloudSavesSocialButtonController::OnDisable() {
    if (!_cultureSubscribed) return;
    services::LocalizationService::Instance().ChangedCurrentCulture.Unsubscribe(_cultureChanged);
    _cultureSubscribed = false;
}

void CloudSavesSocialButtonController::OnDestroy() {
    if (_loginInfoPopup) Tweening::Kill(_loginInfoPopup.Get());
    if (_button && _click) _button->RemoveOnClick(_click);
    if (_loginInfoButton && _infoClick) _loginInfoButton->RemoveOnClick(_infoClick);
    OnDisable();
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::CloudSavesSocialButtonController, "CloudSavesSocialButtonController");
