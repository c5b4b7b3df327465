/*
 * Turns a click or a call from code into one consistent selection. A click sets the tab's own
 * state, its Selected event reaches the control, and SetSelectedIdx then deselects the old pair
 * and selects the new one. A call to SetSelectedIdx enters at that last step and makes the tab
 * raise the same event. The tab's state and, when code selects, the control's index are stored
 * before Selected is raised, so the calls between the two end instead of looping.
 */
#include "ui/controls/Tabs.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "ui/core/CanvasGroupAlpha.h"

namespace wf::ui {

void TabButton::SetIsSelected(bool value) {
    if (_isSelected.has_value() && *_isSelected == value) return;
    _isSelected = value;
    if (value)
        OnSelected();
    else
        OnDeselected();
}

void TabButton::OnSelected() {
    Selected.Invoke(*this);
}

void TabButton::OnDeselected() {
    Deselected.Invoke(*this);
}

void TabButton::OnEnable() {
    NimboButton::OnEnable();
    // The lock is read at each click, so SetIsLocked takes effect without subscribing again.
    _clickSubscription = AddOnClick([this] {
        if (!_isLocked) SetIsSelected(true);
    });
}

void TabButton::OnDisable() {
    NimboButton::OnDisable();
    RemoveOnClick(_clickSubscription);
    _clickSubscription = 0;
}

void TabPage::SetIsSelected(bool value) {
    // A new page starts with false, so deselecting it leaves an object that is active in the scene
    // as it is.
    if (value == _isSelected) return;
    _isSelected = value;
    GetGameObject().SetActive(value);
}

float TabPage::alpha() const {
    return GroupAlpha(_group);
}

void TabPage::SetAlpha(float value) {
    SetGroupAlpha(_group, value);
}

// A new value must lie within both lists: GetButton and GetPage use at(), which throws otherwise.
void TabsControl::SetSelectedIdx(int value) {
    if (value == _selectedIdx) return;
    if (_selectedIdx >= 0) {
        if (TabButton* tab = GetButton(_selectedIdx)) tab->SetIsSelected(false);
        if (TabPage* page = GetPage(_selectedIdx)) page->SetIsSelected(false);
    } else {
        // Every tab takes its unselected look once; pages keep what the scene gave them.
        for (const Ref<TabButton>& tab : _tabs)
            if (tab) tab->SetIsSelected(false);
    }
    // Stored before the tab is selected, because its Selected event calls this method again
    // through OnTabSelected; that inner call then returns at the first line, and SelectionChanged
    // is raised once.
    _selectedIdx = value;
    if (TabButton* tab = GetButton(value)) tab->SetIsSelected(true);
    if (TabPage* page = GetPage(value)) page->SetIsSelected(true);
    SelectionChanged.Invoke(value);
}

float TabsControl::alpha() const {
    return GroupAlpha(_group);
}

void TabsControl::SetAlpha(float value) {
    SetGroupAlpha(_group, value);
}

void TabsControl::SetLists(std::vector<TabButton*> tabs, std::vector<TabPage*> pages) {
    _tabs.assign(tabs.begin(), tabs.end());
    _pages.assign(pages.begin(), pages.end());
}

void TabsControl::Awake() {
    if (_tabs.size() != _pages.size()) {
        Debug::LogError("TabsControl (" + GetGameObject().Name() + "): Tabs and Pages don't match!");
        // Disabling keeps the control from following tabs that have no index yet.
        SetEnabled(false);
        return;
    }
    for (std::size_t i = 0; i < _tabs.size(); ++i) {
        if (TabButton* tab = _tabs[i].Get()) tab->SetIdx(static_cast<int>(i));
        if (TabPage* page = _pages[i].Get()) page->SetIdx(static_cast<int>(i));
    }
}

void TabsControl::OnEnable() {
    for (const Ref<TabButton>& ref : _tabs) {
        TabButton* tab = ref.Get();
        if (!tab) continue;
        // Keeps the tab beside its ids, so OnDisable unsubscribes from these tabs even after
        // SetLists has changed _tabs.
        TabSubscription subscription{ref};
        subscription.selected = tab->Selected.Subscribe([this](TabButton& t) { OnTabSelected(t); });
        subscription.deselected = tab->Deselected.Subscribe([this](TabButton& t) { OnTabDeselected(t); });
        _subscriptions.push_back(subscription);
    }
}

void TabsControl::OnDisable() {
    for (const TabSubscription& subscription : _subscriptions) {
        if (TabButton* tab = subscription.tab.Get()) {
            tab->Selected.Unsubscribe(subscription.selected);
            tab->Deselected.Unsubscribe(subscription.deselected);
        }
    }
    _subscriptions.clear();
}

void TabsControl::OnTabSelected(TabButton& tab) {
    SetSelectedIdx(tab.Idx());
}

void TabsControl::OnTabDeselected(TabButton&) {}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::TabButton, "NimboTools.UI.TabButton");
WF_COMPONENT(wf::ui::TabPage, "TabPage");
WF_COMPONENT(wf::ui::TabsControl, "TabsControl");
