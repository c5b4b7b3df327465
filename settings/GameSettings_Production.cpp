// The lookups of the settings object that join the production sections with the live upgrades.
#include "settings/GameSettingsData.h"

namespace wf::settings {

bool GameSettings::IsResourceMineUnlocked(ResourceType resourceType) {
    return ResourceFactoryAndMineSettings::IsResourceMineUnlocked(resourceType, [this](UpgradeType type) {
        return D()._upgradeSettings.GetUpgradeDescriptor(type, "").CurrentLevel();
    });
}

}  // namespace wf::settings
