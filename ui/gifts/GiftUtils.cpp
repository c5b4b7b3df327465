/*
 * Maps each gift type to its title and resource paths from one fixed table. Paths are only
 * composed here; loading them, and coping with a missing resource, is left to the controllers.
 */
#include "ui/gifts/GiftUtils.h"

#include <string>

#include "app/core/Exceptions.h"
#include "app/core/JsonRawDictionary.h"

namespace wf::ui {

GiftAssetData GiftAssetData::Create(GiftType giftType, std::string title, const std::string& assetSuffix) {
    GiftAssetData data;
    data._giftType = giftType;
    data._title = std::move(title);
    // The suffix "TempGift1" gives "Gift/GiftItem_TempGift1" here and "Gift/GiftBox_TempGift1"
    // below.
    data._giftItemResourcePath = "Gift/GiftItem_" + assetSuffix;
    data._giftBoxResourcePath = "Gift/GiftBox_" + assetSuffix;
    return data;
}

const std::vector<GiftAssetData>& GiftUtils::Gifts() {
    // Built on the first call and kept until the program ends, so references returned by the
    // lookup stay valid.
    static const std::vector<GiftAssetData> gifts = {
        GiftAssetData::Create(GiftType::TempGift1, "First Gift", "TempGift1"),
        GiftAssetData::Create(GiftType::TempGift2, "Second Gift", "TempGift2"),
    };
    return gifts;
}

const GiftAssetData& GiftUtils::GetGiftAssetData(GiftType type) {
    for (const GiftAssetData& data : Gifts())
        if (data.GetGiftType() == type) return data;
    // A type needs an entry in the table above; a new enum value alone ends here.
    throw app::KeyNotFoundException("Gift type '" + ser::NameOrNumber(type) + "' not found.");
}

std::string GiftUtils::GetGiftResourcePath(GiftType type, GiftViewType view) {
    switch (view) {
        case GiftViewType::GiftBox:
            return GetGiftAssetData(type).GiftBoxResourcePath();
        case GiftViewType::GiftItem:
            return GetGiftAssetData(type).GiftItemResourcePath();
    }
    // Reached only by a view value outside the two cases, before the gift type is looked up.
    throw app::NotImplementedException("Not implemented for gift type view '" + ser::NameOrNumber(view) +
                                       "'.");
}

}  // namespace wf::ui
