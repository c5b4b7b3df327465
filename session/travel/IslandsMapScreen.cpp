/*
 * Shows the travel map: fills its slots with islands from the settings and the save, scrolls to
 * the island that matters now, and closes with the id of the one the player picks. OnLoaded drives
 * the setup, and SetupIslands has to come before HandleFocus and HandleShip, which read the items
 * and lists it fills. A tap goes to OnIslandSelected or OnBlackHoleClicked, in many cases on to
 * the info screen, and then to GoToIsland and Close. Tweens, routines and taps share the _closing
 * flag, so late callbacks do not turn input back on while the screen fades out.
 */
#include "session/travel/IslandsMapScreen.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "economy/receivers/IslandReceiverRegistry.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "session/travel/IslandInfoScreen.h"
#include "session/travel/MapIslandItem.h"
#include "session/travel/TravelAlerts.h"
#include "session/travel/TravelUi.h"
#include "settings/GameSettings.h"
#include "settings/MissionSettings.h"
#include "settings/QuestSettings.h"
#include "storage/save/GameSaveData.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::session::travel {

namespace {
// An empty id, missing settings or an unknown id gives null. The pointer leads into the settings'
// own list, so keep the id and not the pointer beyond the current call.
const settings::IslandMapContainer* FindIsland(const std::string& islandId) {
    auto settings = settings::GameSettings::Instance();
    if (!settings || islandId.empty()) return nullptr;
    for (const settings::IslandMapContainer& island : settings->IslandMapContainers())
        if (island.LevelName() == islandId) return &island;
    return nullptr;
}

constexpr const char* kPlayerStorage = "PlayerStorage";
constexpr const char* kHomeIsland = "Level";
constexpr const char* kHub = "Hub";
// Scroll speed in content units per second: FocusOnRect divides the distance by it, so 1250 units
// take 0.5 seconds.
constexpr float kFocusSpeed = 2500.0f;

// Islands of the BlackHole place type get no slot on the map; the player reaches them through
// _BlackHoleButton.
bool OnTheMap(const settings::IslandMapContainer& island) {
    return island.PlaceType() == settings::IslandPlaceType::Default ||
           island.PlaceType() == settings::IslandPlaceType::Mystery;
}

// A quest without a location, or with a value that does not convert to an island kind, gives an
// empty result. SetupIslands then sets no quest marker, and a bad entry in the settings costs a
// log line instead of the whole map.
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

// A missing list and an empty mission id both count as "not in the list", so a save without a
// current mission matches nothing.
bool ListHas(const settings::MissionsList* list, const std::string& mission) {
    if (!list || mission.empty()) return false;
    const auto& missions = list->Missions();
    return std::find(missions.begin(), missions.end(), mission) != missions.end();
}

void AddUnique(std::vector<std::string>& list, const std::string& id) {
    list.push_back(id);
}
}  // namespace

// Runs before OnLoaded has any data. The click and scroll handles are kept because OnDestroy needs
// them to detach handlers that hold a plain this pointer.
void IslandsMapScreen::Awake() {
    if (_closeButton) _closeClick = _closeButton->AddOnClick([this] { Close(); });
    if (_BlackHoleButton) _blackHoleClick = _BlackHoleButton->AddOnClick([this] { OnBlackHoleClicked(); });
    if (_mapScrollView)
        _scrollChanged =
            _mapScrollView->onValueChanged.Subscribe([this](Vector2) { CheckIslandsVisibility(); });
    // emplace keeps the first entry for an island type, so a second entry with the same type in
    // _islandsMapData has no effect.
    for (const IslandMapData& data : _islandsMapData) _islandsTypesData.emplace(data.islandType, data);
    // The ship starts hidden, and HandleShip shows it once it knows a place for it.
    if (_ship) _ship->GetGameObject().SetActive(false);
}

void IslandsMapScreen::Start() {
    // The decorations reach over the safe-area margins.
    if (!_mapRT) return;
    // The offset is negated to push the decoration back out by the margin: with an OffsetMax y of
    // -80 it moves to 80, and with an OffsetMin y of 40 the bottom one moves to -40.
    if (_topIgnoreSafeAreaRT)
        _topIgnoreSafeAreaRT->SetAnchoredPosition(
            Vector2(_topIgnoreSafeAreaRT->AnchoredPosition().x, -_mapRT->OffsetMax().y));
    if (_bottomIgnoreSafeAreaRT)
        _bottomIgnoreSafeAreaRT->SetAnchoredPosition(
            Vector2(_bottomIgnoreSafeAreaRT->AnchoredPosition().x, -_mapRT->OffsetMin().y));
}

