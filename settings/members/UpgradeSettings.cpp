// The JSON member list of UpgradeSettings, compiled here alone: the designer load, the remote configuration
// and every other reader of the section call the functions it defines.
#include "settings/UpgradeSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(UpgradeSettings, WF_FIELD(_upgradesForVideoEnable), WF_FIELD(_upgradesForVideoMax),
                       WF_FIELD(_upgradeScreenMoneyAmount), WF_FIELD(_upgradeScreenMoneyAmountMax),
                       WF_FIELD(_upgradeScreenMoneyTime), WF_FIELD(_upgradeScreenMoneyUseProgression),
                       WF_FIELD(_upgradeScreenMoneyProgressionStep),
                       WF_FIELD(_upgradeScreenMoneyProgressionPeriod), WF_FIELD(_newFactoryUpgradeMode),
                       WF_FIELD(_factoryAsTargetForUpgradeMission), WF_FIELD(_upgradeScreenTypes),
                       WF_FIELD(_upgradeFactoryTypes), WF_FIELD(_islandDefaultUpgradeTypes),
                       WF_FIELD(_islandUpgradeTypes), WF_FIELD(_upgradeEconomyDescriptors),
                       WF_FIELD(_upgradeEconomyOverrideDescriptors))

}  // namespace wf::settings
