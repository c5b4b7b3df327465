// The JSON member list of ShopSettings, compiled here alone: the designer load, the remote configuration and
// every other reader of the section call the functions it defines.
#include "settings/ShopSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(ShopSettings, WF_FIELD(_resourceExchanges), WF_FIELD(_storeResourceExchanges),
                       WF_FIELD(_storeResourceExchangeMultiplier), WF_FIELD(_gemsExchanges),
                       WF_FIELD(_shellsExchanges), WF_FIELD(_blackMarketFactor), WF_FIELD(_iapStoreFactor),
                       WF_FIELD(_gemPrice), WF_FIELD(_priceInGemsOnly), WF_FIELD(_gemShopPrices),
                       WF_FIELD(_gemShopPriceResource), WF_FIELD(_missionResourceRequirements))

WF_DEFINE_SPECIAL_MEMBERS(ShopSettings);

}  // namespace wf::settings
