#include "settings/FreePaidOfferSettings.h"

#include <algorithm>

#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "settings/RewardChestsSettings.h"
#include "settings/WardrobeSettings.h"
#include "storage/save/EquipmentItem.h"

namespace wf::settings {

const FreePaidOfferEntry* FreePaidOfferSettingsData::FindOfferSettings(std::string_view id) const {
    auto it = std::find_if(_offers.begin(), _offers.end(),
                           [&](const FreePaidOfferEntry& entry) { return entry.OfferId() == id; });
    return it == _offers.end() ? nullptr : &*it;
}

const FreePaidOfferGraphicsStyle* CardsStyleCollection::Find(std::string_view tag) const {
    return FirstOf(_offerGraphicsStyle,
                   [&](const FreePaidOfferGraphicsStyle& style) { return style.StyleName() == tag; });
}

const FreePaidOfferGraphicsStyle* FreePaidOfferSettingsData::CardsColors(
    std::string_view cardsColorStyle) const {
    const CardsStyleCollection* styles = CardsStyles();
    return styles ? styles->Find(cardsColorStyle) : nullptr;
}

void FreePaidOfferSettingsData::ReadDesignerFields(const ser::Reader& section) {
    ser::Serializer<DesignerFields>::Read(section, _designer);
}

std::vector<std::shared_ptr<storage::IRewardProduct>> FreePaidCardData::GetRewardProduct(
    const storage::Rewards& rewards, IRewardProductFactory& products) {
    std::vector<std::shared_ptr<storage::IRewardProduct>> result;
    const GameSettings* settings = GameSettings::Instance();
    if (!settings) {
        Debug::LogError("No designer settings: a free-or-paid card's rewards give no products.");
        return result;
    }
    const auto add = [&](std::shared_ptr<storage::IRewardProduct> product) {
        if (product) result.push_back(std::move(product));
    };
    if (rewards.HasBackpacks())
        for (const std::string& id : *rewards.Backpacks())
            if (const BackpackDescriptor* backpack = settings->Backpacks().GetDescriptor(id))
                add(products.BackpackProduct(*backpack));
    if (rewards.HasEquipments())
        for (const storage::EquipmentReward& item : *rewards.Equipments())
            add(products.EquipmentProduct(
                storage::EquipmentItem(item.EquipmentID(), item.Rarity(), item.Level())));
    if (rewards.HasResources())
        for (const storage::ResourceIntPair& pair : *rewards.Resources())
            add(products.ResourceProduct(settings->GetResourceIcon(pair.Type()), pair.Type(), pair.Value()));
    if (rewards.HasChests())
        for (const std::string& id : *rewards.Chests())
            if (const RewardChest* chest = settings->RewardChests().GetChest(id))
                add(products.ChestProduct(*chest, settings->RewardChests().GetChestIcon(id)));
    if (rewards.HasWardrobeItems())
        for (const std::string& id : *rewards.WardrobeItems())
            if (settings->WardrobeSettings().FindOutfitItem(id)) add(products.OutfitProduct(id));
    return result;
}

}  // namespace wf::settings
