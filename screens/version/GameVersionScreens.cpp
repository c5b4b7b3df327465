/*
 * Runs the version lock and the cloud-save alert, two screens that share one way of appearing and
 * disappearing. Each fills its message in OnLoaded and then plays the appearance; its Close plays
 * the disappearance and leaves the base close to the callback at the end. The lock refuses the
 * back button, while the alert treats it as a close once it is interactable. The view classes let
 * the version and cloud-save code open these screens without knowing them, and the lock's view
 * also remembers whether the lock is still wanted.
 */
#include "screens/version/GameVersionScreens.h"

#include <exception>
#include <memory>

#include "app/core/BuildInfo.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweening.h"
#include "services/review/AppReviewService.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::screens {

namespace {

namespace Tweens = ui::TweenPresetExtensions;

constexpr float kShadeFadeIn = 0.24f;
constexpr float kPanelDuration = 0.3f;
constexpr float kPanelMaxScale = 1.1f;
// Only the end of the shade's fade triggers the close. It is as long as kPanelDuration, so making
// the panel's duration longer alone could cut its animation short.
constexpr float kShadeFadeOut = 0.3f;

// Builds a formatter that owns copies of the arguments, so it can run long after the parameters
// passed to OnLoaded are gone. Without a culture it formats with the invariant one.
template <class... Args>
services::LocalizedTextModule::TextFormatter FormatWith(Args... arguments) {
    return [arguments...](services::CultureRef culture, const std::string& text) {
        try {
            return Format(culture ? *culture : CultureInfo::Invariant(), text, arguments...);
        } catch (const std::exception&) {
            // A translation with a broken hole shows as written rather than not at all.
            return text;
        }
    };
}

// The shade comes back from clear to its designed alpha while the panel bounces in; all on unscaled time,
// with the screen as the tweens' id.
void PlayAppearance(ui::UIScreenBase& screen, Image* shade) {
    const TweenId id(&screen);
    if (shade) {
        Color color = shade->GetColor();
        // The designed alpha is read before it is overwritten with 0; the fade needs it as its
        // target.
        const float designed = color.a;
        color.a = 0.0f;
        shade->SetColor(color);
        Tweens::DOFade(*shade, designed, kShadeFadeIn).SetId(id).SetUpdate(true);
    }
    if (CanvasGroup* group = screen.RootCanvasGroup()) {
        auto [alpha, bounce] = Tweens::DOShowBounce(*group, kPanelDuration, kPanelMaxScale);
        alpha.SetId(id);
        bounce.SetId(id);
    }
}

// Hides the panel and fades the shade out; `close` runs when the shade has faded (at once without one).
void PlayDisappearance(ui::UIScreenBase& screen, Image* shade, std::function<void()> close) {
    const TweenId id(&screen);
    // An appearance still running under this id would pull against the hide, so it is stopped
    // first. The new tweens take the same id afterwards, which lets OnDestroy stop them too.
    Tweening::Kill(id);
    if (CanvasGroup* group = screen.RootCanvasGroup()) {
        // Covers tweens registered under the group itself, which the kill by the screen's id does
        // not reach.
        Tweening::Kill(TweenId(group));
        auto [alpha, scale] = Tweens::DOHideBounce(*group, kPanelDuration, kPanelMaxScale);
        alpha.SetId(id);
        scale.SetId(id);
    }
    if (shade)
        Tweens::DOFade(*shade, 0.0f, kShadeFadeOut).SetId(id).SetUpdate(true).OnComplete(std::move(close));
    else
        close();
}

}  // namespace

// ---- the lock ----

void GameVersionLockScreen::Awake() {
    if (_goToStore)
        _storeClick =
            _goToStore->AddOnClick([] { services::AppReviewService::Instance().OpenApplicationPage(); });
}

void GameVersionLockScreen::OnLoaded(GameVersionLockParameters parameters) {
    // Above every other screen, and kept there when the layout restacks.
    SetOrder(kSortingOrder);
    // Order and distance are set before they are locked, so the locks hold these values.
    SetPlaneDistance(kPlaneDistance);
    SetLockSortingOrder(true);
    SetLockPlaneDistance(true);
    if (_messageText) {
        _messageText->SetFormatter(FormatWith(parameters.ActualGameVersion));
        // Formatted from the first frame drawn, not one frame late.
        _messageText->UpdateView(false);
    }
    PlayAppearance(*this, _shade.Get());
    UIScreen::OnLoaded(parameters);
}

void GameVersionLockScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // The player cannot leave the lock.
    ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void GameVersionLockScreen::ForceClose() {
    Close();
}

