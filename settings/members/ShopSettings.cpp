// The JSON member list of ShopSettings, compiled here alone: the designer load, the remote configuration and
// every other reader of the section call the functions it defines.
#include "settings/ShopSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(ShopSettings, WF_MEMBER("_resourceExchanges", _resourceExchanges),
                       WF_MEMBER("_storeResourceExchanges", _storeResourceExchanges),
                       WF_MEMBER("_storeResourceExchangeMultiplier", _storeResourceExchangeMultiplier),
                       WF_MEMBER("_gemsExchanges", _gemsExchanges),
                       WF_MEMBER("_shellsExchanges", _shellsExchanges),
                       WF_MEMBER("_blackMarketFactor", _blackMarketFactor),
                       WF_MEMBER("_iapStoreFactor", _iapStoreFactor), WF_MEMBER("_gemPrice", _gemPrice),
                       WF_MEMBER("_priceInGemsOnly", _priceInGemsOnly),
                       WF_MEMBER("_gemShopPrices", _gemShopPrices),
                       WF_MEMBER("_gemShopPriceResource", _gemShopPriceResource),
                       WF_MEMBER("_missionResourceRequirements", _missionResourceRequirements))

WF_DEFINE_SPECIAL_MEMBERS(ShopSettings);

}  // namespace wf::settings
