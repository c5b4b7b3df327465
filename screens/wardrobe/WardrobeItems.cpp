/*
 * Fills a grid of reusable outfit cells and a row of category tabs from one WardrobeController,
 * and sends taps back to it. Grid and tab row each connect to the controller's character and
 * category events and then build their content, so a tab tap reaches the grid through the
 * controller, not directly. UpdateItems deals the items out to cells; a cell with an item then
 * follows OutfitItemStateChanged itself until it is disabled or initialized again. A cell tap
 * travels through Clicked to OnCellClicked, which wears or previews the item, and may go on to the
 * buy popup. The controller is held as a raw pointer, so it must outlive its use here.
 */
#include "screens/wardrobe/WardrobeItems.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <tuple>

#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "equipment/wardrobe/WardrobeController.h"
#include "screens/wardrobe/BuyWardrobeOutfitScreen.h"
#include "session/hud/GameHudManager.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"

namespace wf::screens {

namespace {

// Integer division drops the remainder after columns - 1 is added: 13 items in 4 columns give 16 /
// 4 * 4 = 16, while 12 stay 12 and 0 stays 0. columns must be at least 1, which ComputeColumns
// ensures before the first UpdateItems.
int RoundUpToRows(int count, int columns) {
    return (count + columns - 1) / columns * columns;
}

}  // namespace

// ---- one cell ----

void WardrobeItemCell::Awake() {
    // Click handlers are added once here and not in Initialize, which runs again on each refill of
    // the grid and would stack them up.
    if (_button) _button->AddOnClick([this] { OnClicked(); });
    if (_lockButton) _lockButton->AddOnClick([this] { OnLockedClicked(); });
    for (ui::NimboButton* price : {_rewardedVideoButton.Get(), _ticketsButton.Get(), _resourceButton.Get()})
        if (price) price->AddOnClick([this] { TryPurchase(); });
}

void WardrobeItemCell::SetActive(Component* component, bool active) {
    if (component) component->GetGameObject().SetActive(active);
}

// Rebinds the cell to an item or, with null, makes it empty. The grid calls this again on the same
// cell for other items, so whatever the last item left visible has to be cleared first.
void WardrobeItemCell::Initialize(const settings::CharacterOutfitItem* item, std::optional<std::string> icon,
                                  WardrobeCharacterType characterType,
                                  equipment::WardrobeController& controller) {
    // The cell keeps its own copy, so it does not depend on the caller's list once this returns.
    if (item)
        _item = *item;
    else
        _item.reset();
    SetActive(_icon.Get(), item != nullptr);
    // The lock and price buttons go off here because an empty cell returns before UpdateLockState
    // could hide them.
    if (_lockState) _lockState->SetActive(false);
    SetActive(_rewardedVideoButton.Get(), false);
    SetActive(_ticketsButton.Get(), false);
    SetActive(_resourceButton.Get(), false);
    _wardrobeController = &controller;
    _characterType = characterType;
    // Drops the subscription made for the previous item; an empty cell returns below without a new
    // one and so hears no state changes.
    _stateChanged.Disconnect();
    if (!item) {
        if (_notificationBadge) _notificationBadge->SetActive(false, true);
        return;
    }
    if (_icon) _icon->SetSprite(icon ? Sprite::Named(*icon) : nullptr);
    UpdateState();
    _stateChanged = controller.OutfitItemStateChanged.Connect(
        [this](equipment::WardrobeController&, const std::string& itemId) {
            // The event is raised for items of other cells too, so the id is compared before
            // anything is refreshed.
            if (_item && itemId == _item->ItemId()) UpdateState();
        });
}

// Owned means that the controller does not report the item as locked for this character. An empty
// cell, or one not initialized yet, counts as not owned.
bool WardrobeItemCell::IsOwned() const {
    return _item && _wardrobeController &&
           !_wardrobeController->IsItemLocked(_item->ItemId(), _characterType);
}

void WardrobeItemCell::UpdateState() {
    if (!_item || !_wardrobeController) return;
    if (_notificationBadge)
        _notificationBadge->SetActive(_wardrobeController->IsNewOutfit(_item->ItemId(), _characterType),
                                      false);
    UpdateLockState();
}

// Hides all three price buttons, then shows at most one. The order of tests decides the outcome:
// an owned item shows nothing, an item not for sale shows the lock, a video item shows the ticket
// or video button, and only then is the resource price considered.
void WardrobeItemCell::UpdateLockState() {
    SetActive(_rewardedVideoButton.Get(), false);
    SetActive(_ticketsButton.Get(), false);
    SetActive(_resourceButton.Get(), false);
    if (!_item) return;
    if (IsOwned()) {
        if (_lockState) _lockState->SetActive(false);
        return;
    }
    const bool forSale = _item->IsAvailableForPurchase();
    if (_lockState) _lockState->SetActive(!forSale);
    if (!forSale) return;
    if (_item->AvailableForVideo()) {
        auto core = storage::SaveGroup<storage::SaveCoreMembers>();
        // One ticket is enough to replace the video button with the ticket button. If the save
        // group is not available, the video button is shown.
        const bool hasTicket = core && core->GetTickets() >= 1;
        SetActive(hasTicket ? _ticketsButton.Get() : _rewardedVideoButton.Get(), true);
        return;
    }
    const storage::ResourceIntPair& price = _item->Price();
    // Such an item shows neither lock nor price button, yet a tap on the cell still opens the
    // popup, because OnClicked tests only ownership and IsAvailableForPurchase.
    if (price.Type() == settings::ResourceType::None || price.Value() < 1) return;  // real money only
    SetActive(_resourceButton.Get(), true);
    if (_resourcePriceText) _resourcePriceText->SetText(std::to_string(price.Value()));
    if (_resourcePriceIcon) {
        const settings::GameSettings* settings = settings::GameSettings::Instance();
        const std::string* icon = settings ? settings->GetResourceIcon(price.Type()) : nullptr;
        _resourcePriceIcon->SetSprite(icon ? Sprite::Named(*icon) : nullptr);
    }
}

// The colours depend on the item and its ownership as well as on the state. A cell that stays
// Default while its item changes from ordinary to premium would keep the old colours, so the grid
// passes force after Initialize. State None is stored but recolours nothing.
void WardrobeItemCell::SetState(State state, bool force) {
    if (state == _activeState && !force) return;
    _activeState = state;
    if (state == State::Selected) {
        ApplyScheme(_selectedColorScheme);
    } else if (state == State::Default) {
        // Premium colours apply only while the item is not owned; an owned premium item gets the
        // default scheme.
        const bool premium =
            _item && _wardrobeController && !IsOwned() && _wardrobeController->IsPremiumItem(_item->ItemId());
        ApplyScheme(premium ? _premiumColorScheme : _defaultColorScheme);
    }
}

void WardrobeItemCell::ApplyScheme(const ColorScheme& scheme) {
    if (_top) _top->SetColor(scheme.TopColor);
    if (_outline) _outline->SetColor(scheme.OutlineColor);
}

void WardrobeItemCell::OnClicked() {
    // Tapping the selected cell does nothing, but its price button still works since that calls
    // TryPurchase directly.
    if (!_item || _activeState == State::Selected) return;
    // Subscribers run first, so the grid previews a locked item before the popup opens over it.
    // _item is tested again afterwards because a subscriber could have emptied the cell.
    Clicked(*this);
    if (_item && !IsOwned() && _item->IsAvailableForPurchase()) TryPurchase();
}

// Opens the popup for the cell's current item. _awaitingPurchase spans the time from here to the
// popup's answer, and it is kept per cell.
void WardrobeItemCell::TryPurchase() {
    // One popup at a time: further taps wait for its answer.
    if (!_item || !_wardrobeController || _awaitingPurchase) return;
    BuyWardrobeOutfitScreenInput input;
    input.Item = *_item;
    input.CharacterType = _characterType;
    input.Controller = _wardrobeController;
    // The callback can arrive after the cell is gone, so it holds a Ref and tests it instead of
    // capturing this.
    Ref<WardrobeItemCell> self(this);
    _awaitingPurchase = true;
    try {
        BuyWardrobeOutfitScreen::Show(input, [self](BuyWardrobeOutfitScreenResult result) {
            if (!self) return;
            // Cleared before the result is read, so that a cancelled purchase can be tried again.
            self->_awaitingPurchase = false;
            if (!result.ItemWasPurchased) return;
            // Raising Clicked a second time makes the grid ask about the lock again; once the item
            // is no longer locked, the grid wears it instead of previewing it. The price button is
            // then hidden by UpdateLockState.
            self->Clicked(*self);
            self->UpdateLockState();
        });
    } catch (const std::exception& e) {
        // Without this reset a failed opening would leave the cell refusing every later purchase
        // tap.
        _awaitingPurchase = false;
        Debug::LogError(std::string("WardrobeItemCell: ") + e.what() + "; the buy popup does not open.");
    }
}

void WardrobeItemCell::OnLockedClicked() {
    if (_item && _wardrobeController) _wardrobeController->TryOpenItemLockedSource(_item->ItemId());
}

// A cell hidden by the grid stops listening here. Being enabled again does not reconnect it; only
// Initialize does, which is why UpdateItems activates a cell before initializing it.
void WardrobeItemCell::OnDisable() {
    _stateChanged.Disconnect();
}

void WardrobeItemCell::OnDestroy() {
    _stateChanged.Disconnect();
}

// ---- the grid ----

int WardrobeItemsController::ColumnsFor(float width, float spacing, float cellWidth) {
    // n cells have only n - 1 gaps, so one spacing is added to the width before dividing. With
    // width 1000, spacing 20 and cell width 230, 1020 / 250 = 4.08 gives 4 columns. A step of zero
    // or less, as with the default fields, gives 1 instead of a division by zero.
    const float step = spacing + cellWidth;
    if (step <= 0) return 1;
    return std::max(1, static_cast<int>(std::floor((width + spacing) / step)));
}

// Meant to run once per grid, since every call adds two more connections.
void WardrobeItemsController::Initialize(equipment::WardrobeController& controller) {
    _wardrobeController = &controller;
    _connections.push_back(controller.ActiveScreenCharacterChanged.Connect(
        [this](equipment::WardrobeController&, WardrobeCharacterType) { UpdateItems(true); }));
    _connections.push_back(controller.ActiveScreenCharacterCategoryChanged.Connect(
        [this](equipment::WardrobeController&, int) { UpdateItems(true); }));
    // Must come before UpdateItems, which divides by _columns when it rounds to full rows.
    ComputeColumns();
    UpdateItems(true);
}

void WardrobeItemsController::ComputeColumns() {
    // The HUD's root rectangle sizes the grid; without a HUD the scene's count stays.
    session::GameHudManager* hud = session::GameHudManager::Instance();
    RectTransform* root = hud ? hud->RootTransform() : nullptr;
    if (root && root->GetRect().width > 0) _columns = ColumnsFor(root->GetRect().width, _spacing, _cellWidth);
    // Also covers a count of zero or less set in the scene, which would break the row rounding.
    _columns = std::max(1, _columns);
}

void WardrobeItemsController::PrepareBeforeShow() {
    if (_contentPanel) _contentPanel->SetAlpha(0);
}

// Fades from the current opacity, so PrepareBeforeShow has to run first for a full fade from 0.
// Without a content panel an empty Tween is returned. The tween's id is this grid, which lets
// OnDestroy kill it.
Tween WardrobeItemsController::Show(float delay) {
    CanvasGroup* group = _contentPanel.Get();
    if (!group) return Tween();
    return Tweening::To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, 1.0f,
                        kShowDuration)
        .SetDelay(delay)
        .SetUpdate(true)
        .SetId(this);
}

