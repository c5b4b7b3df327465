#pragma once
// The wardrobe's outfit on a character model (the hero or the princess): it knows every outfit part of the
// model by id, shows the parts of the character's worn outfit, shows previews while the wardrobe screen
// tries outfits on, and hides the categories that its lock configs tie to a worn equipment type (a helmet
// hiding the hair, say). A part is an object of the model (CharacterInventoryItem) or a material swap
// (CharacterOutfitMaterialItem, grouped in a CharacterOutfitMaterialItemsSet). Store and event screens
// call ForceUpdateCharacterOutfit on their display models to show an outfit the player does not wear.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "equipment/CharacterInventoryItem.h"
#include "settings/SettingsEnums.h"
#include "settings/ShopTypes.h"

namespace wf::storage {
class EquipmentItem;
}

namespace wf::equipment {

class WardrobeController;

// A material swap: switched on, every material of its renderers whose name contains "Skin_" becomes its
// material. Switched off it changes nothing (the last material stays until another swap applies).
class CharacterOutfitMaterialItem : public ICharacterOutfitItem {
public:
    static constexpr const char* SkinMaterialPrefix = "Skin_";

    const std::string& Id() const override { return _id; }
    void SetActive(bool active) override;
    void SwitchActive(const std::string& id) override { SetActive(id == _id); }
    void UpdateRenderers(const std::vector<Ref<Renderer>>& renderers) { _renderers = renderers; }

    std::string _id;
    // The material's resource key.
    std::string _material;
    std::vector<Ref<Renderer>> _renderers;

    WF_SERIALIZABLE(CharacterOutfitMaterialItem, WF_FIELD(_id), WF_FIELD(_material), WF_FIELD(_renderers))
};

class CharacterOutfitMaterialItemsSet : public Component {
public:
    std::vector<CharacterOutfitMaterialItem>& MaterialItems() { return _materialItems; }
    // Designer action: gives every material item the renderers of the set's direct children that have a
    // shared material named with "Skin_".
    void UpdateOutfitMaterialItems();

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<CharacterOutfitMaterialItem> _materialItems;

public:
    WF_SERIALIZABLE(CharacterOutfitMaterialItemsSet, WF_FIELD(_materialItems))
};

class CharacterOutfit : public Component {
public:
    struct LockOutfitConfig {
        std::string outfitSetId;
        settings::EquipmentItemType lockedItemType = settings::EquipmentItemType::Helmet;

        WF_SERIALIZABLE(LockOutfitConfig, WF_FIELD(outfitSetId), WF_FIELD(lockedItemType))
    };

    static constexpr const char* kMissingItemPrefix = "Failed to find outfit item with id '";

    // Takes the controller, follows its outfit events and indexes the model's parts; Awake does it with
    // the game manager's controller (nothing without one).
    void Initialize(WardrobeController* controller);

    // Shows the character's worn outfit.
    void UpdateCharacterOutfit();
    // Shows exactly these parts (when updates are enabled), then hides the categories of worn equipment.
    void UpdateCharacterOutfit(const std::set<std::string>& outfitItems);
    // The worn outfit with each category of a given id replaced by it; no lock rule.
    void ForceUpdateCharacterOutfit(const std::vector<std::string>& outfitItems);

    settings::WardrobeCharacterType CharacterType() const { return _characterType; }
    void SetCharacterType(settings::WardrobeCharacterType type) { _characterType = type; }
    void SetUpdateOutfitEnabled(bool enabled) { _isUpdateOutfitEnabled = enabled; }
    void SetLockOutfitConfigs(std::vector<LockOutfitConfig> configs) {
        _lockOutfitConfigs = std::move(configs);
    }
    // The ids of the parts indexed on the model.
    std::vector<std::string> IndexedIds() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SwitchParts(const std::set<std::string>& outfitItems);
    void OnItemEquipped(settings::EquipmentItemType type);

    settings::WardrobeCharacterType _characterType = settings::WardrobeCharacterType::Hero;
    std::vector<LockOutfitConfig> _lockOutfitConfigs;
    bool _isUpdateOutfitEnabled = true;
    WardrobeController* _wardrobeController = nullptr;
    std::map<std::string, ICharacterOutfitItem*> _outfitItemsById;
    std::vector<EventConnection> _controllerConnections;
    EventConnection _equippedConnection;

public:
    WF_SERIALIZABLE(CharacterOutfit, WF_FIELD(_characterType, ::wf::ser::EnumAsName()),
                    WF_FIELD(_lockOutfitConfigs), WF_FIELD(_isUpdateOutfitEnabled))
};

}  // namespace wf::equipment
