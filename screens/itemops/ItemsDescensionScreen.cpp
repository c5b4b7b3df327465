/*
 * Works out what an equipment item pays when it is taken back or destroyed, then carries that out.
 * SelectItem stores the item together with its payout and mode, and the button handler pays that
 * stored payout rather than computing it again. The press pays and reports at once, blocks input
 * and starts ChangeLater, which changes or removes the item after kChangeDelay and unblocks the
 * screen. While _busy is set between those two steps, a further press does nothing.
 */
#include "screens/itemops/ItemsDescensionScreen.h"

#include <algorithm>
#include <map>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Serialization.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "services/analytics/AnalyticsHelper.h"
#include "settings/GameSettings.h"
#include "settings/PlayerCharacterSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::screens {

namespace {

void Append(std::vector<settings::ResourcePrice>& to, const std::vector<settings::ResourcePrice>* from) {
    if (from) to.insert(to.end(), from->begin(), from->end());
}

}  // namespace

// Gathers the prices of the item's rarities and levels and keeps the important ones; a basic or
// legacy item leaves early with its yield instead. destroyMode is an output, written before the
// settings are checked, so the caller gets a valid mode even when the settings are missing and the
// payout is empty.
std::vector<settings::ResourcePrice> ItemsDescensionScreen::Payout(const storage::EquipmentItem& item,
                                                                   bool& destroyMode) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    destroyMode = item.IsBasic() || item.IsLegacy();
    if (!gameSettings) return {};
    const settings::EquipmentItemType type = gameSettings->GetEquipmentType(item.ID());
    const settings::WeaponDescriptor* weapon =
        type == settings::EquipmentItemType::Weapon ? gameSettings->GetWeaponDescriptor(item.ID()) : nullptr;
    const settings::WeaponType weaponType = weapon ? weapon->GetWeaponType() : settings::WeaponType::Default;
    std::vector<settings::ResourcePrice> payout;
    if (destroyMode) {
        if (item.IsLegacy()) {
            Append(payout, gameSettings->GetLegacyItemShatterResult(item.Rarity()));
        } else {
            // An empty result leaves the payout empty. A weapon's yield also depends on whether it
            // has an ability attack; without a descriptor it counts as having none.
            std::optional<std::vector<settings::ResourcePrice>> yield;
            if (type == settings::EquipmentItemType::Weapon)
                yield = gameSettings->GetWeaponDestructionResult(
                    weaponType,
                    weapon && weapon->GetAbilityAttackType() != settings::AbilityAttackType::None);
            else
                yield = gameSettings->GetEquipmentDestructionResult(type);
            if (yield) payout = *yield;
        }
        // The yield skips the important-resources filter below, which applies to refunded costs
        // only.
        return itemops::SumByType(payout);
    }
    // The damage type of the ability's debuff prices a weapon's ascensions.
    settings::DamageType damageType = settings::DamageType::Default;
    // A missing ability, descriptor or debuff leaves Default in place.
    if (weapon && weapon->GetAbilityAttackType() != settings::AbilityAttackType::None)
        if (const settings::AbilityAttackDescriptor* ability =
                gameSettings->GetAbilityDescriptor(weapon->GetAbilityAttackType()))
            if (ability->Debuf()) damageType = ability->Debuf()->_damageType;
    std::vector<settings::ResourcePrice> spent;
    // One price per rarity step: a Rare item adds the Uncommon and Rare prices, a Common one adds
    // nothing.
    for (int r = static_cast<int>(settings::ItemRarity::Uncommon); r <= static_cast<int>(item.Rarity());
         ++r) {
        const auto rarity = static_cast<settings::ItemRarity>(r);
        Append(spent, type == settings::EquipmentItemType::Weapon
                          ? gameSettings->GetWeaponAscensionPrice(damageType, rarity)
                          : gameSettings->GetEquipmentAscensionPrice(type, rarity));
    }
    // A price is looked up by the level being left, so the item's own level is excluded: at level
    // 3 the prices of levels 1 and 2 are added, at level 1 none.
    for (int level = 1; level < item.Level(); ++level) {
        const std::vector<settings::ResourcePrice> price =
            type == settings::EquipmentItemType::Weapon
                ? gameSettings->GetWeaponLevelUpPrice(weaponType, level)
                : gameSettings->GetEquipmentLevelUpPrice(type, level);
        spent.insert(spent.end(), price.begin(), price.end());
    }
    const std::vector<settings::ResourceType>& important = gameSettings->ImportantResources();
    for (const settings::ResourcePrice& entry : spent)
        if (std::find(important.begin(), important.end(), entry.Type()) != important.end())
            payout.push_back(entry);
    return itemops::SumByType(payout);
}

