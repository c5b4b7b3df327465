#pragma once
// The gifts a result screen can show progress towards: each type's title and the resource paths of its
// two presentations ("Gift/GiftItem_" and "Gift/GiftBox_" followed by the type's asset suffix).

#include <string>
#include <vector>

#include "engine/serialization/Enum.h"

namespace wf::ui {

enum class GiftType { TempGift1 = 0, TempGift2 = 1 };
WF_ENUM_NAMES(GiftType, TempGift1, TempGift2)

enum class GiftViewType { GiftItem = 0, GiftBox = 1 };
WF_ENUM_NAMES(GiftViewType, GiftItem, GiftBox)

class GiftAssetData {
public:
    static GiftAssetData Create(GiftType giftType, std::string title, const std::string& assetSuffix);

    GiftType GetGiftType() const { return _giftType; }
    const std::string& Title() const { return _title; }
    const std::string& GiftItemResourcePath() const { return _giftItemResourcePath; }
    const std::string& GiftBoxResourcePath() const { return _giftBoxResourcePath; }

private:
    GiftType _giftType = GiftType::TempGift1;
    std::string _title;
    std::string _giftItemResourcePath;
    std::string _giftBoxResourcePath;
};

class GiftUtils {
public:
    // The first entry of that type; a type missing from the table throws KeyNotFoundException
    // "Gift type '{type}' not found.".
    static const GiftAssetData& GetGiftAssetData(GiftType type);
    // The box path for GiftBox, the item path for GiftItem; any other view throws
    // NotImplementedException "Not implemented for gift type view '{view}'.".
    static std::string GetGiftResourcePath(GiftType type, GiftViewType view);

private:
    static const std::vector<GiftAssetData>& Gifts();
};

}  // namespace wf::ui
