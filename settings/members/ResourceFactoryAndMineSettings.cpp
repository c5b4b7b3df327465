// The JSON member list of ResourceFactoryAndMineSettings, compiled here alone: the designer load, the remote
// configuration and every other reader of the section call the functions it defines.
#include "settings/ResourceFactoryAndMineSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(ResourceFactoryAndMineSettings, WF_FIELD(_resourceMineSettings),
                       WF_FIELD(_useOldSettingsForOldUsers), WF_FIELD(_canSkipGemsMineTime),
                       WF_FIELD(_skipGemsMineTimeMinuteCurrency), WF_FIELD(_skipGemsMineTimeMinuteCost),
                       WF_FIELD(_skipGemsMineTimeMinuteCostCap), WF_FIELD(_specialMineSettingsPresets),
                       WF_FIELD(_specialMineSettingsMigrations), WF_FIELD(_specialMineFactories),
                       WF_FIELD(_specialMineTimeSkipSettings), WF_FIELD(_dedicatedFactories))

WF_DEFINE_SPECIAL_MEMBERS(ResourceFactoryAndMineSettings);

}  // namespace wf::settings