void IslandsMapScreen::OnDestroy() {
    if (_closeButton) _closeButton->RemoveOnClick(_closeClick);
    if (_BlackHoleButton) _BlackHoleButton->RemoveOnClick(_blackHoleClick);
    if (_mapScrollView) _mapScrollView->onValueChanged.Unsubscribe(_scrollChanged);
    _contentPositionTweener.Kill();
    // Stops the fades and scrolls tagged with this screen's id, which would otherwise go on after
    // the screen is gone.
    Tweening::Kill(TweenId(this));
    UIScreen::OnDestroy();
}

void IslandsMapScreen::OnLoaded(Input parameters) {
    // The base class gets the parameters first, because the move into _parameters further down
    // leaves them emptied.
    UIScreen::OnLoaded(parameters);
    // The island progress from the purchases made, before the chart reads it.
    economy::IslandReceiverRegistry::CalculatePurchaseBasedLevelProgress();
    _parameters = std::move(parameters);
    SetupIslands();
    SetupCounters();
    // A starting position for the case where HandleFocus finds nothing to focus on; any focus
    // replaces it.
    if (_mapContentRT) _mapContentRT->SetAnchoredPosition(Vector2(0, 300));
    SetInteractable(false);
    if (CanvasGroup* group = RootCanvasGroup()) {
        group->SetAlpha(0.0f);
        Ref<IslandsMapScreen> self(this);
        FadeCanvasGroup(*group, 1.0f, 0.3f)
            .SetEase(Ease::OutBack)
            .SetUpdate(true)
            .SetId(TweenId(this))
            .OnComplete([self] {
                // The screen may have been destroyed or started closing during the 0.3 second
                // fade, so both are checked before input is turned on.
                if (self && !self->_closing) self->SetInteractable(true);
            });
    } else {
        SetInteractable(true);
    }
    HandleFocus();
    HandleShip();
}

