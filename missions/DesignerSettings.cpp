/*
 * Hands out the loaded settings asset, looked up afresh on each call, or one shared empty object
 * when there is none.
 */
#include "missions/DesignerSettings.h"

#include "settings/GameSettingsData.h"

namespace wf::missions {

const settings::GameSettings& DesignerSettings() {
    static const settings::GameSettingsData empty;
    const settings::GameSettings* loaded = settings::GameSettings::Instance();
    return loaded ? *loaded : empty;
}

}  // namespace wf::missions