void GameVersionLockScreen::Close(ui::NoValue result) {
    // _closing is set before the animation starts, so a second call cannot start another one or
    // close the base twice. Without a shade the callback runs inside this very call.
    if (_closing || !ScreenHandle()) return;
    _closing = true;
    ClosingStarted();
    Ref<GameVersionLockScreen> self(this);
    // The qualified call goes to the base close. A plain Close would come back to this override
    // and stop at the _closing test. The Ref covers a screen destroyed during the fade.
    PlayDisappearance(*this, _shade.Get(), [self, result] {
        if (self) self->UIScreen::Close(result);
    });
}

void GameVersionLockScreen::OnDestroy() {
    // Stops the shade's fade as well, so its callback does not follow the screen's destruction.
    Tweening::Kill(TweenId(this));
    if (_goToStore && _storeClick) _goToStore->RemoveOnClick(_storeClick);
    UIScreen::OnDestroy();
}

// ---- the cloud-save alert ----

void CloudSaveAlertScreen::Awake() {
    if (_closeButton) _closeClick = _closeButton->AddOnClick([this] { Close(); });
}

void CloudSaveAlertScreen::OnLoaded(CloudSaveAlertInput input) {
    if (_messageText) {
        // The order of the arguments fixes the holes: with remote version 2.1 and this build at
        // 2.0, "{0} > {1}" reads "2.1 > 2.0".
        _messageText->SetFormatter(FormatWith(input.RemoteGameVersion, app::BuildInfo::FormatedVersion()));
        _messageText->UpdateView(false);
    }
    PlayAppearance(*this, _shade.Get());
    UIScreen::OnLoaded(input);
}

void CloudSaveAlertScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // While the screen is opening or already closing, the press is swallowed so that it does not
    // act on anything else.
    if (Interactable() && !_closing)
        Close();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void CloudSaveAlertScreen::Close(ui::NoValue result) {
    if (_closing || !ScreenHandle()) return;
    _closing = true;
    ClosingStarted();
    Ref<CloudSaveAlertScreen> self(this);
    PlayDisappearance(*this, _shade.Get(), [self, result] {
        if (self) self->UIScreen::Close(result);
    });
}

void CloudSaveAlertScreen::OnDestroy() {
    Tweening::Kill(TweenId(this));
    if (_closeButton && _closeClick) _closeButton->RemoveOnClick(_closeClick);
    UIScreen::OnDestroy();
}

// ---- the views ----

bool GameVersionLockView::IsMissionCompleted(const std::string& missionId) const {
    // Without a player save no mission counts as completed.
    auto missions = storage::SaveGroup<storage::SaveMissionMembers>();
    return missions && missions->IsMissionCompleted(missionId);
}

void GameVersionLockView::ShowVersionLockScreen(const std::string& actualVersion) {
    // Set before Show, because the callback below reads it and would otherwise close a screen that
    // is wanted.
    _shown = true;
    GameVersionLockScreen::Show(GameVersionLockParameters{actualVersion}, {}, false, {},
                                [this](GameVersionLockScreen& screen) {
                                    // Handles a hide that came while the screen was loading:
                                    // HideVersionLockScreen found nothing to close then and only
                                    // cleared the flag.
                                    if (!_shown) screen.ForceClose();
                                });
}

void GameVersionLockView::HideVersionLockScreen() {
    // Cleared even when no screen is found, which is how a screen still loading learns that it has
    // to close.
    _shown = false;
    if (auto* screen = ui::UIScreenLayout::FindScreen<GameVersionLockScreen>()) screen->ForceClose();
}

void GameVersionLockView::SubscribeMissionCompleted(std::function<void()> completed) {
    auto missions = storage::SaveGroup<storage::SaveMissionMembers>();
    if (!missions) {
        Debug::LogWarning(
            "Game version: no player save, so a completed mission cannot lift or set the lock.");
        return;
    }
    // The mission's id is dropped, so the receiver has to ask IsMissionCompleted about the mission
    // it cares about. The connection is kept in a member so that it outlasts this call.
    _missionCompleted = missions->MissionCompleted.Connect([completed](const std::string&) { completed(); });
}

void CloudSaveAlertView::ShowCloudSaveAlert(const std::string& remoteGameVersion) {
    CloudSaveAlertScreen::Show(CloudSaveAlertInput{remoteGameVersion});
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::GameVersionLockScreen, "GameVersionLockScreen");
WF_COMPONENT(wf::screens::CloudSaveAlertScreen, "CloudSaveAlertScreen");
