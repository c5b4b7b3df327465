#pragma once
// A short, large, outlined word across the screen (a boss falls: "enemy_defeated_key" in capitals; a
// cheer or a jeer on the result screen). The text bounces in while its outline fades and grows in; after
// the given time plus its 0.4 s entrance the text shrinks out and the announcer switches itself off. A
// new Show while shown restarts the animation and replaces the pending hide.
//
// The text's tweens carry the text as id, the outline's the outline; the outline's run on real time, the
// pending hide waits game time.

#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "engine/tween/Ease.h"

namespace wf {
class Text;
}

namespace wf::ui {

class Shadow;

class Announcer : public Component {
public:
    static constexpr float kShortTime = 0.8f;
    static constexpr float kShowBounceTime = 0.4f;
    static constexpr float kShowBounceScale = 1.2f;
    static constexpr float kHideBounceTime = 0.2f;
    static constexpr float kHideBounceScale = 1.05f;
    static constexpr float kOutlineDelay = 0.1f;
    static constexpr float kOutlineTime = 0.2f;

    // time > 0: hidden again time + 0.4 s (game time) later; otherwise shown until Hide.
    void Show(const std::string& text, float time);
    void Show(const std::string& text, float time, Color outlineColor);
    void ShowGood();
    void ShowGoodInfinite();
    void ShowBad();
    void Hide();

    float OutlineAlpha() const;
    void SetOutlineAlpha(float alpha);
    float OutlineWidth() const;
    void SetOutlineWidth(float width);

    // Designer data for an announcer built in code (before it first wakes).
    void Setup(wf::Text* text, Shadow* outline, std::vector<std::string> good, std::vector<std::string> bad);

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    static const std::string& Pick(const std::vector<std::string>& phrases);
    // The outline's alpha and width to their targets over 0.2 s of real time, tagged with the outline.
    void TweenOutline(Shadow& outline, float alpha, float width, Ease ease, float delay);

    Ref<wf::Text> _text;
    Ref<Shadow> _outline;
    Color _goodOutlineColor{1, 1, 1, 1};
    Color _badOutlineColor{1, 0, 0, 1};
    std::vector<std::string> _good;
    std::vector<std::string> _bad;
    float _outlineWidth = 0;

public:
    WF_SERIALIZABLE(Announcer, WF_FIELD(_text), WF_FIELD(_outline), WF_FIELD(_goodOutlineColor),
                    WF_FIELD(_badOutlineColor), WF_FIELD(_good), WF_FIELD(_bad))
};

}  // namespace wf::ui
