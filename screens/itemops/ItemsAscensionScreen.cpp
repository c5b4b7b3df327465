#include "screens/itemops/ItemsAscensionScreen.h"

#include <algorithm>
#include <utility>

#include "economy/drops/ArenaDropController.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "equipment/EquipmentItemCard.h"
#include "missions/tutorial/TutorialController.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "screens/inventory/Inventory.h"
#include "services/analytics/AnalyticsHelper.h"
#include "settings/GameSettings.h"
#include "settings/InventorySettings.h"
#include "settings/PlayerCharacterSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::screens {

namespace {

// A card's upgrade badge shows whether its item can ascend now.
void MarkAscension(equipment::EquipmentItemCard* card) {
    if (card && !card->IsEmpty()) card->SetUpgradeBadge(card->Item()->IsAscensionAvailable());
}

std::string RarityName(settings::ItemRarity rarity) {
    return std::string(ser::EnumNames<settings::ItemRarity>().NameOf(rarity).value_or(""));
}

}  // namespace

std::shared_ptr<storage::EquipmentItem> ItemsAscensionScreen::TryToGetWeaponForAscensionTutorial() {
    return economy::ArenaDropController::TryToGetWeaponForAscensionTutorial();
}

void ItemsAscensionScreen::Awake() {
    UIScreen::Awake();
    _clicks.Add(_closeButton.Get(), [this] { Close(); });
    _clicks.Add(_ascensionButton.Get(), [this] { OnAscensionButtonClicked(); });
}

void ItemsAscensionScreen::OnDestroy() {
    _clicks.RemoveAll();
    _connections.clear();
    UIScreen::OnDestroy();
}

IAscensionSpheresHint* ItemsAscensionScreen::Hint() const {
    return itemops::SpheresHint(_hintOverride, _spheresHint.Get());
}

void ItemsAscensionScreen::OnLoaded(ui::NoValue parameters) {
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    if (inventory && inventory->IsFirstAscensionTutorial()) PrepareTutorial();
    BaseSetup();
    if (std::shared_ptr<storage::EquipmentItem> weapon = std::exchange(_tutorialWeapon, nullptr))
        if (InventorySelector* selector = _inventorySelector.Get())
            for (equipment::EquipmentItemCard* card : selector->EquipmentCards())
                if (card && card->Item() == weapon) {
                    StartRoutine(AscensionTutorial(card));
                    break;
                }
    UIScreen::OnLoaded(parameters);
}

void ItemsAscensionScreen::PrepareTutorial() {
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    // Cleared first: the tutorial runs once per save whatever happens next.
    inventory->SetIsFirstAscensionTutorial(false);
    if (!gameSettings || !storages) return;
    std::shared_ptr<storage::EquipmentItem> weapon = TryToGetWeaponForAscensionTutorial();
    if (!weapon) {
        weapon = std::make_shared<storage::EquipmentItem>(gameSettings->DefaultArenaWeapon());
        inventory->CollectItem(weapon, TutorialPlacement, false);
    }
    if (const std::vector<settings::ResourcePrice>* price = gameSettings->GetAscensionPrice(*weapon))
        for (const settings::ResourcePrice& entry : *price) {
            const int missing = entry.Amount() - storages->GetResource(kPlayerStorage, entry.Type());
            if (missing > 0)
                storages->AddResource(kPlayerStorage, entry.Type(), missing, TutorialPlacement, true);
        }
    _tutorialWeapon = weapon;
}

Routine ItemsAscensionScreen::AscensionTutorial(equipment::EquipmentItemCard* card) {
    constexpr Vector3 kHandOffset{0, -20, 0};
    card->GetTransform().SetAsFirstSibling();
    ShowTutorialHint(nullptr, card->GetTransform(), kHandOffset);
    while (!_selectedItem) co_await NextFrame{};
    if (ui::NimboButton* button = _ascensionButton.Get())
        ShowTutorialHint(nullptr, button->GetTransform(), kHandOffset);
    bool ascended = false;
    EventConnection ascension =
        ItemAscended.Connect([&ascended](storage::EquipmentItem&) { ascended = true; });
    while (!ascended) co_await NextFrame{};
    ascension.Disconnect();
    if (missions::TutorialController* controller = missions::TutorialController::Current())
        controller->HideAll();
}

void ItemsAscensionScreen::BaseSetup() {
    if (InventorySelector* selector = _inventorySelector.Get()) {
        selector->Initialize([](equipment::EquipmentItemCard* card) { MarkAscension(card); });
        _connections =
            itemops::FollowSelector(*selector, *this, [this](const auto& item) { SelectItem(item); });
    }
    SelectItem(nullptr);
    services::AnalyticsHelper::AscensionOpen();
}

