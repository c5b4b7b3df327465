// The JSON member list of UpgradeSettings, compiled here alone: the designer load, the remote configuration
// and every other reader of the section call the functions it defines.
#include "settings/UpgradeSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(UpgradeSettings, WF_MEMBER("_upgradesForVideoEnable", _upgradesForVideoEnable),
                       WF_MEMBER("_upgradesForVideoMax", _upgradesForVideoMax),
                       WF_MEMBER("_upgradeScreenMoneyAmount", _upgradeScreenMoneyAmount),
                       WF_MEMBER("_upgradeScreenMoneyAmountMax", _upgradeScreenMoneyAmountMax),
                       WF_MEMBER("_upgradeScreenMoneyTime", _upgradeScreenMoneyTime),
                       WF_MEMBER("_upgradeScreenMoneyUseProgression", _upgradeScreenMoneyUseProgression),
                       WF_MEMBER("_upgradeScreenMoneyProgressionStep", _upgradeScreenMoneyProgressionStep),
                       WF_MEMBER("_upgradeScreenMoneyProgressionPeriod",
                                 _upgradeScreenMoneyProgressionPeriod),
                       WF_MEMBER("_newFactoryUpgradeMode", _newFactoryUpgradeMode),
                       WF_MEMBER("_factoryAsTargetForUpgradeMission", _factoryAsTargetForUpgradeMission),
                       WF_MEMBER("_upgradeScreenTypes", _upgradeScreenTypes),
                       WF_MEMBER("_upgradeFactoryTypes", _upgradeFactoryTypes),
                       WF_MEMBER("_islandDefaultUpgradeTypes", _islandDefaultUpgradeTypes),
                       WF_MEMBER("_islandUpgradeTypes", _islandUpgradeTypes),
                       WF_MEMBER("_upgradeEconomyDescriptors", _upgradeEconomyDescriptors),
                       WF_MEMBER("_upgradeEconomyOverrideDescriptors", _upgradeEconomyOverrideDescriptors))

}  // namespace wf::settings
