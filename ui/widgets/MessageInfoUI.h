#pragma once
// A tip inside a screen: an optional icon and a text made of a name and a bold description, popped in
// over a rectangle of the screen (at the rectangle's place plus an offset, not following it afterwards),
// held for a while and hidden again. Keys without a translation show themselves. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/MathTypes.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "services/localization/ILocalizationProvider.h"

namespace wf {
class Transform;
}

namespace wf::ui {

// A camera move a tip's button can start (a mission action of the missions' layer); its target is set by
// whoever fills the tip.
class IFocusCameraInfo {
public:
    virtual ~IFocusCameraInfo() = default;
    virtual bool IsActive() const = 0;
    // Queues the move.
    virtual void Execute() = 0;
    virtual void SetTarget(std::function<Transform*()> target) = 0;
};

// What a tip shows; filled by the caller.
struct MessageInfoData {
    std::string NameKey;
    std::string DescriptionKey;
    // Rewrites the whole text in the given culture; may be empty.
    std::function<std::string(services::CultureRef, const std::string&)> Formatter;
    // Hides the icon when empty.
    std::shared_ptr<Sprite> Icon;
    float IconScale = 1.0f;
    // The move the tip's button starts; may be empty. A component implementing IFocusCameraInfo.
    Ref<Component> FocusCameraInfoAction;
    IFocusCameraInfo* FocusAction() const {
        return dynamic_cast<IFocusCameraInfo*>(FocusCameraInfoAction.Get());
    }
};

class MessageInfoUI : public Component {
public:
    static constexpr float ShowTime = 0.15f;

    // Stores the anchor and the offset, fills the icon and the text, then shows the tip for 1 s.
    void Initialize(RectTransform* anchor, Vector3 offset, const MessageInfoData& data);
    // Moves the tip to the anchor plus the offset and pops it in (game time); it hides by itself after
    // showDuration seconds.
    void Show(float showDuration);
    void Hide(std::function<void()> callback);

    bool IsVisible() const { return _isVisible; }
    RectTransform* Anchor() const { return _anchor.Get(); }
    const std::string& ShownText() const { return _shownText; }

    // Designer data for a tip built in code.
    void Setup(Text* text, Image* icon, CanvasGroup* canvasGroup) {
        _text.Reset(text);
        _icon.Reset(icon);
        _canvasGroup.Reset(canvasGroup);
    }

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    CanvasGroup* Group();
    // The scale-out and fade-out in real time, then the callback.
    void HideSequence(std::function<void()> callback);

    Ref<Text> _text;
    Ref<Image> _icon;
    Ref<CanvasGroup> _canvasGroup;
    Ref<RectTransform> _anchor;
    Vector3 _offset = Vector3::zero;
    bool _isVisible = false;
    std::string _shownText;

public:
    WF_SERIALIZABLE(MessageInfoUI, WF_FIELD(_text), WF_FIELD(_icon), WF_FIELD(_canvasGroup),
                    WF_FIELD(_offset))
};

}  // namespace wf::ui