// The offset is added to the present positions, so calls accumulate: two calls with 50 raise both
// by 100.
void WardrobeItemsController::ApplyBottomOffset(float offset) {
    if (RectTransform* viewport = _viewport.Get()) {
        Vector2 min = viewport->OffsetMin();
        viewport->SetOffsetMin(Vector2(min.x, min.y + offset));
    }
    if (RectTransform* mask = _bottomMask.Get()) {
        Vector2 at = mask->AnchoredPosition();
        mask->SetAnchoredPosition(Vector2(at.x, at.y + offset));
    }
}

// Appends one new cell to _items, or returns null when there is no template. UpdateItems calls it
// exactly when position equals the size of _items, so a cell's index stays its grid position.
WardrobeItemCell* WardrobeItemsController::CreateCell() {
    WardrobeItemCell* cellTemplate = _cellTemplate.Get();
    if (!cellTemplate) return nullptr;
    Transform* parent = _cellsRoot ? &_cellsRoot->GetTransform() : &GetTransform();
    auto* cell = wf::Instantiate(cellTemplate, parent);
    cell->GetGameObject().SetActive(true);
    _items.emplace_back(cell);
    // Subscribed once at creation; cells are reused afterwards, so a refill adds no second
    // handler.
    cell->Clicked.Subscribe([this](WardrobeItemCell& clicked) { OnCellClicked(clicked); });
    return cell;
}

