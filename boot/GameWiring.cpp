#include "boot/GameWiring.h"

#include "creatures/enemies/EnemyWiring.h"
#include "economy/EconomyWiring.h"
#include "missions/MissionWiring.h"
#include "screens/ScreensWiring.h"
#include "session/animation/AnimationStateBehaviours.h"

namespace wf::app {

void WireGame() {
    economy::WireEconomyHooks();
    creatures::WireEnemyHooks();
    missions::WireMissionHooks();
    screens::WireScreenHooks();
    session::RegisterAnimationStateBehaviours();
}

}  // namespace wf::app
