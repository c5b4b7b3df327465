/*
 * Keeps each character's wardrobe state in three layers: settings say which sets and items exist,
 * the save records what is purchased, selected and new, and a run-time layer holds the previewed
 * items and a copy of the new marks. The constructor first brings the save in line with the
 * settings and then builds the run-time layer from it, an order the later queries rely on.
 * Commands change the save, the run-time layer or both, and then raise the events that character
 * models follow. OpenWardrobe takes a snapshot of the worn items, switches are recorded against it
 * per set, and a callback given to the screen reports them. The store and the screen may both be
 * absent.
 */
#include "equipment/wardrobe/WardrobeController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "services/analytics/AnalyticsHelper.h"
#include "services/analytics/AnalyticsRecords.h"
#include "session/location/Location.h"

#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SavePetMembers.h"

namespace wf::equipment {

namespace {

using settings::CharacterOutfitItem;
using settings::CharacterOutfitItemsSet;
using settings::CharacterOutfitSettings;
using settings::IAPStoreBundleType;
using settings::PrincessInventoryType;

// Falls back to the number, so an error text can be built even for a value that has no name.
std::string TypeName(WardrobeCharacterType type) {
    const auto name = ser::EnumNames<WardrobeCharacterType>().NameOf(type);
    return name ? std::string(*name) : std::to_string(static_cast<int>(type));
}

// Runs inside the constructor's initializer list, so a null save throws before the reference
// members are bound to it.
storage::GameSaveData& RequiredSave(const std::shared_ptr<storage::GameSaveData>& save) {
    if (!save) throw std::invalid_argument("WardrobeController needs a save.");
    return *save;
}

// Static, so that a getter returning a reference has a lasting set to refer to when there is no
// record.
const std::set<std::string>& EmptyIds() {
    static const std::set<std::string> empty;
    return empty;
}

}  // namespace

// ---- the run-time layer ----

int WardrobeScreenState::GetActiveCategory() const {
    const auto it = characterSectionStates.find(activeCharacterType);
    // A character without a section state counts as being on the first category, index 0.
    return it == characterSectionStates.end() ? 0 : it->second.activeCategory;
}

bool DynamicCharacterOutfitItemsSetData::IsAnyNewOutfit() const {
    return std::any_of(ItemsById.begin(), ItemsById.end(),
                       [](const auto& item) { return item.second.isNew; });
}

bool DynamicCharacterOutfitData::IsAnyNewOutfit() const {
    return std::any_of(ItemsSetsById.begin(), ItemsSetsById.end(),
                       [](const auto& set) { return set.second.IsAnyNewOutfit(); });
}

WardrobeDynamicData::WardrobeDynamicData(storage::WardrobeData& data,
                                         const settings::WardrobeSettings& settings) {
    // The settings decide which entries exist, and the save only fills them in. A character
    // without a record still gets its sets and items, with an empty preview and no new marks,
    // while a new mark for an item the settings no longer list is not carried over.
    for (const CharacterOutfitSettings& character : settings.CharactersOutfitSettings()) {
        const storage::CharacterOutfitData* record = data.GetCharacterOutfitData(character.CharacterType());
        DynamicCharacterOutfitData& dynamic = _characters[character.CharacterType()];
        if (record) dynamic.PreviewedItems = record->SelectedItems();
        for (const CharacterOutfitItemsSet& set : character.ItemsSets()) {
            // Indexing creates the entry even for a set without items, so later lookups by set id
            // still find it.
            DynamicCharacterOutfitItemsSetData& setData = dynamic.ItemsSetsById[set.SetId()];
            for (const CharacterOutfitItem& item : set.Items())
                setData.ItemsById[item.ItemId()].isNew = record && record->NewItems().contains(item.ItemId());
        }
    }
}

DynamicCharacterOutfitData* WardrobeDynamicData::GetCharacterOutfitData(WardrobeCharacterType type) {
    const auto it = _characters.find(type);
    return it == _characters.end() ? nullptr : &it->second;
}

bool WardrobeDynamicData::IsAnyNewOutfit() const {
    return std::any_of(_characters.begin(), _characters.end(),
                       [](const auto& character) { return character.second.IsAnyNewOutfit(); });
}

// ---- construction ----

WardrobeController::WardrobeController(const settings::WardrobeSettings& settings,
                                       std::shared_ptr<storage::GameSaveData> save,
                                       std::shared_ptr<IWardrobeStore> store,
                                       std::shared_ptr<IWardrobeScreen> screen)
    : _settings(settings),
      _saveOwner(std::move(save)),
      _save(RequiredSave(_saveOwner)),
      _data(storage::SaveGroup<storage::SavePetMembers>(_save).WardrobeData()),
      _store(std::move(store)),
      _screen(std::move(screen)) {
    // The store rebuilds the outfits' locks itself as its time-limited bundles start and end.
    ScreenState.characterSectionStates[WardrobeCharacterType::Princess] = {};
    ScreenState.characterSectionStates[WardrobeCharacterType::Hero] = {};
    // Has to come before the run-time layer is built: it creates missing records and may add
    // selected items and new marks, which that layer copies only once.
    GrantStartItems();
    _dynamicData = std::make_unique<WardrobeDynamicData>(_data, _settings);
    // The save flag alone is not enough, since the call also checks that the princess home mission
    // is completed.
    if (storage::SaveGroup<storage::SavePetMembers>(_save).ForceWardrobeOffers()) TryAddStartedOutfitOffers();
    if (session::GameManager* manager = session::GameManager::Instance()) {
        _connections.push_back(manager->OnLevelLoaded.Connect([this] {
            const session::Location* location = session::Location::Instance();
            OnLevelLoaded(location && location->IsHome());
        }));
    }
    _connections.push_back(storage::SaveGroup<storage::SaveMissionMembers>(_save).MissionCompleted.Connect(
        [this](const std::string& missionId) { OnMissionCompleted(missionId); }));
}

WardrobeController::~WardrobeController() = default;

WardrobeController* WardrobeController::FromGameManager() {
    session::GameManager* manager = session::GameManager::Instance();
    // Null both without a game manager and when the manager's controller is of another type, so
    // callers have one case to check.
    return manager ? dynamic_cast<WardrobeController*>(manager->WardrobeController()) : nullptr;
}

// Runs at each construction, so it has to leave an existing outfit as it is. Purchases are added
// again, but a default item is put on only where the set has nothing selected. With default a and
// b from the same set worn, a becomes purchased and b stays on; with nothing worn, a is put on.
void WardrobeController::GrantStartItems() {
    for (const CharacterOutfitSettings& character : _settings.CharactersOutfitSettings()) {
        const storage::CharacterOutfitData* saved = _data.GetCharacterOutfitData(character.CharacterType());
        // The changes are made on a separate record, which the save receives only when the
        // character is finished.
        storage::CharacterOutfitData record = saved ? *saved : storage::CharacterOutfitData{};
        // Migration goes before the defaults so that the old worn items fill their sets first. The
        // other way round, a set could end up with both its default and the migrated item
        // selected.
        if (character.CharacterType() == WardrobeCharacterType::Princess) MigratePrincessOutfit(record);
        for (const CharacterOutfitItemsSet& set : character.ItemsSets()) {
            record.AddPurchasedItems(set.UnlockedItems());
            // A set without a default item may stay with nothing selected.
            if (set.DefaultItem().empty()) continue;
            record.AddPurchaseItem(set.DefaultItem());
            if (!FirstOfSet(set, record.SelectedItems())) record.AddSelectedItem(set.DefaultItem());
        }
        _data.AddCharacterOutfitData(character.CharacterType(), std::move(record));
    }
}

// Carries the princess's older inventory into her wardrobe record, once per record. Bought items
// become purchased, worn ones become selected, and bought items that were neither worn nor a
// default are marked new. With d, x and y bought, d the default and x worn, only y gets the mark.
void WardrobeController::MigratePrincessOutfit(storage::CharacterOutfitData& record) {
    if (record.IsOldDataMigrated) return;
    auto& pets = storage::SaveGroup<storage::SavePetMembers>(_save);
    const std::vector<std::string> bought = pets.PurchasedPrincessInventoryItems();
    std::set<std::string> worn;
    for (const auto& [slot, id] : pets.PrincessInventory())
        if (!id.empty()) worn.insert(id);
    // The new marks are worked out before the purchases are added below. Afterwards
    // IsItemPurchased would hold for the bought ids and nothing would be marked.
    std::vector<std::string> marked;
    for (const std::string& id : bought) {
        const CharacterOutfitItemsSet* set = GetOutfitItemSet(id);
        if (set && id != set->DefaultItem() && !worn.contains(id) && !record.IsItemPurchased(id))
            marked.push_back(id);
    }
    for (const std::string& id : marked) record.AddNewItem(id);
    record.AddPurchasedItems(bought);
    record.AddSelectedItems(worn);
    // Set on the record that GrantStartItems then stores, which keeps the next start from marking
    // the same items new again.
    record.IsOldDataMigrated = true;
}

// ---- settings queries ----

const CharacterOutfitSettings& WardrobeController::CharacterSettings(WardrobeCharacterType type) const {
    // An unknown character is treated as a caller's error and throws, so the category queries
    // built on this do not return an empty list for it.
    const CharacterOutfitSettings* settings = _settings.FindCharacterOutfitSettings(type);
    if (!settings) throw std::out_of_range("The wardrobe settings have no character " + TypeName(type) + ".");
    return *settings;
}

// GrantStartItems gives each character of the settings a record, so this throws for a character
// the settings do not know. The reference is to the saved record itself, and changes through it
// are changes to the save.
storage::CharacterOutfitData& WardrobeController::Record(WardrobeCharacterType type) const {
    storage::CharacterOutfitData* record = _data.GetCharacterOutfitData(type);
    if (!record) throw std::out_of_range("The wardrobe save has no record of " + TypeName(type) + ".");
    return *record;
}

const std::vector<CharacterOutfitItemsSet>& WardrobeController::GetItemsCategories(
    WardrobeCharacterType type) const {
    return CharacterSettings(type).ItemsSets();
}

std::vector<std::string> WardrobeController::GetItemsCategoriesIds(WardrobeCharacterType type) const {
    return CharacterSettings(type).GetItemSetIds();
}

const CharacterOutfitItemsSet& WardrobeController::GetCategoryItemsSet(WardrobeCharacterType type,
                                                                       int index) const {
    // at() checks the range, and a negative index fails as well: -1 turns into a huge unsigned
    // value and throws.
    return CharacterSettings(type).ItemsSets().at(static_cast<std::size_t>(index));
}

const CharacterOutfitItemsSet& WardrobeController::GetCategoryItemsSet(WardrobeCharacterType type,
                                                                       const std::string& setId) const {
    const CharacterOutfitItemsSet* set = CharacterSettings(type).FindItemsSet(setId);
    if (!set)
        throw std::out_of_range("The wardrobe settings have no set '" + setId + "' for " + TypeName(type) +
                                ".");
    return *set;
}

WardrobeController::ItemsSetPair WardrobeController::GetActiveCategoryItemsSet(
    const CharacterOutfitItemsSet& set) const {
    // The pair points at the set's own item list, so it must not be used after the settings that
    // hold the set are gone.
    return {set.SetId(), &set.Items()};
}

WardrobeController::ItemsSetPair WardrobeController::GetActiveCategoryItemsSet(
    WardrobeCharacterType type, const std::string& setId) const {
    return GetActiveCategoryItemsSet(GetCategoryItemsSet(type, setId));
}

WardrobeController::ItemsSetPair WardrobeController::GetActiveCategoryItemsSet() const {
    return GetActiveCategoryItemsSet(
        GetCategoryItemsSet(ScreenState.activeCharacterType, ScreenState.GetActiveCategory()));
}

bool WardrobeController::IsCategoryItemsSetLocked(const std::string& setId) const {
    return IsCategoryItemsSetLocked(ScreenState.activeCharacterType, setId);
}

bool WardrobeController::IsCategoryItemsSetLocked(WardrobeCharacterType type,
                                                  const std::string& setId) const {
    // Locked here means that the settings list no items for the set. What the player owns plays no
    // part.
    return GetCategoryItemsSet(type, setId).Items().empty();
}

// Looks the id up without a character, so for an id listed under several characters the first
// occurrence decides which set is returned. Null means the id is not a wardrobe item.
const CharacterOutfitItemsSet* WardrobeController::GetOutfitItemSet(const std::string& itemId) const {
    const auto* occurrences = _settings.FindOutfitItem(itemId);
    if (!occurrences || occurrences->empty()) return nullptr;
    const settings::WardrobeItemSettings& first = occurrences->front();
    const CharacterOutfitSettings* character = _settings.FindCharacterOutfitSettings(first.characterType);
    return character ? character->FindItemsSet(first.setId) : nullptr;
}

WardrobeCharacterType WardrobeController::GetItemOwnerType(const std::string& itemId) const {
    const auto* occurrences = _settings.FindOutfitItem(itemId);
    // Only an id with exactly one occurrence has an owner. An item shared by two characters gives
    // None, just like an unknown one.
    if (!occurrences || occurrences->size() != 1) return WardrobeCharacterType::None;
    return occurrences->front().characterType;
}

bool WardrobeController::IsOutfitItem(WardrobeCharacterType type, const std::string& itemId) const {
    if (itemId.empty()) return false;
    return _settings.GetWardrobeItemSettings(itemId, type) != nullptr;
}

std::optional<settings::AtlasSprite> WardrobeController::GetItemIcon(const std::string& itemId) const {
    return _settings.GetItemIcon(itemId);
}

// ---- the player's state ----

std::optional<std::string> WardrobeController::FirstOfSet(const CharacterOutfitItemsSet& set,
                                                          const std::set<std::string>& ids) {
    // The order of the settings decides, not the order of the ids. For a set listing c, a, b and
    // the ids {a, b, c} the result is c. An empty result means nothing of this set is among the
    // ids.
    for (const CharacterOutfitItem& item : set.Items())
        if (ids.contains(item.ItemId())) return item.ItemId();
    return std::nullopt;
}

// Returns the live set, which changes with the next selection, so a caller that triggers events
// while reading it should take a copy. Unlike Record, a character without a record gives an empty
// set instead of an exception.
const std::set<std::string>& WardrobeController::GetCharacterSelectedOutfitItems(
    WardrobeCharacterType type) const {
    const storage::CharacterOutfitData* record = _data.GetCharacterOutfitData(type);
    return record ? record->SelectedItems() : EmptyIds();
}

bool WardrobeController::IsItemSelected(WardrobeCharacterType type, const std::string& itemId) const {
    return GetCharacterSelectedOutfitItems(type).contains(itemId);
}

std::optional<std::string> WardrobeController::GetSelectedItem(const std::string& setId) const {
    return GetSelectedItem(ScreenState.activeCharacterType, setId);
}

std::optional<std::string> WardrobeController::GetSelectedItem(WardrobeCharacterType type,
                                                               const std::string& setId) const {
    return FirstOfSet(GetCategoryItemsSet(type, setId), GetCharacterSelectedOutfitItems(type));
}

bool WardrobeController::IsItemLocked(const std::string& itemId, WardrobeCharacterType type) const {
    // Only this character's purchases count. The store's own view of a lock is asked for in
    // IsLockedItemVisible.
    return !Record(type).IsItemPurchased(itemId);
}

// The reference is to the run-time set, whose content changes with the next preview or reset.
const std::set<std::string>& WardrobeController::GetPreviewedItems(WardrobeCharacterType type) {
    DynamicCharacterOutfitData* dynamic = _dynamicData->GetCharacterOutfitData(type);
    if (!dynamic) throw std::out_of_range("The wardrobe has no character " + TypeName(type) + ".");
    return dynamic->PreviewedItems;
}

// Uses find at each level rather than indexing, so asking about an unknown character, set or item
// gives null and adds no empty entry.
DynamicCharacterOutfitItemData* WardrobeController::DynamicItem(WardrobeCharacterType type,
                                                                const std::string& setId,
                                                                const std::string& itemId) {
    DynamicCharacterOutfitData* dynamic = _dynamicData->GetCharacterOutfitData(type);
    if (!dynamic) return nullptr;
    const auto set = dynamic->ItemsSetsById.find(setId);
    if (set == dynamic->ItemsSetsById.end()) return nullptr;
    const auto item = set->second.ItemsById.find(itemId);
    return item == set->second.ItemsById.end() ? nullptr : &item->second;
}

bool WardrobeController::IsNewOutfit(const std::string& itemId, WardrobeCharacterType type) const {
    const settings::WardrobeItemSettings* occurrence = _settings.GetWardrobeItemSettings(itemId, type);
    if (!occurrence) return false;
    // DynamicItem is not const because PurchaseItem and ResetNewMarks write through its result.
    // The item is only read here.
    const auto* item = const_cast<WardrobeController*>(this)->DynamicItem(type, occurrence->setId, itemId);
    return item && item->isNew;
}

bool WardrobeController::IsAnyNewOutfit(WardrobeCharacterType type, const std::string& setId) const {
    DynamicCharacterOutfitData* dynamic = _dynamicData->GetCharacterOutfitData(type);
    if (!dynamic) return false;
    const auto set = dynamic->ItemsSetsById.find(setId);
    return set != dynamic->ItemsSetsById.end() && set->second.IsAnyNewOutfit();
}

// Goes through the settings' set ids, so an unknown character throws here, whereas the overload
// with a set id returns false for one.
bool WardrobeController::IsAnyNewOutfit(WardrobeCharacterType type) const {
    for (const std::string& setId : GetItemsCategoriesIds(type))
        if (IsAnyNewOutfit(type, setId)) return true;
    return false;
}

bool WardrobeController::IsAnyNewOutfit() const {
    return _dynamicData->IsAnyNewOutfit();
}

bool WardrobeController::IsAnySetItemUnEquipped(WardrobeCharacterType type, const std::string& setId) const {
    return Record(type).IsAnySetItemUnEquipped(setId);
}

// Raises no event here and leaves the previewed items alone, so a model showing this character is
// not told to refresh by this call.
bool WardrobeController::UnEquipItemFromSet(WardrobeCharacterType type, const std::string& setId) {
    return Record(type).UnEquipItemFromSet(setId);
}

bool WardrobeController::IsPremiumItem(const std::string& itemId) const {
    // All three conditions are needed, so without a store no item is premium.
    return _store && _store->HasLockSource(itemId) && _store->IsBundleOfferSource(itemId);
}

// A purchased item is visible whatever the store says. An item not purchased is hidden only when
// the store both has a lock source for it and reports it as locked, so without a store it stays
// visible.
bool WardrobeController::IsLockedItemVisible(const std::string& itemId, WardrobeCharacterType type) const {
    if (Record(type).IsItemPurchased(itemId)) return true;
    return !_store || !_store->HasLockSource(itemId) || !_store->IsItemLocked(itemId);
}

bool WardrobeController::IsTutorialUnlocked() const {
    return storage::SaveGroup<storage::SaveMissionMembers>(_save).IsMissionCompleted(
        _settings.TutorialUnlockMission());
}

// The saved flag takes effect only once the unlock mission is completed; the two checks below
// follow the same rule.
bool WardrobeController::IsOpenScreenTutorialEnabled() const {
    return IsTutorialUnlocked() && _data.IsOpenScreenTutorialEnabled;
}

bool WardrobeController::IsOpenBuildingTutorialEnabled() const {
    return IsTutorialUnlocked() && _data.IsOpenBuildingTutorialEnabled;
}

bool WardrobeController::IsShowBuildingTutorialAvailable() const {
    return IsTutorialUnlocked() && _data.IsShowBuildingTutorialEnabled;
}

// ---- commands ----

void WardrobeController::PurchaseItem(const std::string& itemId, const std::string& bundleProductId) {
    // A reward or an older product may name an item that a settings update has removed since.
    const auto* occurrences = _settings.FindOutfitItem(itemId);
    // An unknown id is logged and not thrown. The loop below then runs over an empty list, and the
    // state event at the end is still raised.
    if (!occurrences) Debug::LogError("Wardrobe: cannot grant '" + itemId + "', which is no wardrobe item.");
    // The conditional yields a copy of the list, which lives until the loop ends. An id listed
    // under several characters is granted to each of them.
    for (const settings::WardrobeItemSettings& occurrence :
         occurrences ? *occurrences : std::vector<settings::WardrobeItemSettings>{}) {
        storage::CharacterOutfitData* record = _data.GetCharacterOutfitData(occurrence.characterType);
        // An item already purchased is skipped, so granting it twice neither renews the new mark
        // nor sends a second purchase record.
        if (!record || record->IsItemPurchased(itemId)) continue;
        record->AddPurchaseItem(itemId);
        record->AddNewItem(itemId);
        // The mark has to be set here as well, because IsNewOutfit reads the run-time layer, which
        // was filled from the save only at construction.
        if (DynamicCharacterOutfitItemData* item =
                DynamicItem(occurrence.characterType, occurrence.setId, itemId))
            item->isNew = true;
        // A grant is left out of the analytics while the store still reports the item as locked.
        if (!_store || !_store->IsItemLocked(itemId))
            services::AnalyticsHelper::TrackCharacterOutfitPurchased(
                AnalyticsOutfitItem(occurrence.outfitItem), occurrence.setId, occurrence.characterType,
                bundleProductId);
    }
    OutfitItemStateChanged(*this, itemId);
}

// Puts an item on in place of the one worn from the same set, then moves the preview along. Going
// from a to b writes b to the save, clears b's new mark, records the change from a to b, previews
// b and raises the state event for a and then for b. Picking the worn item again changes no mark
// and records nothing, but the model and preview events are still raised.
void WardrobeController::SwitchSelectedItem(const std::string& itemId, WardrobeCharacterType type) {
    const settings::WardrobeItemSettings* occurrence = _settings.GetWardrobeItemSettings(itemId, type);
    if (!occurrence)
        throw std::out_of_range("The wardrobe settings have no item '" + itemId + "' for " + TypeName(type) +
                                ".");
    const std::string setId = occurrence->setId;
    // Has to be read before the save changes. Afterwards the search would find the new item or an
    // arbitrary one of the two.
    const std::optional<std::string> previous =
        FirstOfSet(GetCategoryItemsSet(type, setId), GetCharacterSelectedOutfitItems(type));
    SwitchSelectedItem(type, previous.value_or(std::string()), itemId);
    // With nothing worn from the set, previous is empty and differs from the id, so a first choice
    // counts as a change.
    if (previous != itemId) {
        ResetNewMarks(itemId);
        CharacterOutfitSelected(*this, type, itemId);
        RecordChange(itemId, previous.value_or(std::string()), setId, type);
    }
    // The last argument is true only when the item was already worn before this call.
    PreviewSelectedItem(itemId, type, previous == itemId);
    if (previous) OutfitItemStateChanged(*this, *previous);
    OutfitItemStateChanged(*this, itemId);
}

void WardrobeController::SwitchSelectedItem(WardrobeCharacterType type, const std::string& previousItemId,
                                            const std::string& itemId) {
    storage::CharacterOutfitData& record = Record(type);
    // An empty previous id stands for nothing worn from the set, in which case there is nothing to
    // replace.
    if (previousItemId.empty())
        record.AddSelectedItem(itemId);
    else
        record.SwitchSelectedItem(previousItemId, itemId);
    CharacterOutfitUpdated(*this, type);
}

// Changes only the run-time preview and leaves the save alone. The previewed item of the same set
// gives way first, so the sets do not pile up: {hairA, dressA} with hairB becomes {hairB, dressA}.
void WardrobeController::PreviewSelectedItem(const std::string& itemId, WardrobeCharacterType type,
                                             bool isSelected) {
    const settings::WardrobeItemSettings* occurrence = _settings.GetWardrobeItemSettings(itemId, type);
    if (!occurrence)
        throw std::out_of_range("The wardrobe settings have no item '" + itemId + "' for " + TypeName(type) +
                                ".");
    DynamicCharacterOutfitData* dynamic = _dynamicData->GetCharacterOutfitData(type);
    if (!dynamic) throw std::out_of_range("The wardrobe has no character " + TypeName(type) + ".");
    if (auto shown = FirstOfSet(GetCategoryItemsSet(type, occurrence->setId), dynamic->PreviewedItems))
        dynamic->PreviewedItems.erase(*shown);
    dynamic->PreviewedItems.insert(itemId);
    CharacterOutfitPreviewed(*this, type, dynamic->PreviewedItems, isSelected);
}

// Replaces the whole preview with the given ids. Neither the ids nor the limit of one item per set
// is checked here, so both are up to the caller.
void WardrobeController::PreviewSelectedItems(std::set<std::string> items, WardrobeCharacterType type) {
    DynamicCharacterOutfitData* dynamic = _dynamicData->GetCharacterOutfitData(type);
    if (!dynamic) throw std::out_of_range("The wardrobe has no character " + TypeName(type) + ".");
    dynamic->PreviewedItems = std::move(items);
    CharacterOutfitPreviewed(*this, type, dynamic->PreviewedItems, true);
}

// Drops what was tried on and returns to the saved selection. It raises the updated event rather
// than the previewed one, which makes a model fetch the worn items again itself.
void WardrobeController::ResetCharactersOutfitsPreview() {
    for (const CharacterOutfitSettings& character : _settings.CharactersOutfitSettings()) {
        if (DynamicCharacterOutfitData* dynamic =
                _dynamicData->GetCharacterOutfitData(character.CharacterType()))
            dynamic->PreviewedItems = GetCharacterSelectedOutfitItems(character.CharacterType());
        CharacterOutfitUpdated(*this, character.CharacterType());
    }
}

// Clears the mark for each character that lists the item, in the save and in the run-time layer.
// If only one were cleared, the mark would either come back at the next start or stay visible
// until then. No event is raised, because SwitchSelectedItem raises its own later.
void WardrobeController::ResetNewMarks(const std::string& itemId) {
    const auto* occurrences = _settings.FindOutfitItem(itemId);
    if (!occurrences) return;
    for (const settings::WardrobeItemSettings& occurrence : *occurrences) {
        if (storage::CharacterOutfitData* record = _data.GetCharacterOutfitData(occurrence.characterType))
            record->RemoveNewItem(itemId);
        if (DynamicCharacterOutfitItemData* item =
                DynamicItem(occurrence.characterType, occurrence.setId, itemId))
            item->isNew = false;
    }
}

void WardrobeController::ResetNewOutfit(const std::string& itemId) {
    ResetNewMarks(itemId);
    OutfitItemStateChanged(*this, itemId);
}

void WardrobeController::SetScreenActiveCharacter(WardrobeCharacterType type) {
    // The state is set before the event, so a listener that asks for the active category already
    // gets the new character's.
    ScreenState.activeCharacterType = type;
    ActiveScreenCharacterChanged(*this, type);
}

void WardrobeController::SetScreenCharacterSectionActiveCategory(int index) {
    ScreenState.SetActiveCategory(index);
    ActiveScreenCharacterCategoryChanged(*this, index);
}

void WardrobeController::TryOpenItemLockedSource(const std::string& itemId) {
    if (_store) _store->TryOpenItemLockedSource(itemId);
}

void WardrobeController::OpenWardrobe() {
    RegisterBundles();
    if (_store) _store->UpdateLockedItems();
    // Both maps cover one opening of the wardrobe. Without the reset, changes from the previous
    // opening would be reported again.
    _cachedSelectedOutfitItems.clear();
    _switchedSelectedOutfitItems.clear();
    for (const CharacterOutfitSettings& character : _settings.CharactersOutfitSettings())
        if (const storage::CharacterOutfitData* record =
                _data.GetCharacterOutfitData(character.CharacterType()))
            _cachedSelectedOutfitItems[character.CharacterType()].assign(record->SelectedItems().begin(),
                                                                         record->SelectedItems().end());
    // Happens before the screen check, so this step is done even when no screen is installed.
    CompleteOpenScreenTutorial();
    if (!_screen) {
        Debug::LogWarning("WardrobeController: no wardrobe screen is installed; the wardrobe does not open.");
        return;
    }
    // The callback captures this controller, which therefore has to outlive the screen's use of
    // it.
    _screen->Show(*this, [this] { ReportChanges(); });
}

// Each stored pair holds the previous item first and the new one second, and the call takes them
// the other way round. The map is not emptied here but at the next opening.
void WardrobeController::ReportChanges() {
    for (const auto& [type, sets] : _switchedSelectedOutfitItems)
        for (const auto& [setId, change] : sets)
            services::AnalyticsHelper::TrackCharacterOutfitChanged(change.second, change.first, setId, type,
                                                                   false);
}

// Keeps at most one change per set, measured against the items worn at opening. Starting with a, a
// switch to b stores (a, b), a further switch to c overwrites it with (b, c), and going back to a
// removes the entry, so nothing is reported for that set.
void WardrobeController::RecordChange(const std::string& itemId, const std::string& previousItemId,
                                      const std::string& setId, WardrobeCharacterType type) {
    auto& changes = _switchedSelectedOutfitItems[type];
    const auto cached = _cachedSelectedOutfitItems.find(type);
    const bool backToOpening =
        cached != _cachedSelectedOutfitItems.end() &&
        std::find(cached->second.begin(), cached->second.end(), itemId) != cached->second.end();
    if (backToOpening)
        changes.erase(setId);
    else
        changes.insert_or_assign(setId, std::make_pair(previousItemId, itemId));
}

void WardrobeController::RegisterBundles() {
    // Without a store (the wardrobe alone, in its own tests) no outfit bundle is offered.
    if (!_store) return;
    for (IAPStoreBundleType bundle :
         {IAPStoreBundleType::PinkOutfitPack, IAPStoreBundleType::PunkOutfitPack}) {
        _store->AddOutfitBundleOffer(bundle);
        _store->MarkBackpacksSeen(bundle);
    }
}

// Offers the bundles at startup to a player who has already completed the mission. OpenWardrobe
// registers them without this check.
void WardrobeController::TryAddStartedOutfitOffers() {
    if (storage::SaveGroup<storage::SaveMissionMembers>(_save).IsMissionCompleted(
            PurchasePrincessHomeMission))
        RegisterBundles();
}

// Levels other than home are ignored. HomeOpened is raised last, so its listeners run after the
// tutorial steps.
void WardrobeController::OnLevelLoaded(bool isHome) {
    if (!isHome) return;
    if (IsShowBuildingTutorialAvailable()) CompleteShowBuildingTutorial();
    if (IsOpenBuildingTutorialEnabled()) CompleteOpenBuildingTutorial();
    HomeOpened(*this);
}

// Compares the finished mission's id instead of asking the save, so TutorialStarted is raised at
// the moment of completion and not again when a later mission ends.
void WardrobeController::OnMissionCompleted(const std::string& missionId) {
    if (missionId == _settings.TutorialUnlockMission()) TutorialStarted(*this);
}

}  // namespace wf::equipment