// Pairs slot i with the i-th island that belongs on the map, in settings order. Besides the items
// it fills _newlyOpenedIslands, _mysteryIslandUnlocked, _questIsland and _missionIsland, from
// which HandleFocus later chooses its target.
void IslandsMapScreen::SetupIslands() {
    auto settings = settings::GameSettings::Instance();
    auto save = storage::GameSaveData::Instance();
    if (!settings || !save || !_islandTemplate) {
        Debug::LogError("IslandsMapScreen: missing designer settings, save or island template.");
        return;
    }
    // With no slots the loop below does not run, and the template would stay visible as an island
    // of its own.
    if (positions.empty()) _islandTemplate->GetTransform().SetLocalScale(Vector3(0, 0, 0));

    std::vector<const settings::IslandMapContainer*> islands;
    for (const settings::IslandMapContainer& island : settings->IslandMapContainers())
        if (OnTheMap(island)) islands.push_back(&island);
    _questIsland.reset();
    settings::QuestMissionDescriptor quest;
    const bool hasQuest = save->GetCurrentQuest(quest);
    const std::optional<settings::IslandMapType> questLocation =
        hasQuest ? QuestLocationOnMap(quest) : std::nullopt;
    const std::string currentMission = save->CurrentMission();
    const std::string currentLocation = save->CurrentLocation();

    Transform* parent = _islandTemplate->GetTransform().Parent();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // The template itself serves as slot 0 and the other slots are copies under the same
        // parent.
        MapIslandItem* item = i == 0 ? _islandTemplate.Get() : Instantiate(_islandTemplate.Get(), parent);
        if (positions[i]) item->GetTransform().SetPosition(positions[i]->Position());
        // _slotItems holds every slot, with or without an island, for the visibility check, while
        // _islandItems holds the slots with an island, by id.
        _slotItems.emplace_back(item);
        // With 5 slots and 3 islands, slots 3 and 4 become "coming soon". Their tap sends an empty
        // id, which FindIsland does not find, so the player gets the locked alert.
        if (i >= islands.size()) {
            item->SetState(MapIslandItem::State::ComingSoon);
            item->SetIsland(_defaultIslandTemplate.Get());
            item->OnSelected.Subscribe([this] { OnIslandSelected(std::string(), false); });
            continue;
        }
        const settings::IslandMapContainer& island = *islands[i];
        const std::string& id = island.LevelName();
        item->GetGameObject().SetName(id);
        _islandItems[id] = Ref<MapIslandItem>(item);

        const std::string& required = island.RequiredMissionId();
        // No required id means open from the start. The id may name a mission or a quest, so both
        // are asked.
        bool opened = required.empty() || save->IsMissionStarted(required) || save->IsQuestStarted(required);
        const int progress = save->GetIslandProgressValue(id);
        // A progress of 100 counts as completed even if the save has no completion recorded for
        // the island.
        const bool completed = save->WasIslandCompleted(id) || progress > 99;
        const bool questMarker =
            hasQuest && !save->HasQuestReward() && questLocation && island.Type() == *questLocation;
        // An island that lists the current mission becomes the mission target. Failing that, a
        // mission from the lists of "Level" or "Hub" points to the home island, unless the player
        // is already there.
        if (island.HasMissionFromOtherIsland(currentMission))
            _missionIsland = id;
        else if (currentLocation != kHomeIsland &&
                 (ListHas(settings->GetMissionsListFor(kHomeIsland), currentMission) ||
                  ListHas(settings->GetMissionsListFor(kHub), currentMission)))
            _missionIsland = kHomeIsland;

        bool lockedMystery = false;
        // A mystery island not yet recorded as opened on the map has three outcomes. Not unlocked:
        // it stays locked, whatever its required mission says. Unlocked with progress: it is just
        // recorded. Unlocked without progress: it is queued for the opening animation and becomes
        // the first choice for focus.
        if (island.PlaceType() == settings::IslandPlaceType::Mystery && !save->WasIslandOpenedOnMap(id)) {
            if (!save->WasMysteryIslandOpened(id)) {
                opened = false;
                lockedMystery = true;
            } else if (progress > 0 || completed) {
                save->IslandWasOpenedOnMap(id);
            } else {
                opened = true;
                AddUnique(_newlyOpenedIslands, id);
                _mysteryIslandUnlocked = id;
            }
        }
        if (lockedMystery) {
            item->SetState(MapIslandItem::State::Locked);
            item->OnSelected.Subscribe([this, id] { OnIslandSelected(id, false); });
        } else if (opened) {
            // Islands with a requirement play the opening animation the first time they show as
            // open. If the player has already made progress there, say 30, the opening is recorded
            // without the animation; at 0 the island is queued.
            if (!required.empty() && !save->WasIslandOpenedOnMap(id)) {
                if (progress > 0 || completed)
                    save->IslandWasOpenedOnMap(id);
                else
                    AddUnique(_newlyOpenedIslands, id);
            }
            item->SetState(completed ? MapIslandItem::State::Completed : MapIslandItem::State::InPorgress);
            // Progress is stored as a percentage and shown as a fraction: 45 becomes 0.45.
            item->SetProgress(static_cast<float>(progress) * 0.01f);
            item->OnSelected.Subscribe([this, id] { OnIslandSelected(id, true); });
        } else {
            item->SetState(MapIslandItem::State::Locked);
            item->OnSelected.Subscribe([this, id] { OnIslandSelected(id, false); });
        }
        const std::string& name = save->GetIslandData(id).StoredName();
        // A blank stored name leaves the name that the item already shows.
        if (!IsBlank(name)) item->SetIslandName(name);
        item->InitializeFlag(id);
        item->SetResources(&island.MapResourcetypes());
        item->SetQuestIndicatorActive(questMarker);
        if (questMarker) _questIsland = id;
    }
    for (auto& [id, item] : _islandItems)
        if (item) item->SetIsland(VisualTemplateFor(id));
}

// Picks the look by island type from the table that Awake fills. The home island skips that lookup
// and takes its own template, and anything without a usable entry falls back to the default one.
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

