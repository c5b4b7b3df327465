// The JSON member list of ResourceHintSettings, compiled here alone: the designer load, the remote
// configuration and every other reader of the section call the functions it defines.
#include "settings/ResourceViewSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(ResourceHintSettings,
                       WF_MEMBER("_isBuyResourcesForGemsEnabled", _isBuyResourcesForGemsEnabled),
                       WF_MEMBER("_requiredMissionToBuyResourcesForGems",
                                 _requiredMissionToBuyResourcesForGems),
                       WF_MEMBER("_gemsPriceLimit", _gemsPriceLimit),
                       WF_MEMBER("_requiredIAPsToIgnoreGemsPriceLimit", _requiredIAPsToIgnoreGemsPriceLimit),
                       WF_MEMBER("_searchResourceIgnoreList", _searchResourceIgnoreList),
                       WF_MEMBER("_resourceLocationHints", _resourceLocationHints),
                       WF_MEMBER("_notBoughtForGoldResources", _notBoughtForGoldResources),
                       WF_MEMBER("_searchButtonSettings", _searchButtonSettings))

WF_DEFINE_SPECIAL_MEMBERS(ResourceHintSettings);

}  // namespace wf::settings
