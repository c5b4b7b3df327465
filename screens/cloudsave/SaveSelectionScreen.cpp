/*
 * Lets the player pick between the local and the cloud save while the game stands still. OnLoaded
 * sorts the two into a later and an earlier one; the later closes the screen at once, the earlier
 * only after a second screen has been accepted. The result is a bool that is true for the cloud
 * save. Both screens share the show and close helpers here, whose tweens use the screen as their
 * id and run on real time, because the game's time scale is 0 meanwhile.
 */
#include "screens/cloudsave/SaveSelectionScreen.h"

#include <exception>
#include <utility>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "missions/tutorial/TutorialController.h"
#include "services/localization/LocalizationService.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::screens {

namespace {

using ui::TweenPresetExtensions::DOFade;

// The pop-up's show: the shade back to its alpha, the root from transparent, the body from nothing; the
// screen takes taps once the body is whole.
template <class TScreen>
void PopupShow(TScreen& screen, Image* shade, Transform* body, float duration) {
    screen.SetInteractable(false);
    // One id for all tweens of a screen, so that PopupClose and OnDestroy can stop them with a
    // single Kill.
    const TweenId id(&screen);
    if (shade) {
        // Read before it is set to 0: the shade's own alpha is the fade's target, so one of 0.6
        // goes to 0 and back to 0.6.
        const float alpha = shade->GetAlpha();
        shade->SetAlpha(0);
        // SetUpdate(true) is essential: on game time, stopped by OnLoaded, these tweens would not
        // move and the buttons would stay dead.
        DOFade(*shade, alpha, duration).SetId(id).SetUpdate(true);
    }
    if (CanvasGroup* root = screen.RootCanvasGroup()) {
        root->SetAlpha(0);
        DOFade(*root, 1, duration).SetId(id).SetUpdate(true);
    }
    Ref<TScreen> self(&screen);
    auto interactable = [self] {
        // A screen that has begun to close must not take taps again.
        if (self && !self->IsClosing()) self->SetInteractable(true);
    };
    // With no body to wait for, taps are accepted at once, while the fades still run.
    if (!body) {
        interactable();
        return;
    }
    body->SetLocalScale({0, 0, 0});
    DOScale(*body, 1.0f, duration).SetEase(Ease::OutBack).SetId(id).SetUpdate(true).OnComplete(interactable);
}

// The pop-up's close; `done` runs once the body has shrunk.
template <class TScreen>
void PopupClose(TScreen& screen, Image* shade, Transform* body, float duration, std::function<void()> done) {
    screen.SetInteractable(false);
    const TweenId id(&screen);
    // Stops a show that is still running, which would otherwise pull the same alphas and scale the
    // other way.
    Tweening::Kill(id);
    if (shade) DOFade(*shade, 0, duration).SetId(id).SetUpdate(true);
    if (CanvasGroup* root = screen.RootCanvasGroup())
        DOFade(*root, 0, duration).SetEase(Ease::OutExpo).SetId(id).SetUpdate(true);
    // Without a body, `done` runs inside this call and does not wait for the fades.
    if (!body) {
        done();
        return;
    }
    DOScale(*body, 0.0f, duration).SetId(id).SetUpdate(true).OnComplete(std::move(done));
}

}  // namespace

// Negative when the local save is ahead, positive when the cloud one is. The level outweighs the
// time: a local save at level 5 from yesterday beats a cloud save at level 4 from today and gives
// -1. Time decides only between equal levels.
int SaveSelectionScreen::CompareSaves(const SavePreview& local, const SavePreview& cloud) {
    if (local.IslandLevel > cloud.IslandLevel) return -1;
    if (local.IslandLevel < cloud.IslandLevel) return 1;
    if (local.Time > cloud.Time) return -1;
    if (local.Time < cloud.Time) return 1;
    return 0;
}

std::string SaveSelectionScreen::LevelText(const SavePreview& preview) {
    try {
        services::LocalizationService& localization = services::LocalizationService::Instance();
        // When the text is missing or the service throws, level 7 reads "Level 7".
        if (localization.IsReady() && localization.HasLocalizedString(kLevelKey))
            return localization.GetLocalizedString(kLevelKey, FormatArg(preview.IslandLevel));
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("SaveSelectionScreen: the level's text: ") + e.what());
    }
    return "Level " + std::to_string(preview.IslandLevel);
}

std::string SaveSelectionScreen::TimeText(const SavePreview& preview) {
    return preview.Time.ToString("d") + " " + preview.Time.ToString("t");
}

void SavePreviewView::Initialize(const SavePreview& save) {
    if (_sourceText) {
        const char* key = save.IsCloud ? kCloudKey : kLocalKey;
        services::LocalizationService& localization = services::LocalizationService::Instance();
        _sourceText->SetText(localization.IsReady() && localization.HasLocalizedString(key)
                                 ? localization.GetLocalizedString(key)
                                 : std::string(key));
    }
    if (_levelText) _levelText->SetText(SaveSelectionScreen::LevelText(save));
    if (_dateText) _dateText->SetText(save.Time.ToString("d"));
    if (_timeText) _timeText->SetText(save.Time.ToString("t"));
}

void SaveSelectionScreen::Awake() {
    if (_laterSaveSelectionButton)
        _laterClick = _laterSaveSelectionButton->AddOnClick([this] { ChooseLater(); });
    if (_earlierSaveSelectionButton)
        _earlierClick = _earlierSaveSelectionButton->AddOnClick([this] { ChooseEarlier(); });
}

