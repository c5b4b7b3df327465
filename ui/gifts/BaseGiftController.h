#pragma once
// Progress towards a gift on a result screen, behind one abstract controller with two presentations: a
// 3D gift box (GiftBoxController) and a 3D gift model drawn into the UI (GiftItemController). Progress
// writes "{0}%" (truncated: 0.999 shows 99%) and hands the value to the presentation; animating to 1 or
// more plays the completion once. Every animation runs on unscaled time unless said otherwise and carries
// the controller as its id; destroying the controller kills them.
//
// What a presentation plays that lives above the UI (the box's opening effect, the gift-progress-complete
// feedback of the feedbacks library) reaches it through IGiftFeedback; without one nothing is played.

#include <functional>

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "engine/ui/text/Text.h"
#include "ui/gifts/GiftUtils.h"

namespace wf::ui {

class IGiftFeedback {
public:
    virtual ~IGiftFeedback() = default;
    // The visual effect of the box opening.
    virtual void PlayOpenEffect() = 0;
    // The feedback of a gift's progress completing (sound and haptic).
    virtual void PlayProgressComplete() = 0;
};

class BaseGiftController : public Component {
public:
    Text* Caption() const { return _caption.Get(); }
    Text* ProgressView() const { return _progressView.Get(); }
    void SetTexts(Text* caption, Text* progressView);
    void SetFeedback(IGiftFeedback* feedback) { _feedback = feedback; }

    float Progress() const { return _progress; }
    void SetProgress(float value);
    // A pause of delay seconds (when positive), the progress tweened to giftProgress (clamped to 0..1) over
    // duration with the whole sequence eased out-quad, the completion when giftProgress is 1 or more, a
    // pause of 0.3 s, then the callback.
    void SetProgressWithAnimation(float giftProgress, float delay, float duration,
                                  std::function<void()> callback = nullptr);
    // Fades the caption out, writes the title and fades it in, while it pops from 0.8 to full size.
    void ShowGiftTitle(const std::string& title);

    virtual bool IsProgressViewEmbedded() const = 0;
    virtual void SetGift(GiftType type) = 0;
    virtual void OpenGiftBoxWithAnimation(std::function<void()> callback) = 0;

protected:
    virtual void OnProgressChanged(float value) = 0;
    virtual void ShowCompleteFx() = 0;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

    // Turns the object about the rotation axis in its own space, every frame on unscaled time, until the
    // controller's object is disabled or destroyed.
    Routine RotateFxRoutine(Ref<GameObject> target);
    IGiftFeedback* Feedback() const { return _feedback; }

private:
    Ref<Text> _caption;
    Ref<Text> _progressView;
    Vector3 _rotationAxis = Vector3::up;
    float _rotationAngularSpeed = 45;
    float _progress = 0;
    IGiftFeedback* _feedback = nullptr;

public:
    WF_SERIALIZABLE(BaseGiftController, WF_FIELD(_caption), WF_FIELD(_progressView), WF_FIELD(_rotationAxis),
                    WF_FIELD(_rotationAngularSpeed), WF_FIELD(_progress))
};

}  // namespace wf::ui
