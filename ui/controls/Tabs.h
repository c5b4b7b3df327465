#pragma once
// Tabbed panels: a row of tab buttons, each paired with a page, of which one is selected at a time.
// TabButton is a NimboButton with a selected state (a click selects it unless it is locked), TabPage is
// shown only while selected, and TabsControl pairs the two lists and keeps one selection. Screens may also
// use TabButton alone, with a selection logic of their own: they subscribe to Selected and set IsSelected.

#include <climits>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/buttons/NimboButton.h"
#include "ui/core/INimboUi.h"

namespace wf::ui {

class TabButton : public NimboButton {
public:
    // No position in a control yet.
    static constexpr int kNoIdx = INT_MIN;

    Event<TabButton&> Selected;
    Event<TabButton&> Deselected;

    // The stored state, false while it was never set.
    bool IsSelected() const { return _isSelected.value_or(false); }
    // Runs OnSelected or OnDeselected unless the state is already set to that value: the first assignment
    // after creation always runs one of them, also when it assigns false.
    void SetIsSelected(bool value);

    int Idx() const { return _idx; }
    void SetIdx(int idx) { _idx = idx; }
    // A locked tab ignores clicks; code can still select it.
    bool IsLocked() const { return _isLocked; }
    void SetIsLocked(bool locked) { _isLocked = locked; }

protected:
    // Subclasses restyle themselves here and call the base, which raises the event.
    virtual void OnSelected();
    virtual void OnDeselected();
    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<bool> _isSelected;
    int _idx = kNoIdx;
    bool _isLocked = false;
    SubscriptionId _clickSubscription = 0;

public:
    WF_SERIALIZABLE_DERIVED(TabButton, NimboButton, WF_MEMBER("IsLocked", _isLocked))
};

class TabPage : public Component, public INimboUi {
public:
    bool IsSelected() const { return _isSelected; }
    // A change activates (true) or deactivates (false) the page's object; an unchanged value does nothing.
    void SetIsSelected(bool value);
    int Idx() const { return _idx; }
    void SetIdx(int idx) { _idx = idx; }

    float alpha() const override;
    void SetAlpha(float value) override;
    Transform* transform() const override { return &GetTransform(); }
    void SetGroup(CanvasGroup* group) { _group.Reset(group); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<CanvasGroup> _group;
    bool _isSelected = false;
    int _idx = TabButton::kNoIdx;

public:
    WF_SERIALIZABLE(TabPage, WF_FIELD(_group))
};

class TabsControl : public Component, public INimboUi {
public:
    TabButton* GetButton(int idx) const { return _tabs.at(static_cast<std::size_t>(idx)).Get(); }
    TabPage* GetPage(int idx) const { return _pages.at(static_cast<std::size_t>(idx)).Get(); }
    int TabsCount() const { return static_cast<int>(_tabs.size()); }

    // -1 while nothing is selected.
    int SelectedIdx() const { return _selectedIdx; }
    // Deselects the selected tab and page (every tab, pages untouched, when nothing was selected yet),
    // selects the tab and page at value and raises SelectionChanged; the current index does nothing.
    void SetSelectedIdx(int value);

    // Raised with the new index.
    Event<int> SelectionChanged;

    float alpha() const override;
    void SetAlpha(float value) override;
    Transform* transform() const override { return &GetTransform(); }

    // Designer data for a control built in code (before its object first awakes).
    void SetLists(std::vector<TabButton*> tabs, std::vector<TabPage*> pages);
    void SetGroup(CanvasGroup* group) { _group.Reset(group); }

protected:
    // Lists of different lengths: an error naming the object, and the control disables itself.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }
    virtual void OnTabSelected(TabButton& tab);
    virtual void OnTabDeselected(TabButton& tab);

private:
    struct TabSubscription {
        Ref<TabButton> tab;
        SubscriptionId selected = 0;
        SubscriptionId deselected = 0;
    };

    Ref<CanvasGroup> _group;
    std::vector<Ref<TabButton>> _tabs;
    std::vector<Ref<TabPage>> _pages;
    int _selectedIdx = -1;
    std::vector<TabSubscription> _subscriptions;

public:
    WF_SERIALIZABLE(TabsControl, WF_FIELD(_group), WF_FIELD(_tabs), WF_FIELD(_pages))
};

}  // namespace wf::ui
