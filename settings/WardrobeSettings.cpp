/*
 * Turns the wardrobe records into deduplicated lookups and answers queries from them. The first
 * query that needs them makes GetLookups copy the characters, strip repeats from the copies and
 * index every remaining item by id; later queries reuse that result. The raw records stay as they
 * were read. The icon atlas key takes a separate path through ReadDesignerFields and is joined
 * with the item index in GetItemIcon.
 */
#include "settings/WardrobeSettings.h"

#include <algorithm>

#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"

namespace wf::settings {

// The items are copies made from characters, so both members must be built from the same pass to
// agree with each other.
struct WardrobeSettings::Lookups {
    std::vector<CharacterOutfitSettings> characters;
    std::map<std::string, std::vector<WardrobeItemSettings>> items;
};

namespace {

// Falls back to the number for a value without a name, so a log line still tells which character
// it concerns.
std::string TypeName(WardrobeCharacterType type) {
    const auto name = ser::EnumNames<WardrobeCharacterType>().NameOf(type);
    return name ? std::string(*name) : std::to_string(static_cast<int>(type));
}

}  // namespace

const CharacterOutfitItem* CharacterOutfitItemsSet::FindItem(std::string_view itemId) const {
    for (const CharacterOutfitItem& item : _items)
        if (item.ItemId() == itemId) return &item;
    return nullptr;
}

// Rebuilds _items, so pointers from FindItem must not be held across this call.
void CharacterOutfitItemsSet::RemoveRepeatedItems(std::string_view where) {
    std::set<std::string> seen;
    std::vector<CharacterOutfitItem> kept;
    for (CharacterOutfitItem& item : _items) {
        // insert copies the id and reports false when it was already there, so the check stays
        // valid after the kept item is moved away.
        if (!seen.insert(item.ItemId()).second) {
            Debug::LogError("Wardrobe settings: item '" + item.ItemId() + "' repeats in set '" + _setId +
                            "' of " + std::string(where) + "; the repeat is skipped.");
            continue;
        }
        kept.push_back(std::move(item));
    }
    _items = std::move(kept);
}

const CharacterOutfitItemsSet* CharacterOutfitSettings::FindItemsSet(std::string_view setId) const {
    for (const CharacterOutfitItemsSet& set : _itemsSets)
        if (set.SetId() == setId) return &set;
    return nullptr;
}

// An id that occurs in several sets appears once, and the result is sorted by id rather than in
// set order.
std::set<std::string> CharacterOutfitSettings::Items() const {
    std::set<std::string> items;
    for (const CharacterOutfitItemsSet& set : _itemsSets)
        for (const CharacterOutfitItem& item : set.Items()) items.insert(item.ItemId());
    return items;
}

std::vector<std::string> CharacterOutfitSettings::GetItemSetIds() const {
    std::vector<std::string> ids;
    for (const CharacterOutfitItemsSet& set : _itemsSets) ids.push_back(set.SetId());
    return ids;
}

bool CharacterOutfitSettings::IsItemsSetEmpty(std::string_view setId) const {
    const CharacterOutfitItemsSet* set = FindItemsSet(setId);
    return !set || set->Items().empty();
}

// A repeated set is dropped whole: its items are not merged into the first set of that id. The
// same item id in two different sets is kept in both.
void CharacterOutfitSettings::RemoveRepeats() {
    const std::string where = TypeName(_characterType);
    std::set<std::string> seen;
    std::vector<CharacterOutfitItemsSet> kept;
    for (CharacterOutfitItemsSet& set : _itemsSets) {
        if (!seen.insert(set.SetId()).second) {
            Debug::LogError("Wardrobe settings: set '" + set.SetId() + "' repeats for " + where +
                            "; the repeat is skipped.");
            continue;
        }
        // Runs before the move below, which leaves the source set without its contents.
        set.RemoveRepeatedItems(where);
        kept.push_back(std::move(set));
    }
    _itemsSets = std::move(kept);
}

const WardrobeSettings::Lookups& WardrobeSettings::GetLookups() const {
    if (_lookups) return *_lookups;
    auto lookups = std::make_shared<Lookups>();
    for (const CharacterOutfitSettings& character : _charactersOutfitSettings) {
        // Compares against the characters kept so far, which is what makes the first record of a
        // type win.
        const bool repeated = std::any_of(
            lookups->characters.begin(), lookups->characters.end(),
            [&](const CharacterOutfitSettings& c) { return c.CharacterType() == character.CharacterType(); });
        if (repeated) {
            Debug::LogError("Wardrobe settings: character " + TypeName(character.CharacterType()) +
                            " repeats; the repeat is skipped.");
            continue;
        }
        lookups->characters.push_back(character);
        // Works on the copy just stored, so _charactersOutfitSettings still holds its repeats.
        lookups->characters.back().RemoveRepeats();
    }
    // Runs after the repeats are gone, so skipped entries never reach the index. An item listed in
    // one set of two characters gets two occurrences, in character order.
    for (const CharacterOutfitSettings& character : lookups->characters)
        for (const CharacterOutfitItemsSet& set : character.ItemsSets())
            for (const CharacterOutfitItem& item : set.Items())
                lookups->items[item.ItemId()].push_back({character.CharacterType(), set.SetId(), item});
    // Stored once complete; _lookups is mutable so that this const method can keep it. References
    // and pointers handed out by the queries point into this object.
    _lookups = std::move(lookups);
    return *_lookups;
}

const std::vector<CharacterOutfitSettings>& WardrobeSettings::CharactersOutfitSettings() const {
    return GetLookups().characters;
}

const CharacterOutfitSettings* WardrobeSettings::FindCharacterOutfitSettings(
    WardrobeCharacterType type) const {
    for (const CharacterOutfitSettings& character : GetLookups().characters)
        if (character.CharacterType() == type) return &character;
    return nullptr;
}

const std::map<std::string, std::vector<WardrobeItemSettings>>& WardrobeSettings::CharacterOutfitItems()
    const {
    return GetLookups().items;
}

const std::vector<WardrobeItemSettings>* WardrobeSettings::FindOutfitItem(std::string_view itemId) const {
    const auto& items = GetLookups().items;
    // The map compares std::string keys with the default ordering, which cannot search by
    // string_view, hence the temporary string.
    const auto it = items.find(std::string(itemId));
    return it == items.end() ? nullptr : &it->second;
}

const WardrobeItemSettings* WardrobeSettings::GetWardrobeItemSettings(std::string_view itemId,
                                                                      WardrobeCharacterType type) const {
    const std::vector<WardrobeItemSettings>* occurrences = FindOutfitItem(itemId);
    if (!occurrences) return nullptr;
    // An item in two sets of this character yields the earlier set, because occurrences follow set
    // order.
    for (const WardrobeItemSettings& occurrence : *occurrences)
        if (occurrence.characterType == type) return &occurrence;
    return nullptr;
}

std::optional<AtlasSprite> WardrobeSettings::GetItemIcon(std::string_view itemId) const {
    // The atlas is tested first, so without one the lookups are not built just to return nothing.
    if (_itemIconsAtlas.empty() || !FindOutfitItem(itemId)) return std::nullopt;
    return AtlasSprite{_itemIconsAtlas, std::string(itemId)};
}

void WardrobeSettings::ReadDesignerFields(const ser::Reader& section) {
    section.ForEachMember([&](std::string_view key, const ser::Reader& value) {
        // Picks out one nested object by hand and ignores other members. If it is absent or not an
        // object, _itemIconsAtlas keeps its previous value.
        if (key != "_charactersOutfitViewSettings" || value.Kind() != ser::ValueKind::Object) return;
        value.ForEachMember([&](std::string_view viewKey, const ser::Reader& viewValue) {
            if (viewKey == "_itemIcons" && viewValue.Kind() == ser::ValueKind::String)
                _itemIconsAtlas = std::string(viewValue.GetString());
        });
    });
}

}  // namespace wf::settings