// Builds the row of resource counters from the trip prices of the islands on the map. The amounts
// are read once here, so later changes in the save do not reach the row through this method.
void IslandsMapScreen::SetupCounters() {
    auto settings = settings::GameSettings::Instance();
    auto save = storage::GameSaveData::Instance();
    if (!settings || !save) return;
    // One counter per distinct trip price: the default price that many islands share counts once. The
    // settings answer prices by value, so an island's own price equal to another's counts once as well.
    std::vector<settings::ResourceSet> prices;
    for (const settings::IslandMapContainer& island : settings->IslandMapContainers()) {
        if (!OnTheMap(island)) continue;
        const settings::ResourceSet price = settings->IslandTripPrice(island.LevelName());
        if (std::find(prices.begin(), prices.end(), price) == prices.end()) prices.push_back(price);
    }
    if (_resourceCountersParent) _resourceCountersParent->GetGameObject().SetActive(!prices.empty());
    Transform* parent = _resourceCountersParent ? &_resourceCountersParent->GetTransform() : nullptr;
    for (std::size_t i = 0; i < prices.size(); ++i) {
        const settings::ResourceType type = prices[i].Type();
        const int amount = save->GetResource(kPlayerStorage, type);
        // A special map counter is left out when the player has none, while other resources show a
        // counter at 0.
        if (amount <= 0 && type == settings::ResourceType::SpecialMap) continue;
        if (!_resourceCounterTemplate) continue;
        economy::ResourceCounter* counter =
            i == 0 ? _resourceCounterTemplate.Get() : Instantiate(_resourceCounterTemplate.Get(), parent);
        counter->Init(type, amount);
        _counters.emplace_back(counter);
    }
}

void IslandsMapScreen::HandleFocus() {
    auto save = storage::GameSaveData::Instance();
    if (!save) return;
    // New openings come before everything else, including a FocusIslandId passed in by the caller,
    // because this branch returns at its end.
    if (!_newlyOpenedIslands.empty()) {
        std::string target;
        if (_mysteryIslandUnlocked) {
            target = *_mysteryIslandUnlocked;
        } else {
            std::vector<std::string> ordered = _newlyOpenedIslands;
            // Moves the quest's island to the front and keeps the rest in order: with A, B, C
            // queued and a quest on B, the order becomes B, A, C and B gets the focus. If the
            // quest's island is not queued, the first one queued is chosen.
            std::stable_sort(
                ordered.begin(), ordered.end(), [this](const std::string& a, const std::string& b) {
                    return (_questIsland && a == *_questIsland) && !(_questIsland && b == *_questIsland);
                });
            target = ordered.front();
        }
        auto found = _islandItems.find(target);
        if (found != _islandItems.end() && found->second) {
            Ref<IslandsMapScreen> self(this);
            FocusOnIsland(found->second.Get(), false, 0.5f, [self] {
                // The opening routine waits for the scroll to arrive, so the target island is in
                // view when it animates.
                if (self && self->GetGameObject().ActiveInHierarchy())
                    self->StartRoutine(self->IslandOpening());
            });
        }
        // Queued islands look locked again until IslandOpening animates them. They are recorded in
        // the save right away, so leaving the map early does not replay the animation next time.
        // The list is not cleared, because IslandOpening still has to read it.
        for (const std::string& id : _newlyOpenedIslands) {
            auto item = _islandItems.find(id);
            if (item != _islandItems.end() && item->second)
                item->second->SetState(MapIslandItem::State::Locked);
            save->IslandWasOpenedOnMap(id);
        }
        return;
    }
    // Gives null for an id without an item on the map, which lets the checks below fall through to
    // the next candidate.
    auto focusOn = [this](const std::string& id) -> MapIslandItem* {
        auto found = _islandItems.find(id);
        return found != _islandItems.end() ? found->second.Get() : nullptr;
    };
    if (MapIslandItem* item = focusOn(_parameters.FocusIslandId)) {
        FocusOnIsland(item, true, 0, {});
        return;
    }
    auto settings = settings::GameSettings::Instance();
    const std::string location = save->CurrentLocation();
    const settings::IslandMapContainer* current =
        settings ? settings->GetIslandMapContainerByLevelName(location) : nullptr;
    // The map first jumps to where the player is: the island's item, else the black hole button
    // for a location of that kind, else the home island. The jump is immediate, so the scroll
    // below starts from there.
    if (MapIslandItem* item = focusOn(location)) {
        FocusOnIsland(item, true, 0, {});
    } else if (current && current->PlaceType() == settings::IslandPlaceType::BlackHole && _BlackHoleButton) {
        FocusOnRect(_BlackHoleButton->GetGameObject().GetComponent<RectTransform>(), true, 0, {});
    } else if (MapIslandItem* home = focusOn(kHomeIsland)) {
        FocusOnIsland(home, true, 0, {});
    }
    const bool sideQuest = save->IsSideQuestInFocus();
    // The save decides whether the side quest's island or the mission's island is the next goal.
    // Without a goal on the map, the view stays at the player's location.
    const std::optional<std::string>& next = sideQuest ? _questIsland : _missionIsland;
    if (next)
        if (MapIslandItem* item = focusOn(*next)) FocusOnIsland(item, false, 0.7f, {});
}

