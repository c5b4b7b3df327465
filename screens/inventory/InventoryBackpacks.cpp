/*
 * Shows backpacks as cards and keeps the tab's card list, equipped badges and new dot in step with
 * the save. A card draws itself from a descriptor, and a null one makes it an empty slot. The tab
 * reads owned ids from the save, sorts them by the settings' order, makes or reuses cards and pads
 * with empty ones. Each card reports its presses and new-state changes to the tab through
 * connections held in _cardEvents.
 */
#include "screens/inventory/InventoryBackpacks.h"

#include <algorithm>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "settings/SettingsHelpers.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveGroups.h"
#include "ui/palette/Palette.h"

namespace wf::screens {

namespace {

// Null when there are no settings, so each caller tests the result before using it.
const settings::BackpackSettings* Section() {
    const auto* settings = settings::GameSettings::Instance();
    return settings ? &settings->Backpacks() : nullptr;
}

void Paint(Graphic* graphic, Color color) {
    if (graphic) graphic->SetColor(color);
}

}  // namespace

// ---- the plain card ----

void BackpackCard::Initialize(const settings::BackpackDescriptor* descriptor) {
    // The card keeps a bare pointer and does not own the descriptor, which must outlive its use
    // here. RefreshView is virtual, so an inventory card updates its new badge in the same call.
    _descriptor = descriptor;
    RefreshView();
}

std::string BackpackCard::ID() const {
    return _descriptor ? _descriptor->Id() : std::string();
}

bool BackpackCard::UseRarityColors() const {
    const auto* section = Section();
    return _descriptor && section && section->UseRarityColorsForOwned();
}

void BackpackCard::RefreshView() {
    if (_button) _button->SetInteractable(_descriptor != nullptr);
    if (_icon) {
        const bool load = ShouldLoadIcon();
        _icon->gameObject()->SetActive(load);
        // The descriptor is tested as well, because an override of ShouldLoadIcon could answer yes
        // for an empty card.
        if (load && _descriptor) {
            if (const auto* section = Section()) {
                if (auto icon = section->GetIcon(_descriptor->Id()))
                    _icon->SetSprite(Sprite::Named(icon->name));
            }
        }
    }
    if (UseRarityColors()) {
        ApplyRarityColors();
    } else {
        ApplyEmptyColors();
    }
}

void BackpackCard::ApplyRarityColors() {
    const ui::Palette* palette = ui::Palette::Instance();
    // Without a palette the parts keep the colours they have.
    if (!palette || !_descriptor) return;
    const lark::ColorScheme& scheme = palette->GetRarityColors(_descriptor->Rarity());
    Paint(_itemBack.Get(), ui::RarityPalette::Base(scheme));
    Paint(_itemOutline.Get(), ui::RarityPalette::Light(scheme));
    Paint(_backShade.Get(), ui::RarityPalette::Dark(scheme));
}

void BackpackCard::ApplyEmptyColors() {
    const ui::Palette* palette = ui::Palette::Instance();
    if (!palette) return;
    const lark::ColorScheme& scheme = palette->SlotBadgeScheme();
    Paint(_backShade.Get(), scheme[0]);
    Paint(_itemBack.Get(), scheme[0]);
    Paint(_itemOutline.Get(), scheme[1]);
}

void BackpackCard::OnEnable() {
    if (_button) _click = _button->onClick.Connect([this] { Pressed.Invoke(*this); });
}

void BackpackCard::OnDisable() {
    _click = {};
}

// ---- the inventory card ----

void InventoryBackpackCard::RefreshView() {
    BackpackCard::RefreshView();
    // Read from the save at each refresh, so filling an empty card with a newly owned backpack
    // turns its badge on and raises NewStateChanged.
    SetNewBadgeState(GetIsNewState());
}

bool InventoryBackpackCard::GetIsNewState() const {
    auto backpacks = storage::SaveGroup<storage::SaveBackpackMembers>();
    return _descriptor && backpacks && backpacks->IsBackpackNewlyOwned(_descriptor->Id());
}

void InventoryBackpackCard::SetIsEquipped(bool value) {
    _isEquipped = value;
    if (_equippedBadge) _equippedBadge->SetActive(value);
}

void InventoryBackpackCard::SetNewBadgeState(bool active) {
    // The badge object is set even when the state is unchanged: a first refresh with false still
    // hides a badge that the scene left switched on.
    if (_newBadge) _newBadge->SetActive(active);
    if (_isNew == active) return;
    // Stored before the event, because the tab's listener reads IsNew() from the cards to decide
    // about its dot.
    _isNew = active;
    NewStateChanged.Invoke(*this, active);
}

// ---- the tab ----

std::vector<std::string> InventoryBackpacksTab::GetOwnedBackpacksIDs(bool ascending) {
    auto backpacks = storage::SaveGroup<storage::SaveBackpackMembers>();
    const auto* section = Section();
    if (!backpacks) return {};
    std::vector<std::string> ids = backpacks->GetBackpacksInventory();
    // Without settings every id gets the same order, and the stable sort below then leaves the
    // save's order as it is.
    const auto order = [&](const std::string& id) {
        return section ? section->GetBackpackOrder(id) : settings::BackpackSettings::UnlistedOrder;
    };
    // Ids of equal order keep the save's sequence in both directions, so descending is not always
    // the exact reverse. With a=2, b=1, c=2 ascending gives b, a, c and descending gives a, c, b.
    std::stable_sort(ids.begin(), ids.end(), [&](const std::string& a, const std::string& b) {
        return ascending ? order(a) < order(b) : order(a) > order(b);
    });
    return ids;
}

InventoryBackpackCard* InventoryBackpacksTab::MakeCard(const settings::BackpackDescriptor* descriptor,
                                                       bool isEquipped) {
    return CreateCard([&](InventoryBackpackCard* card) {
        card->SetIsEquipped(isEquipped);
        // Runs before NewStateChanged is connected, so a card that starts out new does not reach
        // OnNewStateChanged. TryLoadContent therefore works out the dot itself once its cards
        // exist.
        card->Initialize(descriptor);
        _cardEvents.push_back(card->Pressed.Connect([this](BackpackCard& pressed) {
            // Pressed is declared on the plain card and passes that type, while the tab reports
            // its own card type.
            InvokeCardWasPressed(dynamic_cast<InventoryBackpackCard*>(&pressed));
        }));
        _cardEvents.push_back(card->NewStateChanged.Connect(
            [this](InventoryBackpackCard&, bool isNew) { OnNewStateChanged(isNew); }));
    });
}

bool InventoryBackpacksTab::TryLoadContent(const std::function<void(InventoryBackpackCard*)>& cardCreated) {
    if (!_shouldLoadContent) return false;
    auto backpacks = storage::SaveGroup<storage::SaveBackpackMembers>();
    const auto* section = Section();
    const std::string worn = backpacks ? backpacks->GetActivePlayerBackpack() : std::string();
    for (const std::string& id : GetOwnedBackpacksIDs(true)) {
        const settings::BackpackDescriptor* descriptor = section ? section->GetDescriptor(id) : nullptr;
        // An owned id that the settings do not describe gets no card.
        if (!descriptor) continue;
        InventoryBackpackCard* card = MakeCard(descriptor, id == worn);
        if (cardCreated) cardCreated(card);
    }
    // Padding comes last, so that the empty cards follow the owned ones.
    FillEmptySlots([this] { MakeCard(nullptr, false); });
    UpdateNewNotificationState();
    return true;
}

void InventoryBackpacksTab::AddNewBackpacks() {
    auto backpacks = storage::SaveGroup<storage::SaveBackpackMembers>();
    const auto* section = Section();
    const std::string worn = backpacks ? backpacks->GetActivePlayerBackpack() : std::string();
    // Descending, because each card is moved to the front and the last one handled ends up first.
    // Orders 1, 2, 3 are handled as 3, 2, 1, and the front grows as 3, then 2 3, then 1 2 3.
    for (const std::string& id : GetOwnedBackpacksIDs(false)) {
        auto it = std::find_if(_cards.begin(), _cards.end(), [&](const InventoryBackpackCard* card) {
            return !card->IsEmpty() && card->ID() == id;
        });
        InventoryBackpackCard* card = it != _cards.end() ? *it : nullptr;
        if (!card) {
            const settings::BackpackDescriptor* descriptor = section ? section->GetDescriptor(id) : nullptr;
            // An empty slot is filled before a new card is made, so padding is used up first.
            auto empty = std::find_if(_cards.begin(), _cards.end(),
                                      [](const InventoryBackpackCard* c) { return c->IsEmpty(); });
            if (empty != _cards.end()) {
                card = *empty;
                card->SetIsEquipped(id == worn);
                card->Initialize(descriptor);
            } else {
                card = MakeCard(descriptor, id == worn);
            }
        }
        card->GetTransform().SetAsFirstSibling();
        // The list follows the screen's order.
        std::erase(_cards, card);
        _cards.insert(_cards.begin(), card);
    }
    // Filled slots reduced the padding, so it is topped up again.
    FillEmptySlots([this] { MakeCard(nullptr, false); });
}

void InventoryBackpacksTab::UpdateEquippedStates() {
    auto backpacks = storage::SaveGroup<storage::SaveBackpackMembers>();
    const std::string worn = backpacks ? backpacks->GetActivePlayerBackpack() : std::string();
    for (InventoryBackpackCard* card : _cards) {
        // The empty test matters: without a save the worn id is an empty string, which is also
        // what ID() returns for an empty card.
        const bool equipped = !card->IsEmpty() && card->ID() == worn;
        card->SetIsEquipped(equipped);
        // Clears the mark on the card only. The save's newly owned list is not touched here, and a
        // later RefreshView reads it again.
        if (equipped) card->HideNewBadge();
    }
}

void InventoryBackpacksTab::Hide() {
    if (_tab) _tab->gameObject()->SetActive(false);
}

void InventoryBackpacksTab::UpdateNewNotificationState() {
    _newNotificationActive = std::any_of(_cards.begin(), _cards.end(),
                                         [](const InventoryBackpackCard* card) { return card->IsNew(); });
    if (_newNotification) _newNotification->SetActive(_newNotificationActive);
}

void InventoryBackpacksTab::OnNewStateChanged(bool isNew) {
    // A change that agrees with the dot cannot alter it. Otherwise all cards are scanned, since
    // one card losing its mark does not settle it: with two new cards, the dot stays on after the
    // first is cleared.
    if (_newNotificationActive != isNew) UpdateNewNotificationState();
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::BackpackCard, "BackpackCard");
WF_COMPONENT(wf::screens::InventoryBackpackCard, "InventoryBackpackCard");
WF_COMPONENT(wf::screens::InventoryBackpacksTab, "InventoryBackpacksTab");
