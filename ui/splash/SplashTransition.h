#pragma once
// The full-screen splash that covers level and island changes: an animated patterned background in one
// of two looks, a download progress bar with its percentage, a loading icon, an error text and a cycling
// tip. It is the progress sink of level loads: the content service's stage, progress and failure reports
// drive the blocks while the splash is shown. Every animation runs on real time (it goes on while the
// game is paused); the tip cycle's waits run on game time.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/game/SplashViewStyle.h"
#include "content/operations/IOperationProgress.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "engine/serialization/MathSerializers.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "services/text/LocalizedTextModule.h"
#include "ui/splash/SplashTransitionBackground.h"

namespace wf::ui {

class SplashTransition : public Component, public content::IOperationProgress {
public:
    using ViewStyle = content::SplashViewStyle;

    // One look of the background (designer data).
    struct ViewData {
        const std::shared_ptr<Texture>& Pattern() const { return _pattern; }
        Vector2 PatternResolution() const { return _patternResolution; }
        Color PatternColor() const { return _patternColor; }
        Color BackgroundColor() const { return _backgroundColor; }
        float Speed() const { return _speed; }

        std::shared_ptr<Texture> _pattern;
        Vector2 _patternResolution{128, 128};
        Color _patternColor = Color::white;
        Color _backgroundColor = Color::black;
        float _speed = 1;

        WF_SERIALIZABLE(ViewData, WF_FIELD(_pattern), WF_FIELD(_patternResolution), WF_FIELD(_patternColor),
                        WF_FIELD(_backgroundColor), WF_FIELD(_speed))
    };

    // The default post-delay of Show.
    static constexpr float DefaultDuration = 0.2f;
    // Fades of the blocks and the tip text.
    static constexpr float BlockFadeDuration = 0.2f;
    // How long a tip stays, and the pause before the next one (game time).
    static constexpr float TipShowSeconds = 3.0f;
    static constexpr float TipPauseSeconds = 0.2f;
    static constexpr const char* StyleNotDefinedWarning = "Style '{0}' not defined";

    SplashTransition();
    ~SplashTransition() override;

    // Covers the screen: after preDelay the background fades in over the fade duration; callback (may be
    // none) runs postDelay later.
    void Show(ViewStyle viewStyle, std::function<void()> callback, float preDelay = 0,
              float postDelay = DefaultDuration);
    // Uncovers the screen: the blocks fade out at once; after preDelay the background fades out, and
    // postDelay later it is disabled and callback runs.
    void Hide(std::function<void()> callback, float preDelay = 0, float postDelay = 0);
    // True from Show until Hide.
    bool Visible() const { return _visible; }

    void ShowProgressBar(bool animate = true);
    void HideProgressBar(bool animate = true);
    void ShowLoadingIndicator(bool animate = true);
    void HideLoadingIndicator(bool animate = true);
    // With an empty key the text is shown as is; otherwise the key's text, with text used while the
    // localization service is inactive.
    void ShowError(const std::string& text, const std::string& localizationKey = "", bool animate = true);
    void HideError(bool animate = true);
    void ShowRandomText();
    void HideRandomText();
    void ResetState(bool animate);
    void ResetProgress();
    void SetViewStyle(ViewStyle style);

    // ---- the progress sink ----
    content::OperationStage Stage() const override { return _stage; }
    // Ignored while the splash is hidden or when unchanged. Downloading shows the progress bar; every
    // other stage hides it and the loading icon.
    void SetStage(content::OperationStage stage) override;
    content::OperationStatus Status() const override { return _status; }
    void SetStatus(content::OperationStatus status) override { _status = status; }
    // Always none: a failure is shown, not kept.
    std::exception_ptr Exception() const override { return nullptr; }
    // None hides the error; a failure shows its text.
    void SetException(std::exception_ptr exception) override;
    // The progress shown; -1 after a reset.
    float Progress() const override { return _progressValue; }
    // Clamped to 0..1; shown as the bar's fill and as a whole percentage in the current culture.
    void SetProgress(float progress) override;
    std::int64_t TotalSize() const override { return _totalSize; }
    void SetTotalSize(std::int64_t size) override { _totalSize = size; }
    std::int64_t DownloadedSize() const override { return _downloadedSize; }
    void SetDownloadedSize(std::int64_t size) override { _downloadedSize = size; }

    // ---- state, for the HUD and tests ----
    bool IsProgressVisible() const { return _progressVisible; }
    bool IsLoadingIndicatorVisible() const { return _loadingIndicatorVisible; }
    bool IsErrorVisible() const { return _errorVisible; }
    bool IsRandomTextRunning() const;
    SplashTransitionBackground* Background() const { return _background.Get(); }
    const ViewData& NormalView() const { return _normalView; }
    const ViewData& RaidView() const { return _raidView; }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void ApplyView(const ViewData& view);
    Routine RandomTextCycle();
    void StopRandomTextCycle();
    void KillAllTweens();

    Ref<CanvasGroup> _rootCanvasGroup;
    Ref<SplashTransitionBackground> _background;
    float _fadeDuration = 0.5f;
    Ref<CanvasGroup> _progressCanvasGroup;
    Ref<Image> _progressBar;
    Ref<Text> _progressPercent;
    Ref<Image> _loadingIcon;
    Ref<CanvasGroup> _errorCanvasGroup;
    Ref<Text> _error;
    Ref<services::LocalizedTextModule> _localizedError;
    Ref<Text> _randomText;
    Ref<services::LocalizedTextModule> _localizedRandomText;
    std::vector<std::string> _randomTextKeys;
    ViewData _normalView;
    ViewData _raidView;

    bool _visible = false;
    content::OperationStatus _status = content::OperationStatus::None;
    std::int64_t _totalSize = 0;
    std::int64_t _downloadedSize = 0;
    content::OperationStage _stage = content::OperationStage::None;
    float _progressValue = -1;
    // True at creation, so that the first reset hides the blocks.
    bool _progressVisible = true;
    bool _loadingIndicatorVisible = true;
    bool _errorVisible = true;
    RoutineHandle _randomTextRoutine;

    WF_SERIALIZABLE(SplashTransition, WF_FIELD(_rootCanvasGroup), WF_FIELD(_background),
                    WF_FIELD(_fadeDuration), WF_FIELD(_progressCanvasGroup), WF_FIELD(_progressBar),
                    WF_FIELD(_progressPercent), WF_FIELD(_loadingIcon), WF_FIELD(_errorCanvasGroup),
                    WF_FIELD(_error), WF_FIELD(_localizedError), WF_FIELD(_randomText),
                    WF_FIELD(_localizedRandomText), WF_FIELD(_randomTextKeys), WF_FIELD(_normalView),
                    WF_FIELD(_raidView))
};

}  // namespace wf::ui