void IslandsMapScreen::FocusOnIsland(MapIslandItem* item, bool immediately, float delay,
                                     std::function<void()> onComplete) {
    FocusOnRect(item ? item->GetGameObject().GetComponent<RectTransform>() : nullptr, immediately, delay,
                std::move(onComplete));
}

// Moves the map content so that the rect comes into view, by a jump or by a tween after a delay.
// Input is off while it moves. The callback runs in the jump case before this method returns, and
// in the tween case after the scroll has ended.
void IslandsMapScreen::FocusOnRect(RectTransform* rect, bool immediately, float delay,
                                   std::function<void()> onComplete) {
    // With nothing to scroll to, the callback still runs, so steps that wait for the focus are not
    // lost.
    if (!rect || !_mapContentRT) {
        if (onComplete) onComplete();
        return;
    }
    SetInteractable(false);
    const Vector2 position = rect->AnchoredPosition();
    const float side = position.y >= 0 ? 1.0f : -1.0f;
    const float viewportHeight = _mapRT ? _mapRT->rect().height : 0.0f;
    // The content moves opposite to the rect, and half the viewport height is taken off on the
    // side where the rect lies. With a viewport of 1000, a rect at (300, 400) gives (-300, 100),
    // and one at (300, -400) gives (-300, -100).
    const Vector2 target(-position.x, -(position.y - side * viewportHeight / 2));
    if (immediately) {
        _mapContentRT->SetAnchoredPosition(target);
        if (!_closing) SetInteractable(true);
        if (onComplete) onComplete();
        return;
    }
    // An earlier scroll has to stop first, or two tweens would write the same position.
    _contentPositionTweener.Kill();
    // The tween can outlast the objects it moves, so its callbacks hold Refs and test them before
    // use.
    Ref<RectTransform> content(_mapContentRT.Get());
    Ref<IslandsMapScreen> self(this);
    const float distance = (target - content->AnchoredPosition()).Magnitude();
    _contentPositionTweener =
        Tweening::To([content] { return content ? content->AnchoredPosition() : Vector2(); },
                     [content](Vector2 p) {
                         if (content) content->SetAnchoredPosition(p);
                     },
                     target, distance / kFocusSpeed)
            .SetEase(Ease::OutSine)
            .SetDelay(delay)
            .SetUpdate(true)
            .SetId(TweenId(this))
            .OnComplete([self, onComplete] {
                if (!self) return;
                if (!self->_closing) self->SetInteractable(true);
                // The headless scroll view keeps no velocity to zero.
                self->CheckIslandsVisibility();
                if (onComplete) onComplete();
            });
}

// Started by HandleFocus when the scroll ends. Input stays off for both waits, 0.8 seconds in all,
// and comes back unless the screen has begun to close. Close stops this routine through
// StopAllRoutines.
Routine IslandsMapScreen::IslandOpening() {
    SetInteractable(false);
    co_await WaitForSeconds(0.1f);
    for (const std::string& id : _newlyOpenedIslands) {
        auto found = _islandItems.find(id);
        if (found != _islandItems.end() && found->second) found->second->AnimateIslandOpening();
    }
    co_await WaitForSeconds(0.7f);
    if (!_closing) SetInteractable(true);
}

// Puts the ship at the current location's item, or at its own spot by the black hole if the
// location is of that kind. For any other location the ship stays hidden, as Awake left it.
void IslandsMapScreen::HandleShip() {
    if (!_ship) return;
    auto save = storage::GameSaveData::Instance();
    auto settings = settings::GameSettings::Instance();
    if (!save) return;
    const std::string location = save->CurrentLocation();
    auto found = _islandItems.find(location);
    if (found != _islandItems.end() && found->second) {
        _ship->GetGameObject().SetActive(true);
        _ship->GetTransform().SetPosition(found->second->ShipPosition());
        return;
    }
    const settings::IslandMapContainer* current =
        settings ? settings->GetIslandMapContainerByLevelName(location) : nullptr;
    if (current && current->PlaceType() == settings::IslandPlaceType::BlackHole && _blackHoleShipPosition) {
        _ship->GetGameObject().SetActive(true);
        _ship->GetTransform().SetPosition(_blackHoleShipPosition->GetTransform().Position());
    }
}

