#include "worldui/WorldUiWiring.h"

#include <memory>

#include "settings/NotEnough.h"
#include "worldui/lack/NotEnoughFlow.h"

namespace wf::worldui {

void WireWorldUiHooks() {
    // One flow for the process; wiring again replaces it.
    static std::unique_ptr<NotEnoughFlow> flow;
    auto next = std::make_unique<NotEnoughFlow>(MakeGameNotEnoughOutlets());
    settings::NotEnough::SetFlow(next.get());
    flow = std::move(next);
}

}  // namespace wf::worldui
