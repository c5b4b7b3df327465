#pragma once
// The HUD's available-quests button: a press queues the camera tour of the waiting quest givers on the play
// session (one tour at a time). The task cards handler decides when it shows. Main thread only.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/RectTransform.h"
#include "ui/buttons/NimboButton.h"

namespace wf::missions {

class AvailableQuestsButton : public Component {
public:
    // Queues the tour without a delay on the current session; nothing without one.
    static void ShowAvailableQuests();
    void SetActive(bool active) { GetGameObject().SetActive(active); }
    RectTransform* GetRectTransform() const { return GetGameObject().GetComponent<RectTransform>(); }

    // Designer data for a button built in code (before it first wakes).
    void SetButton(ui::NimboButton* button) { _button.Reset(button); }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ui::NimboButton> _button;
    SubscriptionId _click = 0;

public:
    WF_SERIALIZABLE(AvailableQuestsButton, WF_FIELD(_button))
};

}  // namespace wf::missions
