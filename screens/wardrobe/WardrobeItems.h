#pragma once
// The wardrobe's category tabs and its grid of outfit cells for the active character's active category.
// A cell shows the item's icon, its new badge, a selection frame and, for an item the character does not
// own, a lock or the one price button the item is sold by (a video, a ticket or a resource). Tapping a
// cell wears an owned item or previews a locked one; a price, or a locked item for sale, opens the buy
// popup. The wardrobe controller answers every question about owning, wearing, previews and locks; the
// grid only keeps its cells, which it hides rather than destroys. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/text/Text.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/SettingsEnums.h"
#include "settings/WardrobeSettings.h"
#include "ui/badges/NotificationBadge.h"
#include "ui/buttons/NimboButton.h"

namespace wf::equipment {
class WardrobeController;
}

namespace wf::screens {

using settings::WardrobeCharacterType;

class WardrobeItemCell : public Component {
public:
    enum class State { None = 0, Default = 1, Selected = 2 };
    WF_ENUM_NAMES_IN_CLASS(State, None, Default, Selected)
    struct ColorScheme {
        Color TopColor{1, 1, 1, 1};
        Color OutlineColor{1, 1, 1, 1};

        WF_SERIALIZABLE(ColorScheme, WF_FIELD(TopColor), WF_FIELD(OutlineColor))
    };

    Event<WardrobeItemCell&> Clicked;

    // No item: an empty cell.
    void Initialize(const settings::CharacterOutfitItem* item, std::optional<std::string> icon,
                    WardrobeCharacterType characterType, equipment::WardrobeController& controller);
    void UpdateState();
    void UpdateLockState();
    void SetState(State state, bool force);
    // Opens the buy popup; a bought item is worn by the grid afterwards.
    void TryPurchase();
    // A tap on the cell.
    void OnClicked();
    void OnLockedClicked();

    const settings::CharacterOutfitItem* Item() const { return _item ? &*_item : nullptr; }
    std::string ItemId() const { return _item ? _item->ItemId() : std::string(); }
    State ActiveState() const { return _activeState; }
    const ColorScheme& DefaultColorScheme() const { return _defaultColorScheme; }
    const ColorScheme& PremiumColorScheme() const { return _premiumColorScheme; }
    const ColorScheme& SelectedColorScheme() const { return _selectedColorScheme; }
    Graphic* Top() const { return _top.Get(); }
    ui::NotificationBadge* Badge() const { return _notificationBadge.Get(); }
    GameObject* LockState() const { return _lockState.Get(); }
    ui::NimboButton* RewardedVideoButton() const { return _rewardedVideoButton.Get(); }
    ui::NimboButton* TicketsButton() const { return _ticketsButton.Get(); }
    ui::NimboButton* ResourceButton() const { return _resourceButton.Get(); }
    Text* ResourcePriceText() const { return _resourcePriceText.Get(); }
    Image* ResourcePriceIcon() const { return _resourcePriceIcon.Get(); }
    Image* Icon() const { return _icon.Get(); }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void ApplyScheme(const ColorScheme& scheme);
    bool IsOwned() const;
    static void SetActive(Component* component, bool active);

    Ref<Image> _icon;
    Ref<ui::NimboButton> _button;
    Ref<Graphic> _top;
    Ref<Graphic> _outline;
    Ref<ui::NotificationBadge> _notificationBadge;
    Ref<GameObject> _lockState;
    Ref<ui::NimboButton> _lockButton;
    Ref<ui::NimboButton> _rewardedVideoButton;
    Ref<ui::NimboButton> _ticketsButton;
    Ref<ui::NimboButton> _resourceButton;
    Ref<Text> _resourcePriceText;
    Ref<Image> _resourcePriceIcon;
    ColorScheme _defaultColorScheme;
    ColorScheme _premiumColorScheme;
    ColorScheme _selectedColorScheme;

    std::optional<settings::CharacterOutfitItem> _item;
    State _activeState = State::None;
    equipment::WardrobeController* _wardrobeController = nullptr;
    WardrobeCharacterType _characterType = WardrobeCharacterType::None;
    bool _awaitingPurchase = false;
    EventConnection _stateChanged;

public:
    WF_SERIALIZABLE(WardrobeItemCell, WF_FIELD(_icon), WF_FIELD(_button), WF_FIELD(_top), WF_FIELD(_outline),
                    WF_FIELD(_notificationBadge), WF_FIELD(_lockState), WF_FIELD(_lockButton),
                    WF_FIELD(_rewardedVideoButton), WF_FIELD(_ticketsButton), WF_FIELD(_resourceButton),
                    WF_FIELD(_resourcePriceText), WF_FIELD(_resourcePriceIcon), WF_FIELD(_defaultColorScheme),
                    WF_FIELD(_premiumColorScheme), WF_FIELD(_selectedColorScheme))
};

// The grid of the active category: at least three full rows, filled in the set's order, hidden locked
// items leaving no gap.
class WardrobeItemsController : public Component {
public:
    static constexpr int MinRowsCount = 3;
    static constexpr float kShowDuration = 0.2f;

    void Initialize(equipment::WardrobeController& controller);
    // Content opacity 0 before the opening fade.
    void PrepareBeforeShow();
    // Fades the content in over 0.2 s after the delay, on unscaled time.
    Tween Show(float delay);
    // Raises the viewport's bottom edge and moves the bottom mask up.
    void ApplyBottomOffset(float offset);
    void UpdateItems(bool resetScrollPosition);
    // The columns that fit the width: floor((width + spacing) / (spacing + cell width)), at least 1.
    static int ColumnsFor(float width, float spacing, float cellWidth);

