#pragma once
// The row of section tabs at the top of the event screen: one tab per section of the running event's view
// content, in order, each with its label and badge. The selected tab moves into a row of its own holders so
// it draws above the others; the edge masks toward the neighbours show only between tabs.

#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "events/GameEventScreenTabPatternLayout.h"
#include "events/GameEventsViewLibrary.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/GameEventEnums.h"
#include "ui/badges/NotificationBadge.h"
#include "ui/buttons/NimboButton.h"

namespace wf::events {

class GameEventsController;
class GameEventScreenTab;

class GameEventScreenTab : public Component {
public:
    Event<GameEventScreenTab&> Selected;

    void Initialize(const GameEventScreenSectionConfig& config, int tabIndex, int tabsCount);
    // With more than one tab the left mask shows after the first, the right one before the last; a single
    // tab keeps the masks as the template has them.
    void ConfigureMasks(int tabIndex, int tabsCount);
    void SetActive(bool active);
    void Select() { Selected.Invoke(*this); }
    void SetNotificationActive(bool active, bool animated);
    // The tab's pattern follows `root` (nothing without a pattern or a root).
    void SetPatternRootTransform(RectTransform* root);
    // Lays the pattern out again.
    void Relayout();
    GameEventScreenTabPatternLayout* PatternLayout() const { return _patternLayout.Get(); }
    settings::GameEventScreenSectionType SectionType() const { return _sectionType; }
    bool IsActiveLook() const { return _activeState && _activeState->ActiveSelf(); }
    ui::NotificationBadge* Badge() const { return _notificationBadge.Get(); }
    GameObject* LeftMask() const { return _leftMask.Get(); }
    GameObject* RightMask() const { return _rightMask.Get(); }

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ui::NimboButton> _tabButton;
    Ref<services::LocalizedTextModule> _name;
    Ref<GameObject> _activeState;
    Ref<GameObject> _inactiveState;
    Ref<GameObject> _leftMask;
    Ref<GameObject> _rightMask;
    Ref<ui::NotificationBadge> _notificationBadge;
    Ref<GameEventScreenTabPatternLayout> _patternLayout;

    settings::GameEventScreenSectionType _sectionType = settings::GameEventScreenSectionType::None;
    SubscriptionId _click = 0;

public:
    WF_SERIALIZABLE(GameEventScreenTab, WF_FIELD(_tabButton), WF_FIELD(_name), WF_FIELD(_activeState),
                    WF_FIELD(_inactiveState), WF_FIELD(_leftMask), WF_FIELD(_rightMask),
                    WF_FIELD(_notificationBadge), WF_FIELD(_patternLayout))
};

// One holder of a row: the tab it holds is stretched over it, and laid out again after the holder changed
// size (at the end of that frame, once the layout has placed it).
class GameEventScreenTabContainer : public UIBehaviour {
public:
    void PlaceIn(GameEventScreenTab& tab);
    void PlaceOut() { _linkedTab = nullptr; }
    GameEventScreenTab* LinkedTab() const { return _linkedTab.Get(); }
    settings::GameEventScreenSectionType SectionType() const { return _sectionType; }
    void SetSectionType(settings::GameEventScreenSectionType type) { _sectionType = type; }

protected:
    void OnRectTransformDimensionsChange() override;
    void LateUpdate() override;

private:
    Ref<GameEventScreenTab> _linkedTab;
    bool _relayoutPending = false;
    settings::GameEventScreenSectionType _sectionType = settings::GameEventScreenSectionType::None;

public:
    WF_SERIALIZABLE(GameEventScreenTabContainer)
};

class GameEventScreenTabsController : public Component {
public:
    Event<settings::GameEventScreenSectionType> SectionSelected;

    // Builds the tabs; `section` is selected at first (clearing its badge) without raising SectionSelected.
    // A config naming a section that an earlier one named already is skipped (logged).
    void Initialize(const std::vector<GameEventScreenSectionConfig>& configs,
                    settings::GameEventScreenSectionType section, GameEventsController& controller);
    // The first tab of the section; nothing for a section without a tab (logged).
    void SelectTab(settings::GameEventScreenSectionType section);
    void SelectTab(GameEventScreenTab& tab);

    const std::vector<GameEventScreenTab*>& Tabs() const { return _tabs; }
    GameEventScreenTab* SelectedTab() const { return _selectedTab; }
    GameEventScreenTab* FindTab(settings::GameEventScreenSectionType section) const;

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    GameEventScreenTabContainer* NewContainer(RectTransform* root, settings::GameEventScreenSectionType type);
    void UpdateBadges(bool animated);

    Ref<RectTransform> _inactiveTabsRoot;
    Ref<RectTransform> _activeTabsRoot;
    Ref<GameEventScreenTabContainer> _tabContainerTemplate;
    Ref<GameEventScreenTab> _tabTemplate;
    Ref<RectTransform> _rootPatternTransform;

    GameEventsController* _gameEventsController = nullptr;
    std::vector<GameEventScreenTab*> _tabs;
    std::map<settings::GameEventScreenSectionType, GameEventScreenTabContainer*> _activeContainers;
    std::map<settings::GameEventScreenSectionType, GameEventScreenTabContainer*> _inactiveContainers;
    GameEventScreenTab* _selectedTab = nullptr;
    EventConnection _notifications;

public:
    WF_SERIALIZABLE(GameEventScreenTabsController, WF_FIELD(_inactiveTabsRoot), WF_FIELD(_activeTabsRoot),
                    WF_FIELD(_tabContainerTemplate), WF_FIELD(_tabTemplate), WF_FIELD(_rootPatternTransform))
};

}  // namespace wf::events
