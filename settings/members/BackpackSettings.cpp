// The JSON member list of BackpackSettings, compiled here alone: the designer load, the remote configuration
// and every other reader of the section call the functions it defines.
#include "settings/BackpackSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(BackpackSettings, WF_FIELD(_isCollectionEnabled), WF_FIELD(_useRarityColorsForOwned),
                       WF_FIELD(_backpacks), WF_FIELD(_defaultBackpack), WF_FIELD(_cantBeOwned),
                       WF_FIELD(_collectionOrder), WF_FIELD(_offerTime), WF_FIELD(_cooldownTime),
                       WF_FIELD(_extendedCapacityLevels), WF_FIELD(_adsOrder))

WF_DEFINE_SPECIAL_MEMBERS(BackpackSettings);

}  // namespace wf::settings
