#include "screens/itemops/ItemsUpgradeScreen.h"

#include <algorithm>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "screens/itemops/ItemInfoScreen.h"
#include "services/analytics/AnalyticsHelper.h"
#include "settings/GameEventLog.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveStorageMembers.h"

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

ItemUpgrade::ItemUpgrade(std::vector<ItemPtr> sourceItems) : _sourceItems(std::move(sourceItems)) {
    if (const settings::GameSettings* gameSettings = settings::GameSettings::Instance())
        if (!_sourceItems.empty()) _type = gameSettings->GetEquipmentType(_sourceItems.front()->ID());
    Recalculate();
}

int ItemUpgrade::AverageLevel() const {
    if (_sourceItems.empty()) return 0;
    int sum = 0;
    for (const ItemPtr& item : _sourceItems) sum += item->Level();
    return sum / static_cast<int>(_sourceItems.size());
}

void ItemUpgrade::Recalculate() {
    if (static_cast<int>(_sourceItems.size()) > ItemsToMerge) {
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

void ItemUpgrade::SetPrice(std::optional<std::vector<settings::ResourcePrice>> price) {
    _hasPrice = price.has_value();
    _price = price ? *price : std::vector<settings::ResourcePrice>{};
}

bool ItemUpgrade::Execute() {
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    if (!inventory || _sourceItems.empty()) return false;
    const ItemPtr kept = _sourceItems.front();
    const int level = AverageLevel();
    const ItemPtr equipped = inventory->GetEquippedItem(_type);
    const bool wasEquipped =
        equipped && std::find(_sourceItems.begin(), _sourceItems.end(), equipped) != _sourceItems.end();
    kept->Reforge(level);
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
    _clicks.Add(_closeButton.Get(), [this] { Close(); });
    _clicks.Add(_previousItemButton.Get(), [this] { OnPreviousButtonClicked(); });
    _clicks.Add(_nextItemButton.Get(), [this] { OnNextButtonClicked(); });
    _clicks.Add(_upgradeItemButton.Get(), [this] { OnMergeButtonClicked(); });
}

void ItemsUpgradeScreen::OnDestroy() {
    _clicks.RemoveAll();
    UIScreen::OnDestroy();
}

void ItemsUpgradeScreen::OnLoaded(ui::NoValue parameters) {
    Build();
    UIScreen::OnLoaded(parameters);
}

void ItemsUpgradeScreen::ApplyPrice(ItemUpgrade& upgrade) const {
    upgrade.SetPrice(_priceSource ? _priceSource(upgrade) : std::nullopt);
}

void ItemsUpgradeScreen::Build() {
    _upgrades.clear();
    _idx = 0;
    std::vector<std::vector<ItemPtr>> groups;
    if (auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>())
        for (const ItemPtr& item : inventory->GetInventory()) {
            if (!item) continue;
            auto group = std::find_if(groups.begin(), groups.end(), [&](const std::vector<ItemPtr>& g) {
                return g.front()->ID() == item->ID() && g.front()->Rarity() == item->Rarity();
            });
            if (group == groups.end())
                groups.push_back({item});
            else
                group->push_back(item);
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
}

void ItemsUpgradeScreen::Sort() {
    std::stable_sort(_upgrades.begin(), _upgrades.end(), [](const ItemUpgrade& a, const ItemUpgrade& b) {
        return a.SourceItems().size() > b.SourceItems().size();
    });
}

void ItemsUpgradeScreen::FindBestOption() {
    for (std::size_t i = 0; i < _upgrades.size(); ++i) {
        const ItemUpgrade& upgrade = _upgrades[i];
        if (upgrade.HasPrice() && itemops::Covers(kPlayerStorage, upgrade.Price()) &&
            upgrade.HasEnoughItems()) {
            _idx = static_cast<int>(i);
            return;
        }
    }
}

const ItemUpgrade* ItemsUpgradeScreen::Shown() const {
    if (_idx < 0 || _idx >= static_cast<int>(_upgrades.size())) return nullptr;
    return &_upgrades[static_cast<std::size_t>(_idx)];
}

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
    const ItemUpgrade* upgrade = Shown();
    if (!upgrade) {
        ShowEmpty();
        return;
    }
    _shownPrice.clear();
    _isEnoughResources = false;
    _mergeActive = false;
    if (upgrade->HasPrice()) {
        // Every entry is paid, so every entry must be covered, also one beyond the price views.
        _isEnoughResources = true;
        for (const settings::ResourcePrice& entry : upgrade->Price()) {
            if (static_cast<int>(_shownPrice.size()) < _priceViews) _shownPrice.push_back(entry);
            if (entry.Amount() > itemops::Held(kPlayerStorage, entry.Type())) _isEnoughResources = false;
        }
        _mergeActive = _isEnoughResources && upgrade->HasEnoughItems();
    }
    if (_noUpgradeLabel) _noUpgradeLabel->SetActive(false);
    for (ui::NimboButton* arrow : {_previousItemButton.Get(), _nextItemButton.Get()})
        if (arrow) arrow->gameObject()->SetActive(AreArrowsShown());
}

void ItemsUpgradeScreen::ShowEmpty() {
    _shownPrice.clear();
    _mergeActive = false;
    _isEnoughResources = false;
    if (_noUpgradeLabel) _noUpgradeLabel->SetActive(true);
    if (_upgradeItemButton) _upgradeItemButton->SetInteractable(false);
    for (ui::NimboButton* arrow : {_previousItemButton.Get(), _nextItemButton.Get()})
        if (arrow) arrow->gameObject()->SetActive(false);
}

void ItemsUpgradeScreen::OnMergeButtonClicked() {
    const ItemUpgrade* shown = Shown();
    if (!shown || !shown->TargetItem() || !shown->HasPrice() || !shown->HasEnoughItems()) {
        itemops::ShowAlert(_alerts, NotEnoughEquipmentKey);
        return;
    }
    if (!_isEnoughResources) {
        itemops::ShowAlert(_alerts, NotEnoughResourcesKey);
        return;
    }
    ItemUpgrade& upgrade = _upgrades[static_cast<std::size_t>(_idx)];
    if (auto storages = storage::SaveGroup<storage::SaveStorageMembers>())
        for (const settings::ResourcePrice& entry : upgrade.Price())
            storages->RemoveResource(kPlayerStorage, entry.Type(), entry.Amount(), Placement);
    settings::GameEventLog::Log(settings::GameEventType::UpgradeEquipment, shown->TargetItem()->ID(), "");
    const settings::ItemRarity previous = upgrade.SourceItems().front()->Rarity();
    const bool mergeable = upgrade.Execute();
    if (mergeable) {
        const ItemPtr sample = upgrade.SourceItems().front();
        const ItemUpgrade* self = &upgrade;
        std::erase_if(_upgrades, [&](const ItemUpgrade& other) {
            return &other != self && !other.SourceItems().empty() &&
                   other.SourceItems().front()->ID() == sample->ID() &&
                   other.SourceItems().front()->Rarity() == sample->Rarity();
        });
        std::vector<ItemPtr> rest = ItemsOf(sample->ID(), previous);
        if (!rest.empty()) {
            _upgrades.emplace_back(std::move(rest));
            ApplyPrice(_upgrades.back());
        }
        Sort();
        Refresh();
    } else {
        _upgrades.erase(_upgrades.begin() + _idx);
        if (_upgrades.empty())
            ShowEmpty();
        else
            Refresh();
    }
    AfterMerge(mergeable);
}

void ItemsUpgradeScreen::OnSourceCardPressed(std::size_t index) {
    const ItemUpgrade* shown = Shown();
    if (!shown || index >= shown->SourceItems().size()) return;
    ItemInfoScreen::Show(ItemInfoScreen::Parameters{shown->SourceItems()[index], "", true, true});
}

void ItemsUpgradeScreen::OnResultCardPressed() {
    const ItemUpgrade* shown = Shown();
    if (!shown || !shown->TargetItem()) return;
    ItemInfoScreen::Show(ItemInfoScreen::Parameters{
        std::make_shared<storage::EquipmentItem>(*shown->TargetItem()), "", true, true});
}

void ItemsUpgradeScreen::AfterMerge(bool /*mergeable*/) {
    if (auto core = storage::SaveGroup<storage::SaveCoreMembers>()) core->TrackEquipmentUpgrade();
    const ItemUpgrade* current = Shown();
    if (current && !current->SourceItems().empty())
        services::AnalyticsHelper::EquipmentUpgraded(*current->SourceItems().front());
    if (!current) return;
    if (current->HasEnoughItems() && _isEnoughResources) return;
    FindBestOption();
    Refresh();
}

void ItemsUpgradeScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    itemops::CloseOrHold(args, Interactable(), [this] { Close(); });
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::ItemsUpgradeScreen, "ItemsUpgradeScreen");
