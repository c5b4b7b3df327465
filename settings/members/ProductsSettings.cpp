// The JSON member list of ProductsSettings, compiled here alone: the designer load, the remote configuration
// and every other reader of the section call the functions it defines.
#include "settings/ProductsSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(ProductsSettings, WF_MEMBER("_productTextDescriptors", _productTextDescriptors),
                       WF_MEMBER("_priceDescriptorsOverrides", _priceDescriptorsOverrides),
                       WF_MEMBER("_endlessPriceDescriptors", _endlessPriceDescriptors),
                       WF_MEMBER("_multyStagePriceDescriptors", _multyStagePriceDescriptors),
                       WF_MEMBER("_blueprintPrices", _blueprintPrices),
                       WF_MEMBER("_blueprintCraftPrices", _blueprintCraftPrices),
                       WF_MEMBER("_prepurchasedTrees", _prepurchasedTrees),
                       WF_MEMBER("_mapPurchaseTimeout", _mapPurchaseTimeout))

}  // namespace wf::settings