void ItemsAscensionScreen::SelectItem(const std::shared_ptr<storage::EquipmentItem>& item) {
    _selectedItem = item;
    SetupView();
    if (!item)
        if (InventorySelector* selector = _inventorySelector.Get()) itemops::UpdateSelectorTitle(*selector);
}

void ItemsAscensionScreen::SetupView() {
    _statRows.clear();
    _price.clear();
    _target.reset();
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!_selectedItem || !gameSettings) {
        _isEnoughResources = false;
        return;
    }
    const storage::EquipmentItem& item = *_selectedItem;
    storage::EquipmentItem target = storage::EquipmentItem::CopyOf(item);
    target.Reforge(item.Level());
    _target = target;
    if (const settings::InventoryItemEconomyDescriptor* descriptor =
            gameSettings->GetEquipmentDescriptor(item.ID()))
        for (const settings::RarityBoost& boost : descriptor->RarityBoosts()) {
            if (boost.Rarity() != settings::ItemRarity::Common) continue;
            StatRow row{boost.Boost().ToString(item.Rarity(), item.Level(), false, nullptr),
                        boost.Boost().ToString(target.Rarity(), target.Level(), false, nullptr)};
            if (row.before != row.after) _statRows.push_back(std::move(row));
        }
    InventorySelector* selector = _inventorySelector.Get();
    if (selector) selector->ResetMaterialsMinValues();
    const std::vector<settings::ResourcePrice>* price = gameSettings->GetAscensionPrice(item);
    if (!price || price->empty()) {
        // An item without a price for the next rarity cannot stay chosen.
        _selectedItem.reset();
        _target.reset();
        _isEnoughResources = false;
        if (selector) selector->ResetSelection();
        return;
    }
    _price = *price;
    _isEnoughResources = true;
    _isEnoughSpheres = true;
    for (const settings::ResourcePrice& entry : _price) {
        if (selector) selector->SetMaterialMinValueTo(entry.Type(), entry.Amount());
        if (itemops::Held(kPlayerStorage, entry.Type()) >= entry.Amount()) continue;
        _isEnoughResources = false;
        if (itemops::IsAscensionSphere(entry.Type())) _isEnoughSpheres = false;
    }
}

void ItemsAscensionScreen::OnAscensionButtonClicked() {
    if (!_selectedItem || _selectedItem->IsLegacy() || _closing) return;
    if (_isEnoughResources) {
        storage::EquipmentItem& item = *_selectedItem;
        if (auto storages = storage::SaveGroup<storage::SaveStorageMembers>())
            for (const settings::ResourcePrice& entry : _price)
                storages->RemoveResource(kPlayerStorage, entry.Type(), entry.Amount(), Placement);
        item.Reforge(item.Level());
        item.UpdateItemIfEquipped();
        services::AnalyticsHelper::AscensionDone(item.ID(), RarityName(item.Rarity()), item.Level());
        ItemAscended.Invoke(item);
        if (scene::FeedbacksLibrary* feedbacks = scene::FeedbacksLibrary::Instance())
            feedbacks->ItemUpgrade()->Play();
        SetInteractable(false);
        if (auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>())
            inventory->AscendEquipmentEvent(item);
        if (auto missions = storage::SaveGroup<storage::SaveMissionMembers>())
            missions->CompleteMissionAction(AscendWeaponAction);
        StartRoutine(RefreshLater());
        return;
    }
    // Short of runes alone the button does nothing; short of spheres it points to where they come from.
    if (!_isEnoughSpheres) ShowSpheresHint();
}

void ItemsAscensionScreen::ShowSpheresHint() {
    itemops::ShowSpheresHint(*this, Hint());
}

Routine ItemsAscensionScreen::RefreshLater() {
    co_await WaitForSeconds{kRefreshDelay};
    InventorySelector* selector = _inventorySelector.Get();
    if (selector) {
        selector->UpdateSelectedCard(false);
        selector->ResortInventory();
        for (equipment::EquipmentItemCard* card : selector->EquipmentCards()) MarkAscension(card);
    }
    if (!selector || selector->SelectedCard()) SetupView();
    SetInteractable(true);
}

void ItemsAscensionScreen::Close(ResourceHintResult result) {
    if (_closing) return;
    _closing = true;
    SetInteractable(false);
    UIScreen::Close(result);
}

void ItemsAscensionScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    itemops::CloseOrHold(args, Interactable(), [this] { Close(); });
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::ItemsAscensionScreen, "ItemsAscensionScreen");
