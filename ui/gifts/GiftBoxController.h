#pragma once
// The gift-box presentation: a 3D box whose fill rises with the progress, pulses and blinks at
// completion, and on opening plays its animation and reveals the gift inside, rotating. The box template
// of a gift type is loaded from the built-in resources at its box path; a missing one is a warning and
// shows no gift.

#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "ui/effects/Confetti.h"
#include "ui/gifts/BaseGiftController.h"
#include "ui/gifts/GiftBox.h"

namespace wf::ui {

class GiftBoxController : public BaseGiftController {
public:
    bool IsProgressViewEmbedded() const override { return true; }
    void SetGift(GiftType type) override;
    void OpenGiftBoxWithAnimation(std::function<void()> callback) override;

    void Setup(GiftBox* giftBox, GameObject* giftHolder);
    // Optional: the revealed gift shows it.
    void SetConfetti(Confetti* confetti) { _confetti.Reset(confetti); }
    const std::string& GiftTitle() const { return _giftTitle; }
    // Blinks the box's overlay up and down over duration, after delay.
    void ShowGiftBlinkFx(float duration, float delay);

protected:
    void OnProgressChanged(float value) override;
    void ShowCompleteFx() override;

private:
    void ShowGift(const std::function<void()>& callback);

    Ref<GiftBox> _giftBox;
    Ref<GameObject> _giftHolder;
    Ref<Confetti> _confetti;
    std::string _giftTitle;

public:
    WF_SERIALIZABLE_DERIVED(GiftBoxController, BaseGiftController, WF_FIELD(_giftBox), WF_FIELD(_giftHolder),
                            WF_FIELD(_confetti))
};

}  // namespace wf::ui
