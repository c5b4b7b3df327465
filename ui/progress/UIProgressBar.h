#pragma once
// The game's animated bar of mission task cards and processing factories: a filled image that moves to
// value / target, a "{0} / {1}" counter that counts along in whole numbers and never shows more than the
// target, and a light bounce of the bar whenever the value grows. Moves take 0.3 s and end on the exact
// value. A target of 0 or less counts as reached (a full bar) rather than dividing by it.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"

namespace wf::ui {

class UIProgressBar : public Component {
public:
    static constexpr float kMoveTime = 0.3f;

    // The designer's references, for bars built in code.
    void Setup(RectTransform* progressRoot, Image* progressImage, Text* counter = nullptr,
               CanvasGroup* canvas = nullptr);
    void Initialize(int currentValue, int targetValue);
    void UpdateValue(int value, bool animated);
    void UpdateProgress(float fillProgress, bool animated);
    void UpdateTextProgress(bool animated);
    void PlayBarBounce();

    // The fill image's fill amount.
    float Progress() const;
    void SetProgress(float value);
    // The value the counter shows.
    int TextProgress() const { return _currentXPText; }
    void SetTextProgress(int value);
    CanvasGroup* Canvas() const { return _canvas.Get(); }
    const Text* Counter() const { return _xpCounter.Get(); }
    // Whether the fill or the counter is still moving.
    bool IsMoving() const { return _progressTween.IsActive() || _textProgressTween.IsActive(); }
    int CurrentValue() const { return _currentValue; }
    int TargetValue() const { return _targetValue; }

protected:
    void OnDestroy() override;

private:
    float FillFor(int value) const;

    // The part that bounces.
    Ref<RectTransform> _progressRoot;
    Ref<Image> _progressImage;
    Ref<Text> _xpCounter;
    bool _showCounter = true;
    Ref<CanvasGroup> _canvas;
    int _currentValue = 0;
    int _targetValue = 0;
    float _progress = 0;
    Tween _progressTween;
    int _currentXPText = 0;
    Tween _textProgressTween;

public:
    WF_SERIALIZABLE(UIProgressBar, WF_FIELD(_progressRoot), WF_FIELD(_progressImage), WF_FIELD(_xpCounter),
                    WF_FIELD(_showCounter), WF_FIELD(_canvas))
};

}  // namespace wf::ui