// Refills the whole grid from the controller's active character and category. Existing cells are
// reused in place, missing ones are created and surplus ones are hidden. Before Initialize it does
// nothing.
void WardrobeItemsController::UpdateItems(bool resetScrollPosition) {
    equipment::WardrobeController* wardrobe = _wardrobeController;
    if (!wardrobe) return;
    if (resetScrollPosition) {
        if (_cellsRoot) _cellsRoot->SetAnchoredPosition(Vector2(0, 0));
        if (_scrollRect) _scrollRect->StopMovement();
    }
    _activeCharacterType = wardrobe->ScreenState.activeCharacterType;
    std::string setId;
    // Stays null when the lookup below throws; the code after it then uses an empty list and asks
    // for no selected item.
    const std::vector<settings::CharacterOutfitItem>* list = nullptr;
    try {
        std::tie(setId, list) = wardrobe->GetActiveCategoryItemsSet();
    } catch (const std::out_of_range& e) {
        // A character or category the settings do not hold: the grid shows its empty rows.
        Debug::LogError(std::string("WardrobeItemsController: ") + e.what() + " The grid shows no items.");
    }
    static const std::vector<settings::CharacterOutfitItem> kNoItems;
    const std::vector<settings::CharacterOutfitItem>& items = list ? *list : kNoItems;
    const auto visibleItem = [&](const settings::CharacterOutfitItem& item) {
        return wardrobe->IsLockedItemVisible(item.ItemId(), _activeCharacterType);
    };
    // The count uses the same test as the filling loop below; if the two differed, the number of
    // cells shown would not match the items placed.
    const int visible = static_cast<int>(std::count_if(items.begin(), items.end(), visibleItem));
    const std::optional<std::string> selected =
        list ? wardrobe->GetSelectedItem(_activeCharacterType, setId) : std::nullopt;
    // With 4 columns, 13 visible items and 20 existing cells, minimum is 12, shown 16 and toVisit
    // 20: cells 0 to 12 get items, 13 to 15 are empty and 16 to 19 are hidden. Counting the
    // existing cells in toVisit is what hides those left from a larger category.
    const int minimum = _columns * MinRowsCount;
    const int shown = RoundUpToRows(std::max(visible, minimum), _columns);
    const int toVisit =
        RoundUpToRows(std::max({visible, minimum, static_cast<int>(_items.size())}), _columns);

    // Runs separately from position, as hidden items use up an index but no cell: for A, hidden B
    // and C, cell 0 gets A and cell 1 gets C.
    std::size_t itemIndex = 0;
    for (int position = 0; position < toVisit; ++position) {
        WardrobeItemCell* cell =
            position < static_cast<int>(_items.size()) ? _items[position].Get() : CreateCell();
        // Without a template no further cell can be made, so the filling ends here.
        if (!cell) return;
        if (position >= shown) {
            cell->GetGameObject().SetActive(false);
            continue;
        }
        cell->GetGameObject().SetActive(true);
        cell->SetState(WardrobeItemCell::State::Default, false);
        // A locked item whose source is not available now takes no place.
        while (itemIndex < items.size() && !visibleItem(items[itemIndex])) ++itemIndex;
        if (itemIndex >= items.size()) {
            cell->Initialize(nullptr, std::nullopt, _activeCharacterType, *wardrobe);
            // Forced and placed after Initialize, because the scheme is chosen from the item the
            // cell holds now.
            cell->SetState(WardrobeItemCell::State::Default, true);
            continue;
        }
        const settings::CharacterOutfitItem& item = items[itemIndex];
        std::optional<settings::AtlasSprite> icon = wardrobe->GetItemIcon(item.ItemId());
        cell->Initialize(&item, icon ? std::optional<std::string>(icon->name) : std::nullopt,
                         _activeCharacterType, *wardrobe);
        // An empty selection equals no id, so then every cell ends up Default.
        if (selected == item.ItemId()) {
            _selectedCell.Reset(cell);
            cell->SetState(WardrobeItemCell::State::Selected, true);
        } else {
            cell->SetState(WardrobeItemCell::State::Default, true);
        }
        ++itemIndex;
    }
}

