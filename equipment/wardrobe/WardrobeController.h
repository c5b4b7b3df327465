#pragma once
// The wardrobe's one logic object: it grants the outfit items a character owns from the start, carries the
// princess's outfit over from the earlier fixed-slot model, grants bought items, switches what a character
// wears, keeps the outfit the wardrobe screen previews and the new marks, answers the screens' questions
// about categories and locks, keeps the screen's state between openings, registers the outfit bundle
// offers, reports outfit changes to analytics and drives the wardrobe tutorials' flags. A plain object,
// built once by the game manager's start and kept for the life of the process. Main thread only.
//
// Operations that take a set id or a character type the settings do not know throw std::out_of_range
// (the screens only pass ids from the settings); an item id from outside (rewards, character models) goes
// through PurchaseItem, GetOutfitItemSet or IsOutfitItem, which test membership first.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "services/analytics/AnalyticsRecords.h"
#include "session/manager/GameManager.h"
#include "settings/SectionEnums.h"
#include "settings/WardrobeSettings.h"
#include "storage/save/WardrobeRecords.h"

namespace wf::storage {
class GameSaveData;
}

namespace wf::equipment {

using settings::WardrobeCharacterType;

// An outfit item as the analytics read it; it refers to the item, which must outlive it.
class AnalyticsOutfitItem final : public services::IAnalyticsOutfitItem {
public:
    explicit AnalyticsOutfitItem(const settings::CharacterOutfitItem& item) : _item(item) {}
    const std::string& ItemId() const override { return _item.ItemId(); }
    const std::string& Iap() const override { return _item.Iap(); }
    bool AvailableForVideo() const override { return _item.AvailableForVideo(); }
    settings::ResourceType PriceType() const override { return _item.Price().Type(); }
    int PriceAmount() const override { return _item.Price().Value(); }

private:
    const settings::CharacterOutfitItem& _item;
};

// What the wardrobe asks of the store: its lock service over cosmetic rewards (items whose source, a pass,
// a bundle offer or an event, is not available now) and its outfit bundle offers.
class IWardrobeStore {
public:
    virtual ~IWardrobeStore() = default;
    // Rebuilds the set of locked items.
    virtual void UpdateLockedItems() = 0;
    // The item's source is not available now.
    virtual bool IsItemLocked(const std::string& itemId) const = 0;
    virtual bool HasLockSource(const std::string& itemId) const = 0;
    // The item's source is an outfit bundle offer.
    virtual bool IsBundleOfferSource(const std::string& itemId) const = 0;
    // Opens the screen of the item's source.
    virtual void TryOpenItemLockedSource(const std::string& itemId) = 0;
    // Adds the bundle as a limited offer unless the save holds one of it or it was bought or expired.
    virtual void AddOutfitBundleOffer(settings::IAPStoreBundleType bundle) = 0;
    // Marks the backpacks among the bundle's rewards seen.
    virtual void MarkBackpacksSeen(settings::IAPStoreBundleType bundle) = 0;
};

class WardrobeController;

// The wardrobe screen as the controller opens it over itself; `closed` runs once when it closes.
class IWardrobeScreen {
public:
    virtual ~IWardrobeScreen() = default;
    virtual void Show(WardrobeController& controller, std::function<void()> closed) = 0;
};

struct WardrobeScreenCharacterSectionState {
    int activeCategory = 0;
};

struct WardrobeScreenState {
    WardrobeCharacterType activeCharacterType = WardrobeCharacterType::Princess;
    std::map<WardrobeCharacterType, WardrobeScreenCharacterSectionState> characterSectionStates;

    int GetActiveCategory() const;
    void SetActiveCategory(int category) {
        characterSectionStates[activeCharacterType].activeCategory = category;
    }
};

// The run-time layer: new marks and previews, rebuilt at every start and never saved.
struct DynamicCharacterOutfitItemData {
    bool isNew = false;
};
struct DynamicCharacterOutfitItemsSetData {
    std::map<std::string, DynamicCharacterOutfitItemData> ItemsById;
    bool IsAnyNewOutfit() const;
};
struct DynamicCharacterOutfitData {
    std::set<std::string> PreviewedItems;
    std::map<std::string, DynamicCharacterOutfitItemsSetData> ItemsSetsById;
    bool IsAnyNewOutfit() const;
};
class WardrobeDynamicData {
public:
    // One entry per character of the settings, each from its saved record (which must exist).
    WardrobeDynamicData(storage::WardrobeData& data, const settings::WardrobeSettings& settings);

