// What the islands map shows, read from the designer settings and the save when it opens: the island
// items and their states, the trip-currency counters, the first focus and the ship's place.
#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "settings/GameSettings.h"
#include "settings/MissionSettings.h"
#include "settings/QuestSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveQuestMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "travel/IslandsMapScreen.h"
#include "travel/IslandsMapScreenInternal.h"
#include "travel/MapIslandItem.h"
#include "travel/TravelUi.h"

namespace wf::session::travel {

using islands_map_detail::kHomeIsland;

namespace {
// Matches the designer's island list with the chart's slots and reads each island's state from the
// save. SetupIslands goes first: it creates the items and leaves behind the quest island, the
// mission island and the newly opened list. HandleFocus then uses these to decide where the chart
// scrolls, while HandleShip looks up the hero's location among the same items. Setup also writes
// to the save, marking islands as opened on the map so that their opening is shown once.
// SetupCounters stands apart and depends only on the prices and the player's storage.
constexpr const char* kPlayerStorage = "PlayerStorage";
constexpr const char* kHub = "Hub";

// Black-hole islands fail this test, so they get neither a slot nor a price counter; the hero's
// presence on one is handled through the black-hole button.
bool OnTheMap(const settings::IslandMapContainer& island) {
    return island.PlaceType() == settings::IslandPlaceType::Default ||
           island.PlaceType() == settings::IslandPlaceType::Mystery;
}

// A missing location and one that cannot be converted both give nullopt. The second is logged as
// well, and the chart then merely shows no quest marker.
std::optional<settings::IslandMapType> QuestLocationOnMap(const settings::QuestMissionDescriptor& quest) {
    if (quest.LocationOnMap().IsNull()) return std::nullopt;
    try {
        return quest.LocationOnMap().As<settings::IslandMapType>();
    } catch (const std::exception& e) {
        Debug::LogError(
            std::string("IslandsMapScreen: the current quest's location on the map is not an island kind: ") +
            e.what());
        return std::nullopt;
    }
}

// A null list or an empty mission counts as not found, so callers can pass lookups straight in.
bool ListHas(const settings::MissionsList* list, const std::string& mission) {
    if (!list || mission.empty()) return false;
    const auto& missions = list->Missions();
    return std::find(missions.begin(), missions.end(), mission) != missions.end();
}

// Appends without looking: a mystery island opened on this visit is listed a second time when its required
// mission is not yet opened on the map either.
void AddNewlyOpened(std::vector<std::string>& list, const std::string& id) {
    list.push_back(id);
}
}  // namespace

// Slots and islands are paired by index. With 10 slots and 7 islands, slots 7 to 9 become coming
// soon; with 12 islands, the last two get no item and cannot be focused. If the settings, the save
// or the template is missing, the chart stays without items.
void IslandsMapScreen::SetupIslands() {
    auto settings = settings::GameSettings::Instance();
    auto save = storage::RegisteredSave();
    if (!settings || !save || !_islandTemplate) {
        Debug::LogError("IslandsMapScreen: missing designer settings, save or island template.");
        return;
    }
    storage::SaveLocationMembers& locations = storage::SaveGroup<storage::SaveLocationMembers>(*save);
    storage::SaveMissionMembers& missions = storage::SaveGroup<storage::SaveMissionMembers>(*save);
    storage::SaveQuestMembers& quests = storage::SaveGroup<storage::SaveQuestMembers>(*save);
    // With no slots the loop never claims the template, so it is scaled to nothing to keep it out
    // of sight.
    if (positions.empty()) _islandTemplate->GetTransform().SetLocalScale(Vector3(0, 0, 0));

    std::vector<const settings::IslandMapContainer*> islands;
    for (const settings::IslandMapContainer& island : settings->IslandMapContainers())
        if (OnTheMap(island)) islands.push_back(&island);
    _questIsland.reset();
    settings::QuestMissionDescriptor quest;
    const bool hasQuest = quests.GetCurrentQuest(quest);
    const std::optional<settings::IslandMapType> questLocation =
        hasQuest ? QuestLocationOnMap(quest) : std::nullopt;
    const std::string currentMission = missions.CurrentMission();
    const std::string currentLocation = locations.CurrentLocation();

    Transform* parent = _islandTemplate->GetTransform().Parent();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // The template itself serves as slot 0 and the later slots are cloned from it, by which
        // time it has already been filled in for the first slot. Each slot therefore sets its own
        // state below.
        MapIslandItem* item = i == 0 ? _islandTemplate.Get() : Instantiate(_islandTemplate.Get(), parent);
        if (positions[i]) item->GetTransform().SetPosition(positions[i]->Position());
        _slotItems.emplace_back(item);
        if (i >= islands.size()) {
            item->SetState(MapIslandItem::State::ComingSoon);
            item->SetIsland(_defaultIslandTemplate.Get());
            item->OnSelected.Subscribe([this] { OnIslandSelected(std::string(), false); });
            continue;
        }
        const settings::IslandMapContainer& island = *islands[i];
        const std::string& id = island.LevelName();
        item->GetGameObject().SetName(id);
        // Only slots with an island get a key here; coming-soon items live in _slotItems alone. If
        // a level name came twice, the later item would take the key.
        _islandItems[id] = Ref<MapIslandItem>(item);

        const std::string& required = island.RequiredMissionId();
        // The required id may name a mission or a quest, and either one having started is enough.
        // An island without a requirement is open from the beginning.
        bool opened =
            required.empty() || missions.IsMissionStarted(required) || quests.IsQuestStarted(required);
        // Progress is a percentage, so 100 counts as completed even when the save has no
        // completion recorded.
        const int progress = locations.GetIslandProgressValue(id);
        const bool completed = locations.WasIslandCompleted(id) || progress > 99;
        // The marker is withheld while a quest reward is waiting. The match is by island kind, so
        // two islands of the quest's kind would both be marked, and _questIsland would keep the
        // later one.
        const bool questMarker =
            hasQuest && !quests.HasQuestReward() && questLocation && island.Type() == *questLocation;
        // Later passes may set this again, so the last match decides. Home is the answer when the
        // hero is elsewhere and the current mission is on the home list or the hub list.
        if (island.HasMissionFromOtherIsland(currentMission))
            _missionIsland = id;
        else if (currentLocation != kHomeIsland &&
                 (ListHas(settings->GetMissionsListFor(kHomeIsland), currentMission) ||
                  ListHas(settings->GetMissionsListFor(kHub), currentMission)))
            _missionIsland = kHomeIsland;

        bool lockedMystery = false;
        // A mystery island follows the save's own unlock record instead of the required mission.
        // Not unlocked, it is locked even if the mission has started. Unlocked with progress 30,
        // it is just marked as seen; unlocked with progress 0 and not completed, it is open and
        // joins the newly opened list.
        if (island.PlaceType() == settings::IslandPlaceType::Mystery && !locations.WasIslandOpenedOnMap(id)) {
            if (!locations.WasMysteryIslandOpened(id)) {
                opened = false;
                lockedMystery = true;
            } else if (progress > 0 || completed) {
                locations.IslandWasOpenedOnMap(id);
            } else {
                opened = true;
                AddNewlyOpened(_newlyOpenedIslands, id);
                _mysteryIslandUnlocked = id;
            }
        }
        if (lockedMystery) {
            item->SetState(MapIslandItem::State::Locked);
            item->OnSelected.Subscribe([this, id] { OnIslandSelected(id, false); });
        } else if (opened) {
            // An ordinary island gets an opening animation only if it had a requirement and has
            // not been touched: at progress 0 it is listed, at 30 it is marked as seen without
            // one.
            if (!required.empty() && !locations.WasIslandOpenedOnMap(id)) {
                if (progress > 0 || completed)
                    locations.IslandWasOpenedOnMap(id);
                else
                    AddNewlyOpened(_newlyOpenedIslands, id);
            }
            item->SetState(completed ? MapIslandItem::State::Completed : MapIslandItem::State::InPorgress);
            // Scales the percentage to a fraction, so 45 becomes 0.45.
            item->SetProgress(static_cast<float>(progress) * 0.01f);
            // The handler keeps the opened value decided here. HandleFocus later shows new islands
            // as Locked for their animation, yet a tap on one still counts as a tap on an open
            // island.
            item->OnSelected.Subscribe([this, id] { OnIslandSelected(id, true); });
        } else {
            item->SetState(MapIslandItem::State::Locked);
            item->OnSelected.Subscribe([this, id] { OnIslandSelected(id, false); });
        }
        const std::string& name = locations.GetIslandData(id).StoredName();
        // Without a stored name the item keeps the caption it has.
        if (!IsBlank(name)) item->SetIslandName(name);
        item->InitializeFlag(id);
        item->SetResources(&island.MapResourcetypes());
        item->SetQuestIndicatorActive(questMarker);
        if (questMarker) _questIsland = id;
    }
    // Coming-soon items are not in this map and keep the default visual they were given above.
    for (auto& [id, item] : _islandItems)
        if (item) item->SetIsland(VisualTemplateFor(id));
}

