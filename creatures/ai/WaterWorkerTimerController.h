#pragma once
// The HUD's timers of the water workers: a worker with hired time left shows a timer icon counting it down
// from the time last bought. The icons are shown when the level has loaded and again each time more time is
// bought (the save's WaterWorkerTimeAdded); a worker without time left shows none.

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "session/manager/IWaterWorkerTimers.h"

namespace wf::creatures {

class WaterWorkerTimerController final : public Component, public session::IWaterWorkerTimers {
public:
    // A timer for every water worker of the level's island missions set.
    void OnLevelLoaded() override;
    // A timer for the worker whose carried storage has this id, when it has time left.
    void AddWaterWorkerTimer(const std::string& id);

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    EventConnection _timeAdded;

public:
    WF_SERIALIZABLE(WaterWorkerTimerController)
};

}  // namespace wf::creatures
