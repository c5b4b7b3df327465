/*
 * Builds the event screen's tabs and moves them between a row of active holders and a row of
 * inactive ones. Each section has one tab and a holder in both rows, and the tab sits in whichever
 * holder fits its state. A tab's Selected event leads to SelectTab, which swaps the old and new
 * tabs, clears the section's offer notification and then raises SectionSelected. Badges follow the
 * controller's notification event. Patterns are laid out again after their holders change size,
 * since their place depends on the tab's.
 */
#include "events/GameEventScreenTabs.h"

#include <string>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "engine/ui/Layout.h"
#include "events/GameEventsController.h"

namespace wf::events {

using settings::GameEventScreenSectionType;

namespace {

void SetShown(GameObject* object, bool shown) {
    // Accepts null, so a tab prefab may leave out its masks or state objects.
    if (object) object->SetActive(shown);
}

void Stretch(GameObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) {
        // Anchored to the parent's corners with no extra size, the object fills its holder and
        // follows later changes of its size.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({0, 0});
    }
}

}  // namespace

// ---- tab ----

void GameEventScreenTab::Awake() {
    if (_tabButton) _click = _tabButton->AddOnClick([this] { Select(); });
}

void GameEventScreenTab::Initialize(const GameEventScreenSectionConfig& config, int tabIndex, int tabsCount) {
    _sectionType = config.sectionType;
    if (_name) _name->SetKey(config.sectionTabNameKey);
    ConfigureMasks(tabIndex, tabsCount);
}

void GameEventScreenTab::ConfigureMasks(int tabIndex, int tabsCount) {
    // Masks mark the sides with a neighbour: of three tabs the first shows the right mask, the
    // middle one both and the last the left. A lone tab leaves them as the template has them.
    if (tabsCount <= 1) return;
    SetShown(_leftMask.Get(), tabIndex > 0);
    SetShown(_rightMask.Get(), tabIndex < tabsCount - 1);
}

void GameEventScreenTab::SetActive(bool active) {
    SetShown(_activeState.Get(), active);
    SetShown(_inactiveState.Get(), !active);
}

void GameEventScreenTab::SetNotificationActive(bool active, bool animated) {
    if (_notificationBadge) _notificationBadge->SetActive(active, animated);
}

void GameEventScreenTab::SetPatternRootTransform(RectTransform* root) {
    if (_patternLayout && root) _patternLayout->SetRootPatternTransform(root);
}

void GameEventScreenTab::Relayout() {
    if (_patternLayout) _patternLayout->Handle();
}

// ---- container ----

void GameEventScreenTabContainer::OnRectTransformDimensionsChange() {
    // A layout pass sizes the holder before it places it: the tab is laid out once the pass is over.
    _relayoutPending = true;
}

void GameEventScreenTabContainer::LateUpdate() {
    if (!_relayoutPending) return;
    // Cleared before the work, so several size changes before this point cost one relayout, and a
    // change caused by the relayout itself is picked up next time.
    _relayoutPending = false;
    if (GameEventScreenTab* tab = _linkedTab.Get()) tab->Relayout();
}

void GameEventScreenTabContainer::PlaceIn(GameEventScreenTab& tab) {
    // The link lets a later size change of this holder reach the tab. Stretching follows the
    // parenting because anchors are relative to the parent.
    _linkedTab = &tab;
    tab.GetTransform().SetParent(&GetTransform(), false);
    Stretch(tab.GetGameObject());
}

// ---- controller ----

GameEventScreenTabContainer* GameEventScreenTabsController::NewContainer(RectTransform* root,
                                                                         GameEventScreenSectionType type) {
    Transform* parent = root ? &root->GetTransform() : &GetTransform();
    GameEventScreenTabContainer* container = Instantiate(_tabContainerTemplate.Get(), parent);
    container->GetGameObject().SetName("EventTabHolder_" + ser::NameOrNumber(type));
    // Switched on explicitly, so the template itself may be kept inactive.
    container->GetGameObject().SetActive(true);
    container->SetSectionType(type);
    return container;
}

