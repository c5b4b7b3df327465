/*
 * Merges several like items into one reforged item. Build groups the inventory by UpgradeKey into
 * a list of upgrades, each with its source items, a preview of the result and a price, and picks
 * the first that can be merged now. _idx marks the shown upgrade and Refresh redraws the views
 * from it, so a change to the list or the index has to be followed by Refresh, or by ShowEmpty
 * when nothing is left. The merge button pays, runs Execute on the shown upgrade, updates the list
 * and hands over to AfterMerge.
 */
#include "screens/itemops/ItemsUpgradeScreen.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweening.h"
#include "screens/itemops/ItemInfoScreen.h"
#include "services/analytics/AnalyticsHelper.h"
#include "settings/GameEventLog.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/animation/UIAnimationExtensions.h"
#include "ui/prices/PriceFormat.h"

namespace wf::screens {

namespace {

std::vector<ItemPtr> ItemsOf(const std::string& id, settings::ItemRarity rarity) {
    std::vector<ItemPtr> items;
    if (auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>())
        for (const ItemPtr& item : inventory->GetInventory())
            if (item && item->ID() == id && item->Rarity() == rarity) items.push_back(item);
    return items;
}

}  // namespace

// ---- one upgrade ----

ItemsUpgradeScreen::Upgrade::Upgrade(std::vector<ItemPtr> sourceItems)
    : _sourceItems(std::move(sourceItems)) {
    // One lookup lasts for the upgrade's lifetime: when Execute refills the sources it keeps the
    // item ID, so the type stays the same.
    if (const settings::GameSettings* gameSettings = settings::GameSettings::Instance())
        if (!_sourceItems.empty()) _type = gameSettings->GetEquipmentType(_sourceItems.front()->ID());
    Recalculate();
}

// Integer division drops the remainder: levels 3, 4 and 4 sum to 11 and give 3. No items give 0,
// which avoids a division by zero.
int ItemsUpgradeScreen::Upgrade::AverageLevel() const {
    if (_sourceItems.empty()) return 0;
    int sum = 0;
    for (const ItemPtr& item : _sourceItems) sum += item->Level();
    return sum / static_cast<int>(_sourceItems.size());
}

// Trims the sources to ItemsToMerge and rebuilds the preview. The preview is a copy of the first
// source, reforged at the average level, and Execute does the same to the first source itself, so
// the two have to stay in step for the screen to show what the merge gives.
void ItemsUpgradeScreen::Upgrade::Recalculate() {
    if (static_cast<int>(_sourceItems.size()) > ItemsToMerge) {
        // Sorted only when some items must be left out; a smaller group keeps its inventory order.
        // The stable sort keeps that order among items that compare equal.
        std::stable_sort(_sourceItems.begin(), _sourceItems.end(),
                         [](const ItemPtr& a, const ItemPtr& b) { return a->CompareByLevelTo(*b) < 0; });
        _sourceItems.resize(ItemsToMerge);
    }
    _targetItem.reset();
    if (!_sourceItems.empty()) {
        storage::EquipmentItem target = storage::EquipmentItem::CopyOf(*_sourceItems.front());
        target.Reforge(AverageLevel());
        target.SetIsNew(false);
        _targetItem = target;
    }
    _hasEnoughItems = static_cast<int>(_sourceItems.size()) == ItemsToMerge;
}

// No price and an empty price differ: nullopt keeps the upgrade from being merged, while an empty
// list is a price that costs nothing.
void ItemsUpgradeScreen::Upgrade::SetPrice(std::optional<std::vector<settings::ResourcePrice>> price) {
    _hasPrice = price.has_value();
    _price = price ? *price : std::vector<settings::ResourcePrice>{};
}

// Reforges the first source in place, so it stays the same inventory object, and removes the
// others. True means that the kept item is below the top tier and the upgrade has been refilled
// with the items of its new rarity. At the top tier the result is false and the sources are not
// refilled, so the caller has to drop the upgrade.
bool ItemsUpgradeScreen::Upgrade::Execute() {
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    if (!inventory || _sourceItems.empty()) return false;
    const ItemPtr kept = _sourceItems.front();
    // The level is averaged before the reforge, which changes one of the items it is taken from.
    const int level = AverageLevel();
    const ItemPtr equipped = inventory->GetEquippedItem(_type);
    const bool wasEquipped =
        equipped && std::find(_sourceItems.begin(), _sourceItems.end(), equipped) != _sourceItems.end();
    kept->Reforge(level);
    // If any source was equipped, the kept item takes the slot before the removals, so the slot
    // does not hold an item that is about to go.
    if (wasEquipped) inventory->EquipItem(kept);
    for (std::size_t i = 1; i < _sourceItems.size(); ++i) inventory->RemoveItem(_sourceItems[i], Placement);
    inventory->UpgradeEquipmentEvent(*kept);
    if (kept->Rarity() >= storage::EquipmentItem::TopTierRarity) return false;
    _sourceItems = ItemsOf(kept->ID(), kept->Rarity());
    Recalculate();
    return true;
}

// ---- the screen ----

void ItemsUpgradeScreen::Awake() {
    UIScreen::Awake();
    // What the screen showed may be needed again soon: the framework keeps it loaded after the close.
    SetUnloadUnusedAssetsAfterClose(false);
    if (_blacknwhiteMaterialSource) SetBlackAndWhiteSource(_blacknwhiteMaterialSource);
    _clicks.Add(_closeButton.Get(), [this] { Close(); });
    _clicks.Add(_touchBlocker.Get(), [this] {
        if (_touchBlocker) _touchBlocker->SetInteractable(false);
        Close();
    });
    _clicks.Add(_previousItemButton.Get(), [this] { OnPreviousButtonClicked(); });
    _clicks.Add(_nextItemButton.Get(), [this] { OnNextButtonClicked(); });
    _clicks.Add(_upgradeItemButton.Get(), [this] { OnMergeButtonClicked(); });
}

void ItemsUpgradeScreen::OnDestroy() {
    Tweening::Kill(TweenId(this));
    _cardPresses.clear();
    _clicks.RemoveAll();
    UIScreen::OnDestroy();
}

// Icons are painted with a private copy, which leaves the source material as it is. A null source
// means no copy, and inactive icons then get no special material.
void ItemsUpgradeScreen::SetBlackAndWhiteSource(std::shared_ptr<Material> material) {
    _blacknwhiteMaterialSource = std::move(material);
    _blacknwhiteMaterial =
        _blacknwhiteMaterialSource ? std::make_shared<Material>(*_blacknwhiteMaterialSource) : nullptr;
}

void ItemsUpgradeScreen::OnLoaded(ui::NoValue parameters) {
    Build();
    _loaded = true;
    // Cleared first so that a repeated load does not connect a card twice. The handlers below keep
    // a card's position, not its item, because Refresh puts other items on the same cards.
    _cardPresses.clear();
    for (std::size_t i = 0; i < _sourceItemsView.size(); ++i)
        if (equipment::EquipmentItemCard* card = _sourceItemsView[i].Get())
            _cardPresses.push_back(card->Pressed.Connect(
                [this, i](equipment::EquipmentItemCardBase&) { OnSourceCardPressed(i); }));
    if (equipment::EquipmentItemCard* result = _resultItemView.Get())
        _cardPresses.push_back(
            result->Pressed.Connect([this](equipment::EquipmentItemCardBase&) { OnResultCardPressed(); }));
    UIScreen::OnLoaded(parameters);
    // The panel takes taps once it has grown to full size.
    SetInteractable(false);
    if (_canvasGroup) _canvasGroup->SetInteractable(false);
    Ref<ItemsUpgradeScreen> self(this);
    ui::UIAnimationExtensions::ShowPopup(TweenId(this), _shade.Get(), _canvasGroup.Get(), _back.Get(),
                                         kAnimationTime, [self] {
                                             ItemsUpgradeScreen* screen = self.Get();
                                             // A close may have begun while the panel was growing;
                                             // taps must then stay off.
                                             if (!screen || screen->_closing) return;
                                             if (screen->_canvasGroup)
                                                 screen->_canvasGroup->SetInteractable(true);
                                             screen->SetInteractable(true);
                                         });
}

// Plays the hide animation first and closes in its callback. _closing lets one call through, so a
// second tap does not start the animation again.
void ItemsUpgradeScreen::Close() {
    if (_closing) return;
    _closing = true;
    SetInteractable(false);
    if (_canvasGroup) _canvasGroup->SetInteractable(false);
    Ref<ItemsUpgradeScreen> self(this);
    ui::UIAnimationExtensions::HidePopup(TweenId(this), _shade.Get(), _canvasGroup.Get(), _back.Get(),
                                         kAnimationTime, [self] {
                                             // The qualified call reaches the base class; a plain
                                             // Close() would come back here and stop at _closing.
                                             if (ItemsUpgradeScreen* screen = self.Get())
                                                 screen->UIScreen::Close();
                                         });
}

// Without a price source the upgrade has no price, which hides its price and result and keeps it
// from being merged.
void ItemsUpgradeScreen::ApplyPrice(Upgrade& upgrade) const {
    upgrade.SetPrice(_priceSource ? _priceSource(upgrade) : std::nullopt);
}

void ItemsUpgradeScreen::Build() {
    _upgrades.clear();
    _idx = 0;
    // Groups in the order their key first appears in the inventory.
    std::vector<std::vector<ItemPtr>> groups;
    std::unordered_map<UpgradeKey, std::size_t, UpgradeKey::Hash> groupOf;
    if (auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>())
        for (const ItemPtr& item : inventory->GetInventory()) {
            if (!item) continue;
            // groups.size() is the index the new group is about to get: a third key arrives while
            // the size is 2, is stored as 2, and emplace_back then creates groups[2]. For a known
            // key nothing is inserted and the stored index is used.
            auto [at, added] = groupOf.try_emplace(UpgradeKey::Of(*item), groups.size());
            if (added) groups.emplace_back();
            groups[at->second].push_back(item);
        }
    for (std::vector<ItemPtr>& group : groups) {
        _upgrades.emplace_back(std::move(group));
        ApplyPrice(_upgrades.back());
    }
    Sort();
    FindBestOption();
    if (_upgrades.empty())
        ShowEmpty();
    else
        Refresh();
    for (ui::NimboButton* arrow : {_previousItemButton.Get(), _nextItemButton.Get()})
        if (arrow) arrow->gameObject()->SetActive(AreArrowsShown());
}

// Fullest groups first, so those with enough items to merge lead; equal sizes keep their earlier
// order.
void ItemsUpgradeScreen::Sort() {
    std::stable_sort(_upgrades.begin(), _upgrades.end(), [](const Upgrade& a, const Upgrade& b) {
        return a.SourceItems().size() > b.SourceItems().size();
    });
}

// If no upgrade is priced, affordable and complete, _idx stays as it was: 0 from Build, the shown
// one after a merge.
void ItemsUpgradeScreen::FindBestOption() {
    for (std::size_t i = 0; i < _upgrades.size(); ++i) {
        const Upgrade& upgrade = _upgrades[i];
        if (upgrade.HasPrice() && itemops::Covers(kPlayerStorage, upgrade.Price()) &&
            upgrade.HasEnoughItems()) {
            _idx = static_cast<int>(i);
            return;
        }
    }
}

// The pointer goes into _upgrades, so it holds only until that list changes.
const ItemsUpgradeScreen::Upgrade* ItemsUpgradeScreen::Shown() const {
    if (_idx < 0 || _idx >= static_cast<int>(_upgrades.size())) return nullptr;
    return &_upgrades[static_cast<std::size_t>(_idx)];
}

// Wraps round rather than stopping at the ends. With 4 upgrades, -1 % 4 is -1, which becomes 3
// after adding 4, and index 4 becomes 0. An empty list is handled apart, as a remainder by 0 is
// undefined.
void ItemsUpgradeScreen::ClampIndex() {
    const int count = static_cast<int>(_upgrades.size());
    _idx = count == 0 ? 0 : ((_idx % count) + count) % count;
}

void ItemsUpgradeScreen::Shift(int step) {
    if (_upgrades.empty()) return;
    _idx += step;
    ClampIndex();
    Refresh();
}

void ItemsUpgradeScreen::Refresh() {
    // Merges remove upgrades, so the index may lie past the list's end by now.
    ClampIndex();
    const Upgrade* upgrade = Shown();
    if (!upgrade) {
        ShowEmpty();
        return;
    }
    const std::size_t sources = upgrade->SourceItems().size();
    // Cards and empty slots complement each other: with 2 sources, cards 0 and 1 are shown, and
    // the slots from 2 on.
    for (std::size_t i = 0; i < _sourceItemsView.size(); ++i)
        if (equipment::EquipmentItemCard* card = _sourceItemsView[i].Get()) {
            card->gameObject()->SetActive(i < sources);
            if (i < sources) card->Initialize(upgrade->SourceItems()[i]);
        }
    for (std::size_t i = 0; i < _sourceEmptySlots.size(); ++i)
        if (GameObject* slot = _sourceEmptySlots[i].Get()) slot->SetActive(i >= sources);
    // Reset here because ShowPrice appends to _shownPrice and does not run for an upgrade without
    // a price.
    _shownPrice.clear();
    _isEnoughResources = false;
    _mergeActive = false;
    const bool resultShown = upgrade->HasPrice() && upgrade->TargetItem();
    if (equipment::EquipmentItemCard* result = _resultItemView.Get()) {
        result->gameObject()->SetActive(resultShown);
        if (resultShown) result->Initialize(std::make_shared<storage::EquipmentItem>(*upgrade->TargetItem()));
    }
    if (GameObject* slot = _resultEmptySlot.Get()) slot->SetActive(!resultShown);
    if (_priceContent) _priceContent->SetActive(upgrade->HasPrice());
    if (upgrade->HasPrice()) ShowPrice(*upgrade);
    PaintMergeButton(_mergeActive);
    // The button takes presses even when painted inactive, so that OnMergeButtonClicked can tell
    // the player what is lacking.
    if (_upgradeItemButton) _upgradeItemButton->SetInteractable(true);
    if (_noUpgradeLabel) _noUpgradeLabel->SetActive(false);
}

void ItemsUpgradeScreen::ShowPrice(const Upgrade& upgrade) {
    // Every entry is paid, so every entry must be covered, also one beyond the price views.
    _isEnoughResources = true;
    const std::vector<settings::ResourcePrice>& price = upgrade.Price();
    for (std::size_t i = 0; i < price.size(); ++i) {
        if (i < _priceView.size()) _shownPrice.push_back(price[i]);
        if (price[i].Amount() > itemops::Held(kPlayerStorage, price[i].Type())) _isEnoughResources = false;
    }
    for (std::size_t i = 0; i < _priceView.size(); ++i) {
        const PriceView& view = _priceView[i];
        const bool shown = i < price.size();
        for (Component* part :
             {static_cast<Component*>(view._icon.Get()), static_cast<Component*>(view._text.Get())})
            if (part) part->gameObject()->SetActive(shown);
        if (!shown) continue;
        ui::SetResourceIcon(view._icon.Get(), price[i].Type());
        if (Text* text = view._text.Get()) text->SetText(std::to_string(price[i].Amount()));
    }
    if (_priceSpacing) _priceSpacing->SetActive(price.size() > 1);
    _mergeActive = _isEnoughResources && upgrade.HasEnoughItems();
}

void ItemsUpgradeScreen::PaintMergeButton(bool active) {
    _buttonTop.Set(active);
    _buttonSide.Set(active);
    for (const PriceView& view : _priceView)
        if (Image* icon = view._icon.Get()) icon->SetMaterial(active ? nullptr : _blacknwhiteMaterial);
}

// A hidden card gives a null entry rather than being left out, so the cards after it keep their
// positions.
std::vector<const storage::EquipmentItem*> ItemsUpgradeScreen::SourceCardsShown() const {
    std::vector<const storage::EquipmentItem*> shown;
    for (const Ref<equipment::EquipmentItemCard>& card : _sourceItemsView)
        if (card) shown.push_back(card->gameObject()->ActiveSelf() ? card->Item().get() : nullptr);
    return shown;
}

std::size_t ItemsUpgradeScreen::EmptySourcePlacesShown() const {
    return static_cast<std::size_t>(
        std::count_if(_sourceEmptySlots.begin(), _sourceEmptySlots.end(),
                      [](const Ref<GameObject>& slot) { return slot && slot->ActiveSelf(); }));
}

const storage::EquipmentItem* ItemsUpgradeScreen::ResultCardShown() const {
    const equipment::EquipmentItemCard* result = _resultItemView.Get();
    return result && result->gameObject()->ActiveSelf() ? result->Item().get() : nullptr;
}

std::vector<std::string> ItemsUpgradeScreen::PriceTextsShown() const {
    std::vector<std::string> texts;
    // For an upgrade without a price Refresh hides just the container and leaves the texts' own
    // flags alone, so without this check old texts would be reported.
    if (_priceContent && !_priceContent->ActiveSelf()) return texts;
    for (const PriceView& view : _priceView)
        if (const Text* text = view._text.Get(); text && text->gameObject()->ActiveSelf())
            texts.push_back(text->GetText());
    return texts;
}

void ItemsUpgradeScreen::ShowEmpty() {
    _shownPrice.clear();
    _mergeActive = false;
    _isEnoughResources = false;
    for (const Ref<equipment::EquipmentItemCard>& card : _sourceItemsView)
        if (card) card->gameObject()->SetActive(false);
    for (const Ref<GameObject>& slot : _sourceEmptySlots)
        if (slot) slot->SetActive(true);
    if (_resultItemView) _resultItemView->gameObject()->SetActive(false);
    if (_resultEmptySlot) _resultEmptySlot->SetActive(true);
    if (_priceContent) _priceContent->SetActive(false);
    if (_noUpgradeLabel) _noUpgradeLabel->SetActive(true);
    // Disabled here, unlike in Refresh, which turns it on again: with no upgrades a press has
    // nothing to act on.
    if (_upgradeItemButton) _upgradeItemButton->SetInteractable(false);
    PaintMergeButton(false);
    for (ui::NimboButton* arrow : {_previousItemButton.Get(), _nextItemButton.Get()})
        if (arrow) arrow->gameObject()->SetActive(false);
}

void ItemsUpgradeScreen::OnMergeButtonClicked() {
    const Upgrade* shown = Shown();
    // Missing items are reported before missing resources. An upgrade without a price ends up here
    // too.
    if (!shown || !shown->TargetItem() || !shown->HasPrice() || !shown->HasEnoughItems()) {
        itemops::ShowAlert(_alerts, NotEnoughEquipmentKey);
        return;
    }
    if (!_isEnoughResources) {
        itemops::ShowAlert(_alerts, NotEnoughResourcesKey);
        return;
    }
    Upgrade& upgrade = _upgrades[static_cast<std::size_t>(_idx)];
    if (auto storages = storage::SaveGroup<storage::SaveStorageMembers>())
        for (const settings::ResourcePrice& entry : upgrade.Price())
            storages->RemoveResource(kPlayerStorage, entry.Type(), entry.Amount(), Placement);
    // The log entry and the old rarity are taken before Execute, which reforges the first source
    // in place.
    settings::GameEventLog::Log(settings::GameEventType::UpgradeEquipment, shown->TargetItem()->ID(), "");
    const settings::ItemRarity previous = upgrade.SourceItems().front()->Rarity();
    const bool mergeable = upgrade.Execute();
    if (mergeable) {
        // The item pointer and the key are copied because erasing and appending can move the
        // upgrades, after which neither upgrade nor shown need refer to the merged one.
        const ItemPtr sample = upgrade.SourceItems().front();
        const Upgrade* self = &upgrade;
        const UpgradeKey key = UpgradeKey::Of(*sample);
        // Execute refilled this upgrade from the inventory, so another one with the same key would
        // offer the same items twice. The address test spares the merged upgrade and works because
        // each element is tested before another is moved into its place.
        std::erase_if(_upgrades, [&](const Upgrade& other) {
            return &other != self && !other.SourceItems().empty() &&
                   UpgradeKey::Of(*other.SourceItems().front()) == key;
        });
        // Items trimmed from the merged group get an upgrade of their own: if ItemsToMerge were 3,
        // a group of 5 would leave 2 here.
        std::vector<ItemPtr> rest = ItemsOf(sample->ID(), previous);
        if (!rest.empty()) {
            _upgrades.emplace_back(std::move(rest));
            ApplyPrice(_upgrades.back());
        }
        Sort();
        Refresh();
    } else {
        // The next upgrade moves into this index. If the last one was erased, Refresh wraps: with
        // 2 left, index 2 becomes 0.
        _upgrades.erase(_upgrades.begin() + _idx);
        if (_upgrades.empty())
            ShowEmpty();
        else
            Refresh();
    }
    AfterMerge(mergeable);
}

void ItemsUpgradeScreen::OnSourceCardPressed(std::size_t index) {
    const Upgrade* shown = Shown();
    if (!shown || index >= shown->SourceItems().size()) return;
    ShowItemInfo(shown->SourceItems()[index]);
}

void ItemsUpgradeScreen::OnResultCardPressed() {
    const Upgrade* shown = Shown();
    if (!shown || !shown->TargetItem()) return;
    // The preview is held inside the upgrade, so the popup gets a copy that lives on even if the
    // preview is replaced.
    ShowItemInfo(std::make_shared<storage::EquipmentItem>(*shown->TargetItem()));
}

void ItemsUpgradeScreen::ShowItemInfo(ItemPtr item) {
    // One popup at a time: a second press while the first is still loading would stack another.
    if (_itemInfoOpen) return;
    // Set before Show, so that a result coming back at once still clears it.
    _itemInfoOpen = true;
    Ref<ItemsUpgradeScreen> self(this);
    ItemInfoScreen::Show(ItemInfoScreen::Parameters{std::move(item), "", true, true},
                         [self](ItemInfoScreen::Result) {
                             if (ItemsUpgradeScreen* screen = self.Get()) screen->_itemInfoOpen = false;
                         });
}

void ItemsUpgradeScreen::AfterMerge(bool /*mergeable*/) {
    if (auto core = storage::SaveGroup<storage::SaveCoreMembers>()) core->TrackEquipmentUpgrade();
    const Upgrade* current = Shown();
    if (current && !current->SourceItems().empty())
        services::AnalyticsHelper::EquipmentUpgraded(*current->SourceItems().front());
    for (ui::NimboButton* arrow : {_previousItemButton.Get(), _nextItemButton.Get()})
        if (arrow) arrow->gameObject()->SetActive(AreArrowsShown());
    // Null means an empty list, which ShowEmpty has already drawn.
    if (!current) return;
    // Stays on the shown upgrade while it has enough items and resources, the latter as found by
    // the Refresh just before. Otherwise it moves to one that can be merged, or redraws the same
    // one if there is none.
    if (current->HasEnoughItems() && _isEnoughResources) return;
    FindBestOption();
    Refresh();
}

void ItemsUpgradeScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // Interactable() is off during the opening and closing animations, so a back press is held
    // then.
    itemops::CloseOrHold(args, Interactable(), [this] { Close(); });
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::ItemsUpgradeScreen, "ItemsUpgradeScreen");
