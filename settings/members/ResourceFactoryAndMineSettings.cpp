// The JSON member list of ResourceFactoryAndMineSettings, compiled here alone: the designer load, the remote
// configuration and every other reader of the section call the functions it defines.
#include "settings/ResourceFactoryAndMineSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(ResourceFactoryAndMineSettings,
                       WF_MEMBER("_resourceMineSettings", _resourceMineSettings),
                       WF_MEMBER("_useOldSettingsForOldUsers", _useOldSettingsForOldUsers),
                       WF_MEMBER("_canSkipGemsMineTime", _canSkipGemsMineTime),
                       WF_MEMBER("_skipGemsMineTimeMinuteCurrency", _skipGemsMineTimeMinuteCurrency),
                       WF_MEMBER("_skipGemsMineTimeMinuteCost", _skipGemsMineTimeMinuteCost),
                       WF_MEMBER("_skipGemsMineTimeMinuteCostCap", _skipGemsMineTimeMinuteCostCap),
                       WF_MEMBER("_specialMineSettingsPresets", _specialMineSettingsPresets),
                       WF_MEMBER("_specialMineSettingsMigrations", _specialMineSettingsMigrations),
                       WF_MEMBER("_specialMineFactories", _specialMineFactories),
                       WF_MEMBER("_specialMineTimeSkipSettings", _specialMineTimeSkipSettings),
                       WF_MEMBER("_dedicatedFactories", _dedicatedFactories))

WF_DEFINE_SPECIAL_MEMBERS(ResourceFactoryAndMineSettings);

}  // namespace wf::settings