    int Columns() const { return _columns; }
    const std::vector<Ref<WardrobeItemCell>>& Cells() const { return _items; }
    // The cells shown now, in grid order.
    std::vector<WardrobeItemCell*> ShownCells() const;
    WardrobeItemCell* SelectedCell() const { return _selectedCell.Get(); }
    CanvasGroup* ContentPanel() const { return _contentPanel.Get(); }

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void ComputeColumns();
    WardrobeItemCell* CreateCell();
    void OnCellClicked(WardrobeItemCell& cell);

    Ref<CanvasGroup> _contentPanel;
    Ref<WardrobeItemCell> _cellTemplate;
    Ref<ScrollRect> _scrollRect;
    Ref<RectTransform> _viewport;
    Ref<RectTransform> _bottomMask;
    Ref<RectTransform> _cellsRoot;
    // The grid's fixed column count (the scene's until the HUD's width gives one), cell width and
    // horizontal spacing.
    int _columns = 4;
    float _cellWidth = 0;
    float _spacing = 0;

    WardrobeCharacterType _activeCharacterType = WardrobeCharacterType::None;
    equipment::WardrobeController* _wardrobeController = nullptr;
    std::vector<Ref<WardrobeItemCell>> _items;
    Ref<WardrobeItemCell> _selectedCell;
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE(WardrobeItemsController, WF_FIELD(_contentPanel), WF_FIELD(_cellTemplate),
                    WF_FIELD(_scrollRect), WF_FIELD(_viewport), WF_FIELD(_bottomMask), WF_FIELD(_cellsRoot),
                    WF_FIELD(_columns), WF_FIELD(_cellWidth), WF_FIELD(_spacing))
};

// One visual variant of a category tab, shown in one state.
class WardrobeItemsCategoryTabState : public Component {
public:
    enum class State { None = 0, Active = 1, Inactive = 2, Locked = 3 };
    WF_ENUM_NAMES_IN_CLASS(State, None, Active, Inactive, Locked)
    State GetState() const { return _state; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    State _state = State::None;

public:
    WF_SERIALIZABLE(WardrobeItemsCategoryTabState, WF_FIELD(_state, ::wf::ser::EnumAsName()))
};

class WardrobeItemsCategoryTab : public Component {
public:
    using State = WardrobeItemsCategoryTabState::State;

    Event<WardrobeItemsCategoryTab&> Selected;

    void Initialize(const std::string& categoryId, const std::string& localizedKey,
                    WardrobeCharacterType characterType, equipment::WardrobeController& controller);
    void SetState(State state);
    void SetWidth(float width);
    // A tap: raises Selected only while the tab is Inactive.
    void OnTapped();

    State ActiveState() const { return _activeState; }
    const std::string& CategoryId() const { return _categoryId; }
    WardrobeCharacterType CharacterType() const { return _characterType; }
    float Width() const;
    ui::NotificationBadge* Badge() const { return _notificationBadge.Get(); }
    services::LocalizedTextModule* Capture() const { return _capture.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void UpdateBadge(bool animated);

    std::vector<Ref<WardrobeItemsCategoryTabState>> _states;
    Ref<LayoutElement> _layoutElement;
    Ref<services::LocalizedTextModule> _capture;
    Ref<ui::NimboButton> _tabButton;
    Ref<ui::NotificationBadge> _notificationBadge;
    equipment::WardrobeController* _wardrobeController = nullptr;
    State _activeState = State::None;
    std::string _categoryId;
    WardrobeCharacterType _characterType = WardrobeCharacterType::None;
    EventConnection _stateChanged;

public:
    WF_SERIALIZABLE(WardrobeItemsCategoryTab, WF_FIELD(_states), WF_FIELD(_layoutElement), WF_FIELD(_capture),
                    WF_FIELD(_tabButton), WF_FIELD(_notificationBadge))
};

// The row of category tabs of the active character: three fill the view, more scroll with three and a
// half in view.
class WardrobeItemsCategoryTabsController : public UIBehaviour {
public:
    void Initialize(equipment::WardrobeController& controller);
    // The tabs' width for the viewport's width, the layout's spacing and padding.
    void LayoutTabs();
    static float TabWidth(float viewportWidth, float spacing, int left, int right, int tabs, int nonScrolled);

    const std::vector<Ref<WardrobeItemsCategoryTab>>& Tabs() const { return _tabs; }
    int SelectedTabIndex() const { return _selectedTabIndex; }
    bool IsScrolling() const { return _tabsScroll && _tabsScroll->Horizontal(); }

protected:
    void OnRectTransformDimensionsChange() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void BuildTabs();
    void OnCategoryChanged(int index);

    Ref<WardrobeItemsCategoryTab> _tabTemplate;
    Ref<ScrollRect> _tabsScroll;
    Ref<RectTransform> _tabsViewport;
    Ref<HorizontalLayoutGroup> _tabsRoot;
    int _nonScrolledTabsCount = 3;
    equipment::WardrobeController* _wardrobeController = nullptr;
    int _selectedTabIndex = 0;
    std::vector<Ref<WardrobeItemsCategoryTab>> _tabs;
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE(WardrobeItemsCategoryTabsController, WF_FIELD(_tabTemplate), WF_FIELD(_tabsScroll),
                    WF_FIELD(_tabsViewport), WF_FIELD(_tabsRoot), WF_FIELD(_nonScrolledTabsCount))
};

}  // namespace wf::screens
