/*
 * Runs the downloading pop-up from opening to result, and opens the islands map with its callbacks
 * attached. OnLoaded creates the cancellation source and the progress sink, starts the download
 * and plays the opening animation; the content service then reports into the sink, which switches
 * between the progress and error views. Success, the buttons and back all meet in Close, which
 * cancels, plays the hiding animation and only then lets the base class deliver the result.
 * Callbacks that may outlive the screen hold a Ref to it and check that first.
 */
#include "travel/TravelScreens.h"

#include <cmath>

#include "app/core/Exceptions.h"
#include "app/host/AppHost.h"
#include "app/host/TaskExtensions.h"
#include "content/game/AddressableHelper.h"
#include "content/service/AddressableService.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweening.h"
#include "travel/IslandsMapScreen.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/animation/UIAnimationExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::session::travel {

// ---- downloading ----

DownloadingScreen::OperationProgressWrapper::OperationProgressWrapper(
    CanvasGroup* downloadingView, CanvasGroup* errorView, Image* progressBar, Text* progressValue,
    services::LocalizedTextModule* errorText)
    : _downloadingView(downloadingView),
      _errorView(errorView),
      _progressBar(progressBar),
      _progressValue(progressValue),
      _errorText(errorText) {}

// Rounding down keeps 100% for a finished download: 0.999 gives 99.9 and shows as 99%.
std::string DownloadingScreen::OperationProgressWrapper::PercentText(float progress) {
    const int percent = static_cast<int>(std::floor(static_cast<double>(progress) * 100.0));
    return Format(CultureInfo::Invariant(), "{0}%", percent);
}

void DownloadingScreen::OperationProgressWrapper::SetProgress(float progress) {
    _progress = progress;
    if (_progressBar) _progressBar->SetFillAmount(progress);
    if (_progressValue) _progressValue->SetText(PercentText(progress));
}

void DownloadingScreen::OperationProgressWrapper::SetStatus(content::OperationStatus status) {
    _status = status;
    // A status other than Failed, such as a new attempt after an error, brings the progress view
    // back.
    if (status != content::OperationStatus::Failed) {
        SwitchTo(0, true);
        return;
    }
    // Reads the stored exception now, so SetException has to come before SetStatus(Failed) for the
    // text to match the failure.
    const content::LocalizedExceptionMessage message =
        content::AddressableHelper::GetLocalizedExceptionMessage(_exception);
    if (_errorText) {
        // With a key the text is localized, and custom text left by an earlier failure is removed
        // first. Without one the message itself is shown.
        if (message.LocalizationKey) {
            _errorText->RemoveCustomText(false);
            _errorText->SetKey(*message.LocalizationKey, message.Message, true);
        } else {
            _errorText->SetCustomText(message.Message, true);
        }
    }
    SwitchTo(1, true);
}

void DownloadingScreen::OperationProgressWrapper::SwitchTo(int mode, bool animate) {
    // Repeated reports of the same status stop here, so they do not restart the fade. After
    // Dispose the views are null and nothing is switched.
    if (mode == _mode || !_downloadingView || !_errorView) return;
    _mode = mode;
    _downloadingView->GetGameObject().SetActive(mode == 0);
    _errorView->GetGameObject().SetActive(mode == 1);
    // A fade still running would go on writing alpha over the value set below. Kill finds it by
    // the view, which the fade at the end takes as its id.
    Tweening::Kill(_downloadingView.Get());
    Tweening::Kill(_errorView.Get());
    CanvasGroup* shown = mode == 0 ? _downloadingView.Get() : _errorView.Get();
    if (!animate) {
        shown->SetAlpha(1);
        return;
    }
    shown->SetAlpha(0);
    ui::TweenPresetExtensions::DOFade(*shown, 1, 0.3f).SetEase(Ease::OutQuad).SetId(shown);
}

// The download options share ownership of this sink, so it can outlive the screen. With its
// references cleared, later reports only update the stored values.
void DownloadingScreen::OperationProgressWrapper::Dispose() {
    if (_downloadingView) Tweening::Kill(_downloadingView.Get());
    if (_errorView) Tweening::Kill(_errorView.Get());
    _downloadingView.Reset(nullptr);
    _errorView.Reset(nullptr);
    _progressBar.Reset(nullptr);
    _progressValue.Reset(nullptr);
    _errorText.Reset(nullptr);
}

void DownloadingScreen::Awake() {
    UIScreen::Awake();
    // Close without an argument uses the default result, whose IsDownloaded is false.
    if (_closeButton) _closeClick = _closeButton->AddOnClick([this] { Close(); });
    if (_backgroundButton) _backgroundClick = _backgroundButton->onClick.Subscribe([this] { Close(); });
}

