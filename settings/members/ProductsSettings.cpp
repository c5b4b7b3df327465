// The JSON member list of ProductsSettings, compiled here alone: the designer load, the remote configuration
// and every other reader of the section call the functions it defines.
#include "settings/ProductsSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(ProductsSettings, WF_FIELD(_productTextDescriptors),
                       WF_FIELD(_priceDescriptorsOverrides), WF_FIELD(_endlessPriceDescriptors),
                       WF_FIELD(_multyStagePriceDescriptors), WF_FIELD(_blueprintPrices),
                       WF_FIELD(_blueprintCraftPrices), WF_FIELD(_prepurchasedTrees),
                       WF_FIELD(_mapPurchaseTimeout))

}  // namespace wf::settings
