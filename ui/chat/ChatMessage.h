#pragma once
// One speech bubble of a chat: the speaker's portrait on one side, a spacer pushing the bubble to that
// side, the bubble itself (a procedural image with a tail on each side, one shown) and its text. Bubbles
// are copies of a designer template; a template may lack the portrait or the tails, which are then
// left alone.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"

namespace wf {
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace wf

namespace wf::ui {

class BaseSpriteImage;

class ChatMessage : public Component {
public:
    enum class Orientation : std::int32_t { Left = 0, Right = 1 };
    WF_ENUM_NAMES_IN_CLASS(Orientation, Left, Right)

    static constexpr int kDefaultMinFontSize = 10;
    static constexpr int kDefaultMaxFontSize = 50;
    // The pop-in of the portrait and then of the bubble.
    static constexpr float kShowTime = 0.2f;
    static constexpr float kBubbleShowDelay = 0.1f;
    // A search for the font size stops once a fitting size is this close to the available width.
    static constexpr float kFitTolerance = 10.0f;

    std::shared_ptr<Sprite> Icon() const;
    // The portrait takes the sprite; its container is shown only when there is one.
    void SetIcon(std::shared_ptr<Sprite> sprite);
    std::string Text() const;
    void SetText(std::string text);
    int FontSize() const;
    void SetFontSize(int size);
    Color TextColor() const;
    void SetTextColor(Color color);

    Orientation MessageOrientation() const { return _orientation; }
    // Right: portrait last and spacer first among their siblings, the right tail shown and the left one
    // hidden; Left the opposite. Any other value throws app::NotImplementedException with its name.
    void SetMessageOrientation(Orientation orientation);

    // The bubble and both tails take the colour.
    void SetBackgroundColor(Color color);

    // Alpha 0 and scale zero for the portrait's and the bubble's canvas groups (each when present).
    void PreShow();
    // The portrait and then the bubble pop in (real time).
    void Show();

    // Shrinks the font from the maximum until the text's longest line fits the text's current width.
    void FitText();
    // The largest size from the minimum to the maximum whose unwrapped width fits maxWidth, found by
    // halving; the maximum when it fits, the minimum when no tried size does.
    int CalculateFontSize(float maxWidth) const;

    wf::RectTransform* RectTransform() const { return _rectTransform.Get(); }
    int MinFontSize() const { return _minFontSize; }
    int MaxFontSize() const { return _maxFontSize; }

    // Throws app::NotImplementedException with the value's name (its number when it has none) for any
    // value other than Left and Right.
    static void CheckOrientation(Orientation orientation);

    // Designer data for bubbles built in code.
    void Setup(wf::RectTransform* rectTransform, wf::RectTransform* flexibleSpace, Image* icon,
               GameObject* iconRoot, BaseSpriteImage* background, wf::Text* text, Image* tailLeft,
               Image* tailRight);
    void SetFontSizeRange(int minFontSize, int maxFontSize);

protected:
    // The maximum font size becomes the text's designed size.
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    // The unwrapped width of the text at that size, in layout units.
    float MeasureWidth(int fontSize) const;

    Ref<wf::RectTransform> _rectTransform;
    Ref<wf::RectTransform> _flexibleSpace;
    Ref<Image> _icon;
    Ref<GameObject> _iconRoot;
    Ref<BaseSpriteImage> _background;
    Ref<wf::Text> _text;
    Ref<Image> _tailLeft;
    Ref<Image> _tailRight;
    Orientation _orientation = Orientation::Left;
    std::int32_t _minFontSize = kDefaultMinFontSize;
    std::int32_t _maxFontSize = kDefaultMaxFontSize;

public:
    WF_SERIALIZABLE(ChatMessage, WF_FIELD(_rectTransform), WF_FIELD(_flexibleSpace), WF_FIELD(_icon),
                    WF_FIELD(_iconRoot), WF_FIELD(_background), WF_FIELD(_text), WF_FIELD(_tailLeft),
                    WF_FIELD(_tailRight), WF_FIELD(_orientation), WF_FIELD(_minFontSize),
                    WF_FIELD(_maxFontSize))
};

}  // namespace wf::ui
