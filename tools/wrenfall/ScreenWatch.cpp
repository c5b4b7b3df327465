/*
 * Puts into lines of text what the game's screens show during a play: one as a screen opens, more
 * as the content of some of them changes, and one as it closes. Watch runs each frame: it first
 * sorts the newly appeared objects into a list per kind of screen, then runs one step per kind,
 * which takes a newly loaded screen from its list, stores it as the open one and connects to its
 * closing. The helpers at the top word a screen's state, and the steps that follow open screens
 * compare it with what was last told, so an unchanged state stays silent. That memory lives in the
 * members between frames, so the order of the steps and the resets at each opening matter. The
 * hero screen compares cheap byte keys before it words most of its texts, since it is looked at on
 * each frame it is up.
 */
#include "tools/wrenfall/ScreenWatch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "equipment/wardrobe/CharacterOutfit.h"
#include "screens/backpacks/BackpacksCollectionScreen.h"
#include "screens/carried/BackpackResourcesScreen.h"
#include "screens/cloudsave/SaveSelectionScreen.h"
#include "screens/hero/ChangeFlyingCounter.h"
#include "screens/hero/HeroScreen.h"
#include "screens/inventory/GlyphScreen.h"
#include "screens/itemops/ItemInfoScreen.h"
#include "screens/levelup/LevelUpScreen.h"
#include "screens/loot/LootScreen.h"
#include "screens/mysterymap/MysteryMapInfoScreen.h"
#include "screens/revive/RevivePlayerScreen.h"
#include "screens/wardrobe/WardrobeOfferButtons.h"
#include "screens/wardrobe/WardrobeScreen.h"
#include "session/hud/LocationDependentUI.h"
#include "settings/BackpackSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/OutfitText.h"
#include "tools/wrenfall/PlayLine.h"
#include "tools/wrenfall/RichText.h"
#include "travel/IslandInfoScreen.h"
#include "travel/IslandsMapScreen.h"
#include "travel/MapDisplay.h"
#include "ui/timers/TimerController.h"

