/*
 * Runs the splash: a background fades in and out around a caller's work while blocks for progress,
 * loading, errors and tips appear on top. Show resets the blocks and queues delay, fade, delay and
 * callback; Hide does the reverse. In between, SetStage, SetProgress and SetException feed the
 * blocks. Each block has a visibility flag that makes repeated calls harmless, and the progress
 * bar and loading indicator exclude each other while sharing the tip text. Fades carry their
 * target as id, so a new one can cancel the old.
 */
#include "ui/splash/SplashTransition.h"

#include <cmath>

#include "content/game/AddressableHelper.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "services/text/LocalizedTextModule.h"
#include "ui/splash/SplashTransitionBackground.h"

namespace wf::ui {

namespace {

// The target's address serves as the tween's id, which is how Kill finds the fade again. Fades
// made without it could not be cancelled by the show and hide steps.
Tween FadeGroup(CanvasGroup& group, float endValue, Ease ease) {
    CanvasGroup* target = &group;
    return Tweening::To([target] { return target->Alpha(); }, [target](float a) { target->SetAlpha(a); },
                        endValue, SplashTransition::BlockFadeDuration)
        .SetId(target)
        .SetTarget(target)
        .SetLink(target)
        .SetEase(ease)
        .SetUpdate(true);
}

Tween FadeGraphic(Graphic& graphic, float endValue, Ease ease) {
    Graphic* target = &graphic;
    return Tweening::To([target] { return target->GetAlpha(); }, [target](float a) { target->SetAlpha(a); },
                        endValue, SplashTransition::BlockFadeDuration)
        .SetId(target)
        .SetTarget(target)
        .SetLink(target)
        .SetEase(ease)
        .SetUpdate(true);
}

void Kill(const void* target) {
    if (target) Tweening::Kill(TweenId(target));
}

// Shows a canvas-group block: faded in, or at full alpha at once.
void ShowGroup(CanvasGroup* group, bool animate) {
    if (!group) return;
    // Cancels a fade still running on the group. An unfinished hide would otherwise keep lowering
    // the alpha and deactivate the object on completion, after it has been shown again.
    Kill(group);
    group->GetGameObject().SetActive(true);
    if (animate)
        FadeGroup(*group, 1, Ease::OutSine);
    else
        group->SetAlpha(1);
}

// Hides a canvas-group block: faded out and then deactivated, or both at once.
void HideGroup(CanvasGroup* group, bool animate) {
    if (!group) return;
    Kill(group);
    if (animate) {
        // The completion runs later, when the group may be gone, so it holds a checked reference
        // and not the raw pointer.
        Ref<CanvasGroup> ref(group);
        FadeGroup(*group, 0, Ease::InSine).OnComplete([ref] {
            if (ref) ref->GetGameObject().SetActive(false);
        });
    } else {
        group->SetAlpha(0);
        group->GetGameObject().SetActive(false);
    }
}

}  // namespace

SplashTransition::SplashTransition() = default;
SplashTransition::~SplashTransition() = default;

void SplashTransition::Awake() {
    if (_background) _background->SetEnabled(false);
    // The flags are set to true although nothing has been shown, because the hide methods return
    // early on false. ResetState then really hides the blocks, whatever state the scene saved them
    // in.
    _progressVisible = true;
    _loadingIndicatorVisible = true;
    _errorVisible = true;
    _visible = false;
    ResetState(false);
    ResetProgress();
}

void SplashTransition::OnDestroy() {
    StopRandomTextCycle();
    KillAllTweens();
}

void SplashTransition::KillAllTweens() {
    // Covers the sequences of Show and Hide, which use this object as their id; the lines below
    // cover the separate fades of the blocks.
    Kill(this);
    Kill(_progressCanvasGroup.Get());
    Kill(_loadingIcon.Get());
    Kill(_errorCanvasGroup.Get());
    Kill(_randomText.Get());
}

void SplashTransition::Show(ViewStyle viewStyle, std::function<void()> callback, float preDelay,
                            float postDelay) {
    ResetState(false);
    ResetProgress();
    // The blocks were all hidden: a stage reported for an earlier splash must not hide the next report.
    _stage = content::OperationStage::None;
    SetViewStyle(viewStyle);
    _visible = true;

    Sequence sequence = Tweening::CreateSequence().SetId(this).SetTarget(this).SetLink(this).SetUpdate(true);
    sequence.AppendInterval(preDelay);
    Ref<SplashTransitionBackground> background = _background;
    // The fade is set to 0 before the background is enabled, so it does not flash at its old
    // strength for a frame.
    sequence.AppendCallback([background] {
        if (!background) return;
        background->SetFade(0);
        background->SetEnabled(true);
    });
    // Without a background an interval of the same length takes the place of the fade, so the
    // callback still comes after preDelay + _fadeDuration + postDelay. With delays of 0.5 and 0.2
    // and a fade of 0.3, that is 1 s.
    if (background)
        sequence.Append(background->DOFade(1, _fadeDuration).SetEase(Ease::OutSine));
    else
        sequence.AppendInterval(_fadeDuration);
    sequence.AppendInterval(postDelay);
    sequence.AppendCallback([callback = std::move(callback)] {
        if (callback) callback();
    });
}

void SplashTransition::Hide(std::function<void()> callback, float preDelay, float postDelay) {
    ResetState(true);
    // Cleared at the start and not when the fade ends, so stages reported during the fade out are
    // ignored by SetStage.
    _visible = false;

    Sequence sequence = Tweening::CreateSequence().SetId(this).SetTarget(this).SetLink(this).SetUpdate(true);
    sequence.AppendInterval(preDelay);
    Ref<SplashTransitionBackground> background = _background;
    if (background)
        sequence.Append(background->DOFade(0, _fadeDuration).SetEase(Ease::InSine));
    else
        sequence.AppendInterval(_fadeDuration);
    sequence.AppendInterval(postDelay);
    sequence.AppendCallback([background, callback = std::move(callback)] {
        // The background is switched off before the callback, so the caller's code finds the
        // splash already gone.
        if (background) background->SetEnabled(false);
        if (callback) callback();
    });
}

void SplashTransition::ShowProgressBar(bool animate) {
    if (_progressVisible) return;
    _progressVisible = true;
    // The order matters: hiding the indicator also stops the tips, so they are started again
    // afterwards. Starting them first would leave the progress bar without tips.
    // ShowLoadingIndicator follows the same order.
    HideLoadingIndicator(animate);
    ShowRandomText();
    ShowGroup(_progressCanvasGroup.Get(), animate);
}

void SplashTransition::HideProgressBar(bool animate) {
    if (!_progressVisible) return;
    _progressVisible = false;
    HideRandomText();
    HideGroup(_progressCanvasGroup.Get(), animate);
}

void SplashTransition::ShowLoadingIndicator(bool animate) {
    if (_loadingIndicatorVisible) return;
    _loadingIndicatorVisible = true;
    HideProgressBar(animate);
    ShowRandomText();
    if (Image* icon = _loadingIcon.Get()) {
        // As with the groups, a running fade out must not deactivate the icon after it is shown
        // again.
        Kill(icon);
        icon->GetGameObject().SetActive(true);
        if (animate)
            FadeGraphic(*icon, 1, Ease::OutSine);
        else
            icon->SetAlpha(1);
    }
}

void SplashTransition::HideLoadingIndicator(bool animate) {
    if (!_loadingIndicatorVisible) return;
    _loadingIndicatorVisible = false;
    HideRandomText();
    if (Image* icon = _loadingIcon.Get()) {
        Kill(icon);
        if (animate) {
            Ref<Image> ref(icon);
            FadeGraphic(*icon, 0, Ease::InSine).OnComplete([ref] {
                if (ref) ref->GetGameObject().SetActive(false);
            });
        } else {
            icon->SetAlpha(0);
            icon->GetGameObject().SetActive(false);
        }
    }
}

void SplashTransition::ShowError(const std::string& text, const std::string& localizationKey, bool animate) {
    // A new error replaces the one shown at once, so that it fades in from nothing.
    if (_errorVisible) HideError(false);
    _errorVisible = true;
    if (CanvasGroup* group = _errorCanvasGroup.Get()) {
        Kill(group);
        group->GetGameObject().SetActive(true);
    }
    if (services::LocalizedTextModule* localized = _localizedError.Get()) {
        // An empty key means the text is shown as it is. With a key, the custom text is removed
        // before the key is set, so an earlier unlocalized error does not stay in place.
        if (localizationKey.empty()) {
            localized->SetCustomText(text, false);
        } else {
            localized->RemoveCustomText(false);
            localized->SetKey(localizationKey, text, false);
        }
    } else if (_error) {
        _error->SetText(text);
    }
    if (CanvasGroup* group = _errorCanvasGroup.Get()) {
        if (animate)
            FadeGroup(*group, 1, Ease::OutSine);
        else
            group->SetAlpha(1);
    }
}

void SplashTransition::HideError(bool animate) {
    if (!_errorVisible) return;
    _errorVisible = false;
    HideGroup(_errorCanvasGroup.Get(), animate);
}

bool SplashTransition::IsRandomTextRunning() const {
    return _randomTextRoutine.IsRunning();
}

void SplashTransition::ShowRandomText() {
    if (IsRandomTextRunning()) return;
    // Without keys there is no tip to show.
    if (!_randomText || _randomTextKeys.empty()) return;
    // Cancels the fade out left by HideRandomText, whose completion would deactivate the text
    // under the new cycle.
    Kill(_randomText.Get());
    _randomText->GetGameObject().SetActive(true);
    _randomTextRoutine = StartRoutine(RandomTextCycle());
}

void SplashTransition::HideRandomText() {
    if (!IsRandomTextRunning()) return;
    // The cycle stops before the fade out starts; otherwise it could begin a fade in on the same
    // text. The fade is used even when the caller asked for no animation.
    StopRandomTextCycle();
    if (Text* text = _randomText.Get()) {
        Kill(text);
        Ref<Text> ref(text);
        FadeGraphic(*text, 0, Ease::InSine).OnComplete([ref] {
            if (ref) ref->GetGameObject().SetActive(false);
        });
    }
}

void SplashTransition::StopRandomTextCycle() {
    if (_randomTextRoutine.IsRunning()) StopRoutine(_randomTextRoutine);
    _randomTextRoutine = {};
}

Routine SplashTransition::RandomTextCycle() {
    std::size_t index = std::size_t(Random::Range(0, int(_randomTextKeys.size())));
    for (;;) {
        // The keys and the text are checked again on each round, since both can change during the
        // waits. The check also keeps the modulo below from dividing by zero.
        if (_randomTextKeys.empty() || !_randomText) co_return;
        // Wraps the index, so tips run in order from a random start: with 3 keys and a start at 2,
        // the order is 2, 0, 1.
        index %= _randomTextKeys.size();
        if (_localizedRandomText) _localizedRandomText->SetKey(_randomTextKeys[index]);
        Tween fadeIn = FadeGraphic(*_randomText, 1, Ease::OutSine);
        co_await fadeIn.WaitForCompletion();
        co_await WaitForSeconds{TipShowSeconds};
        // The text may have been destroyed while the tip was on show, so it is tested before being
        // dereferenced.
        if (!_randomText) co_return;
        Tween fadeOut = FadeGraphic(*_randomText, 0, Ease::InSine);
        co_await fadeOut.WaitForCompletion();
        co_await WaitForSeconds{TipPauseSeconds};
        ++index;
    }
}

void SplashTransition::ResetState(bool animate) {
    HideProgressBar(animate);
    HideLoadingIndicator(animate);
    HideError(animate);
    // Hiding the two blocks above already stops the tips when either was visible; this call covers
    // tips still running with neither.
    HideRandomText();
}

void SplashTransition::ResetProgress() {
    // A value outside 0 to 1 never equals a clamped progress, so the first report after a reset is
    // applied even when it is 0.
    _progressValue = -1;
    if (_progressBar) _progressBar->SetFillAmount(0);
    if (_progressPercent) _progressPercent->SetText("0%");
}

void SplashTransition::SetViewStyle(ViewStyle style) {
    switch (style) {
        case ViewStyle::Raid:
            ApplyView(_raidView);
            return;
        case ViewStyle::Normal:
            ApplyView(_normalView);
            return;
        default: {
            // A style outside the two cases is logged by name, or by number when it has no name,
            // and the normal view is used so the splash still has a look.
            std::optional<std::string_view> name = ser::EnumNames<ViewStyle>().NameOf(style);
            std::string text = name ? std::string(*name) : std::to_string(int(style));
            Debug::LogWarning(Format(StyleNotDefinedWarning, text));
            ApplyView(_normalView);
            return;
        }
    }
}

void SplashTransition::ApplyView(const ViewData& view) {
    SplashTransitionBackground* background = _background.Get();
    if (!background) return;
    background->SetPattern(view.Pattern());
    background->SetPatternResolution(view.PatternResolution());
    background->SetPatternColor(view.PatternColor());
    background->SetBackgroundColor(view.BackgroundColor());
    background->SetSpeed(view.Speed());
}

void SplashTransition::SetStage(content::OperationStage stage) {
    // Reports are dropped while the splash is hidden, and a repeated stage is ignored so its fades
    // do not restart. Show sets the stage to None, which lets the same stage count as new on the
    // next splash.
    if (!_visible || stage == _stage) return;
    _stage = stage;
    if (stage == content::OperationStage::Downloading) {
        ShowProgressBar(true);
    } else {
        HideProgressBar(true);
        HideLoadingIndicator(true);
    }
}

void SplashTransition::SetProgress(float progress) {
    // NaN is turned into 0 because it never equals itself, so the duplicate test below could not
    // stop it. Other values are clamped: 1.7 becomes 1 and -0.2 becomes 0.
    progress = std::isnan(progress) ? 0.0f : Mathf::Clamp01(progress);
    if (progress == _progressValue) return;
    _progressValue = progress;
    if (_progressBar) _progressBar->SetFillAmount(progress);
    // The percentage has no decimals and follows the current culture, so 0.42 reads as 42 with
    // that culture's percent sign and spacing.
    if (_progressPercent) _progressPercent->SetText(ToString(progress, "P0", CultureInfo::CurrentCulture()));
}

void SplashTransition::SetException(std::exception_ptr exception) {
    // A null exception means the failure is over, so the error block fades out.
    if (!exception) {
        HideError(true);
        return;
    }
    content::LocalizedExceptionMessage text =
        content::AddressableHelper::GetLocalizedExceptionMessage(exception);
    ShowError(text.Message, text.LocalizationKey.value_or(""), true);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::SplashTransition, "SplashTransition");
