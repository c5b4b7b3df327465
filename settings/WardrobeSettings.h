#pragma once
// The wardrobe section of GameSettings ("_wardrobeSettings"): which characters can be dressed, their
// outfit categories (items sets) in tab order, and every outfit item with how it is obtained (a product
// id, a rewarded video, a resource price, or only granted). The icon atlas is designer data only.
//
// The lookups are built on first use from a copy of the section's records and kept, so a remote update
// of the section after that is not seen by them (and never leaves them pointing at replaced records). The
// designer data should keep a character type, a set id within a character and an item id within a set
// unique; a repeat (a remote update may bring one) is logged once and skipped, the first entry winning.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Reader.h"
#include "settings/SettingsHelpers.h"
#include "settings/ShopTypes.h"
#include "storage/save/ResourcePairs.h"

namespace wf::settings {

class CharacterOutfitItem {
public:
    CharacterOutfitItem() = default;
    CharacterOutfitItem(std::string itemId, std::string iap, bool availableForVideo,
                        storage::ResourceIntPair price)
        : _itemId(std::move(itemId)),
          _iap(std::move(iap)),
          _availableForVideo(availableForVideo),
          _price(price) {}

    const std::string& ItemId() const { return _itemId; }
    const std::string& Iap() const { return _iap; }
    bool AvailableForVideo() const { return _availableForVideo; }
    const storage::ResourceIntPair& Price() const { return _price; }
    // A product id, a video or a price; otherwise the item can only be granted.
    bool IsAvailableForPurchase() const { return !_iap.empty() || _availableForVideo || !_price.IsEmpty(); }

    bool operator==(const CharacterOutfitItem&) const = default;

private:
    std::string _itemId;
    std::string _iap;
    bool _availableForVideo = false;
    storage::ResourceIntPair _price{storage::ResourceType::None, 0};

    WF_SERIALIZABLE(CharacterOutfitItem, WF_FIELD(_itemId), WF_FIELD(_iap), WF_FIELD(_availableForVideo),
                    WF_FIELD(_price))
};

// One category (a body part or accessory slot) of one character.
class CharacterOutfitItemsSet {
public:
    const std::string& SetId() const { return _setId; }
    const std::string& SetNameLocalizedKey() const { return _setNameLocalizedKey; }
    const std::string& DefaultItem() const { return _defaultItem; }
    const std::vector<std::string>& UnlockedItems() const { return _unlockedItems; }
    const std::vector<CharacterOutfitItem>& Items() const { return _items; }
    const std::string& PopupTitleLocalizedKey() const { return _popupTitleLocalizedKey; }
    const std::string& PopupDescriptionLocalizedKey() const { return _popupDescriptionLocalizedKey; }
    // The item of the id, or null.
    const CharacterOutfitItem* FindItem(std::string_view itemId) const;
    bool HasItem(std::string_view itemId) const { return FindItem(itemId) != nullptr; }

    // The items with repeated ids dropped (the first kept), each repeat logged.
    void RemoveRepeatedItems(std::string_view where);

    bool operator==(const CharacterOutfitItemsSet&) const = default;

private:
    std::string _setId;
    std::string _setNameLocalizedKey;
    std::string _defaultItem;
    std::vector<std::string> _unlockedItems;
    std::vector<CharacterOutfitItem> _items;
    std::string _popupTitleLocalizedKey;
    std::string _popupDescriptionLocalizedKey;

    WF_SERIALIZABLE(CharacterOutfitItemsSet, WF_FIELD(_setId), WF_FIELD(_setNameLocalizedKey),
                    WF_FIELD(_defaultItem), WF_FIELD(_unlockedItems), WF_FIELD(_items),
                    WF_FIELD(_popupTitleLocalizedKey), WF_FIELD(_popupDescriptionLocalizedKey))
};

class CharacterOutfitSettings {
public:
    WardrobeCharacterType CharacterType() const { return _characterType; }
    const std::vector<CharacterOutfitItemsSet>& ItemsSets() const { return _itemsSets; }
    // The set of the id, or null.
    const CharacterOutfitItemsSet* FindItemsSet(std::string_view setId) const;
    // Every item id of every set.
    std::set<std::string> Items() const;
    // The set ids in order.
    std::vector<std::string> GetItemSetIds() const;
    // True when the set has no items (a set the character lacks counts as empty).
    bool IsItemsSetEmpty(std::string_view setId) const;

    // Sets with a repeated id dropped (the first kept) and repeated items in each set, each logged.
    void RemoveRepeats();

    bool operator==(const CharacterOutfitSettings&) const = default;

private:
    WardrobeCharacterType _characterType = WardrobeCharacterType::None;
    std::vector<CharacterOutfitItemsSet> _itemsSets;

    WF_SERIALIZABLE(CharacterOutfitSettings, WF_FIELD(_characterType, ::wf::ser::EnumAsName()),
                    WF_FIELD(_itemsSets))
};

// Where one item occurs: the character, the set and the item itself.
struct WardrobeItemSettings {
    WardrobeCharacterType characterType = WardrobeCharacterType::None;
    std::string setId;
    CharacterOutfitItem outfitItem;
};

class WardrobeSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(WardrobeSettings);

    bool IsWardrobeEnabled() const { return _isWardrobeEnabled; }
    const std::string& TutorialUnlockMission() const { return _tutorialUnlockMission; }
    // The section's characters as read, repeats included.
    const std::vector<CharacterOutfitSettings>& RawCharactersOutfitSettings() const {
        return _charactersOutfitSettings;
    }

    // ---- lookups, built on first use and kept ----
    // One entry per character type (the first of each), each without repeated sets or items, in order.
    const std::vector<CharacterOutfitSettings>& CharactersOutfitSettings() const;
    // The character's settings, or null.
    const CharacterOutfitSettings* FindCharacterOutfitSettings(WardrobeCharacterType type) const;
    // Item id to every occurrence of it: characters in order, their sets in order, items in order.
    const std::map<std::string, std::vector<WardrobeItemSettings>>& CharacterOutfitItems() const;
    // The occurrences of the item; null for an id that is no wardrobe item.
    const std::vector<WardrobeItemSettings>* FindOutfitItem(std::string_view itemId) const;
    // The first occurrence of the item for the character, or null.
    const WardrobeItemSettings* GetWardrobeItemSettings(std::string_view itemId,
                                                        WardrobeCharacterType type) const;
    // The sprite named after the item in the icon atlas; none without an atlas or for an id that is no
    // wardrobe item.
    std::optional<AtlasSprite> GetItemIcon(std::string_view itemId) const;

    // The icon atlas, from the section's object of the settings asset.
    void ReadDesignerFields(const ser::Reader& section);

private:
    struct Lookups;
    const Lookups& GetLookups() const;

    bool _isWardrobeEnabled = false;
    std::vector<CharacterOutfitSettings> _charactersOutfitSettings;
    std::string _tutorialUnlockMission;
    // The asset key of the icon atlas (designer data only; "_charactersOutfitViewSettings"."_itemIcons").
    std::string _itemIconsAtlas;
    mutable std::shared_ptr<const Lookups> _lookups;

    WF_SERIALIZABLE_OUT_OF_LINE(WardrobeSettings)
};

}  // namespace wf::settings
