#pragma once
// A coloured label whose text stays readable: dark text on a light background (perceived lightness
// 0.2 red + 0.7 green + 0.1 blue above 0.7), light text otherwise.

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf {
class Image;
class Text;
}  // namespace wf

namespace wf::ui {

class AdaptiveColorBadge : public Component {
public:
    static constexpr float kLightBackground = 0.7f;

    void SetColor(Color backColor, Color lightText, Color darkText);
    void SetViews(wf::Image* background, wf::Text* text);
    const wf::Image* Background() const { return _background.Get(); }
    const wf::Text* Label() const { return _text.Get(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<wf::Image> _background;
    Ref<wf::Text> _text;

public:
    WF_SERIALIZABLE(AdaptiveColorBadge, WF_FIELD(_background), WF_FIELD(_text))
};

}  // namespace wf::ui