// Includes the empty cells that pad the rows; a caller that wants items must check Item() for
// null.
std::vector<WardrobeItemCell*> WardrobeItemsController::ShownCells() const {
    std::vector<WardrobeItemCell*> shown;
    for (const Ref<WardrobeItemCell>& cell : _items)
        if (cell && cell->GetGameObject().ActiveSelf()) shown.push_back(cell.Get());
    return shown;
}

// Empty cells are ignored. The lock is asked from the controller at the moment of the tap, so the
// same cell previews before a purchase and wears after it.
void WardrobeItemsController::OnCellClicked(WardrobeItemCell& cell) {
    equipment::WardrobeController* wardrobe = _wardrobeController;
    const settings::CharacterOutfitItem* item = cell.Item();
    if (!wardrobe || !item) return;
    if (wardrobe->IsItemLocked(item->ItemId(), _activeCharacterType))
        wardrobe->PreviewSelectedItem(item->ItemId(), _activeCharacterType, false);
    else
        wardrobe->SwitchSelectedItem(item->ItemId(), _activeCharacterType);
    // The clicked cell may already be the selected one, as after a purchase; the comparison keeps
    // it from being recoloured to Default and back.
    if (WardrobeItemCell* previous = _selectedCell.Get(); previous && previous != &cell)
        previous->SetState(WardrobeItemCell::State::Default, false);
    _selectedCell.Reset(&cell);
    cell.SetState(WardrobeItemCell::State::Selected, false);
}

