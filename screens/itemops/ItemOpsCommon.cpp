/*
 * Holds the small helpers that the item operation screens build on: button subscriptions, selector
 * wiring, storage reads, texts, palette and alerts. A screen registers clicks through ButtonClicks
 * and selector events through FollowSelector, and has to drop both when it is destroyed. The
 * storage helpers read the save afresh on each call and keep no copy, so their answers follow the
 * latest payment.
 */
#include "screens/itemops/ItemOpsCommon.h"

#include "engine/system/Log.h"
#include "equipment/EquipmentItemCard.h"
#include "services/localization/LocalizationService.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/alerts/AlertsService.h"
#include "ui/alerts/AlertsServiceExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::screens::itemops {

void ButtonClicks::Add(ui::NimboButton* button, std::function<void()> handler) {
    // A null button is skipped, so a screen may pass optional scene references unchecked. The
    // returned id is kept because RemoveAll needs it to take off this handler alone.
    if (button) _clicks.emplace_back(Ref<ui::NimboButton>(button), button->AddOnClick(std::move(handler)));
}

void ButtonClicks::RemoveAll() {
    // A button may be destroyed before its screen, so each reference is resolved again before its
    // handler is removed.
    for (auto& [button, id] : _clicks)
        if (ui::NimboButton* live = button.Get()) live->RemoveOnClick(id);
    _clicks.clear();
}

std::vector<EventConnection> FollowSelector(
    InventorySelector& selector, ui::UIScreenBase& screen,
    std::function<void(const std::shared_ptr<storage::EquipmentItem>&)> chosen) {
    std::vector<EventConnection> connections;
    connections.push_back(
        selector.ItemSelected.Connect([chosen](equipment::EquipmentItemCard& card) { chosen(card.Item()); }));
    connections.push_back(selector.ItemDeselected.Connect([chosen] { chosen(nullptr); }));
    // The handler holds a Ref and tests it on each signal, so a change of availability after the
    // screen has gone does nothing.
    Ref<ui::UIScreenBase> target(&screen);
    connections.push_back(selector.AvailabilityChanged.Connect([target](bool available) {
        if (target)
            if (CanvasGroup* group = target->RootCanvasGroup()) group->SetInteractable(available);
    }));
    return connections;
}

void UpdateSelectorTitle(InventorySelector& selector) {
    bool anyAvailable = false;
    // Null, empty and unavailable cards count for nothing, so an empty list also gives the NoItems
    // title.
    for (equipment::EquipmentItemCard* card : selector.EquipmentCards())
        anyAvailable = anyAvailable || (card && !card->IsEmpty() && card->IsAvailable());
    selector.SetTitle(anyAvailable ? InventorySelector::TitleText::SelectItem
                                   : InventorySelector::TitleText::NoItems);
}

IAscensionSpheresHint* SpheresHint(IAscensionSpheresHint* given, Component* named) {
    return given ? given : dynamic_cast<IAscensionSpheresHint*>(named);
}

void NoSpheresHint(const std::string& screen) {
    // The screen's scene names no spheres hint (designer data): the press shows nothing.
    Debug::LogWarning(screen + ": no spheres hint to show");
}

void CloseOrHold(ui::IBackButtonPressedEventArgs& args, bool interactable,
                 const std::function<void()>& close) {
    if (interactable)
        close();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

int Held(const std::string& storage, settings::ResourceType type) {
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    return storages ? storages->GetResource(storage, type) : 0;
}

bool Covers(const std::string& storage, const std::vector<settings::ResourcePrice>& price) {
    // An empty price counts as not covered, so an item without a price never looks affordable.
    if (price.empty()) return false;
    for (const settings::ResourcePrice& entry : price)
        if (Held(storage, entry.Type()) < entry.Amount()) return false;
    return true;
}

std::string Localized(const std::string& key) {
    services::LocalizationService& service = services::LocalizationService::Instance();
    if (!service.IsReady() || !service.HasLocalizedString(key)) return key;
    return service.GetLocalizedString(key);
}

const ui::Palette& PaletteOrDefault() {
    static const ui::Palette builtIn;
    const ui::Palette* palette = ui::Palette::Instance();
    return palette ? *palette : builtIn;
}

void ShowAlert(ui::IAlertsService* alerts, const std::string& key) {
    // Declared outside the block so that the registered service stays alive while the raw pointer
    // to it is in use.
    std::shared_ptr<ui::IAlertsService> registered;
    if (!alerts) {
        registered = ui::AlertsService::Instance();
        alerts = registered.get();
    }
    if (!alerts) {
        Debug::LogError("Item operations: no alerts service to show '" + key + "' with");
        return;
    }
    ui::AlertsServiceExtensions::ShowMessage(*alerts, "", key, kAlertDuration);
}

bool IsAscensionSphere(settings::ResourceType type) {
    // A range check on the enum values: it holds only while the spheres stay contiguous, from
    // OrbUncommon up to OrbLegend.
    return type >= settings::ResourceType::OrbUncommon && type <= settings::ResourceType::OrbLegend;
}

std::vector<settings::ResourcePrice> SumByType(const std::vector<settings::ResourcePrice>& entries) {
    // The map merges repeated types and sets the order: OrbRare 1 and OrbRare 2 come out as a
    // single OrbRare 3.
    std::map<settings::ResourceType, int> sums;
    for (const settings::ResourcePrice& entry : entries) sums[entry.Type()] += entry.Amount();
    std::vector<settings::ResourcePrice> out;
    for (const auto& [type, amount] : sums) out.emplace_back(type, amount);
    return out;
}

}  // namespace wf::screens::itemops