void IslandsMapScreen::ShowIslandLockedAlert() {
    TravelAlerts::ShowMessage(kIslandLockedAlertKey, kIslandLockedAlertDuration);
}

// The opened flag was fixed when the items were set up, while the island's settings are read again
// now. An island that has left the settings since then is treated like a locked one.
void IslandsMapScreen::OnIslandSelected(const std::string& islandId, bool opened) {
    if (_closing) return;
    auto save = storage::GameSaveData::Instance();
    auto settings = settings::GameSettings::Instance();
    // Looked up at the tap: a remote configuration applied meanwhile replaces the island list.
    const settings::IslandMapContainer* container = FindIsland(islandId);
    if (!opened || !container) {
        settings::QuestMissionDescriptor quest;
        if (container && settings && !container->RequiredMissionId().empty() &&
            settings->TryGetQuest(container->RequiredMissionId(), quest)) {
            // Waits for the quest screens: the quest-info screen ("quest_info_screen_caption",
            // "quest_info_screen_description") about the island's required quest.
            Debug::Log("IslandsMapScreen: island " + container->LevelName() + " waits for quest " +
                       quest.Id() + ".");
            return;
        }
        ShowIslandLockedAlert();
        return;
    }
    const std::string& id = container->LevelName();
    // Tapping the island the player is already on just closes the map, without choosing a
    // destination.
    if (save && id == save->CurrentLocation()) {
        Close();
        return;
    }
    // The home island needs no info screen, so the choice is final at the tap.
    if (id == kHomeIsland) {
        GoToIsland(id);
        return;
    }
    // The id is copied into the callback, because the info screen answers later. The plain this
    // pointer in it is used after OpenIslandInfo has checked that the map still exists.
    OpenIslandInfo(id, [this, id] { GoToIsland(id); });
}

void IslandsMapScreen::OpenIslandInfo(const std::string& islandId, std::function<void()> onGo) {
    Ref<IslandsMapScreen> self(this);
    IslandInfoScreen::Show(IslandInfoInput{islandId}, [self, onGo](IslandInfoResult result) {
        // The trip goes on if the player chose to go and this map is still there; any other answer
        // leaves the map open.
        if (self && result.GoToIsland && onGo) onGo();
    });
}

// Chooses one island behind the black hole: the unfinished current one if there is one, otherwise
// the first uncompleted one in settings order, or a random one when all are completed. With A
// completed, B and C not, and no current island, B is chosen.
void IslandsMapScreen::OnBlackHoleClicked() {
    if (_closing) return;
    auto settings = settings::GameSettings::Instance();
    auto save = storage::GameSaveData::Instance();
    if (!settings || !save) return;
    std::vector<const settings::IslandMapContainer*> wild;
    for (const settings::IslandMapContainer& island : settings->IslandMapContainers())
        if (island.PlaceType() == settings::IslandPlaceType::BlackHole) wild.push_back(&island);
    if (wild.empty()) return;

    const settings::IslandMapContainer* chosen = nullptr;
    if (save->IsCurrentWildIslandExist()) {
        const std::string current = save->GetCurrentWildIslandId();
        if (save->WasIslandCompleted(current)) {
            // A finished current island is cleared from the save, and chosen stays null so that
            // the selection below picks a new one.
            save->ResetCurrentWildIsland();
        } else {
            for (const settings::IslandMapContainer* island : wild)
                if (island->LevelName() == current) chosen = island;
            // The saved island may no longer be in the black hole list, so the whole settings list
            // is asked as well. If that fails too, a new island is picked below.
            if (!chosen) chosen = settings->GetIslandMapContainerByLevelName(current);
        }
    }
    if (!chosen) {
        const bool allCompleted =
            std::all_of(wild.begin(), wild.end(), [&](const settings::IslandMapContainer* island) {
                return save->WasIslandCompleted(island->LevelName());
            });
        if (allCompleted) {
            chosen = wild[static_cast<std::size_t>(Random::Range(0, static_cast<int>(wild.size())))];
        } else {
            for (const settings::IslandMapContainer* island : wild) {
                if (save->WasIslandCompleted(island->LevelName())) continue;
                chosen = island;
                break;
            }
            // chosen is set at this point, because allCompleted being false means the loop found
            // an uncompleted island. The requirement is checked for this new pick, not for a
            // current island that the player is returning to.
            const std::string& required = chosen->RequiredMissionId();
            if (!required.empty() && !save->IsMissionStarted(required)) {
                ShowIslandLockedAlert();
                return;
            }
        }
    }
    const std::string id = chosen->LevelName();
    Ref<IslandsMapScreen> self(this);
    OpenIslandInfo(id, [self, id] {
        if (!self) return;
        // The island becomes the current wild one when the player agrees to go, so looking at the
        // info screen and backing out leaves the save as it was.
        if (auto save = storage::GameSaveData::Instance()) save->SetCurrentWildIslandId(id);
        self->GoToIsland(id);
    });
}