// The event handlers capture this, and the fade started by Show runs under this as its id, so both
// end with the grid.
void WardrobeItemsController::OnDestroy() {
    _connections.clear();
    Tweening::Kill(this);
}

// ---- the category tabs ----

void WardrobeItemsCategoryTab::Awake() {
    if (_tabButton) _tabButton->AddOnClick([this] { OnTapped(); });
}

void WardrobeItemsCategoryTab::Initialize(const std::string& categoryId, const std::string& localizedKey,
                                          WardrobeCharacterType characterType,
                                          equipment::WardrobeController& controller) {
    _categoryId = categoryId;
    _characterType = characterType;
    _wardrobeController = &controller;
    if (_capture) _capture->SetKey(localizedKey, true);
    // The first badge state appears at once; later changes are animated.
    UpdateBadge(false);
    _stateChanged = controller.OutfitItemStateChanged.Connect(
        [this](equipment::WardrobeController&, const std::string&) { UpdateBadge(true); });
}

void WardrobeItemsCategoryTab::UpdateBadge(bool animated) {
    if (_notificationBadge && _wardrobeController)
        _notificationBadge->SetActive(_wardrobeController->IsAnyNewOutfit(_characterType, _categoryId),
                                      animated);
}

// Shows the children whose own state equals the new one and hides the others; if none matches,
// nothing of them is visible. _activeState starts as None, so the first real state always gets
// through the early return.
void WardrobeItemsCategoryTab::SetState(State state) {
    if (state == _activeState) return;
    _activeState = state;
    for (const Ref<WardrobeItemsCategoryTabState>& child : _states)
        if (child) child->GetGameObject().SetActive(child->GetState() == state);
}