    DynamicCharacterOutfitData* GetCharacterOutfitData(WardrobeCharacterType type);
    bool IsAnyNewOutfit() const;

private:
    std::map<WardrobeCharacterType, DynamicCharacterOutfitData> _characters;
};

class WardrobeController : public session::IWardrobeControllerBase {
public:
    static constexpr const char* PurchasePrincessHomeMission = "PurchaseHome";

    // Grants the start items and builds the run-time layer; `store` and `screen` may be null (no locks, no
    // bundle offers, no screen). The save is kept alive with the controller, which refers into it.
    WardrobeController(const settings::WardrobeSettings& settings,
                       std::shared_ptr<storage::GameSaveData> save,
                       std::shared_ptr<IWardrobeStore> store = {},
                       std::shared_ptr<IWardrobeScreen> screen = {});
    ~WardrobeController() override;

    // The game manager's controller, or null.
    static WardrobeController* FromGameManager();

    // ---- settings ----
    bool IsWardrobeAvailable() const { return _settings.IsWardrobeEnabled(); }
    const std::vector<settings::CharacterOutfitItemsSet>& GetItemsCategories(
        WardrobeCharacterType type) const;
    std::vector<std::string> GetItemsCategoriesIds(WardrobeCharacterType type) const;
    const settings::CharacterOutfitItemsSet& GetCategoryItemsSet(WardrobeCharacterType type, int index) const;
    const settings::CharacterOutfitItemsSet& GetCategoryItemsSet(WardrobeCharacterType type,
                                                                 const std::string& setId) const;
    using ItemsSetPair = std::pair<std::string, const std::vector<settings::CharacterOutfitItem>*>;
    ItemsSetPair GetActiveCategoryItemsSet(const settings::CharacterOutfitItemsSet& set) const;
    ItemsSetPair GetActiveCategoryItemsSet(WardrobeCharacterType type, const std::string& setId) const;
    ItemsSetPair GetActiveCategoryItemsSet() const;
    bool IsCategoryItemsSetLocked(const std::string& setId) const;
    bool IsCategoryItemsSetLocked(WardrobeCharacterType type, const std::string& setId) const;
    // The set of the item's first occurrence; null for an id that is no wardrobe item.
    const settings::CharacterOutfitItemsSet* GetOutfitItemSet(const std::string& itemId) const;
    // The character of the item's only occurrence; None when it occurs more than once (or not at all).
    WardrobeCharacterType GetItemOwnerType(const std::string& itemId) const;
    bool IsOutfitItem(WardrobeCharacterType type, const std::string& itemId) const;
    std::optional<settings::AtlasSprite> GetItemIcon(const std::string& itemId) const;

    // ---- the player's state ----
    const std::set<std::string>& GetCharacterSelectedOutfitItems(WardrobeCharacterType type) const;
    bool IsItemSelected(WardrobeCharacterType type, const std::string& itemId) const;
    std::optional<std::string> GetSelectedItem(const std::string& setId) const;
    std::optional<std::string> GetSelectedItem(WardrobeCharacterType type, const std::string& setId) const;
    bool IsItemLocked(const std::string& itemId, WardrobeCharacterType type) const;
    const std::set<std::string>& GetPreviewedItems(WardrobeCharacterType type);
    bool IsNewOutfit(const std::string& itemId, WardrobeCharacterType type) const;
    bool IsAnyNewOutfit(WardrobeCharacterType type, const std::string& setId) const;
    bool IsAnyNewOutfit(WardrobeCharacterType type) const;
    bool IsAnyNewOutfit() const;
    bool IsAnySetItemUnEquipped(WardrobeCharacterType type, const std::string& setId) const;
    bool UnEquipItemFromSet(WardrobeCharacterType type, const std::string& setId);
    bool IsPremiumItem(const std::string& itemId) const;
    bool IsLockedItemVisible(const std::string& itemId, WardrobeCharacterType type) const;
    bool IsOpenScreenTutorialEnabled() const;
    bool IsOpenBuildingTutorialEnabled() const;
    bool IsShowBuildingTutorialAvailable() const;

