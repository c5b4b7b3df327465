// The JSON member list of ResourceHintSettings, compiled here alone: the designer load, the remote
// configuration and every other reader of the section call the functions it defines.
#include "settings/ResourceViewSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(ResourceHintSettings, WF_FIELD(_isBuyResourcesForGemsEnabled),
                       WF_FIELD(_requiredMissionToBuyResourcesForGems), WF_FIELD(_gemsPriceLimit),
                       WF_FIELD(_requiredIAPsToIgnoreGemsPriceLimit), WF_FIELD(_searchResourceIgnoreList),
                       WF_FIELD(_resourceLocationHints), WF_FIELD(_notBoughtForGoldResources),
                       WF_FIELD(_searchButtonSettings))

WF_DEFINE_SPECIAL_MEMBERS(ResourceHintSettings);

}  // namespace wf::settings
