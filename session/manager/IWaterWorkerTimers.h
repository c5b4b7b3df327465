#pragma once
// The HUD's timers of the island's water workers. The workers live in a higher layer, which implements it
// on a HUD component; the session tells it when its level has loaded.

namespace wf::session {

class IWaterWorkerTimers {
public:
    virtual ~IWaterWorkerTimers() = default;
    // Shows a timer for each of the level's water workers that still has hired time.
    virtual void OnLevelLoaded() = 0;
};

}  // namespace wf::session
