// The JSON member list of MineMiniGameSettings, compiled here alone: the designer load, the remote
// configuration and every other reader of the section call the functions it defines.
#include "settings/MineMiniGameSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(
    MineMiniGameSettings, WF_MEMBER("_mineMiniGameEnabled", _mineMiniGameEnabled),
    WF_MEMBER("_initialToolCounts", _initialToolCounts), WF_MEMBER("_cellHealthValues", _cellHealthValues),
    WF_MEMBER("_cellResourceGroups", _cellResourceGroups),
    WF_MEMBER("_toolExchangeRates", _toolExchangeRates), WF_MEMBER("_fields", _fields),
    WF_MEMBER("_firstField", _firstField), WF_MEMBER("_deprecatedChunks", _deprecatedChunks),
    WF_MEMBER("_fallbackChunk", _fallbackChunk), WF_MEMBER("_specialContentChests", _specialContentChests),
    WF_MEMBER("_pickaxeToolCountLimit", _pickaxeToolCountLimit),
    WF_MEMBER("_pickaxeToolMineTimeInMinutes", _pickaxeToolMineTimeInMinutes),
    WF_MEMBER("_distanceRewards", _distanceRewards), WF_MEMBER("_distanceRewardLoop", _distanceRewardLoop),
    WF_MEMBER("_cellResourceGroupPlacementSettings", _cellResourceGroupPlacementSettings),
    WF_MEMBER("_maxResourceIconCountInRewardVfx", _maxResourceIconCountInRewardVfx))

WF_DEFINE_SPECIAL_MEMBERS(MineMiniGameSettings);

}  // namespace wf::settings
