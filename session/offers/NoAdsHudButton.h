#pragma once
// The HUD's no-ads button as the level's canvas holds it: a slot that stays active and shows its button
// while the installed store offers no-ads (ISessionStore::IsNoAdsButtonEnabled, asked every second of real
// time); a tap opens the store's no-ads pack screen. Without a store the button stays hidden.

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "ui/buttons/NimboButton.h"

namespace wf::session {

class NoAdsHudButton : public Component {
public:
    static constexpr float kPollSeconds = 1.0f;
    // Shows the button exactly while the store offers no-ads.
    void Refresh();
    ui::NimboButton* Button() const { return _button.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine Poll();

    Ref<ui::NimboButton> _button;
    SubscriptionId _click = 0;
    RoutineHandle _poll;

public:
    WF_SERIALIZABLE(NoAdsHudButton, WF_FIELD(_button))
};

}  // namespace wf::session