// Switches off the items that lie outside the viewport and switches them on again when they
// return. It loops over _slotItems and not over active objects, since a hidden item must still be
// found to be shown again.
void IslandsMapScreen::CheckIslandsVisibility() {
    if (!_mapRT) return;
    const wf::Canvas* canvas = UIScreenBase::Canvas();
    const Camera* camera = canvas ? canvas->WorldCamera() : nullptr;
    // Turns the four world corners into a screen rectangle. Starting from infinite bounds makes
    // the first corner set both the minimum and the maximum.
    auto screenRect = [camera](const RectTransform& rect) {
        std::array<Vector3, 4> corners;
        rect.GetWorldCorners(corners);
        Vector2 min(INFINITY, INFINITY), max(-INFINITY, -INFINITY);
        for (const Vector3& corner : corners) {
            const Vector2 p = RectTransformUtility::WorldToScreenPoint(camera, corner);
            min = Vector2(std::min(min.x, p.x), std::min(min.y, p.y));
            max = Vector2(std::max(max.x, p.x), std::max(max.y, p.y));
        }
        return std::pair(min, max);
    };
    auto [viewMin, viewMax] = screenRect(*_mapRT);
    // The view shrinks by one pixel on each side, so items that merely touch its edge count as
    // outside. A view from 0 to 1000 becomes 1 to 999, and an item that starts at x 999 is hidden.
    viewMin = viewMin + Vector2(1, 1);
    viewMax = viewMax - Vector2(1, 1);
    for (const Ref<MapIslandItem>& item : _slotItems) {
        if (!item) continue;
        auto* rect = item->GetGameObject().GetComponent<RectTransform>();
        if (!rect) continue;
        auto [min, max] = screenRect(*rect);
        const bool overlaps =
            min.x < viewMax.x && max.x > viewMin.x && min.y < viewMax.y && max.y > viewMin.y;
        item->GetGameObject().SetActive(overlaps);
    }
}

void IslandsMapScreen::GoToIsland(const std::string& islandId) {
    Close(Result{islandId});
}

void IslandsMapScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // While the map fades in, scrolls or plays an opening, input is off and the press is
    // suppressed instead of closing the screen.
    if (Interactable())
        Close();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

// Closes in two steps: a 0.2 second fade, then the base class's Close with the result. The first
// call wins; later ones return at once, so a second tap during the fade cannot change the chosen
// island.
void IslandsMapScreen::Close(Result result) {
    if (_closing) return;
    // Set before anything else is stopped, because the callbacks of the tweens and the routine
    // read it to decide about input.
    _closing = true;
    ClosingStarted();
    StopAllRoutines();
    _contentPositionTweener.Kill();
    // The old tweens have to go before the fade-out starts: it carries the same id, so a kill
    // after that point would stop it and finish would not run.
    Tweening::Kill(TweenId(this));
    Ref<IslandsMapScreen> self(this);
    auto finish = [self, result] {
        if (!self) return;
        if (auto save = storage::GameSaveData::Instance()) save->ClearLastCompletedIsland();
        self->UIScreen::Close(result);
    };
    CanvasGroup* group = RootCanvasGroup();
    // Without a canvas group there is nothing to fade, so the screen closes at once.
    if (!group) {
        finish();
        return;
    }
    FadeCanvasGroup(*group, 0.0f, 0.2f).SetUpdate(true).SetId(TweenId(this)).OnComplete(finish);
}

}  // namespace wf::session::travel

WF_COMPONENT_REGISTRATION(wf::session::travel::IslandsMapScreen);
