#pragma once
// The designer settings as the missions read them: the loaded asset, or an empty one when it is missing
// (missing designer data is tolerated: no list, no override, the default XP).

#include "settings/GameSettings.h"

namespace wf::missions {

const settings::GameSettings& DesignerSettings();

}  // namespace wf::missions