void DownloadingScreen::OnLoaded(Parameters parameters) {
    // A screen without a key is a caller's fault: nothing could be downloaded.
    if (parameters.Key.empty()) throw app::ArgumentNullException("Key");
    UIScreen::OnLoaded(parameters);
    _cancellationTokenSource.emplace();
    _operationProgressWrapper = std::make_shared<OperationProgressWrapper>(
        _downloadingCanvasGroup.Get(), _errorCanvasGroup.Get(), _progressBar.Get(), _progressValue.Get(),
        _errorText.Get());
    // Shown without a fade, as the window around it is about to play its own opening animation.
    _operationProgressWrapper->SwitchTo(0, false);
    _operationProgressWrapper->SetProgress(0);
    // Needs the token source and the sink created above: it passes both to the service.
    DownloadAsync(parameters.Key, parameters.Tag, _cancellationTokenSource->Token());
    // Clicks, and back through OnBackButtonPressed, are held off until the opening animation has
    // ended.
    SetInteractable(false);
    Ref<DownloadingScreen> self(this);
    ui::UIAnimationExtensions::ShowPopup(TweenId(this), _shade.Get(), _windowCanvasGroup.Get(),
                                         _windowCanvasGroup ? &_windowCanvasGroup->GetTransform() : nullptr,
                                         kAnimationTime, [self] {
                                             // The download may finish during the opening
                                             // animation and start the closing; a closing screen
                                             // must not become clickable again.
                                             if (self && !self->_closing) self->SetInteractable(true);
                                         });
}

void DownloadingScreen::DownloadAsync(const std::string& key, const std::optional<std::string>& tag,
                                      CancellationToken token) {
    std::shared_ptr<content::IAddressableService> service =
        app::AppHost::Instance() ? content::AddressableService::Instance() : nullptr;
    if (!service) {
        // The screen stays on its downloading view until the player closes it.
        Debug::LogError("DownloadingScreen: no content service runs; \"" + key + "\" is not downloaded.");
        return;
    }
    content::DownloadOptions options;
    options.tag = tag;
    options.progress = _operationProgressWrapper;
    options.policy = content::AddressableHelper::DefaultInfinityPolicy();
    options.cancellationToken = token;
    Task<void> download = service->DownloadAsync(key, options);
    Ref<DownloadingScreen> self(this);
    (void)app::ContinueInContextWith<void>(download, [self, token](const Task<void>& ended) {
        // A cancelled download is neither faulted nor successful, so it passes both tests without
        // a log entry or a result.
        if (ended.IsFaulted()) Debug::LogException(ended.Exception());
        // If the player closed the screen just as the download finished, the token is already
        // cancelled and the answer stays false.
        if (ended.IsCompletedSuccessfully() && !token.IsCancellationRequested() && self)
            self->Close(Result{true});
    });
}

void DownloadingScreen::Close(Result result) {
    // The first result wins: a later call, from a second click or the download's end, returns
    // here. Without a screen handle there is nothing to close.
    if (_closing || !ScreenHandle()) return;
    _closing = true;
    // Reached after a successful download too, when the task has already ended.
    if (_cancellationTokenSource && !_cancellationTokenSource->IsCancellationRequested())
        _cancellationTokenSource->Cancel();
    SetInteractable(false);
    Ref<DownloadingScreen> self(this);
    ui::UIAnimationExtensions::HidePopup(TweenId(this), _shade.Get(), _windowCanvasGroup.Get(),
                                         _windowCanvasGroup ? &_windowCanvasGroup->GetTransform() : nullptr,
                                         kAnimationTime, [self, result] {
                                             // The qualified call runs the base version, which
                                             // ends the screen; the override would stop at
                                             // _closing.
                                             if (self) self->UIScreen::Close(result);
                                         });
}

void DownloadingScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // While the screen opens or closes the press is suppressed rather than acted on.
    if (Interactable() && !_closing)
        Close(Result{false});
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void DownloadingScreen::OnDestroy() {
    // The screen can be destroyed without Close having run, so the download is cancelled here as
    // well.
    if (_cancellationTokenSource && !_cancellationTokenSource->IsCancellationRequested())
        _cancellationTokenSource->Cancel();
    if (_operationProgressWrapper) _operationProgressWrapper->Dispose();
    // The opening and hiding animations share this id, so whichever is running stops.
    Tweening::Kill(TweenId(this));
    if (_closeButton && _closeClick) _closeButton->RemoveOnClick(_closeClick);
    if (_backgroundButton && _backgroundClick) _backgroundButton->onClick.Unsubscribe(_backgroundClick);
    UIScreen::OnDestroy();
}

void OpenIslandsMapScreen(std::function<void()> shown, std::function<void()> closing,
                          std::function<void(const IslandsMapResult&)> result) {
    IslandsMapScreen::Show(
        IslandsMapScreen::Input{},
        [result = std::move(result)](IslandsMapScreen::Result chosen) {
            if (result) result(chosen);
        },
        true, {},
        [shown = std::move(shown), closing = std::move(closing)](IslandsMapScreen& screen) {
            // Subscribed before shown is called, so a shown handler that closes the map at once
            // still gets closing. The subscription holds its own copy of the callback.
            if (closing) screen.ScreenClosing.Subscribe([closing](IslandsMapScreen&) { closing(); });
            if (shown) shown();
        });
}

}  // namespace wf::session::travel

WF_COMPONENT(wf::session::travel::DownloadingScreen, "DownloadingScreen");
