#pragma once
// The tutorial layer's hints over the session's HUD buttons: the shade bound to the button's rectangle and
// the tapping hand a few units below it, both on the game manager's tutorial layer. Without a layer
// nothing shows. It holds no state, so one serves every session.

#include "session/hud/IHudHints.h"

namespace wf::missions {

class HudHints final : public session::IHudHints {
public:
    static HudHints& Shared();

    void ShowButtonHint(RectTransform& button, float offset) override;
    void HideAll() override;
};

}  // namespace wf::missions
