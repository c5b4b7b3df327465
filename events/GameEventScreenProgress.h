#pragma once
// The pass progress strip of the full event screen: the pass level and a two-layer bar with "value/max".
// When the screen opens on points earned since the strip's starting points, the gain plays: the bar fills,
// each completed level pops the level badge and starts the bar again from empty.

#include <utility>

#include "engine/serialization/Describe.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "ui/images/RoundedRectImage.h"

namespace wf::events {

class GameEventsController;

class GameEventScreenProgressBar : public Component {
public:
    // Both at once, without animation.
    void Set(int value, int maxValue);
    // Animates to the value under the current maximum; `onDone` once the top layer arrives.
    void Set(int value, std::function<void()> onDone);
    // Back to empty: the bottom layer at once, the top one animated; `onDone` once it arrives.
    void Reset(std::function<void()> onDone);
    void SetProgressImmediate();
    void UpdateText();
    void UpdateTextProgress(float fill);
    void KillTweens();

    int Value() const { return _value; }
    int MaxValue() const { return _maxValue; }
    std::string Shown() const { return _text ? _text->GetText() : std::string(); }
    float TopFill() const { return _topFill ? _topFill->FillAmount() : 0.0f; }

protected:
    void OnDestroy() override { KillTweens(); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SetText(int value);

    Ref<ui::RoundedRectFillImage> _bottomFill;
    Ref<ui::RoundedRectFillImage> _topFill;
    float _fillDuration = 0.5f;
    float _pauseBeforeFill = 0.1f;
    float _resetProgressDuration = 0.2f;
    Ref<Text> _text;

    Tween _topFillTween;
    Tween _bottomFillTween;
    float _progress = 0;
    int _value = 0;
    int _maxValue = 0;

public:
    WF_SERIALIZABLE(GameEventScreenProgressBar, WF_FIELD(_bottomFill), WF_FIELD(_topFill),
                    WF_FIELD(_fillDuration), WF_FIELD(_pauseBeforeFill), WF_FIELD(_resetProgressDuration),
                    WF_FIELD(_text))
};

class GameEventScreenProgress : public Component {
public:
    void Initialize(GameEventsController& controller);
    void AnimateProgress(int uiPointsValue, int pointsValue, std::pair<int, int> passLevelPoints);
    void AnimateLevelUp(int uiPointsValue, int pointsValue);

    int ShownLevel() const { return _uiPassLevel; }
    std::string ShownLevelText() const { return _passLevelText ? _passLevelText->GetText() : std::string(); }
    GameEventScreenProgressBar* Bar() const { return _progressBar.Get(); }

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void ShowLevel();

    Ref<GameEventScreenProgressBar> _progressBar;
    Ref<RectTransform> _passLevelTransform;
    Ref<Text> _passLevelText;

    int _uiPassLevel = 0;
    int _uiMaxPassLevel = 0;
    GameEventsController* _gameEventsController = nullptr;

public:
    WF_SERIALIZABLE(GameEventScreenProgress, WF_FIELD(_progressBar), WF_FIELD(_passLevelTransform),
                    WF_FIELD(_passLevelText))
};

}  // namespace wf::events