// Tries the visual for the island's kind first, then the default. The home island skips the lookup
// by kind and uses its own template if one is assigned. A kind with no entry, or an entry with no
// template, also ends at the default.
IslandObject* IslandsMapScreen::VisualTemplateFor(const std::string& islandId) const {
    auto settings = settings::GameSettings::Instance();
    if (settings && islandId != kHomeIsland) {
        if (const settings::IslandMapContainer* island =
                settings->GetIslandMapContainerByLevelName(islandId)) {
            auto found = _islandsTypesData.find(island->Type());
            if (found != _islandsTypesData.end() && found->second.islandTemplate)
                return found->second.islandTemplate.Get();
        }
    }
    if (islandId == kHomeIsland && _wrenfallIslandTemplate) return _wrenfallIslandTemplate.Get();
    return _defaultIslandTemplate.Get();
}

void IslandsMapScreen::SetupCounters() {
    auto settings = settings::GameSettings::Instance();
    auto save = storage::RegisteredSave();
    if (!settings || !save) return;
    storage::SaveStorageMembers& resources = storage::SaveGroup<storage::SaveStorageMembers>(*save);
    // One counter per distinct trip price: the default price that many islands share counts once. The
    // settings answer prices by value, so an island's own price equal to another's counts once as well.
    std::vector<settings::ResourceSet> prices;
    for (const settings::IslandMapContainer& island : settings->IslandMapContainers()) {
        if (!OnTheMap(island)) continue;
        const settings::ResourceSet price = settings->IslandTripPrice(island.LevelName());
        // A linear search keeps the prices in the order of first appearance, which is the order of
        // the counters.
        if (std::find(prices.begin(), prices.end(), price) == prices.end()) prices.push_back(price);
    }
    if (_resourceCountersParent) _resourceCountersParent->GetGameObject().SetActive(!prices.empty());
    Transform* parent = _resourceCountersParent ? &_resourceCountersParent->GetTransform() : nullptr;
    for (std::size_t i = 0; i < prices.size(); ++i) {
        const settings::ResourceType type = prices[i].Type();
        const int amount = resources.GetResource(kPlayerStorage, type);
        // A special map counter appears only when the player owns at least one; other currencies
        // are shown even at zero.
        if (amount <= 0 && type == settings::ResourceType::SpecialMap) continue;
        if (!_resourceCounterTemplate) continue;
        economy::ResourceCounter* counter =
            i == 0 ? _resourceCounterTemplate.Get() : Instantiate(_resourceCounterTemplate.Get(), parent);
        counter->Init(type, amount);
        _counters.emplace_back(counter);
    }
}

