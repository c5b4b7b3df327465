#pragma once
// The HUD's pop-up menu, which the menu button opens: shown with its backdrop fading to half and its body
// popping in (0.3 s), hidden by any of its close buttons (0.2 s), then deactivated. Its tweens run on real
// time with the menu as id; hiding while the show still runs closes from where the show was. Main thread.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace wf::ui {

class PopupMenu : public Component {
public:
    static constexpr float kBackdropAlpha = 0.5f;
    static constexpr float kShowTime = 0.3f;
    static constexpr float kHideTime = 0.2f;

    void Show();
    void Hide();
    bool IsShown() const { return GetGameObject().ActiveSelf(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<CanvasGroup> _canvasGroup;
    Ref<Image> _fadeImage;
    Ref<Transform> _menuRT;
    std::vector<Ref<Button>> _closeButtons;
    std::vector<std::pair<Ref<Button>, SubscriptionId>> _clicks;

public:
    WF_SERIALIZABLE(PopupMenu, WF_FIELD(_canvasGroup), WF_FIELD(_fadeImage), WF_FIELD(_menuRT),
                    WF_FIELD(_closeButtons))
};

// Sizes the fader strips at a scroll view's edges: each is as thick as the content hidden beyond its edge,
// up to its designed thickness, so a strip shows only where there is more to scroll to.
class ScrollFadeHandler : public Component {
public:
    void RecalculateFadersSize(Vector2 position = {});
    // The thicknesses for content at (px, py) of size (cw, ch) in a view of (vw, vh), given the designed
    // sizes top, bottom, left, right.
    struct Thickness {
        float top = 0, bottom = 0, left = 0, right = 0;
    };
    static Thickness Compute(Vector2 contentPosition, Vector2 contentSize, Vector2 viewSize,
                             Thickness designed);

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ScrollRect> _scrollRect;
    Ref<RectTransform> _contentRT;
    Ref<RectTransform> _topFaderRT;
    Ref<RectTransform> _bottomFaderRT;
    Ref<RectTransform> _leftFaderRT;
    Ref<RectTransform> _rightFaderRT;
    Ref<RectTransform> _scrollRectRT;
    // The designed thickness of each strip, recorded at creation (0 for a missing strip).
    float _topFaderSize = 0;
    float _bottomFaderSize = 0;
    float _leftFaderSize = 0;
    float _rightFaderSize = 0;
    SubscriptionId _changed = 0;

public:
    WF_SERIALIZABLE(ScrollFadeHandler, WF_FIELD(_scrollRect), WF_FIELD(_contentRT), WF_FIELD(_topFaderRT),
                    WF_FIELD(_bottomFaderRT), WF_FIELD(_leftFaderRT), WF_FIELD(_rightFaderRT))
};

}  // namespace wf::ui