void WardrobeItemsCategoryTab::SetWidth(float width) {
    if (_layoutElement) _layoutElement->SetPreferredWidth(width);
}

float WardrobeItemsCategoryTab::Width() const {
    return _layoutElement ? _layoutElement->PreferredWidth() : 0.0f;
}

// Changes no state itself. The tab turns Active only when the controller's category event comes
// back to OnCategoryChanged.
void WardrobeItemsCategoryTab::OnTapped() {
    if (_activeState == State::Inactive) Selected(*this);
}

void WardrobeItemsCategoryTab::OnDestroy() {
    _stateChanged.Disconnect();
}

float WardrobeItemsCategoryTabsController::TabWidth(float viewportWidth, float spacing, int left, int right,
                                                    int tabs, int nonScrolled) {
    // When the tabs scroll, the half tab at the edge hints at more, and right padding is left out
    // because the row's end is out of view. Viewport 740, spacing 10, left 10 and 5 tabs with
    // nonScrolled 3 give (740 - 40) / 3.5 = 200.
    if (tabs > nonScrolled)
        return (viewportWidth - (spacing * static_cast<float>(nonScrolled) + static_cast<float>(left))) /
               (static_cast<float>(nonScrolled) + 0.5f);
    if (tabs <= 0) return 0;
    // All tabs fit, so both paddings and the gaps between tabs are taken off: viewport 740,
    // spacing 10, paddings of 10 and 2 tabs give (740 - 30) / 2 = 355.
    return (viewportWidth - (spacing * static_cast<float>(tabs - 1) + static_cast<float>(left + right))) /
           static_cast<float>(tabs);
}

void WardrobeItemsCategoryTabsController::Initialize(equipment::WardrobeController& controller) {
    _wardrobeController = &controller;
    // A new character has its own categories, so the row is rebuilt; a category change only
    // switches the states of existing tabs.
    _connections.push_back(controller.ActiveScreenCharacterChanged.Connect(
        [this](equipment::WardrobeController&, WardrobeCharacterType) { BuildTabs(); }));
    _connections.push_back(controller.ActiveScreenCharacterCategoryChanged.Connect(
        [this](equipment::WardrobeController&, int index) { OnCategoryChanged(index); }));
    BuildTabs();
}