// Newly opened islands take precedence over all else, including a requested FocusIslandId. Failing
// those, the requested island is shown, and failing that the hero's location, from which the chart
// may glide on to the next goal.
void IslandsMapScreen::HandleFocus() {
    auto save = storage::RegisteredSave();
    if (!save) return;
    storage::SaveLocationMembers& locations = storage::SaveGroup<storage::SaveLocationMembers>(*save);
    storage::SaveQuestMembers& quests = storage::SaveGroup<storage::SaveQuestMembers>(*save);
    if (!_newlyOpenedIslands.empty()) {
        std::string target;
        // An unlocked mystery island wins. Otherwise the quest's island moves to the front and the
        // stable sort leaves the rest in chart order: A, B, C with the quest on B becomes B, A, C,
        // and the chart scrolls to B.
        if (_mysteryIslandUnlocked) {
            target = *_mysteryIslandUnlocked;
        } else {
            std::vector<std::string> ordered = _newlyOpenedIslands;
            std::stable_sort(
                ordered.begin(), ordered.end(), [this](const std::string& a, const std::string& b) {
                    return (_questIsland && a == *_questIsland) && !(_questIsland && b == *_questIsland);
                });
            target = ordered.front();
        }
        auto found = _islandItems.find(target);
        if (found != _islandItems.end() && found->second) {
            Ref<IslandsMapScreen> self(this);
            // The opening starts only on arrival, and only if the screen is still there and active
            // in the hierarchy, since the routine runs on it.
            FocusOnIsland(found->second.Get(), false, 0.5f, [self] {
                if (self && self->GetGameObject().ActiveInHierarchy())
                    self->StartRoutine(self->IslandOpening());
            });
        }
        // The new islands are shown locked so that the animation has something to open. This
        // happens before the animation can begin, because IslandOpening waits 0.1 seconds even
        // when the scroll ends at once. They are recorded as opened right away, so closing the map
        // early does not bring the animation back on the next visit.
        for (const std::string& id : _newlyOpenedIslands) {
            auto item = _islandItems.find(id);
            if (item != _islandItems.end() && item->second)
                item->second->SetState(MapIslandItem::State::Locked);
            locations.IslandWasOpenedOnMap(id);
        }
        return;
    }
    auto focusOn = [this](const std::string& id) -> MapIslandItem* {
        auto found = _islandItems.find(id);
        return found != _islandItems.end() ? found->second.Get() : nullptr;
    };
    // An empty FocusIslandId finds no item, which leads on to the hero's location.
    if (MapIslandItem* item = focusOn(_parameters.FocusIslandId)) {
        FocusOnIsland(item, true, 0, {});
        return;
    }
    auto settings = settings::GameSettings::Instance();
    const std::string location = locations.CurrentLocation();
    const settings::IslandMapContainer* current =
        settings ? settings->GetIslandMapContainerByLevelName(location) : nullptr;
    // The jump goes to the hero's island, or to the black-hole button if the hero is on a wild
    // island, which has no item. The home island is the last resort.
    if (MapIslandItem* item = focusOn(location)) {
        FocusOnIsland(item, true, 0, {});
    } else if (current && current->PlaceType() == settings::IslandPlaceType::BlackHole && _BlackHoleButton) {
        FocusOnRect(_BlackHoleButton->GetGameObject().GetComponent<RectTransform>(), true, 0, {});
    } else if (MapIslandItem* home = focusOn(kHomeIsland)) {
        FocusOnIsland(home, true, 0, {});
    }
    // A side quest in focus points to the quest's island, otherwise the mission's island is used.
    // The slow scroll starts after 0.7 seconds from where the jump ended, so the player first sees
    // the hero's place and then the goal.
    const bool sideQuest = quests.IsSideQuestInFocus();
    const std::optional<std::string>& next = sideQuest ? _questIsland : _missionIsland;
    if (next)
        if (MapIslandItem* item = focusOn(*next)) FocusOnIsland(item, false, 0.7f, {});
}