void ItemsDescensionScreen::Awake() {
    UIScreen::Awake();
    _clicks.Add(_closeButton.Get(), [this] { Close(); });
    _clicks.Add(_descensionButton.Get(), [this] { OnDescensionButtonClicked(); });
}

void ItemsDescensionScreen::OnDestroy() {
    _clicks.RemoveAll();
    _connections.clear();
    UIScreen::OnDestroy();
}

void ItemsDescensionScreen::OnLoaded(ui::NoValue parameters) {
    if (InventorySelector* selector = _inventorySelector.Get()) {
        selector->Initialize();
        _connections =
            itemops::FollowSelector(*selector, *this, [this](const auto& item) { SelectItem(item); });
    }
    SelectItem(nullptr);
    UIScreen::OnLoaded(parameters);
    services::AnalyticsHelper::DescensionOpen();
}

void ItemsDescensionScreen::SelectItem(const std::shared_ptr<storage::EquipmentItem>& item) {
    _selectedItem = item;
    _resources.clear();
    _destroyMode = false;
    _buttonKey.clear();
    if (!item) {
        if (InventorySelector* selector = _inventorySelector.Get()) itemops::UpdateSelectorTitle(*selector);
        return;
    }
    // Payout sets _destroyMode through its reference parameter, so the key has to be chosen after
    // the call.
    _resources = Payout(*item, _destroyMode);
    _buttonKey = _destroyMode ? DestroyKey : DescendKey;
}

void ItemsDescensionScreen::OnDescensionButtonClicked() {
    if (!_selectedItem || _busy) return;
    if (auto storages = storage::SaveGroup<storage::SaveStorageMembers>())
        for (const settings::ResourcePrice& entry : _resources)
            storages->AddResource(kPlayerStorage, entry.Type(), entry.Amount(), Placement, true);
    if (ui::UIResourcePoofFx* poof = _resourcePoofFx.Get(); poof && !_resources.empty()) {
        std::map<settings::ResourceType, int> paid;
        for (const settings::ResourcePrice& entry : _resources) paid[entry.Type()] += entry.Amount();
        poof->Play(paid);
    }
    const storage::EquipmentItem& item = *_selectedItem;
    // Reported before ChangeLater runs, while the item still has the rarity and level it was paid
    // for.
    services::AnalyticsHelper::DescensionDone(
        item.ID(), std::string(ser::EnumNames<settings::ItemRarity>().NameOf(item.Rarity()).value_or("")),
        item.Level());
    if (ui::UIPoofFx* poof = _poofFx.Get()) poof->Play();
    if (scene::FeedbacksLibrary* feedbacks = scene::FeedbacksLibrary::Instance())
        feedbacks->ItemDowngrade()->Play();
    SetInteractable(false);
    // Set before the routine starts, since the routine clears it when it is done.
    _busy = true;
    StartRoutine(ChangeLater(_selectedItem, _destroyMode));
}

// Both parameters are taken by value and so live in the coroutine's frame: the item and the mode
// stay those of the press even if the selection changes during the wait.
Routine ItemsDescensionScreen::ChangeLater(std::shared_ptr<storage::EquipmentItem> item, bool destroy) {
    co_await WaitForSeconds{kChangeDelay};
    InventorySelector* selector = _inventorySelector.Get();
    if (destroy) {
        if (auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>())
            inventory->RemoveItem(item, Placement);
        if (selector) selector->RemoveSelectedCard();
    } else {
        item->ResetAllUpgrades();
        item->UpdateItemIfEquipped();
        if (selector) {
            selector->UpdateSelectedCard(true);
            selector->ResortInventory();
        }
    }
    // Without a selector nothing reports a new selection, so it is cleared here; otherwise the
    // next press would pay the old payout again.
    if (!selector) SelectItem(nullptr);
    _busy = false;
    SetInteractable(true);
}

void ItemsDescensionScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    itemops::CloseOrHold(args, Interactable(), [this] { Close(); });
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::ItemsDescensionScreen, "ItemsDescensionScreen");
