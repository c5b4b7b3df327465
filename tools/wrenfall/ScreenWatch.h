#pragma once
// What a player sees of the islands map, the island info popup, the revive screen, the hero screen, the
// item information popup and the backpack collection during a play: each opening (the map with how many
// islands it charts; the popup with the island's name and the trip's price; the revive screen with its
// offers and countdown; the hero screen with its slots, summary, inventory and backpack card; the item
// popup with the item, its stat lines and its action button; the collection with each card's state; the
// carried resources screen with its counter, its bag's cells or its resource guide with the tier chosen, and
// the guide's info popup, the screen standing aside while the camera flies to a guide resource's source; the
// wardrobe with what each of its models wears, again when that changes; the choice
// between the cloud save and the device's, with what each side shows; the loot screen with its title, its
// cards and whether the bonus button shows, again when the bonus loot takes the first loot's place; the
// level-up screen with its level, stats and rewards; the mystery map with its pieces) and each close with
// what was chosen; while the hero screen is up, each change of its slots, its summary (with the counters that
// fly) and its item list.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::session::travel {
class IslandInfoScreen;
class IslandsMapScreen;
}  // namespace wf::session::travel

namespace wf::screens {
class BackpackResourcesScreen;
class GlyphScreen;
class BackpacksCollectionScreen;
class ChangeFlyingCounter;
class HeroScreen;
class ItemInfoScreen;
class LevelUpScreen;
class LootScreen;
class MysteryMapInfoScreen;
class RevivePlayerScreen;
class SaveSelectionScreen;
class WardrobeScreen;
}  // namespace wf::screens

namespace wf::tools {

class ScreenWatch {
public:
    // Called once a frame while a play runs; follows each screen new since the last call once its scene
    // has loaded.
    // appeared: the objects that appeared since the last call (every active one on the first call).
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    void WatchMap();
    void WatchInfo();
    void WatchRevive();
    void WatchHero();
    // The hero screen's slots, summary and items as they change while it is up.
    void WatchHeroContent();
    void WatchItemInfo();
    void WatchCollection();
    void WatchCarried();
    void WatchGlyphInfo();
    void WatchWardrobe();
    void WatchSaveSelection();
    void WatchLoot();
    void WatchLevelUp();
    void WatchMysteryMap();
    // The islands map's chart background, once its mesh is built: how its texture spans the chart.
    void WatchChartBackground();

    Ref<session::travel::IslandsMapScreen> _map;
    bool _chartBackgroundTold = false;
    Ref<session::travel::IslandInfoScreen> _info;
    Ref<screens::RevivePlayerScreen> _revive;
    bool _reviveStoreOpen = false;
    Ref<screens::HeroScreen> _hero;
    Ref<screens::ItemInfoScreen> _itemInfo;
    Ref<screens::BackpacksCollectionScreen> _collection;
    Ref<screens::BackpackResourcesScreen> _carried;
    Ref<screens::WardrobeScreen> _wardrobe;
    // What each character's model in the open wardrobe wore when last told, by character.
    std::map<std::string, std::string> _wardrobeModels;
    // Whether each outfit bundle's offer button in the open wardrobe was shown when last told, by bundle.
    std::map<std::string, bool> _wardrobeOffers;
    Ref<screens::SaveSelectionScreen> _saveSelection;
    Ref<screens::LootScreen> _loot;
    Ref<screens::LevelUpScreen> _levelUp;
    Ref<screens::MysteryMapInfoScreen> _mysteryMap;
    bool _mysteryMapOk = false;
    bool _mysteryMapLoot = false;
    // Every screen of each kind that appeared; the first one active is the one up.
    std::vector<Ref<session::travel::IslandsMapScreen>> _maps;
    std::vector<Ref<session::travel::IslandInfoScreen>> _infos;
    std::vector<Ref<screens::RevivePlayerScreen>> _revives;
    std::vector<Ref<screens::HeroScreen>> _heroes;
    std::vector<Ref<screens::ItemInfoScreen>> _itemInfos;
    std::vector<Ref<screens::BackpacksCollectionScreen>> _collections;
    std::vector<Ref<screens::BackpackResourcesScreen>> _carrieds;
    Ref<screens::GlyphScreen> _glyphInfo;
    std::vector<Ref<screens::GlyphScreen>> _glyphInfos;
    std::vector<Ref<screens::WardrobeScreen>> _wardrobes;
    std::vector<Ref<screens::SaveSelectionScreen>> _saveSelections;
    std::vector<Ref<screens::LootScreen>> _loots;
    std::vector<Ref<screens::LevelUpScreen>> _levelUps;
    std::vector<Ref<screens::MysteryMapInfoScreen>> _mysteryMaps;
    // What the loot screen showed when last told.
    std::string _lootShown;
    // What the hero screen showed when last told, the counters flying over its summary then, and the
    // model's turn last told and as it was on the frame before (a turn is told once it rests).
    struct HeroShown {
        std::string slots;
        std::string summary;
        std::string items;
        std::string page;
        std::string sorting;
        std::string turn;
        std::string turning;
        // The angles the turn on the frame before was worded from.
        std::optional<std::optional<std::array<float, 3>>> turningFrom;
        std::vector<Ref<screens::ChangeFlyingCounter>> counters;
        // What the slots, summary, items and page were worded from when last worded (and a buffer for
        // this frame's): the texts are worded again only when these change.
        struct Keys {
            bool worded = false;
            std::string slots;
            std::string summary;
            std::string items;
            std::string page;
            std::string fresh;
        };
        Keys keys;
    };
    HeroShown _heroShown;
    // What the carried resources screen showed when last told: its grid or guide, and whether it stood
    // aside for a camera flight.
    std::string _carriedShown;
    // The shown grid's cell size and row length.
    std::string _carriedCells;
    bool _carriedAside = false;
    bool _carriedInfo = false;
    std::vector<EventConnection> _connections;
};

}  // namespace wf::tools