// Destroys the old tabs and makes one for each category of the active character, in order. An
// index in _tabs is therefore also the category index, which the tap handler and OnCategoryChanged
// rely on.
void WardrobeItemsCategoryTabsController::BuildTabs() {
    equipment::WardrobeController* wardrobe = _wardrobeController;
    if (!wardrobe) return;
    for (const Ref<WardrobeItemsCategoryTab>& tab : _tabs)
        if (tab) Object::Destroy(&tab->GetGameObject());
    _tabs.clear();
    _selectedTabIndex = wardrobe->ScreenState.GetActiveCategory();
    const WardrobeCharacterType character = wardrobe->ScreenState.activeCharacterType;
    WardrobeItemsCategoryTab* tabTemplate = _tabTemplate.Get();
    if (!tabTemplate) {
        Debug::LogError("WardrobeItemsCategoryTabsController: no tab template; the tabs are not built.");
        return;
    }
    Transform* parent = _tabsRoot ? &_tabsRoot->GetTransform() : &GetTransform();
    static const std::vector<settings::CharacterOutfitItemsSet> kNoCategories;
    // A pointer, since a reference could not be redirected inside the try; it keeps pointing to
    // the empty list when the character is unknown.
    const std::vector<settings::CharacterOutfitItemsSet>* found = &kNoCategories;
    try {
        found = &wardrobe->GetItemsCategories(character);
    } catch (const std::out_of_range& e) {
        Debug::LogError(std::string("WardrobeItemsCategoryTabsController: ") + e.what() +
                        " No tabs are shown.");
    }
    const std::vector<settings::CharacterOutfitItemsSet>& categories = *found;
    for (std::size_t i = 0; i < categories.size(); ++i) {
        const settings::CharacterOutfitItemsSet& set = categories[i];
        auto* tab = wf::Instantiate(tabTemplate, parent);
        tab->GetGameObject().SetActive(true);
        tab->Initialize(set.SetId(), set.SetNameLocalizedKey(), character, *wardrobe);
        using State = WardrobeItemsCategoryTab::State;
        // Locked takes precedence over Active, even for the tab at the selected index.
        if (wardrobe->IsCategoryItemsSetLocked(character, set.SetId()))
            tab->SetState(State::Locked);
        else
            tab->SetState(static_cast<int>(i) == _selectedTabIndex ? State::Active : State::Inactive);
        // The handler captures the index by value, so each tab reports its own category rather
        // than the loop's last one.
        const int index = static_cast<int>(i);
        tab->Selected.Subscribe([this, index](WardrobeItemsCategoryTab&) {
            if (_wardrobeController) _wardrobeController->SetScreenCharacterSectionActiveCategory(index);
        });
        _tabs.emplace_back(tab);
    }
    LayoutTabs();
}

// Runs after a build and on every size change. Before any tab exists the count is 0, and the loop
// at the end has nothing to resize.
void WardrobeItemsCategoryTabsController::LayoutTabs() {
    const int count = static_cast<int>(_tabs.size());
    if (_tabsScroll) _tabsScroll->SetHorizontal(count > _nonScrolledTabsCount);
    const float viewport = _tabsViewport ? _tabsViewport->GetRect().width : 0.0f;
    const float spacing = _tabsRoot ? _tabsRoot->Spacing() : 0.0f;
    const RectOffset padding = _tabsRoot ? _tabsRoot->Padding() : RectOffset();
    const float width =
        TabWidth(viewport, spacing, padding.left, padding.right, count, _nonScrolledTabsCount);
    for (const Ref<WardrobeItemsCategoryTab>& tab : _tabs)
        if (tab) tab->SetWidth(width);
}

void WardrobeItemsCategoryTabsController::OnCategoryChanged(int index) {
    using State = WardrobeItemsCategoryTab::State;
    // Returns null for an index outside the row, so a category event is harmless while no tabs are
    // built.
    const auto tabAt = [this](int i) -> WardrobeItemsCategoryTab* {
        return i >= 0 && i < static_cast<int>(_tabs.size()) ? _tabs[i].Get() : nullptr;
    };
    // The old tab is switched off before the new one is switched on; if both are the same tab, it
    // still ends Active.
    if (WardrobeItemsCategoryTab* old = tabAt(_selectedTabIndex)) old->SetState(State::Inactive);
    _selectedTabIndex = index;
    if (WardrobeItemsCategoryTab* tab = tabAt(index)) tab->SetState(State::Active);
}

void WardrobeItemsCategoryTabsController::OnRectTransformDimensionsChange() {
    LayoutTabs();
}

void WardrobeItemsCategoryTabsController::OnDestroy() {
    _connections.clear();
}

}  // namespace wf::screens

// The registered names are separate strings, so renaming a class does not change the name it is
// registered under.
WF_COMPONENT(wf::screens::WardrobeItemCell, "WardrobeItemCell");
WF_COMPONENT(wf::screens::WardrobeItemsController, "WardrobeItemsController");
WF_COMPONENT(wf::screens::WardrobeItemsCategoryTabState, "WardrobeItemsCategoryTabState");
WF_COMPONENT(wf::screens::WardrobeItemsCategoryTab, "WardrobeItemsCategoryTab");
WF_COMPONENT(wf::screens::WardrobeItemsCategoryTabsController, "WardrobeItemsCategoryTabsController");
