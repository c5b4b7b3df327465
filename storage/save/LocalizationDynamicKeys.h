#pragma once
// The asset of localization keys that item screens switch between. Kept apart from the rewards, which
// the save includes everywhere, since an asset brings in the scene search of the framework core.

#include <string>

#include "app/core/AssetSingleton.h"
#include "engine/serialization/Describe.h"

namespace wf::storage {

// The localization keys that a few item screens switch between at run time: the container screen's move
// button, the item info screen's equip action and the shop screen's caption. A designer asset, the
// built-in resource "LocalizationDynamicKeys", loaded on first use.
class LocalizationDynamicKeys : public app::AssetSingleton<LocalizationDynamicKeys> {
public:
    LocalizationDynamicKeys() = default;

    // The container screen's move button on its container page and on its inventory page.
    const std::string& MoveToContainerKey() const { return moveToContainerKey; }
    const std::string& MoveToInventroyKey() const { return moveToInventroyKey; }
    // The item info screen's action while the item is not worn, and while it is.
    const std::string& EquipKey() const { return equipKey; }
    const std::string& UnEquipKey() const { return unEquipKey; }
    const std::string& OkKey() const { return okKey; }
    const std::string& NewKey() const { return newKey; }
    const std::string& InfoKey() const { return infoKey; }
    // The shop screen's caption outside the black market, and in it.
    const std::string& SellItemsKey() const { return sellItemsKey; }
    const std::string& BlackMarketKey() const { return blackMarketKey; }

private:
    std::string moveToContainerKey;
    std::string moveToInventroyKey;
    std::string equipKey;
    std::string unEquipKey;
    std::string okKey;
    std::string newKey;
    std::string infoKey;
    std::string sellItemsKey;
    std::string blackMarketKey;

    WF_SERIALIZABLE(LocalizationDynamicKeys, WF_FIELD(moveToContainerKey), WF_FIELD(moveToInventroyKey),
                    WF_FIELD(equipKey), WF_FIELD(unEquipKey), WF_FIELD(okKey), WF_FIELD(newKey),
                    WF_FIELD(infoKey), WF_FIELD(sellItemsKey), WF_FIELD(blackMarketKey))
};

}  // namespace wf::storage