    // ---- commands ----
    // Grants the item to every character listing it that does not own it yet; an id that is no wardrobe
    // item is logged and grants nothing. Raises OutfitItemStateChanged in every case.
    void PurchaseItem(const std::string& itemId, const std::string& bundleProductId = {});
    void SwitchSelectedItem(const std::string& itemId, WardrobeCharacterType type);
    void SwitchSelectedItem(WardrobeCharacterType type, const std::string& previousItemId,
                            const std::string& itemId);
    void PreviewSelectedItem(const std::string& itemId, WardrobeCharacterType type, bool isSelected);
    void PreviewSelectedItems(std::set<std::string> items, WardrobeCharacterType type);
    void ResetCharactersOutfitsPreview();
    void ResetNewOutfit(const std::string& itemId);
    void SetScreenActiveCharacter(WardrobeCharacterType type);
    void SetScreenCharacterSectionActiveCategory(int index);
    void TryOpenItemLockedSource(const std::string& itemId);
    void OpenWardrobe();
    void RegisterBundles();
    void TryAddStartedOutfitOffers();
    void CompleteOpenScreenTutorial() { _data.IsOpenScreenTutorialEnabled = false; }
    void CompleteOpenBuildingTutorial() { _data.IsOpenBuildingTutorialEnabled = false; }
    void CompleteShowBuildingTutorial() { _data.IsShowBuildingTutorialEnabled = false; }

    // A level finished loading: a home level ends the building tutorials and raises HomeOpened.
    void OnLevelLoaded(bool isHome);
    // A mission was completed: the tutorial unlock mission raises TutorialStarted.
    void OnMissionCompleted(const std::string& missionId);

    WardrobeScreenState ScreenState;

    Event<WardrobeController&, WardrobeCharacterType> ActiveScreenCharacterChanged;
    Event<WardrobeController&, int> ActiveScreenCharacterCategoryChanged;
    Event<WardrobeController&, WardrobeCharacterType> CharacterOutfitUpdated;
    Event<WardrobeController&, WardrobeCharacterType, const std::set<std::string>&, bool>
        CharacterOutfitPreviewed;
    Event<WardrobeController&, WardrobeCharacterType, const std::string&> CharacterOutfitSelected;
    Event<WardrobeController&, const std::string&> OutfitItemStateChanged;
    Event<WardrobeController&> TutorialStarted;
    Event<WardrobeController&> HomeOpened;

private:
    const settings::CharacterOutfitSettings& CharacterSettings(WardrobeCharacterType type) const;
    storage::CharacterOutfitData& Record(WardrobeCharacterType type) const;
    DynamicCharacterOutfitItemData* DynamicItem(WardrobeCharacterType type, const std::string& setId,
                                                const std::string& itemId);
    bool IsTutorialUnlocked() const;
    void GrantStartItems();
    void MigratePrincessOutfit(storage::CharacterOutfitData& record);
    // Clears the item's saved and run-time new marks at every occurrence.
    void ResetNewMarks(const std::string& itemId);
    void RecordChange(const std::string& itemId, const std::string& previousItemId, const std::string& setId,
                      WardrobeCharacterType type);
    void ReportChanges();
    // The first item of the set, in the set's order, that the ids hold.
    static std::optional<std::string> FirstOfSet(const settings::CharacterOutfitItemsSet& set,
                                                 const std::set<std::string>& ids);

    const settings::WardrobeSettings& _settings;
    std::shared_ptr<storage::GameSaveData> _saveOwner;
    storage::GameSaveData& _save;
    storage::WardrobeData& _data;
    std::shared_ptr<IWardrobeStore> _store;
    std::shared_ptr<IWardrobeScreen> _screen;
    std::unique_ptr<WardrobeDynamicData> _dynamicData;
    std::map<WardrobeCharacterType, std::vector<std::string>> _cachedSelectedOutfitItems;
    std::map<WardrobeCharacterType, std::map<std::string, std::pair<std::string, std::string>>>
        _switchedSelectedOutfitItems;
    std::vector<EventConnection> _connections;
};

}  // namespace wf::equipment