// Needs the items in their final positions, as the ship's place comes from the island's item.
// Unlike the focus, the ship has no fallback to the home island: at a location that is neither on
// the chart nor a wild island it stays hidden.
void IslandsMapScreen::HandleShip() {
    if (!_ship) return;
    auto save = storage::RegisteredSave();
    auto settings = settings::GameSettings::Instance();
    if (!save) return;
    storage::SaveLocationMembers& locations = storage::SaveGroup<storage::SaveLocationMembers>(*save);
    const std::string location = locations.CurrentLocation();
    auto found = _islandItems.find(location);
    if (found != _islandItems.end() && found->second) {
        _ship->GetGameObject().SetActive(true);
        _ship->GetTransform().SetPosition(found->second->ShipPosition());
        return;
    }
    const settings::IslandMapContainer* current =
        settings ? settings->GetIslandMapContainerByLevelName(location) : nullptr;
    // A wild island has no item to ask, so the ship is put at the marker assigned for the black
    // hole, and remains hidden if there is none.
    if (current && current->PlaceType() == settings::IslandPlaceType::BlackHole && _blackHoleShipPosition) {
        _ship->GetGameObject().SetActive(true);
        _ship->GetTransform().SetPosition(_blackHoleShipPosition->GetTransform().Position());
    }
}

}  // namespace wf::session::travel