namespace wf::tools {

namespace {

// The invariant culture keeps numbers in one form whatever language the device is set to, so lines
// from different devices can be compared. An item "x" of rarity Rare at level 3 would read "x
// (Rare, level 3)".
std::string ItemText(const storage::EquipmentItem& item) {
    return Format(CultureInfo::Invariant(), "{0} ({1}, level {2})", item.ID(),
                  ser::NameOrNumber(item.Rarity()), item.Level());
}

// The separator is added only once there is text before it, so "a" and "b" with ", " give "a, b"
// and one part stands alone. An empty list gives an empty string, which is why callers such as
// SlotsText put in a word like "nothing" themselves.
std::string Joined(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
    return text;
}

// The two stats with a plain word of their own are picked out first; any other type falls back to
// its enum name, or its number when it has no name, so a new stat still reads as something.
std::string StatName(settings::StatType type) {
    if (type == settings::StatType::AttackPowerBonus) return "attack";
    if (type == settings::StatType::HealthBonus) return "health";
    return ser::NameOrNumber(type);
}

// The words are part of the told line, so changing one changes what a reader of the play's output
// has to look for.
std::string StateName(screens::CollectionBackpackCard::State state) {
    using State = screens::CollectionBackpackCard::State;
    switch (state) {
        case State::Unknown:
            return "unknown";
        case State::Locked:
            return "locked";
        case State::AvailableForPurchase:
            return "for sale";
        case State::BundlePart:
            return "in a bundle";
        case State::ADsRotation:
            return "in the ads rotation";
        case State::Owned:
            return "owned";
        case State::NotDefined:
            break;
    }
    // Reached by NotDefined, which breaks out of the switch, and by a value outside the enum's
    // listed states, so the function returns a text in either case.
    return "not defined";
}

// The slots as the player reads them: what each worn one shows, then the empty ones.
std::string SlotsText(const screens::HeroScreen& hero) {
    // Two lists are filled in one pass, so the worn slots come first in the line and both groups
    // keep the order of the hero's slots.
    std::vector<std::string> worn;
    std::vector<std::string> empty;
    for (const Ref<equipment::EquipmentItemSlot>& slot : hero.Slots()) {
        if (!slot) continue;
        const std::string type = ser::NameOrNumber(slot->EquipmentType());
        // A slot without an item gives only its type, since ItemText needs an item to read.
        if (slot->Item())
            worn.push_back(type + " " + ItemText(*slot->Item()));
        else
            empty.push_back(type);
    }
    // The worn part is there even with nothing worn, while the empty part is left out when no slot
    // is empty. Two empty slots A and B and no worn one read "worn: nothing; empty: A, B".
    return "worn: " + (worn.empty() ? std::string("nothing") : Joined(worn, ", ")) +
           (empty.empty() ? std::string() : "; empty: " + Joined(empty, ", "));
}

// Each entry reads as its stat's name and its label's text, such as "attack 120, health 300".
// SummaryKey skips the same entries and reads the same values; the two have to change together.
std::string SummaryText(const screens::HeroScreen& hero) {
    std::vector<std::string> entries;
    for (const Ref<screens::EquipmentSummary>& entry : hero.Summary()) {
        // An entry is named after the first of its stat types, so one without types has no name to
        // give and front() must not be called on it.
        if (!entry || entry->StatsTypes().empty()) continue;
        // A missing label and a blank one both end up as an empty string, told as a pair of quotes
        // so that the gap can be seen in the line.
        const std::string shown = entry->GetText() ? entry->GetText()->GetText() : std::string();
        entries.push_back(StatName(entry->StatsTypes().front()) + " " + (shown.empty() ? "\"\"" : shown));
    }
    return Joined(entries, ", ");
}

// What the hero screen's texts are worded from, kept as plain bytes: equal keys word equal texts, so a
// text is worded only when its key changed.
void AddKey(std::string& key, int value) {
    // An int adds a fixed number of bytes, so ints in a row need no separator between them. The
    // bytes follow the machine's own layout, which is enough for keys that are only compared with
    // others made in the same run.
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}
void AddKey(std::string& key, const std::string& value) {
    // The length goes in first so that neighbouring strings cannot run together: "ab" then "c" and
    // "a" then "bc" would otherwise both add "abc" and count as equal.
    AddKey(key, static_cast<int>(value.size()));
    key += value;
}
// Holds the three values ItemText words. A further value shown there has to be added here too, or
// its change would leave the key equal and go untold.
void AddItemKey(std::string& key, const storage::EquipmentItem& item) {
    AddKey(key, item.ID());
    AddKey(key, static_cast<int>(item.Rarity()));
    AddKey(key, item.Level());
}

// Walks the slots just as SlotsText does. The buffer is the caller's and is emptied first, so one
// string can serve for key after key.
void SlotsKey(const screens::HeroScreen& hero, std::string& key) {
    key.clear();
    for (const Ref<equipment::EquipmentItemSlot>& slot : hero.Slots()) {
        if (!slot) continue;
        AddKey(key, static_cast<int>(slot->EquipmentType()));
        // The flag, 0 or 1 as an int, tells a worn slot from an empty one, so the bytes that
        // follow can be read in one way only: an item's key or the next slot's type.
        AddKey(key, slot->Item() != nullptr);
        if (slot->Item()) AddItemKey(key, *slot->Item());
    }
}

// With no entries to word the key stays empty, the same as a key that was never filled.
// WatchHeroContent therefore checks its worded flag as well as the keys.
void SummaryKey(const screens::HeroScreen& hero, std::string& key) {
    key.clear();
    for (const Ref<screens::EquipmentSummary>& entry : hero.Summary()) {
        if (!entry || entry->StatsTypes().empty()) continue;
        AddKey(key, static_cast<int>(entry->StatsTypes().front()));
        AddKey(key, entry->GetText() ? entry->GetText()->GetText() : std::string());
    }
}

void ItemsKey(const screens::HeroScreen& hero, std::string& key) {
    key.clear();
    const screens::Inventory* inventory = hero.GetInventory();
    const screens::InventoryEquipmentTab* tab = inventory ? inventory->EquipmentTab() : nullptr;
    // Keeps a missing tab apart from a tab without cards, since ItemsText words them differently:
    // "no item list" against "shows nothing in 0 cards".
    AddKey(key, tab != nullptr);
    if (!tab) return;
    // Counts the cards without an item too, because ItemsText tells the number of cards: going
    // from 20 to 25 cards with the same items has to change the key.
    AddKey(key, static_cast<int>(tab->Cards().size()));
    for (const equipment::EquipmentItemCard* card : tab->Cards())
        if (card && card->Item()) AddItemKey(key, *card->Item());
}

// Covers what PageText reads for the page that is up and nothing of the other pages, so a change
// on a hidden page words nothing until that page is turned to.
void PageKey(const screens::HeroScreen& hero, std::string& key) {
    key.clear();
    const screens::Inventory* inventory = hero.GetInventory();
    AddKey(key, inventory != nullptr);
    if (!inventory) return;
    // The page goes in before its contents, so turning from a materials page that lists nothing to
    // a backpacks page that lists nothing still changes the key.
    AddKey(key, static_cast<int>(inventory->CurrentPage()));
    switch (inventory->CurrentPage()) {
        // The text for this page is fixed, so the page type alone is enough of a key.
        case screens::InventoryTabType::Equipment:
            break;
        case screens::InventoryTabType::Materials:
            if (const screens::InventoryMaterialsTab* tab = inventory->MaterialsTab())
                for (const screens::InventoryMaterialCard* card : tab->Cards())
                    if (card && !card->IsEmpty()) {
                        // Count and type are the two values the materials line gives per card.
                        // Empty cards are skipped here as they are in PageText, so they change
                        // neither key nor text.
                        AddKey(key, card->Count());
                        AddKey(key, static_cast<int>(card->ResourceType()));
                    }
            break;
        case screens::InventoryTabType::Backpacks:
            if (const screens::InventoryBackpacksTab* tab = inventory->BackpacksTab())
                for (const screens::InventoryBackpackCard* card : tab->Cards())
                    if (card && !card->IsEmpty()) {
                        // The worn mark is part of the key, so putting on another backpack from an
                        // unchanged list is told as well.
                        AddKey(key, card->ID());
                        AddKey(key, card->IsEquipped());
                    }
            break;
    }
}

// The page up and, for the materials and backpacks pages, what it lists.
std::string PageText(const screens::HeroScreen& hero) {
    const screens::Inventory* inventory = hero.GetInventory();
    if (!inventory) return "no inventory";
    // Stays empty when the page's tab is missing or holds only empty cards; both then read as
    // "nothing" at the end.
    std::vector<std::string> listed;
    std::string page = "Items";
    switch (inventory->CurrentPage()) {
        case screens::InventoryTabType::Equipment:
            // Returns at once because the items are told by ItemsText on a line of their own.
            return "the Items page is up";
        case screens::InventoryTabType::Materials:
            page = "Materials";
            if (const screens::InventoryMaterialsTab* tab = inventory->MaterialsTab())
                for (const screens::InventoryMaterialCard* card : tab->Cards())
                    if (card && !card->IsEmpty())
                        listed.push_back(Format(CultureInfo::Invariant(), "{0} {1}", card->Count(),
                                                ser::NameOrNumber(card->ResourceType())));
            break;
        case screens::InventoryTabType::Backpacks:
            page = "Backpacks";
            if (const screens::InventoryBackpacksTab* tab = inventory->BackpacksTab())
                for (const screens::InventoryBackpackCard* card : tab->Cards())
                    if (card && !card->IsEmpty())
                        listed.push_back(card->ID() + (card->IsEquipped() ? " (worn)" : ""));
            break;
    }
    return "the " + page + " page is up: " + (listed.empty() ? std::string("nothing") : Joined(listed, ", "));
}

// The hero model's turn, each angle in (-180, 180]; none without a model.
std::optional<std::array<float, 3>> ModelAngles(const screens::HeroScreen& hero) {
    const scene::CharacterAnimator* model = hero.Model();
    if (!model) return std::nullopt;
    // Brings one angle into the range in three steps: fmod leaves a value between -360 and 360
    // with the sign of the input, then one turn is taken off or added. So 350 becomes -10, 540
    // becomes 180, and -180 becomes 180.
    auto degrees = [](float angle) {
        angle = std::fmod(angle, 360.0f);
        if (angle > 180.0f) angle -= 360.0f;
        if (angle <= -180.0f) angle += 360.0f;
        // Anything under 0.05 would round to zero at the one decimal ModelTurn prints, so it is
        // made a plain 0. A model that trembles between 359.98 and 0.02 degrees then gives equal
        // angles and reads as standing still.
        return std::abs(angle) < 0.05f ? 0.0f : angle;
    };
    const Vector3 turn = model->GetTransform().LocalEulerAngles();
    return std::array<float, 3>{degrees(turn.x), degrees(turn.y), degrees(turn.z)};
}

// Rounds to at most one decimal, so different angles can word the same turn: 10.01 and 10.02 both
// read as 10. WatchHeroContent relies on that to tell a turn that is only creeping.
std::string ModelTurn(const std::optional<std::array<float, 3>>& angles) {
    if (!angles) return "no model";
    return Format(CultureInfo::Invariant(), "the hero model faces ({0:0.#}, {1:0.#}, {2:0.#})", (*angles)[0],
                  (*angles)[1], (*angles)[2]);
}

std::string ItemsText(const screens::HeroScreen& hero) {
    const screens::Inventory* inventory = hero.GetInventory();
    const screens::InventoryEquipmentTab* tab = inventory ? inventory->EquipmentTab() : nullptr;
    if (!tab) return "no item list";
    std::vector<std::string> items;
    for (const equipment::EquipmentItemCard* card : tab->Cards())
        if (card && card->Item()) items.push_back(ItemText(*card->Item()));
    // The number is that of all cards, with or without an item, so two items in a list of twenty
    // cards read as "in 20 cards".
    return Format(CultureInfo::Invariant(), "the item list shows {0} in {1} cards",
                  items.empty() ? std::string("nothing") : Joined(items, ", "), tab->Cards().size());
}

// The item list's sorter list while it is open: its entries, the chosen one marked, and the arrow.
std::string SortingText(const screens::HeroScreen& hero) {
    const screens::Inventory* inventory = hero.GetInventory();
    const screens::InventoryEquipmentTab* tab = inventory ? inventory->EquipmentTab() : nullptr;
    // An empty text stands for a closed list. WatchHeroContent stores it without telling it, so
    // opening the list again with the same choice is told anew.
    if (!tab || !tab->IsSortingListOpen()) return {};
    auto items = storage::SaveGroup<storage::SaveInventoryMembers>();
    // The choice is read from the save, not from the tab; without that save group the first entry
    // counts as chosen.
    const int chosen = items ? items->SelectedInventorySorter() : 0;
    std::vector<std::string> options = tab->SortingOptions();
    // The stored number is checked against both ends of the list before it is used as an index.
    // With three options, a stored 3 or -1 marks none of them.
    if (chosen >= 0 && chosen < static_cast<int>(options.size())) options[std::size_t(chosen)] += " (chosen)";
    return "the sorting list opens: " + Joined(options, ", ") + "; the arrow points " +
           (tab->SortingArrowAngle() > 0 ? "up (descending)" : "down (ascending)");
}

// The loot screen's title and cards in their order, and its bonus button.
// The carried resources screen's grid: the bag's cells with their amounts, or the resource guide with its
// tier and the names of its cells; the empty cells counted.
std::string CarriedText(const screens::BackpackResourcesScreen& carried) {
    std::vector<std::string> cells;
    std::size_t empty = 0;
    std::string head;
    if (carried.GuideShown()) {
        for (const auto& element : carried.WikiElements()) {
            // A missing element and one of type None both count as an empty cell; only their
            // number is told, at the end of the line.
            if (!element || element->ResourceType() == settings::ResourceType::None) {
                ++empty;
                continue;
            }
            // The name is compared once its markup is stripped, so one made of tags alone counts
            // as blank and the resource type's name is shown in its place.
            const std::string name = StripRichText(element->Name());
            cells.push_back("\"" + (name.empty() ? ser::NameOrNumber(element->ResourceType()) : name) + "\"");
        }
        // Tiers start at 1 here; 0 or less stands for a guide that is not narrowed to a tier.
        const std::string tier = carried.GuideTier() < 1
                                     ? std::string("every tier")
                                     : Format(CultureInfo::Invariant(), "tier {0}", carried.GuideTier());
        head = "the resources guide (" + tier + ") shows ";
    } else {
        for (const auto& element : carried.Elements()) {
            if (!element || element->ResourceType() == settings::ResourceType::None) {
                ++empty;
                continue;
            }
            // A cell without an amount gives just its type, with no trailing space.
            const std::string amount = StripRichText(element->CounterText());
            cells.push_back(ser::NameOrNumber(element->ResourceType()) +
                            (amount.empty() ? "" : " " + amount));
        }
        head = "the bag's cells show ";
    }
    return head + (cells.empty() ? std::string("nothing") : Joined(cells, ", ")) +
           Format(CultureInfo::Invariant(), " and {0} empty cells", empty);
}

// How the shown grid lays out its cells: the first cell's size and how many share its row.
template <class Element>
std::string CellsText(const std::vector<Ref<Element>>& elements) {
    // The first element that has a rect sets both the size told and the height the others are
    // measured against, so the elements have to come in with their first row at the front.
    const RectTransform* first = nullptr;
    int inRow = 0;
    for (const auto& element : elements) {
        const auto* rect =
            element ? element->GetGameObject().template GetComponent<RectTransform>() : nullptr;
        if (!rect) continue;
        if (!first) first = rect;
        // Cells within half a unit of the first one's height count as in its row, which leaves
        // room for rounding in the layout. The first cell counts itself: heights 0, 0, 0 and -120
        // give 3 a row.
        if (std::abs(rect->AnchoredPosition().y - first->AnchoredPosition().y) < 0.5f) ++inRow;
    }
    // With no cell to measure the text is empty, which WatchCarried takes as nothing to tell and
    // not as a new layout.
    if (!first) return {};
    return Format(CultureInfo::Invariant(), "cells of {0} by {1}, {2} a row", first->GetRect().width,
                  first->GetRect().height, inRow);
}

// Finds out what each card is from the component it carries, as the screen's list holds bare
// transforms. The result is both the line told and the value WatchLoot compares, so whatever is
// added here also decides when the screen is told again.
std::string LootText(const screens::LootScreen& loot) {
    std::vector<std::string> cards;
    for (const Ref<Transform>& item : loot.Items()) {
        if (!item) continue;
        const GameObject& card = item->GetGameObject();
        // The first component found decides, so an object carrying two of these is worded once, by
        // the earlier test. A card with none of them is left out of the list.
        if (const auto* equipment = card.GetComponent<equipment::EquipmentItemCard>())
            cards.push_back(equipment->Item() ? ItemText(*equipment->Item())
                                              : std::string("an empty item card"));
        else if (const auto* backpack = card.GetComponent<screens::BackpackCard>())
            cards.push_back("backpack " +
                            (backpack->Descriptor() ? backpack->Descriptor()->Id() : std::string("?")));
        else if (card.GetComponent<screens::WardrobeItemCard>())
            cards.push_back("an outfit");
        else if (card.GetComponent<screens::BuildingSkinCard>())
            cards.push_back("a building skin");
        else if (const auto* resource = card.GetComponent<economy::LootResourceIndicator>())
            cards.push_back(Format(CultureInfo::Invariant(), "{0} {1}", resource->Count(),
                                   ser::NameOrNumber(resource->ResourceType())));
    }
    // The bonus button is part of the text, so its showing or going is told even when the cards
    // stay the same.
    return "\"" + StripRichText(loot.TitleText()) +
           "\": " + (cards.empty() ? std::string("no cards") : Joined(cards, ", ")) +
           (loot.IsBonusButtonShown() ? "; the bonus loot button shows" : "");
}

}  // namespace

void ScreenWatch::Clear() {
    _connections.clear();
    _map.Reset(nullptr);
    _chartBackgroundTold = false;
    _info.Reset(nullptr);
    _revive.Reset(nullptr);
    _hero.Reset(nullptr);
    _itemInfo.Reset(nullptr);
    _collection.Reset(nullptr);
    _carried.Reset(nullptr);
    _wardrobe.Reset(nullptr);
    _wardrobeModels.clear();
    _carrieds.clear();
    _glyphInfo.Reset(nullptr);
    _glyphInfos.clear();
    _wardrobes.clear();
    _maps.clear();
    _infos.clear();
    _revives.clear();
    _heroes.clear();
    _itemInfos.clear();
    _collections.clear();
    // Takes the told texts, the keys and the worded flag back to their defaults together. A text
    // kept without its key, or the other way round, could leave a later hero screen's first
    // content untold.
    _heroShown = {};
    _loot.Reset(nullptr);
    _loots.clear();
    _lootShown.clear();
    _levelUp.Reset(nullptr);
    _levelUps.clear();
    _mysteryMap.Reset(nullptr);
    _mysteryMaps.clear();
}

void ScreenWatch::Watch(const FrameObjects& appeared) {
    // The lists are filled before any step runs, so a screen that appeared on this frame can be
    // told on this frame.
    Remember(_maps, appeared);
    Remember(_infos, appeared);
    Remember(_revives, appeared);
    Remember(_heroes, appeared);
    Remember(_itemInfos, appeared);
    Remember(_collections, appeared);
    Remember(_carrieds, appeared);
    Remember(_glyphInfos, appeared);
    Remember(_wardrobes, appeared);
    Remember(_saveSelections, appeared);
    Remember(_loots, appeared);
    Remember(_levelUps, appeared);
    Remember(_mysteryMaps, appeared);
    WatchMap();
    WatchInfo();
    WatchRevive();
    // Goes before WatchHeroContent: it stores the new hero screen and empties what was told of the
    // old one, and the content is then told in full on the same frame, after the opening line.
    WatchHero();
    WatchHeroContent();
    WatchItemInfo();
    WatchCollection();
    WatchCarried();
    WatchGlyphInfo();
    WatchWardrobe();
    WatchSaveSelection();
    WatchLoot();
    WatchLevelUp();
    WatchMysteryMap();
}

// Tells a level-up as one line at opening and one at closing; the values between are not followed,
// so the texts have to be filled by the time the screen counts as loaded.
void ScreenWatch::WatchLevelUp() {
    screens::LevelUpScreen* levelUp = NewLoadedScreen(_levelUp, _levelUps);
    if (!levelUp) return;
    _levelUp.Reset(levelUp);
    std::vector<std::string> stats;
    for (const Ref<screens::StatView>& stat : levelUp->Stats())
        if (stat) stats.push_back(stat->OldValueText() + " -> " + stat->NewValueText());
    std::vector<std::string> cards;
    for (const Ref<screens::InventoryMaterialCard>& card : levelUp->Cards())
        if (card) cards.push_back(ser::NameOrNumber(card->ResourceType()) + " " + card->GetCounterText());
    const ui::VisibleCounterView* runes = levelUp->RunesCounter();
    // The runes have a counter of their own besides the cards, so they are added by hand, and only
    // while that counter's object is switched on.
    if (runes && runes->GetGameObject().ActiveSelf()) cards.push_back("runes together");
    // The standstill is read from the time scale at this moment and mentioned only when it is
    // exactly 0; with another scale the line ends after the rewards.
    Tell(Format(CultureInfo::Invariant(), "level-up screen opens: level {0}; health, attack {1}; rewards {2}",
                levelUp->LevelText(), stats.empty() ? std::string("none") : Joined(stats, ", "),
                cards.empty() ? std::string("none") : Joined(cards, ", ")) +
         (Time::TimeScale() == 0 ? "; the game stands still" : ""));
    // The handler captures nothing and works from the result it is handed, so it does not depend
    // on the screen's state at closing. The connection is kept in _connections, where Clear lets
    // go of it.
    _connections.push_back(levelUp->ScreenClosed.Connect([](const screens::LevelUpScreenResult& result) {
        std::vector<std::string> drops;
        for (const settings::ResourcePrice& reward : result.Rewards)
            drops.push_back(Format(CultureInfo::Invariant(), "{0} {1}", reward.Amount(),
                                   ser::NameOrNumber(reward.Type())));
        Tell("level-up screen closes: " +
             (drops.empty() ? std::string("nothing drops") : Joined(drops, ", ") + " drop at the hero") +
             (Time::TimeScale() == 1 ? "; the game goes on" : ""));
    }));
}

// Opening and progress are handled in one pass: after the opening line the step goes on to the
// checks below, so an OK button that already shows is told on the same frame.
void ScreenWatch::WatchMysteryMap() {
    if (screens::MysteryMapInfoScreen* map = NewLoadedScreen(_mysteryMap, _mysteryMaps)) {
        _mysteryMap.Reset(map);
        // Both marks belong to one opening. Left set from an earlier map, they would silence the
        // same events on this one.
        _mysteryMapOk = false;
        _mysteryMapLoot = false;
        Tell(Format(CultureInfo::Invariant(), "mystery map opens: \"{0}\" \"{1}\", {2} of {3} pieces{4}",
                    StripRichText(map->CaptionText()), StripRichText(map->InfoText()), map->PiecesCount(),
                    map->MapPieces(), map->IsMerging() ? ", the newest flies in" : ""));
        _connections.push_back(map->ScreenClosed.Connect([](ui::NoValue) { Tell("mystery map closes"); }));
    }
    // From here on the stored screen is read, new or old. Once it is closing its parts are no
    // longer followed, so changes during the closing give no lines.
    const screens::MysteryMapInfoScreen* open = _mysteryMap.Get();
    if (!open || open->IsClosing()) return;
    // The mark makes this a single line per opening, although the condition may hold on many
    // frames. It stands before the OK check, so the whole map is told first when both come true
    // together.
    if (open->IsLootShown() && !_mysteryMapLoot) {
        _mysteryMapLoot = true;
        Tell("mystery map: the pieces make a whole map");
    }
    // Whether the merge has finished is read at the moment the button first shows and picks the
    // wording; a map opened without a new piece to land gets the shorter line.
    if (open->IsOkButtonShown() && !_mysteryMapOk) {
        _mysteryMapOk = true;
        Tell(open->IsMergeFinished()
                 ? "mystery map: the piece has landed and the map shook; the OK button shows"
                 : "mystery map: the OK button shows");
    }
}

void ScreenWatch::WatchLoot() {
    if (screens::LootScreen* loot = NewLoadedScreen(_loot, _loots)) {
        _loot.Reset(loot);
        // Kept as already told, so the next frame compares against it and does not repeat the
        // contents of the opening line.
        _lootShown = LootText(*loot);
        Tell("loot screen opens: " + _lootShown);
        _connections.push_back(loot->ScreenClosed.Connect([](ui::NoValue) { Tell("loot screen closes"); }));
        return;
    }
    // The bonus loot replaces the first loot on the open screen.
    const screens::LootScreen* open = _loot.Get();
    // A stored screen that is no longer active is not read, so whatever its cards turn into while
    // it is hidden is not told.
    if (!open || !open->GetGameObject().ActiveInHierarchy()) return;
    // The text is worded anew on each frame the screen is up and compared as a whole; the moved
    // string becomes the new standard before it is told.
    if (std::string shown = LootText(*open); shown != _lootShown) {
        _lootShown = std::move(shown);
        Tell("loot screen shows " + _lootShown);
    }
}

void ScreenWatch::WatchGlyphInfo() {
    screens::GlyphScreen* glyphs = NewLoadedScreen(_glyphInfo, _glyphInfos);
    if (!glyphs) return;
    _glyphInfo.Reset(glyphs);
    Tell(std::string("the glyphs' screen opens ") +
         (glyphs->IsHintsAvailable() ? "with its find-glyph buttons" : "without find-glyph buttons"));
    // The handler takes whatever arguments the signal passes and uses none, so it need not name
    // their types.
    _connections.push_back(
        glyphs->ScreenClosed.Connect([](auto&&...) { Tell("the glyphs' screen closes"); }));
}

void ScreenWatch::WatchCarried() {
    using screens::BackpackResourcesScreen;
    if (BackpackResourcesScreen* carried = NewLoadedScreen(_carried, _carrieds)) {
        _carried.Reset(carried);
        // Emptying both texts and both marks makes the checks below tell the new screen's contents
        // in full, even when they equal those of the screen before.
        _carriedShown.clear();
        _carriedCells.clear();
        _carriedAside = false;
        _carriedInfo = false;
        const std::string counter = StripRichText(carried->CounterText());
        Tell("carried resources screen opens" + (counter.empty() ? std::string() : ": it reads " + counter));
        _connections.push_back(carried->ScreenClosed.Connect(
            [](const Ref<Transform>&) { Tell("carried resources screen closes"); }));
    }
    const BackpackResourcesScreen* open = _carried.Get();
    if (!open || !open->GetGameObject().ActiveInHierarchy()) return;
    // The marks start as false, so a panel in its place and a closed popup say nothing at opening;
    // only a change from that, and each change back, gives a line.
    if (const bool aside = !open->PanelShown(); aside != _carriedAside) {
        _carriedAside = aside;
        Tell(aside ? "carried resources screen steps aside while the camera flies"
                   : "carried resources screen is back");
    }
    if (const bool info = open->InfoPopupShown(); info != _carriedInfo) {
        _carriedInfo = info;
        Tell(info ? "carried resources screen: the guide's info popup opens"
                  : "carried resources screen: the guide's info popup closes");
    }
    // Turning from the bag to the guide changes the head of the text, so the switch is told here
    // without a check of its own.
    if (std::string shown = CarriedText(*open); shown != _carriedShown) {
        _carriedShown = std::move(shown);
        Tell("carried resources screen: " + _carriedShown);
    }
    const bool guide = open->GuideShown();
    // Only the grid that is showing is measured. The text does not say which grid it is about, so
    // bag and guide with the same cell size and row give one line, not two. An empty measure is
    // passed over and the last one is kept.
    if (std::string cells = guide ? CellsText(open->WikiElements()) : CellsText(open->Elements());
        !cells.empty() && cells != _carriedCells) {
        _carriedCells = std::move(cells);
        Tell(std::string("carried resources screen: the ") + (guide ? "guide" : "bag") + " lays out " +
             _carriedCells);
    }
}

void ScreenWatch::WatchWardrobe() {
    using screens::WardrobeScreen;
    if (WardrobeScreen* wardrobe = NewLoadedScreen(_wardrobe, _wardrobes)) {
        _wardrobe.Reset(wardrobe);
        // Cleared for each opening, so every model's outfit and each offer on show is told again
        // for the new screen.
        _wardrobeModels.clear();
        _wardrobeOffers.clear();
        Tell("wardrobe opens");
        _connections.push_back(wardrobe->ScreenClosed.Connect([](ui::NoValue) { Tell("wardrobe closes"); }));
    }
    WardrobeScreen* open = _wardrobe.Get();
    if (!open || !open->GetGameObject().ActiveInHierarchy()) return;
    // Each shown model that wears an outfit, told when what it wears changes (a try-on shows at once).
    for (auto* outfit : open->GetGameObject().GetComponentsInChildren<equipment::CharacterOutfit>(false)) {
        std::string worn = OutfitText(*outfit->gameObject());
        // The entry is made empty the first time a character type is met, so its first outfit text
        // differs and is told. It is held by reference, so the assignment below updates the map
        // itself.
        std::string& told = _wardrobeModels[ser::NameOrNumber(outfit->CharacterType())];
        if (worn == told) continue;
        told = std::move(worn);
        Tell("wardrobe: the " + ser::NameOrNumber(outfit->CharacterType()) + " model wears " + told);
    }
    // The outfit bundles on offer, each button told as it shows with its name and countdown, and as it
    // goes.
    for (auto* button : open->GetGameObject().GetComponentsInChildren<screens::WardrobeOfferButton>(true)) {
        const std::string type = ser::NameOrNumber(button->BundleType());
        const bool shown = button->GetGameObject().ActiveInHierarchy();
        // A new entry starts as false, so a button that is hidden when first met says nothing,
        // while one that shows is told at once. "Goes" can therefore only follow an earlier
        // "shows".
        bool& told = _wardrobeOffers[type];
        if (shown == told) continue;
        told = shown;
        if (!shown) {
            Tell("wardrobe: the " + type + " offer button goes");
            continue;
        }
        std::string line = "wardrobe: the " + type + " offer button shows \"" +
                           (button->OfferName() ? StripRichText(button->OfferName()->GetText()) : "") + "\"";
        // The timer is looked for under the button itself, so each offer gets its own countdown.
        // Without a timer, or a timer without a text, the line ends after the name. The time left
        // is the one at the moment of showing; its ticking is not told.
        if (auto* timer = button->GetGameObject().GetComponentInChildren<ui::TimerControllerBase>(true))
            if (const Text* text = timer->TimerText())
                line += ", " + StripRichText(text->GetText()) + " left";
        Tell(line);
    }
}

void ScreenWatch::WatchSaveSelection() {
    using screens::SaveSelectionScreen;
    SaveSelectionScreen* screen = NewLoadedScreen(_saveSelection, _saveSelections);
    if (!screen) return;
    _saveSelection.Reset(screen);
    // Words either save in the same way, so the two halves of the line can be compared at a
    // glance.
    const auto side = [](const screens::SavePreview& save) {
        return SaveSelectionScreen::LevelText(save) + ", " + SaveSelectionScreen::TimeText(save);
    };
    Tell("save choice opens: in the cloud " + side(screen->Input().CloudSave) + "; on this device " +
         side(screen->Input().LocalSave));
    // The flag the screen closes with is true for the cloud save and false for the one on the
    // device.
    _connections.push_back(screen->ScreenClosed.Connect([](bool cloud) {
        Tell(cloud ? "save choice closes: the cloud save is taken"
                   : "save choice closes: this device's save is kept");
    }));
}

void ScreenWatch::WatchMap() {
    using session::travel::IslandsMapScreen;
    // Runs before a new map is taken up, so it looks at the map stored on an earlier frame. A map
    // that opens now has its background looked at from the next frame on.
    WatchChartBackground();
    IslandsMapScreen* map = NewLoadedScreen(_map, _maps);
    if (!map) return;
    _map.Reset(map);
    // Set back for each map, since WatchChartBackground stops for good once this is true.
    _chartBackgroundTold = false;
    Tell(Format(CultureInfo::Invariant(), "islands map opens with {0} islands", map->IslandItems().size()));
    // The map's parts that show only on some levels, as the level the map opens on has set them.
    for (const session::LocationDependentUI* part :
         map->GetGameObject().GetComponentsInChildren<session::LocationDependentUI>(true)) {
        const GameObject& object = part->GetGameObject();
        const RectTransform* rect = object.GetComponent<RectTransform>();
        // Goes by the part's own switch and not by its parents', so a part counts as hidden only
        // when it was itself turned off. A part that is on but has no RectTransform has no place
        // to give and is passed over.
        if (!object.ActiveSelf())
            Tell("the map's " + object.Name() + " is hidden on this island");
        else if (rect)
            Tell(Format(CultureInfo::Invariant(), "the map's {0} shows at ({1:0}, {2:0})", object.Name(),
                        rect->AnchoredPosition().x, rect->AnchoredPosition().y));
    }
    _connections.push_back(map->ScreenClosed.Connect([](IslandsMapScreen::Result result) {
        // The island's ID is read only when the result has one; closing the map without a choice
        // gets its own wording.
        Tell(result.HasIsland() ? "islands map closes: sail to " + result.IslandID
                                : std::string("islands map closes without a choice"));
    }));
}

void ScreenWatch::WatchChartBackground() {
    const session::travel::IslandsMapScreen* map = _map.Get();
    if (!map || _chartBackgroundTold) return;
    for (const session::travel::IslandBackgroundImage* background :
         map->GetGameObject().GetComponentsInChildren<session::travel::IslandBackgroundImage>()) {
        // Told once its mesh is built: the texture's span across and down the chart, from its coordinates.
        const std::vector<Vector2> uv = background->GetMesh().UV();
        // A quad's four coordinates mean the mesh is ready. With any other number nothing is
        // marked, so the search runs again on the next frame.
        if (uv.size() != 4) continue;
        _chartBackgroundTold = true;
        // The largest coordinate each way is the number of times the texture fits, counting from
        // 0. Corners (0, 0), (3, 0), (3, 2) and (0, 2) read as "3 times across and 2 times down".
        float across = 0, down = 0;
        for (const Vector2& point : uv) {
            across = std::max(across, point.x);
            down = std::max(down, point.y);
        }
        const Rect rect = background->GetRectTransform().GetRect();
        const auto times = [](float count) {
            // A count within 0.0001 of 1 reads as "once", so float rounding does not make it "1
            // times". Others get at most two decimals, as in "1.5 times".
            return std::abs(count - 1) < 1e-4f ? std::string("once")
                                               : Format(CultureInfo::Invariant(), "{0:0.##} times", count);
        };
        Tell(Format(CultureInfo::Invariant(),
                    "the islands map's chart background {0} ({1:0} x {2:0}) spans its texture ",
                    background->GetGameObject().Name(), rect.width, rect.height) +
             times(across) + " across and " + times(down) + " down");
    }
}

void ScreenWatch::WatchInfo() {
    using session::travel::IslandInfoScreen;
    IslandInfoScreen* info = NewLoadedScreen(_info, _infos);
    if (!info) return;
    _info.Reset(info);
    const settings::ResourceSet& price = info->Price();
    // A price that is not valid stands for a free trip, so its count and type are read only after
    // that check.
    const std::string trip = price.IsValid() ? Format(CultureInfo::Invariant(), "the trip costs {0} {1}",
                                                      price.Count(), ser::NameOrNumber(price.Type()))
                                             : std::string("the trip is free");
    // A distant island nobody has visited yet has no stored name; the popup keeps its blank label then.
    const std::string name = StripRichText(info->IslandNameText());
    Tell("island info opens" + (name.empty() ? std::string() : " for \"" + name + "\"") + ": " + trip);
    _connections.push_back(info->ScreenClosed.Connect([](IslandInfoScreen::Result result) {
        Tell(result.GoToIsland ? "island info closes: go" : "island info closes without a trip");
    }));
}

void ScreenWatch::WatchRevive() {
    using screens::RevivePlayerScreen;
    RevivePlayerScreen* revive = NewLoadedScreen(_revive, _revives);
    if (!revive) {
        // The store offering the price's coins holds the countdown; a purchase starts it again.
        const RevivePlayerScreen* open = _revive.Get();
        // The store's state is compared with the one last told, so each opening and each closing
        // gives one line. A revive screen that is closing is left alone, as its countdown no
        // longer matters.
        if (!open || open->IsClosing() || open->IsStoreOpen() == _reviveStoreOpen) return;
        _reviveStoreOpen = open->IsStoreOpen();
        // The new state picks the wording, and both take the time left as their only value.
        Tell(Format(CultureInfo::Invariant(),
                    _reviveStoreOpen ? "the revive countdown holds at {0:0.0} s while the store is open"
                                     : "the revive countdown goes on from {0:0.0} s",
                    open->TimeLeft()));
        return;
    }
    _revive.Reset(revive);
    // Starts as closed for each screen. Should the store already be open, the next frame finds the
    // difference and tells it.
    _reviveStoreOpen = false;
    const session::BattleAreaType area = revive->GetParameters().BattleAreaType;
    // Each offer brings its own leading comma, so none, one or both fit between the area and the
    // time to decide without further checks.
    std::string offers;
    if (revive->AdsButtonAvailable())
        offers += Format(CultureInfo::Invariant(), ", a video (\"{0}\") or a ticket (\"{1}\")",
                         RevivePlayerScreen::AdsPlacement(area), RevivePlayerScreen::TicketPlacement(area));
    const settings::ResourceSet& price = revive->ResourceSetPrice();
    // Both have to hold: a button can be available while the price is not valid, and then there is
    // no amount to tell.
    if (revive->ResourceButtonAvailable() && price.IsValid())
        offers +=
            Format(CultureInfo::Invariant(), ", {0} {1}", price.Count(), ser::NameOrNumber(price.Type()));
    Tell(Format(CultureInfo::Invariant(), "revive screen opens ({0}){1}, {2} s to decide",
                ser::NameOrNumber(area), offers, revive->CountdownTime()));
    _connections.push_back(revive->ScreenClosed.Connect([](RevivePlayerScreen::Result result) {
        Tell(result.OfferTaken ? "revive screen closes: the hero gets up"
                               : "revive screen closes without a revival");
    }));
}

void ScreenWatch::WatchHero() {
    using screens::HeroScreen;
    HeroScreen* hero = NewLoadedScreen(_hero, _heroes);
    if (!hero) return;
    _hero.Reset(hero);
    Tell("hero screen opens");
    // A new screen starts with nothing told and no keys, so WatchHeroContent, which runs next,
    // tells all of its parts.
    _heroShown = {};
    const Text* level = hero->PlayerLevelText();
    const screens::BackpackCard* backpack = hero->ActiveBackpackCard();
    std::string bag = "no backpack card";
    // A card that exists but is not active counts as no card. An active one without a descriptor
    // reads as showing nothing.
    if (backpack && backpack->GetGameObject().ActiveInHierarchy())
        bag =
            "the backpack card shows " + (backpack->Descriptor() ? backpack->Descriptor()->Id() : "nothing");
    Tell("hero screen: level " + (level ? level->GetText() : std::string("unshown")) + ", " + bag);
    _connections.push_back(hero->ScreenClosed.Connect([](ui::NoValue) { Tell("hero screen closes"); }));
}

void ScreenWatch::WatchHeroContent() {
    const screens::HeroScreen* hero = _hero.Get();
    if (!hero || !hero->GetGameObject().ActiveInHierarchy()) return;
    // One scratch string, fresh, takes each part's key in turn. After a change it is swapped with
    // the stored key, which keeps the new key and leaves the old buffer to be filled again.
    HeroShown::Keys& keys = _heroShown.keys;
    SlotsKey(*hero, keys.fresh);
    // Without the worded flag a first key that happens to be empty would equal the stored empty
    // one. A hero without slots would then never be told as "worn: nothing".
    if (!keys.worded || keys.fresh != keys.slots) {
        std::swap(keys.fresh, keys.slots);
        // A changed key does not have to mean a changed text, so the texts are compared too before
        // anything is told.
        if (std::string slots = SlotsText(*hero); slots != _heroShown.slots) {
            _heroShown.slots = std::move(slots);
            Tell("hero screen: " + _heroShown.slots);
        }
    }
    // The counters that appeared over the summary since the last look.
    std::vector<Ref<screens::ChangeFlyingCounter>> flying;
    std::vector<std::string> fresh;
    for (const Ref<screens::EquipmentSummary>& entry : hero->Summary()) {
        if (!entry || entry->StatsTypes().empty()) continue;
        for (screens::ChangeFlyingCounter* counter :
             entry->GetGameObject().GetComponentsInChildren<screens::ChangeFlyingCounter>(false)) {
            // Each counter seen now goes into the new list, known or not. One that has gone drops
            // out by being absent, and one that is still flying is not taken for new on the next
            // frame.
            flying.emplace_back(counter);
            // Counters are told apart by object and not by label, so two that both read "+5" are
            // told as two.
            if (std::none_of(_heroShown.counters.begin(), _heroShown.counters.end(),
                             [&](const auto& known) { return known.Get() == counter; }))
                fresh.push_back("\"" + (counter->Label() ? counter->Label()->GetText() : std::string()) +
                                "\" over " + StatName(entry->StatsTypes().front()));
        }
    }
    _heroShown.counters = std::move(flying);
    SummaryKey(*hero, keys.fresh);
    // A new counter has the line told even when the summary's own text is the same as before, so a
    // counter is not lost when the numbers change later than it appears.
    if (!keys.worded || keys.fresh != keys.summary || !fresh.empty()) {
        std::swap(keys.fresh, keys.summary);
        if (std::string summary = SummaryText(*hero); summary != _heroShown.summary || !fresh.empty()) {
            _heroShown.summary = std::move(summary);
            Tell("hero screen: the summary reads " + _heroShown.summary +
                 (fresh.empty() ? std::string() : "; a counter flies " + Joined(fresh, ", ")));
        }
    }
    ItemsKey(*hero, keys.fresh);
    if (!keys.worded || keys.fresh != keys.items) {
        std::swap(keys.fresh, keys.items);
        if (std::string items = ItemsText(*hero); items != _heroShown.items) {
            _heroShown.items = std::move(items);
            Tell("hero screen: " + _heroShown.items);
        }
    }
    if (std::string sorting = SortingText(*hero); sorting != _heroShown.sorting) {
        _heroShown.sorting = std::move(sorting);
        // The closed list's empty text has been stored above, but it gives no line.
        if (!_heroShown.sorting.empty()) Tell("hero screen: " + _heroShown.sorting);
    }
    PageKey(*hero, keys.fresh);
    if (!keys.worded || keys.fresh != keys.page) {
        std::swap(keys.fresh, keys.page);
        if (std::string page = PageText(*hero); page != _heroShown.page) {
            _heroShown.page = std::move(page);
            Tell("hero screen: " + _heroShown.page);
        }
    }
    // Set only after the four keyed parts have been worded once; from then on equal keys are
    // enough to skip them.
    keys.worded = true;
    // A turn is told once it has come to rest. The angles as they were on the frame before word the same
    // turn: it is worded again only when they changed.
    const std::optional<std::array<float, 3>> angles = ModelAngles(*hero);
    if (!_heroShown.turningFrom || *_heroShown.turningFrom != angles) {
        // The angles moved, but their rounded text may not have. Going from 10.01 to 10.02 words
        // the same turn twice running, which counts as rest and is told; a model turning visibly
        // words a new text each frame and stays silent.
        std::string turn = ModelTurn(angles);
        if (turn == _heroShown.turning && turn != _heroShown.turn) {
            _heroShown.turn = turn;
            Tell("hero screen: " + _heroShown.turn);
        }
        _heroShown.turning = std::move(turn);
        _heroShown.turningFrom = angles;
    } else if (_heroShown.turning != _heroShown.turn) {
        // The angles are those of the frame before, so the model rests. At 0, 30, 60, 60 degrees
        // the first three frames only store their text, and the fourth tells 60. After that both
        // texts are equal and nothing more is told.
        _heroShown.turn = _heroShown.turning;
        Tell("hero screen: " + _heroShown.turn);
    }
}

void ScreenWatch::WatchItemInfo() {
    using screens::ItemInfoScreen;
    ItemInfoScreen* info = NewLoadedScreen(_itemInfo, _itemInfos);
    // A screen without an item is left before it is stored: the line below is built around the
    // item, and nothing is recorded of a screen that was not told.
    if (!info || !info->Item()) return;
    _itemInfo.Reset(info);
    std::vector<std::string> stats;
    for (const std::string& line : info->StatTexts()) stats.push_back(StripRichText(line));
    // The higher rarities' bonuses, each marked with whether the item's rarity has reached it.
    for (std::size_t i = 0; i < info->AscensionBonusTexts().size(); ++i)
        stats.push_back(StripRichText(info->AscensionBonusTexts()[i]) +
                        (i < info->AscensionBonusUnlocked().size() && info->AscensionBonusUnlocked()[i]
                             ? " (unlocked)"
                             : " (locked)"));
    const std::string action =
        info->ButtonsShown() ? "the button reads \"" + info->ActionLabel() + "\"" : std::string("no buttons");
    Tell("item info opens for " + ItemText(*info->Item()) + ": \"" + StripRichText(info->ItemNameText()) +
         "\", " + StripRichText(info->RarityText()) + (stats.empty() ? "" : "; " + Joined(stats, "; ")) +
         "; " + action);
    // A weapon's ability block, as its name and description read, and the level-up buttons' look.
    if (info->AbilityShown())
        Tell("item info: the ability \"" + info->AbilityName() + "\": \"" + info->AbilityDescription() +
             "\"");
    // The buttons' readiness is told only if they show at all, and as it stands at opening; a
    // later change gives no line.
    if (info->LevelUpButtonsShown())
        Tell(std::string("item info: the level-up buttons ") +
             (info->LevelUpButtonsActive() ? "are ready" : "are out of reach (not enough to pay)"));
    // The label is copied into the handler, so the closing line names the action as the button
    // read at opening, without asking the screen again.
    const std::string label = info->ActionLabel();
    _connections.push_back(info->ScreenClosed.Connect([label](ItemInfoScreen::Result result) {
        Tell(result.IsActionButtonPressed ? "item info closes: \"" + label + "\" pressed"
                                          : std::string("item info closes without its action"));
    }));
}

void ScreenWatch::WatchCollection() {
    using screens::BackpacksCollectionScreen;
    BackpacksCollectionScreen* collection = NewLoadedScreen(_collection, _collections);
    if (!collection) return;
    _collection.Reset(collection);
    std::vector<std::string> cards;
    for (const Ref<screens::CollectionBackpackCard>& card : collection->Cards())
        if (card)
            cards.push_back(card->ID() + " (" + StateName(card->CurrentState()) +
                            (card.Get() == collection->EquippedCard() ? ", worn" : "") + ")");
    Tell("backpack collection opens: " + (cards.empty() ? std::string("no cards") : Joined(cards, ", ")));
    _connections.push_back(collection->ScreenClosed.Connect([](screens::BackpackCollectionResult result) {
        // The two flags are told independently of each other, so a closing can report a possible
        // new backpack and an unchanged worn one in the same line.
        Tell(std::string("backpack collection closes: ") +
             (result.ShouldUpdateBackpacks ? "backpacks may have been added" : "no backpack added") +
             (result.WasBackpackChangeManual ? ", the worn one chosen by hand" : ", the worn one unchanged"));
    }));
}

}  // namespace wf::tools
