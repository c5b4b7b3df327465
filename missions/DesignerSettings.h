#pragma once
// The designer settings as the missions read them: the loaded asset, or an empty one when it is missing
// (missing designer data is tolerated: no list, no override, the default XP).

#include "settings/GameSettings.h"

namespace wf::missions {

inline const settings::GameSettings& DesignerSettings() {
    static const settings::GameSettings empty;
    const settings::GameSettings* loaded = settings::GameSettings::Instance();
    return loaded ? *loaded : empty;
}

}  // namespace wf::missions
