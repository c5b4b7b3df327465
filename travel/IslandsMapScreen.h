#pragma once
// The islands map: the full-screen sea chart the ship gate opens when the hero boards the ship. Every
// island of the designer's island list that belongs on the chart (Default and Mystery places) stands at
// one of the chart's slots, in one of the states coming soon, locked, in progress or completed; tapping
// an open island asks the island info screen for the trip (which charges the trip price) and then closes
// the map with that island's id. The black-hole button leads to a wild island.
//
//   IslandsMapScreen::Show(IslandsMapScreen::Input{}, [](IslandsMapScreen::Result result) {
//       if (result.HasIsland()) SailTo(result.IslandID);
//   });
//
// The map closes without a result (an empty IslandID) from the close button, the back button and a tap
// on the island the hero is on.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/receivers/ResourceCounter.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "settings/LevelSettings.h"
#include "travel/IQuestInfoScreen.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::session::travel {

class MapIslandItem;
class IslandObject;

struct IslandsMapInput {
    // The island the chart scrolls to at once; empty: the island the hero is on.
    std::string FocusIslandId;
};

struct IslandsMapResult {
    // The chosen island's level id; empty when the map closed without a choice.
    std::string IslandID;
    bool HasIsland() const { return !IslandID.empty(); }
};

// An island visual by island kind.
struct IslandMapData {
    settings::IslandMapType islandType = settings::IslandMapType::None;
    Ref<IslandObject> islandTemplate;

    WF_SERIALIZABLE(IslandMapData, WF_FIELD(islandType), WF_FIELD(islandTemplate))
};

class IslandsMapScreen : public ui::UIScreen<IslandsMapScreen, IslandsMapInput, IslandsMapResult> {
public:
    static constexpr std::string_view kTypeName = "IslandsMap.IslandsMapScreen";
    using Input = IslandsMapInput;
    using Result = IslandsMapResult;

    // Closes the map with the island as its result.
    void GoToIsland(const std::string& islandId);
    // Closes with the result (the fade out, then the screen base's close); a second call does nothing.
    void Close(Result result = Result{}) override;
    // The back button closes the map without a result while it is interactable.
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

    // Activates each island item only while it overlaps the viewport.
    void CheckIslandsVisibility();

    // ---- what the chart shows (for the ship gate's display pieces and tests) ----
    const std::map<std::string, Ref<MapIslandItem>>& IslandItems() const { return _islandItems; }
    // Every item in slot order, coming-soon slots included.
    const std::vector<Ref<MapIslandItem>>& SlotItems() const { return _slotItems; }
    const std::optional<std::string>& QuestIsland() const { return _questIsland; }
    const std::optional<std::string>& MissionIsland() const { return _missionIsland; }
    const std::optional<std::string>& MysteryIslandUnlocked() const { return _mysteryIslandUnlocked; }
    const std::vector<std::string>& NewlyOpenedIslands() const { return _newlyOpenedIslands; }
    RectTransform* Ship() const { return _ship.Get(); }
    ui::NimboButton* BlackHoleButton() const { return _BlackHoleButton.Get(); }
    RectTransform* MapContent() const { return _mapContentRT.Get(); }
    // The trip-currency counters shown (the price's resource type and the player's amount), in price
    // order.
    const std::vector<Ref<economy::ResourceCounter>>& Counters() const { return _counters; }

    // The key of the alert of a locked island and how long it shows.
    static constexpr const char* kIslandLockedAlertKey = "island_locked_alert_key";
    static constexpr float kIslandLockedAlertDuration = 0.8f;
    static constexpr const char* kQuestCaptionKey = "quest_info_screen_caption";
    static constexpr const char* kQuestDescriptionKey = "quest_info_screen_description";

    // The screen that tells which quest an island waits for; null for none.
    void SetQuestInfoScreen(std::shared_ptr<IQuestInfoScreen> screen) {
        _questInfoScreen = std::move(screen);
    }

protected:
    void Awake() override;
    void Start() override;
    void OnLoaded(Input parameters) override;
    void OnDestroy() override;

private:
    std::shared_ptr<IQuestInfoScreen> _questInfoScreen;
    void SetupIslands();
    void SetupCounters();
    void HandleFocus();
    void HandleShip();
    void FocusOnIsland(MapIslandItem* item, bool immediately, float delay, std::function<void()> onComplete);
    void FocusOnRect(RectTransform* rect, bool immediately, float delay, std::function<void()> onComplete);
    Routine IslandOpening();
    // Empty id: a coming-soon slot.
    void OnIslandSelected(const std::string& islandId, bool opened);
    void OnBlackHoleClicked();
    void ShowIslandLockedAlert();
    void OpenIslandInfo(const std::string& islandId, std::function<void()> onGo);
    IslandObject* VisualTemplateFor(const std::string& islandId) const;

    // ---- designer data ----
    Ref<ui::NimboButton> _closeButton;
    Ref<RectTransform> _ship;
    Ref<RectTransform> _mapContentRT;
    Ref<RectTransform> _bottomIgnoreSafeAreaRT;
    Ref<RectTransform> _topIgnoreSafeAreaRT;
    Ref<RectTransform> _mapRT;
    Ref<ScrollRect> _mapScrollView;
    Ref<ui::NimboButton> _BlackHoleButton;
    Ref<RectTransform> _blackHoleShipPosition;
    Ref<RectTransform> _resourceCountersParent;
    Ref<economy::ResourceCounter> _resourceCounterTemplate;
    Ref<MapIslandItem> _islandTemplate;
    std::vector<Ref<Transform>> positions;
    std::vector<IslandMapData> _islandsMapData;
    Ref<IslandObject> _wrenfallIslandTemplate;
    Ref<IslandObject> _defaultIslandTemplate;

    // ---- runtime ----
    Input _parameters;
    Tween _contentPositionTweener;
    std::optional<std::string> _questIsland;
    std::optional<std::string> _missionIsland;
    std::optional<std::string> _mysteryIslandUnlocked;
    std::vector<std::string> _newlyOpenedIslands;
    std::map<settings::IslandMapType, IslandMapData> _islandsTypesData;
    std::map<std::string, Ref<MapIslandItem>> _islandItems;
    std::vector<Ref<MapIslandItem>> _slotItems;
    std::vector<Ref<economy::ResourceCounter>> _counters;
    SubscriptionId _closeClick = 0;
    SubscriptionId _blackHoleClick = 0;
    SubscriptionId _scrollChanged = 0;
    bool _closing = false;

public:
    WF_SERIALIZABLE_DERIVED(IslandsMapScreen, ui::UIScreenBase, WF_FIELD(_closeButton), WF_FIELD(_ship),
                            WF_FIELD(_mapContentRT), WF_FIELD(_bottomIgnoreSafeAreaRT),
                            WF_FIELD(_topIgnoreSafeAreaRT), WF_FIELD(_mapRT), WF_FIELD(_mapScrollView),
                            WF_FIELD(_BlackHoleButton), WF_FIELD(_blackHoleShipPosition),
                            WF_FIELD(_resourceCountersParent), WF_FIELD(_resourceCounterTemplate),
                            WF_FIELD(_islandTemplate), WF_FIELD(positions), WF_FIELD(_islandsMapData),
                            WF_FIELD(_wrenfallIslandTemplate), WF_FIELD(_defaultIslandTemplate))
};

}  // namespace wf::session::travel
