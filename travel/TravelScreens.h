#pragma once
// The screens a gate opens besides the islands map: the downloading screen that fetches one content key
// and answers whether it is on the device (the teleport screen is travel/TeleportScreen.h). Both are
// scenes of their own in the screens bundle, shown through UIScreen::Show. OpenIslandsMapScreen opens
// the islands map for the ship gate.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "content/operations/IOperationProgress.h"
#include "engine/async/Cancellation.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/text/Text.h"
#include "services/text/LocalizedTextModule.h"
#include "ui/buttons/NimboButton.h"

#include "travel/BaseGate.h"
#include "ui/screens/UIScreen.h"

namespace wf::session::travel {

struct DownloadingScreenParameters {
    std::string Key;
    // Passed on to the content service as the download's tag; none without.
    std::optional<std::string> Tag;
};
struct DownloadingScreenResult {
    bool IsDownloaded = false;
};

// The pop-up shown while one content key is fetched: a progress bar with its percentage while an attempt
// runs, an error view with the reason while the service waits to retry (the policy never gives up). It
// closes by itself with IsDownloaded once the content has arrived; closing it earlier (its close button,
// its backdrop, back) cancels the download and answers false. An empty key is refused.
class DownloadingScreen
    : public ui::UIScreen<DownloadingScreen, DownloadingScreenParameters, DownloadingScreenResult> {
public:
    static constexpr std::string_view kTypeName = "Shell.DownloadingScreen";
    static constexpr float kAnimationTime = 0.3f;
    using Parameters = DownloadingScreenParameters;
    using Result = DownloadingScreenResult;

    // The progress sink the screen hands to the content service: its status and progress drive the two
    // views. Disposed with the screen; later reports change nothing on screen.
    class OperationProgressWrapper : public content::IOperationProgress {
    public:
        OperationProgressWrapper(CanvasGroup* downloadingView, CanvasGroup* errorView, Image* progressBar,
                                 Text* progressValue, services::LocalizedTextModule* errorText);
        // The percent text of a progress: "{0}%" of progress x 100 rounded down.
        static std::string PercentText(float progress);

        content::OperationStage Stage() const override { return _stage; }
        void SetStage(content::OperationStage stage) override { _stage = stage; }
        content::OperationStatus Status() const override { return _status; }
        void SetStatus(content::OperationStatus status) override;
        std::exception_ptr Exception() const override { return _exception; }
        void SetException(std::exception_ptr exception) override { _exception = std::move(exception); }
        float Progress() const override { return _progress; }
        void SetProgress(float progress) override;
        std::int64_t TotalSize() const override { return _totalSize; }
        void SetTotalSize(std::int64_t size) override { _totalSize = size; }
        std::int64_t DownloadedSize() const override { return _downloadedSize; }
        void SetDownloadedSize(std::int64_t size) override { _downloadedSize = size; }

        // -1 none yet, 0 downloading, 1 error.
        int Mode() const { return _mode; }
        void SwitchTo(int mode, bool animate);
        void Dispose();

    private:
        Ref<CanvasGroup> _downloadingView;
        Ref<CanvasGroup> _errorView;
        Ref<Image> _progressBar;
        Ref<Text> _progressValue;
        Ref<services::LocalizedTextModule> _errorText;
        int _mode = -1;
        content::OperationStatus _status = content::OperationStatus::None;
        float _progress = 0;
        content::OperationStage _stage = content::OperationStage::None;
        std::exception_ptr _exception;
        std::int64_t _totalSize = 0;
        std::int64_t _downloadedSize = 0;
    };

    void Close(Result result = {}) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    OperationProgressWrapper* ProgressSink() const { return _operationProgressWrapper.get(); }
    std::string ProgressText() const { return _progressValue ? _progressValue->GetText() : std::string(); }
    std::string ErrorText() const { return _errorText ? _errorText->GetText() : std::string(); }
    bool IsClosing() const { return _closing; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void DownloadAsync(const std::string& key, const std::optional<std::string>& tag,
                       CancellationToken token);

    Ref<CanvasGroup> _windowCanvasGroup;
    Ref<CanvasGroup> _downloadingCanvasGroup;
    Ref<CanvasGroup> _errorCanvasGroup;
    Ref<Image> _shade;
    Ref<Button> _backgroundButton;
    Ref<ui::NimboButton> _closeButton;
    Ref<Image> _progressBar;
    Ref<Text> _progressValue;
    Ref<services::LocalizedTextModule> _errorText;
    std::optional<CancellationTokenSource> _cancellationTokenSource;
    std::shared_ptr<OperationProgressWrapper> _operationProgressWrapper;
    bool _closing = false;
    SubscriptionId _backgroundClick = 0;
    SubscriptionId _closeClick = 0;

public:
    WF_SERIALIZABLE_DERIVED(DownloadingScreen, ui::UIScreenBase, WF_FIELD(_windowCanvasGroup),
                            WF_FIELD(_downloadingCanvasGroup), WF_FIELD(_errorCanvasGroup), WF_FIELD(_shade),
                            WF_FIELD(_backgroundButton), WF_FIELD(_closeButton), WF_FIELD(_progressBar),
                            WF_FIELD(_progressValue), WF_FIELD(_errorText))
};

// The islands map, with the transit shadow: shown once it is on screen, closing when it starts closing,
// result with the chosen island (or none).
void OpenIslandsMapScreen(std::function<void()> shown, std::function<void()> closing,
                          std::function<void(const IslandsMapResult&)> result);

}  // namespace wf::session::travel
