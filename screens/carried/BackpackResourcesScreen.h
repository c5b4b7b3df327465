#pragma once
// The carried resources screen: what the hero's bag ("PlayerStorage") holds as a grid of resource cells,
// tab by tab, with the bag's fill counter; chosen resources are dropped whole on the ground beside the
// hero. One tab shows the resource guide instead: every resource the player knows, cheapest first and
// filtered by tier, where a press flies the camera to the nearest place to get it while the screen steps
// aside. Its result is a target for the camera, or none. Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/text/Text.h"
#include "progression/exchange/ResourceExchangerScreen.h"
#include "screens/carried/BackPackResorceFinder.h"
#include "screens/inventory/InventoryElement.h"
#include "screens/inventory/InventoryResourceFinderElement.h"
#include "screens/quests/QuestScreen.h"
#include "session/manager/IBackpackResourcesScreen.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"
#include "ui/skins/SkinnedTabs.h"
#include "ui/widgets/SmallWidgets.h"

namespace wf::screens {

struct BackpackResourcesScreenParameters {
    std::optional<settings::BackpackFilter::Type> SwitchToTab;
};

class BackpackResourcesScreen
    : public ui::UIScreen<BackpackResourcesScreen, BackpackResourcesScreenParameters, Ref<Transform>>,
      public IGameplayScreen {
public:
    using Parameters = BackpackResourcesScreenParameters;
    static constexpr std::string_view kTypeName = "Inventory.BackpackResourcesScreen";
    static constexpr int ElementInRow = 4;
    static constexpr int RowsFull = 4;
    static constexpr int RowsSmall = 4;
    static constexpr int ElementInWikiRow = 3;
    static constexpr int WikiRowsFull = 3;
    static constexpr int WikiRowsSmall = 3;
    static constexpr float kSpawnRadius = 6.0f;
    static constexpr float kProjectionDistance = 10.0f;
    static constexpr float kAnimationTime = 0.3f;
    static constexpr float kShadeAlpha = 0.6f;
    static constexpr float kEmptyBagCloseDelay = 0.5f;
    static constexpr float kMessageDuration = 0.8f;
    static constexpr const char* DroppedPlacement = "inventory_screen_dropped_resource";
    static constexpr const char* DropPlacement = "inventory_screen_drop";
    static constexpr const char* SelectToDropKey = "select_resources_to_drop_key";
    static inline const Color kCurrentBackPackColor{1, 1, 1, 1};
    static inline const Color kMaxBackPackColor{1, 0.92156863f, 0.015686275f, 1};

    // "#" and the channels times 255 (halves to even) as two upper-case hex digits each, RGBA.
    static std::string ColorToHex(Color color);
    // The spot a drop goes to: the four candidates 6 away from the hero, projected onto the walkable area,
    // the nearest kept one (the first on a tie); the first unprojected when none projects.
    static Vector3 GetSpawnPosition(Vector3 hero, float radius);

    void Close(Ref<Transform> target) override;
    void Close() { Close(Ref<Transform>()); }
    void CloseWithoutResult() override { Close(); }
    void RefreshContent() { OnResourceUpdated(); }
    void OnDropButtonClicked();
    void OnTabSelected(std::size_t index);
    // Fills the guide with the known resources of the tier (every tier below 1), cheapest first.
    void OnRarityFilterChanged(int tier);
    // The screen steps aside (false) while the camera flies to a guide resource's source, and back (true).
    void SetBlockerInteraction(bool on);

    // What the screen shows, for watchers and tests.
    const std::vector<Ref<InventoryElement>>& Elements() const { return _elements; }
    const std::vector<Ref<InventoryResourceFinderElement>>& WikiElements() const { return _wikiElements; }
    BackPackResorceFinder* ResourceFinder() const { return _resourceFinder.Get(); }
    // Whether the guide's root is up rather than the carried grid's.
    bool GuideShown() const { return _resourceFinderRoot && _resourceFinderRoot->ActiveSelf(); }
    // The tier the guide was last filled for (All, -1, for every tier).
    int GuideTier() const { return _guideTier; }
    bool PanelShown() const;
    bool InfoPopupShown() const { return _infoPopup && _infoPopup->gameObject()->ActiveSelf(); }
    std::string CounterText() const { return _counters ? _counters->GetText() : std::string(); }
    const ui::BackpackFilter* ActiveFilter() const { return _activeFilter ? &*_activeFilter : nullptr; }
    bool DropButtonShown() const;

    // For screens set up in code; designers set the fields.
    void SetParts(InventoryElement* elementTemplate, Transform* elementContainer, Text* counters,
                  std::vector<ui::skins::ResourcesTab*> tabs = {},
                  std::vector<ui::BackpackFilter> filters = {});
    void SetGuideParts(InventoryResourceFinderElement* elementTemplate, Transform* elementContainer,
                       BackPackResorceFinder* finder);
    void SetAlertsService(ui::IAlertsService* alerts) { _alerts = alerts; }
    // The grids of the carried cells and of the guide cells.
    void SetGrids(GridLayoutGroup* grid, GridLayoutGroup* gridWiki) {
        _grid.Reset(grid);
        _gridWiki.Reset(gridWiki);
    }
    // A carried cell's hint: the place it names, when there is one, is the screen's answer.
    void OnElementHintRequested(ResourceHintResult result);

    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnResourceUpdated();
    void InitTabRelatedOptions();
    void AddLine();
    void RemoveLines(int lines);
    void AddWikiLine();
    void RemoveWikiLines(int lines);
    // One frame after a refresh the fitter is switched off and on, so the content takes the new rows' size.
    void RefitNextFrame(ContentSizeFitter* fitter, RectTransform* content);
    void Unsubscribe();
    void SetShown(GameObject* object, bool shown);
    ui::BackpackFilter FilterOf(std::size_t index) const;

    Ref<Image> _shade;
    Ref<CanvasGroup> _panel;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _dropButton;
    Ref<Text> _counters;
    Ref<Transform> _elementContainer;
    Ref<Transform> _elementWikiContainer;
    Ref<ContentSizeFitter> _contentSizeFitter;
    Ref<ContentSizeFitter> _contentSizeFitterWiki;
    Ref<ScrollRect> _resourcesGuideScrollRect;
    Ref<InventoryElement> _elementTemplate;
    Ref<InventoryResourceFinderElement> _resourceGuideElementTemplate;
    Ref<ui::NimboButton> _touchBlocker;
    std::vector<Ref<ui::skins::ResourcesTab>> _tabs;
    // The filter of each tab, by index; a tab without one filters by its own type with the defaults.
    std::vector<ui::BackpackFilter> _tabFilters;
    Ref<GridLayoutGroup> _grid;
    Ref<GridLayoutGroup> _gridWiki;
    // The cell heights of the carried grid, full and small.
    int _fullCellHeight = 200;
    int _smallCellHeight = 165;
    Ref<BackPackResorceFinder> _resourceFinder;
    Ref<GameObject> _backPackTitle;
    Ref<GameObject> _wikiTitle;
    std::string _totalTextFormat = "<color={0}>{1}</color> / <color={2}>{3}</color>";
    Color _currentBackPackColor = kCurrentBackPackColor;
    Color _maxBackPackColor = kMaxBackPackColor;
    Ref<ui::NimboButton> _wikiIcon;
    Ref<progression::ResourceExchangeInfoPopup> _infoPopup;
    Ref<GameObject> _backPackRoot;
    Ref<GameObject> _resourceFinderRoot;

    std::vector<Ref<InventoryElement>> _elements;
    std::vector<Ref<InventoryResourceFinderElement>> _wikiElements;
    std::optional<ui::BackpackFilter> _activeFilter;
    int _rows = RowsFull;
    int _rowswiki = WikiRowsFull;
    int _guideTier = BackPackResorceFinder::All;
    bool _subscribed = false;
    SubscriptionId _resourcesSubscription{};
    std::vector<EventConnection> _connections;
    std::optional<RoutineHandle> _pendingClose;
    bool _closing = false;
    ui::IAlertsService* _alerts = nullptr;

public:
    WF_SERIALIZABLE_DERIVED(BackpackResourcesScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_panel),
                            WF_FIELD(_closeButton), WF_FIELD(_dropButton), WF_FIELD(_counters),
                            WF_FIELD(_elementContainer), WF_FIELD(_elementWikiContainer),
                            WF_FIELD(_contentSizeFitter), WF_FIELD(_contentSizeFitterWiki),
                            WF_FIELD(_resourcesGuideScrollRect), WF_FIELD(_elementTemplate),
                            WF_FIELD(_resourceGuideElementTemplate), WF_FIELD(_touchBlocker), WF_FIELD(_tabs),
                            WF_FIELD(_tabFilters), WF_FIELD(_grid), WF_FIELD(_gridWiki),
                            WF_FIELD(_fullCellHeight), WF_FIELD(_smallCellHeight), WF_FIELD(_resourceFinder),
                            WF_FIELD(_backPackTitle), WF_FIELD(_wikiTitle), WF_FIELD(_totalTextFormat),
                            WF_FIELD(_currentBackPackColor), WF_FIELD(_maxBackPackColor), WF_FIELD(_wikiIcon),
                            WF_FIELD(_infoPopup), WF_FIELD(_backPackRoot), WF_FIELD(_resourceFinderRoot))
};

// The session's inventory button opens this screen through this (installed by WireScreenHooks).
class BackpackResourcesScreenOpener : public session::IBackpackResourcesScreen {
public:
    void Show(std::function<void(Transform*)> closed) override;
};

}  // namespace wf::screens
