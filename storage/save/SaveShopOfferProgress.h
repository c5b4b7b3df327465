#pragma once
// The shop item pickers' view of the player save (settings::IShopOfferProgress): the last item offered per
// equipment slot and whether a slot's offers have turned random. It holds the save weakly: once the save
// is gone nothing was offered, no slot is random and nothing is stored.

#include <memory>
#include <optional>
#include <string>

#include "settings/InventorySettings.h"

namespace wf::storage {

class GameSaveData;

class SaveShopOfferProgress final : public settings::IShopOfferProgress {
public:
    explicit SaveShopOfferProgress(std::weak_ptr<GameSaveData> save) : _save(std::move(save)) {}

    std::optional<std::string> GetLastOfferedShopItem(settings::EquipmentItemType type) const override;
    void SetLastOfferedShopItem(settings::EquipmentItemType type, const std::string& id) override;
    bool IsRandomOfferedShopItem(settings::EquipmentItemType type) const override;
    void SetRandomOfferedShopItem(settings::EquipmentItemType type) override;

private:
    std::weak_ptr<GameSaveData> _save;
};

}  // namespace wf::storage
