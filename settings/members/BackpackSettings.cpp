// The JSON member list of BackpackSettings, compiled here alone: the designer load, the remote configuration
// and every other reader of the section call the functions it defines.
#include "settings/BackpackSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(BackpackSettings, WF_MEMBER("_isCollectionEnabled", _isCollectionEnabled),
                       WF_MEMBER("_useRarityColorsForOwned", _useRarityColorsForOwned),
                       WF_MEMBER("_backpacks", _backpacks), WF_MEMBER("_defaultBackpack", _defaultBackpack),
                       WF_MEMBER("_cantBeOwned", _cantBeOwned),
                       WF_MEMBER("_collectionOrder", _collectionOrder), WF_MEMBER("_offerTime", _offerTime),
                       WF_MEMBER("_cooldownTime", _cooldownTime),
                       WF_MEMBER("_extendedCapacityLevels", _extendedCapacityLevels),
                       WF_MEMBER("_adsOrder", _adsOrder))

WF_DEFINE_SPECIAL_MEMBERS(BackpackSettings);

}  // namespace wf::settings
