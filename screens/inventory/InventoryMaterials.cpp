/*
 * Builds the materials tab out of counting cards. The tab joins what the list components on its
 * own object return, has ClearAndSort drop repeats and order the rest, then makes one card per
 * material, tied to the tab's storage, and pads with empty cards. After that a card keeps its own
 * colour and text current through CountWasChanged. A tap runs from the select button through the
 * card's Pressed event to the tab's InvokeCardWasPressed.
 */
#include "screens/inventory/InventoryMaterials.h"

#include <algorithm>

#include "economy/resources/ResourceExtensions.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/text/Text.h"
#include "settings/GameSettings.h"
#include "settings/RuneTypes.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/palette/Palette.h"

namespace wf::screens {

using settings::ResourceType;

namespace {

void Show(Component* part, bool value) {
    if (part) part->gameObject()->SetActive(value);
}

}  // namespace

// ---- the card ----

void InventoryMaterialCard::SetupParts(const Parts& parts) {
    _rootOutline.Reset(parts.rootOutline);
    _iconPlaceholder.Reset(parts.iconPlaceholder);
    _lockMask.Reset(parts.lockMask);
    _selectButton.Reset(parts.selectButton);
    _infoButton.Reset(parts.infoButton);
}

void InventoryMaterialCard::Initialize() {
    ResourceCounter::Initialize();
    UpdateState();
}

// Emptiness is decided by the type alone, so a real material with an amount of 0 keeps its icon
// and counter. Without a palette the outline keeps the colour it had.
void InventoryMaterialCard::UpdateState() {
    const bool empty = IsEmpty();
    Show(Icon(), !empty);
    Show(CounterLabel(), !empty);
    const ui::Palette* palette = ui::Palette::Instance();
    if (_rootOutline && palette) _rootOutline->SetColor(palette->SlotActivatableScheme()[empty ? 0 : 1]);
    Show(_iconPlaceholder.Get(), empty);
    Show(_infoButton.Get(), economy::ResourceExtensions::IsAscensionSphere(ResourceType()));
}

// The colour is recomputed on every change, so one set by a host lasts only until the next. With a
// minimum of 5, a count of 4 turns red and 5 turns white. CountChanged goes last, so listeners
// already see the new IsCounterRed.
void InventoryMaterialCard::CountWasChanged() {
    ResourceCounter::CountWasChanged();
    SetCounterRed(Count() < _minResourceCount);
    CountChanged.Invoke(*this);
}

void InventoryMaterialCard::SetCounterRed(bool value) {
    // Stored before the label is looked up, so IsCounterRed also answers on a card without a
    // label.
    _counterRed = value;
    const ui::Palette* palette = ui::Palette::Instance();
    const Color red = palette ? palette->CounterRed : Color(1, 0.431f, 0.431f, 1);
    if (Text* label = CounterLabel()) label->SetColor(value ? red : Color(1, 1, 1, 1));
}

std::string InventoryMaterialCard::GetCounterText() const {
    std::string text = ResourceCounter::GetCounterText();
    return _counterFormat.empty() ? text : Format(_counterFormat, text);
}

// The mask object holds the lock state that IsAvailable reads; the button is switched the opposite
// way.
void InventoryMaterialCard::SetLockMask(bool value) {
    if (_lockMask) _lockMask->SetActive(value);
    if (_selectButton) _selectButton->SetInteractable(!value);
}

// Both handlers capture the card, so they are connected only while it is enabled and OnDisable
// lets them go.
void InventoryMaterialCard::OnEnable() {
    ResourceCounter::OnEnable();
    if (_selectButton) _selectClick = _selectButton->onClick.Connect([this] { Pressed.Invoke(*this); });
    if (_infoButton) _infoClick = _infoButton->onClick.Connect([this] { InfoRequested.Invoke(); });
}

void InventoryMaterialCard::OnDisable() {
    _selectClick = {};
    _infoClick = {};
    ResourceCounter::OnDisable();
}

// ---- the lists ----

std::vector<ResourceType> InventoryMaterialsList::ClearAndSort(const std::vector<ResourceType>& materials) {
    std::vector<ResourceType> result;
    for (ResourceType type : materials) {
        if (std::find(result.begin(), result.end(), type) == result.end()) result.push_back(type);
    }
    // The order follows the enum's numbers, so renumbering the enum reorders the tab: types
    // numbered 7, 3, 7 become 7, 3 and then 3, 7.
    const auto key = [](ResourceType type) {
        return type == ResourceType::OrbsShards ? 142 : static_cast<int>(type);
    };
    std::stable_sort(result.begin(), result.end(),
                     [&](ResourceType a, ResourceType b) { return key(a) < key(b); });
    return result;
}

std::vector<ResourceType> LevelUpMaterialsList::Compose(const std::vector<ResourceType>& levelUp,
                                                        bool hideCoins) {
    std::vector<ResourceType> materials = levelUp;
    materials.insert(materials.end(), settings::RuneTypes::RunesList.begin(),
                     settings::RuneTypes::RunesList.end());
    // Runs after the runes are appended, so Money goes whichever source it came from. Repeats stay
    // in; ClearAndSort removes them later.
    if (hideCoins) std::erase(materials, ResourceType::Money);
    return materials;
}

// Without settings this list still offers the runes, while the two lists below return nothing.
std::vector<ResourceType> LevelUpMaterialsList::GetMaterials() const {
    const auto* settings = settings::GameSettings::Instance();
    return Compose(settings ? settings->GetLevelUpResources() : std::vector<ResourceType>{}, _hideCoins);
}

std::vector<ResourceType> AscensionMaterialsList::GetMaterials() const {
    const auto* settings = settings::GameSettings::Instance();
    return settings ? settings->GetAscensionResources() : std::vector<ResourceType>{};
}

std::vector<ResourceType> LegacyItemsShatterMaterialsList::GetMaterials() const {
    const auto* settings = settings::GameSettings::Instance();
    return settings ? settings->GetLegacyItemShatterResources() : std::vector<ResourceType>{};
}

// ---- the tab ----

InventoryMaterialCard* InventoryMaterialsTab::MakeCard(ResourceType type) {
    return CreateCard([&](InventoryMaterialCard* card) {
        card->SetResourceType(type);
        // The card's own Initialize() hides the base overload that takes a storage, so the base is
        // named here. UpdateState follows because the look depends on the type set above.
        card->ResourceCounter::Initialize(_playerStorageId.Get());
        card->UpdateState();
        // Empty cards are connected too, so the tab may report a press of a card whose IsEmpty is
        // true.
        _cardPresses.push_back(card->Pressed.Connect(
            [this](InventoryMaterialCard& pressed) { InvokeCardWasPressed(&pressed); }));
    });
}

bool InventoryMaterialsTab::TryLoadContent(const std::function<void(InventoryMaterialCard*)>& cardCreated) {
    std::vector<ResourceType> all;
    for (const InventoryMaterialsList* list : gameObject()->GetComponents<InventoryMaterialsList>()) {
        std::vector<ResourceType> more = list->GetMaterials();
        all.insert(all.end(), more.begin(), more.end());
    }
    _materials = InventoryMaterialsList::ClearAndSort(all);
    if (!_showZeroAmount) {
        auto storage = storage::SaveGroup<storage::SaveStorageMembers>();
        const std::string id = _playerStorageId ? _playerStorageId->Id() : std::string();
        // Without a save storage no amount can be read, so every material is dropped and only the
        // padding remains.
        std::erase_if(_materials,
                      [&](ResourceType type) { return !storage || storage->GetResource(id, type) <= 0; });
    }
    // Checked after _materials is filled, so Materials() is up to date even when no cards are
    // made.
    if (!_shouldLoadContent) return false;
    for (ResourceType type : _materials) {
        InventoryMaterialCard* card = MakeCard(type);
        // The callback gets a card that already has its type, storage and look; padding cards are
        // not passed to it.
        if (cardCreated) cardCreated(card);
    }
    FillEmptySlots([this] { MakeCard(ResourceType::None); });
    return true;
}

}  // namespace wf::screens

// InventoryMaterialsList is not registered, as its pure virtual GetMaterials keeps it from being
// created.
WF_COMPONENT(wf::screens::InventoryMaterialCard, "InventoryMaterialCard");
WF_COMPONENT(wf::screens::LevelUpMaterialsList, "LevelUpMaterialsList");
WF_COMPONENT(wf::screens::AscensionMaterialsList, "AscensionMaterialsList");
WF_COMPONENT(wf::screens::LegacyItemsShatterMaterialsList, "LegacyItemsShatterMaterialsList");
WF_COMPONENT(wf::screens::InventoryMaterialsTab, "InventoryMaterialsTab");