void SaveSelectionScreen::OnLoaded(Parameters parameters) {
    // The parameters are moved from here, so everything below, the base call included, must use
    // _input.
    _input = std::move(parameters);
    if (missions::TutorialController* tutorial = missions::TutorialController::Current()) {
        // Remembered so that closing shows the tutorial again only if there was one to hide.
        _hadTutorial = true;
        tutorial->SetVisible(false);
    }
    Time::SetTimeScale(0);
    SetOrder(kSortingOrder);
    SetPlaneDistance(kPlaneDistance);
    // A tie gives 0 and takes the else branch: with equal level and time the cloud save counts as
    // the later one and can be chosen without the warning.
    if (CompareSaves(_input.LocalSave, _input.CloudSave) < 0) {
        _laterSave = _input.LocalSave;
        _earlierSave = _input.CloudSave;
    } else {
        _laterSave = _input.CloudSave;
        _earlierSave = _input.LocalSave;
    }
    if (_earlierSavePreview) _earlierSavePreview->Initialize(_earlierSave);
    if (_laterSavePreview) _laterSavePreview->Initialize(_laterSave);
    UIScreen::OnLoaded(_input);
    PopupShow(*this, _shade.Get(), _root.Get(), kAnimationTime);
}

void SaveSelectionScreen::ChooseLater() {
    // While the warning is open neither button reacts, so the choice cannot change under the
    // question being asked.
    if (_closing || _warningOpen) return;
    Close(_laterSave.IsCloud);
}

void SaveSelectionScreen::ChooseEarlier() {
    if (_closing || _warningOpen) return;
    // Set before Show, so that an answer arriving during the call is not overwritten afterwards.
    _warningOpen = true;
    Ref<SaveSelectionScreen> self(this);
    try {
        SaveSelectionWarningScreen::Show([self](bool accepted) {
            if (self) self->OnWarningAnswered(accepted);
        });
    } catch (const std::exception& e) {
        // No answer will come, so the flag must fall here or both buttons would stay blocked.
        _warningOpen = false;
        Debug::LogError(std::string("SaveSelectionScreen: the warning cannot open: ") + e.what());
    }
}

void SaveSelectionScreen::OnWarningAnswered(bool accepted) {
    _warningOpen = false;
    // Declined: the choice stays open with both buttons.
    if (accepted) Close(_earlierSave.IsCloud);
}

void SaveSelectionScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // Backing out is no choice between the saves, so the press is swallowed and the screen stays.
    ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void SaveSelectionScreen::Close(bool useCloud) {
    // The first choice is final; a second press while the screen closes changes nothing.
    if (_closing || !ScreenHandle()) return;
    // Set before the animation starts, so the buttons and PopupShow's callback see the close at
    // once.
    _closing = true;
    Ref<SaveSelectionScreen> self(this);
    PopupClose(*this, _shade.Get(), _root.Get(), kAnimationTime, [self, useCloud] {
        if (!self) return;
        if (self->_hadTutorial)
            if (missions::TutorialController* tutorial = missions::TutorialController::Current())
                tutorial->SetVisible(true);
        // Game time runs again, and the tutorial is back, before UIScreen::Close passes on the
        // choice.
        Time::SetTimeScale(1);
        self->UIScreen::Close(useCloud);
    });
}

void SaveSelectionScreen::OnDestroy() {
    Tweening::Kill(TweenId(this));
    if (_laterSaveSelectionButton && _laterClick) _laterSaveSelectionButton->RemoveOnClick(_laterClick);
    if (_earlierSaveSelectionButton && _earlierClick)
        _earlierSaveSelectionButton->RemoveOnClick(_earlierClick);
    UIScreen::OnDestroy();
}

// ---- the warning ----

void SaveSelectionWarningScreen::Awake() {
    if (_acceptButton) _acceptClick = _acceptButton->AddOnClick([this] { Close(true); });
    if (_declineButton) _declineClick = _declineButton->AddOnClick([this] { Close(false); });
}

void SaveSelectionWarningScreen::OnLoaded(Parameters parameters) {
    SetOrder(kSortingOrder);
    SetPlaneDistance(kPlaneDistance);
    UIScreen::OnLoaded(parameters);
    PopupShow(*this, _shade.Get(), _root.Get(), SaveSelectionScreen::kAnimationTime);
}

void SaveSelectionWarningScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // Back means "declined", but only while the screen takes taps; during the show and the close
    // it is swallowed.
    if (Interactable())
        Close(false);
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void SaveSelectionWarningScreen::Close(bool accepted) {
    if (_closing || !ScreenHandle()) return;
    _closing = true;
    Ref<SaveSelectionWarningScreen> self(this);
    // The answer goes out only after the body has shrunk. A declined warning leaves the selection
    // open, an accepted one closes it with the earlier save.
    PopupClose(*this, _shade.Get(), _root.Get(), SaveSelectionScreen::kAnimationTime, [self, accepted] {
        if (self) self->UIScreen::Close(accepted);
    });
}

void SaveSelectionWarningScreen::OnDestroy() {
    // The same id as in the pop-up helpers, so no tween goes on working on a destroyed screen.
    Tweening::Kill(TweenId(this));
    if (_acceptButton && _acceptClick) _acceptButton->RemoveOnClick(_acceptClick);
    if (_declineButton && _declineClick) _declineButton->RemoveOnClick(_declineClick);
    UIScreen::OnDestroy();
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::SavePreviewView, "SavePreviewView");
WF_COMPONENT(wf::screens::SaveSelectionScreen, "SaveSelectionScreen");
WF_COMPONENT(wf::screens::SaveSelectionWarningScreen, "SaveSelectionWarningScreen");
