#pragma once
// A component that covers the screen while the application starts up (the splash). Layers below the
// start-up look for one to know whether the player can see the world yet: the gameplay camera holds its
// first move until none is left.

#include "engine/scene/Component.h"

namespace wf::app {

class StartupCover : public Component {};

}  // namespace wf::app
