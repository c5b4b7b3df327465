#pragma once
// A stretch of water for the settlement workers: a worker that walks into it swims (its FisherState is
// set, which shows its swimming effect and plays the swimming action) until it walks out again. Unlike
// the hero's water it is never closed: workers need no swimming tool.

#include "creatures/ai/AIResourceCollector.h"
#include "engine/serialization/Describe.h"
#include "scene/triggers/BehaviourTrigger.h"

namespace wf::creatures {

class WaterForAIResourceCollectors : public scene::BehaviourTrigger<AIResourceCollector> {
public:
    // Nothing happens without a worker.
    static void ChangeFisherState(bool value, AIResourceCollector* worker);

protected:
    void OnBeginInteraction(AIResourceCollector& worker) override { ChangeFisherState(true, &worker); }
    void OnEndInteraction(AIResourceCollector& worker) override { ChangeFisherState(false, &worker); }
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(WaterForAIResourceCollectors)
};

}  // namespace wf::creatures
