/*
 * Hands the entering and leaving of the water on to the worker as its FisherState, true or false.
 */
#include "creatures/ai/WaterForAIResourceCollectors.h"

#include "engine/scene/ComponentRegistration.h"

WF_COMPONENT(wf::creatures::WaterForAIResourceCollectors, "WaterForAIResourceCollectors");

namespace wf::creatures {

void WaterForAIResourceCollectors::ChangeFisherState(bool value, AIResourceCollector* worker) {
    if (worker) worker->SetFisherState(value);
}

}  // namespace wf::creatures
