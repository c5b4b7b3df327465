#pragma once
// The small effects of the HUD during a play that watches "effects": the bag counter as it swells while
// the hero's storage changes and as it settles back
// (the scale it reached, and its scale once back).

#include "engine/scene/Object.h"

namespace wf::ui {
class UIResourceUpdateBounce;
}

namespace wf::tools {

class EffectsWatch {
public:
    void SetEnabled(bool enabled) { _enabled = enabled; }
    // Called once a frame while a play runs.
    void Watch();
    void Clear();

private:
    void WatchBagBounce();

    bool _enabled = false;
    Ref<ui::UIResourceUpdateBounce> _bagBounce;
    bool _bagBouncing = false;
    // The largest scale seen during the running bounce.
    float _bagPeak = 0;
};

}  // namespace wf::tools
