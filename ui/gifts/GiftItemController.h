#pragma once
// The gift-item presentation: a 3D gift model drawn into the UI by a UI3DGiftView whose fill shader shows
// the progress. At completion it fills, blinks, pulses its size (scaled time) and starts rotating. It has
// nothing to open. A gift type's view template is loaded from the built-in resources at its item path; a
// missing one is a warning and falls back to the default view.

#include <string>

#include "engine/scene/Object.h"
#include "ui/effects/Confetti.h"
#include "ui/gifts/BaseGiftController.h"
#include "ui/gifts/UI3DGiftView.h"

namespace wf::ui {

class GiftItemController : public BaseGiftController {
public:
    bool IsProgressViewEmbedded() const override { return false; }
    void SetGift(GiftType type) override;
    // Shows a copy of the view template (the default one when null), stretched over the controller.
    void SetGift(const UI3DGiftView* viewTemplate, const std::string& title);
    void OpenGiftBoxWithAnimation(std::function<void()> callback) override;

    void SetDefaultGift(UI3DGiftView* defaultGift) { _defaultGift.Reset(defaultGift); }
    void SetConfetti(Confetti* confetti) { _confetti.Reset(confetti); }
    UI3DGiftView* Gift() const { return _gift.Get(); }
    const std::string& GiftTitle() const { return _giftTitle; }

protected:
    void Start() override;
    void OnProgressChanged(float value) override;
    void ShowCompleteFx() override;

private:
    void Adopt(UI3DGiftView* view, const std::string& title);

    Ref<UI3DGiftView> _defaultGift;
    Ref<Confetti> _confetti;
    Ref<UI3DGiftView> _gift;
    std::string _giftTitle;

public:
    WF_SERIALIZABLE_DERIVED(GiftItemController, BaseGiftController, WF_FIELD(_defaultGift),
                            WF_FIELD(_confetti))
};

}  // namespace wf::ui
