// The JSON member list of MineMiniGameSettings, compiled here alone: the designer load, the remote
// configuration and every other reader of the section call the functions it defines.
#include "settings/MineMiniGameSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(MineMiniGameSettings, WF_FIELD(_mineMiniGameEnabled), WF_FIELD(_initialToolCounts),
                       WF_FIELD(_cellHealthValues), WF_FIELD(_cellResourceGroups),
                       WF_FIELD(_toolExchangeRates), WF_FIELD(_fields), WF_FIELD(_firstField),
                       WF_FIELD(_deprecatedChunks), WF_FIELD(_fallbackChunk), WF_FIELD(_specialContentChests),
                       WF_FIELD(_pickaxeToolCountLimit), WF_FIELD(_pickaxeToolMineTimeInMinutes),
                       WF_FIELD(_distanceRewards), WF_FIELD(_distanceRewardLoop),
                       WF_FIELD(_cellResourceGroupPlacementSettings),
                       WF_FIELD(_maxResourceIconCountInRewardVfx))

WF_DEFINE_SPECIAL_MEMBERS(MineMiniGameSettings);

}  // namespace wf::settings