void GameEventScreenTabsController::Initialize(const std::vector<GameEventScreenSectionConfig>& configs,
                                               GameEventScreenSectionType section,
                                               GameEventsController& controller) {
    _gameEventsController = &controller;
    // The handler captures this, so OnDestroy has to disconnect it. It is connected before the
    // templates are checked; with no tabs, UpdateBadges simply has nothing to loop over.
    _notifications = controller.EventNotificationsStateChanged.Connect(
        [this](GameEventsController&) { UpdateBadges(true); });
    if (!_tabTemplate || !_tabContainerTemplate) {
        Debug::LogError("GameEventScreenTabsController: no tab or holder template; the screen has no tabs.");
        return;
    }
    const int count = static_cast<int>(configs.size());
    for (int i = 0; i < count; ++i) {
        const GameEventScreenSectionConfig& config = configs[static_cast<std::size_t>(i)];
        // Holders are looked up by section, so a second tab of the same section would replace the
        // first one's holders in both maps.
        if (_activeContainers.count(config.sectionType)) {
            Debug::LogWarning("GameEventScreenTabsController: the section " +
                              ser::NameOrNumber(config.sectionType) +
                              " is configured twice; its second tab is left out.");
            continue;
        }
        // Both rows get a holder for every tab, in the same order, so a tab has its own place
        // waiting in either row when the selection changes.
        GameEventScreenTabContainer* active = NewContainer(_activeTabsRoot.Get(), config.sectionType);
        GameEventScreenTabContainer* inactive = NewContainer(_inactiveTabsRoot.Get(), config.sectionType);
        _activeContainers[config.sectionType] = active;
        _inactiveContainers[config.sectionType] = inactive;

        GameEventScreenTab* tab = Instantiate(_tabTemplate.Get(), &GetTransform());
        tab->GetGameObject().SetName("EventTab_" + ser::NameOrNumber(config.sectionType));
        tab->GetGameObject().SetActive(true);
        tab->Selected.Subscribe([this](GameEventScreenTab& selected) { SelectTab(selected); });
        tab->Initialize(config, i, count);
        tab->SetPatternRootTransform(_rootPatternTransform.Get());
        _tabs.push_back(tab);
        // At most one tab opens as selected. It is placed directly, without SelectTab, so
        // SectionSelected is not raised for the opening section.
        if (config.sectionType == section && !_selectedTab) {
            tab->SetActive(true);
            active->PlaceIn(*tab);
            _selectedTab = tab;
            // Done before the badge is read below, so the badge of the opening tab already takes
            // the cleared offer notification into account.
            controller.DisableActiveEventOfferNotification(section);
        } else {
            tab->SetActive(false);
            inactive->PlaceIn(*tab);
        }
        tab->SetNotificationActive(controller.IsActiveEventNotificationActiveForSection(tab->SectionType()),
                                   false);
    }
    // The holders take their places once the rows are laid out: the patterns follow the screen's from
    // there.
    for (RectTransform* row : {_activeTabsRoot.Get(), _inactiveTabsRoot.Get()})
        if (row) LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    for (GameEventScreenTab* tab : _tabs) tab->Relayout();
    if (!_selectedTab)
        Debug::LogWarning("GameEventScreenTabsController: no tab for the opening section " +
                          ser::NameOrNumber(section) + ".");
}

GameEventScreenTab* GameEventScreenTabsController::FindTab(GameEventScreenSectionType section) const {
    for (GameEventScreenTab* tab : _tabs)
        if (tab->SectionType() == section) return tab;
    return nullptr;
}

void GameEventScreenTabsController::SelectTab(GameEventScreenSectionType section) {
    if (GameEventScreenTab* tab = FindTab(section)) {
        SelectTab(*tab);
        return;
    }
    // An unknown section changes nothing: the current tab stays selected and no event is raised.
    Debug::LogWarning("GameEventScreenTabsController: no tab for the section " + ser::NameOrNumber(section) +
                      ".");
}

void GameEventScreenTabsController::SelectTab(GameEventScreenTab& tab) {
    // The old tab goes back to its inactive holder before the new one is placed. Selecting the
    // current tab again runs both halves: it moves out, returns to its active holder, and
    // SectionSelected is raised once more.
    if (GameEventScreenTab* old = _selectedTab) {
        old->SetActive(false);
        // Indexing the map with a missing section inserts a null entry, which is why each holder
        // is tested before use.
        if (GameEventScreenTabContainer* holder = _activeContainers[old->SectionType()]) holder->PlaceOut();
        if (GameEventScreenTabContainer* holder = _inactiveContainers[old->SectionType()])
            holder->PlaceIn(*old);
    }
    _selectedTab = &tab;
    tab.SetActive(true);
    if (GameEventScreenTabContainer* holder = _inactiveContainers[tab.SectionType()]) holder->PlaceOut();
    if (GameEventScreenTabContainer* holder = _activeContainers[tab.SectionType()]) holder->PlaceIn(tab);
    if (_gameEventsController) _gameEventsController->DisableActiveEventOfferNotification(tab.SectionType());
    // Raised last, so listeners find the tabs already in their new places and the selection
    // updated.
    SectionSelected.Invoke(tab.SectionType());
}

void GameEventScreenTabsController::UpdateBadges(bool animated) {
    if (!_gameEventsController) return;
    // Rereads the state of every tab, since the controller's event does not say which section
    // changed. Changes that arrive while the screen is open are animated; the first state set in
    // Initialize is not.
    for (GameEventScreenTab* tab : _tabs)
        tab->SetNotificationActive(
            _gameEventsController->IsActiveEventNotificationActiveForSection(tab->SectionType()), animated);
}

void GameEventScreenTabsController::OnDestroy() {
    _notifications.Disconnect();
}

}  // namespace wf::events

WF_COMPONENT(wf::events::GameEventScreenTab, "GameEventScreenTab");
WF_COMPONENT(wf::events::GameEventScreenTabContainer, "GameEventScreenTabContainer");
WF_COMPONENT(wf::events::GameEventScreenTabsController, "GameEventScreenTabsController");
