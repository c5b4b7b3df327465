/*
 * Runs the hero screen from opening to closing. Awake connects the fixed controls and subscribes
 * to attack and health, LoadContent fills the view from the save, and Close writes the name back
 * and leaves by way of an interstitial. Pressed cards lead to child screens whose results change
 * the save first and then the slots, cards and backpack shown. _lockChildPopupOpening is shared by
 * all presses that open a child screen, so one must finish before the next opens. HeroScreenOpener
 * wraps showing the screen for callers that just want to be told of its steps.
 */
#include "screens/hero/HeroScreen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "app/lark/EngineClassesExtensions.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "missions/tutorial/TutorialController.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "scene/helpers/Helpers.h"
#include "screens/itemops/ItemInfoScreen.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "services/ads/AdsService.h"
#include "services/ads/CorvKitAdsPlacement.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/gameplay/GameplayData.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "settings/PlayerCharacterSettings.h"
#include "storage/save/LocalizationDynamicKeys.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"

namespace wf::screens {

namespace {

using settings::EquipmentItemType;
using settings::StatType;

// Empty text counts as blank, since all_of is true for an empty range. The unsigned char parameter
// matters: isspace is undefined for negative values, which the bytes of non-ASCII names can be.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

RectTransform* RectOf(Component* component) {
    return component ? component->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

// Call it before Awake if the name field is among the parts, because Awake connects that field
// once. The two lists are cleared first, so a second call replaces the slots and entries instead
// of adding to them.
void HeroScreen::SetParts(const Parts& parts) {
    _characterAnimator.Reset(parts.characterAnimator);
    _hero.Reset(parts.hero);
    _playerLevel.Reset(parts.playerLevel);
    _playerName.Reset(parts.playerName);
    _fakePlayerName.Reset(parts.fakePlayerName);
    _playerNamePlaceholder.Reset(parts.playerNamePlaceholder);
    _currentEquipment.clear();
    for (auto* slot : parts.slots) _currentEquipment.emplace_back(slot);
    _equipmentSummary.clear();
    for (auto* entry : parts.summary) _equipmentSummary.emplace_back(entry);
    _inventory.Reset(parts.inventory);
    _inventoryFilter.Reset(parts.inventoryFilter);
    _activeBackpackCard.Reset(parts.activeBackpackCard);
}

// ---- creation and destruction ----

void HeroScreen::Awake() {
    UIScreen::Awake();
    if (_closeButton) _connections.push_back(_closeButton->onClick.Connect([this] { Close(); }));
    if (_playerName)
        _connections.push_back(_playerName->ValueChanged.Connect(
            [this](const std::string& text) { OnPlayerNameWasChanged(text); }));
    SubscribeGameplayValues();
    // From here on a changed attack or health value flies its difference over the summary;
    // ShowCurrentValues turns this off for a moment.
    _showSummaryChange = true;
}

void HeroScreen::OnDestroy() {
    _connections.clear();
    Tweening::Kill(this);
    // The character's rotation runs under its own id, so killing the tweens of this screen does
    // not stop it.
    Tweening::Kill(CharacterRotateAnimationId);
    UnsubscribeGameplayValues();
    UIScreen::OnDestroy();
}

void HeroScreen::SubscribeGameplayValues() {
    session::GameplayData* gameplay = session::GameplayData::Instance();
    if (!gameplay) {
        Debug::LogWarning("HeroScreen: no gameplay data, the summary stays empty.");
        return;
    }
    // Remembers the very object subscribed to, so that unsubscribing reaches it even if Instance()
    // later returns another one or none.
    _gameplaySubscribed.Reset(gameplay);
    _attackSubscription =
        gameplay->AttackPower().Subscribe([this](float value) { OnAttackPowerChanged(value); });
    _healthSubscription =
        gameplay->Health().Subscribe([this](float value) { UpdateSummary(StatType::HealthBonus, value); });
}

void HeroScreen::UnsubscribeGameplayValues() {
    auto* gameplay = dynamic_cast<session::GameplayData*>(_gameplaySubscribed.Get());
    // Cleared before the check, so a second call finds nothing and does no harm.
    _gameplaySubscribed.Reset(nullptr);
    if (!gameplay) return;
    gameplay->AttackPower().Unsubscribe(_attackSubscription);
    gameplay->Health().Unsubscribe(_healthSubscription);
}

// Writes the present values without flying a change: on opening, the difference from an entry's
// initial 0 would otherwise appear as a gain. The flag's former state is put back rather than set
// to true.
void HeroScreen::ShowCurrentValues() {
    auto* gameplay = dynamic_cast<session::GameplayData*>(_gameplaySubscribed.Get());
    if (!gameplay) return;
    const bool showChange = _showSummaryChange;
    _showSummaryChange = false;
    OnAttackPowerChanged(gameplay->AttackPower().Value());
    UpdateSummary(StatType::HealthBonus, gameplay->Health().Value());
    _showSummaryChange = showChange;
}

// The attack shown includes the bonus for the type of the equipped weapon, used as a factor: 100
// with a bonus of 1.2 is shown as 120. Without a weapon, its descriptor or the needed data, the
// plain value is shown.
void HeroScreen::OnAttackPowerChanged(float value) {
    float shown = value;
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    auto gameSettings = settings::GameSettings::Instance();
    auto* gameplay = dynamic_cast<session::GameplayData*>(_gameplaySubscribed.Get());
    if (inventory && gameSettings && gameplay) {
        if (ItemPtr weapon = inventory->GetEquippedItem(EquipmentItemType::Weapon))
            if (const auto* descriptor = gameSettings->GetWeaponDescriptor(weapon->ID()))
                shown = value * gameplay->GetAttackPowerBonus(descriptor->GetWeaponType());
    }
    UpdateSummary(StatType::AttackPowerBonus, shown);
}

// ---- opening ----

void HeroScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    LoadContent(parameters);
}

// Meant to run once for each opened screen: it adds connections without clearing the earlier ones,
// so a second run would answer one press twice. The slots are filled before the filter and the
// inventory, which depend on what the slots hold.
void HeroScreen::LoadContent(const Parameters& parameters) {
    ClearStroke();
    ShowCurrentValues();
    auto backpacks = storage::SaveGroup<storage::SaveBackpackMembers>();
    auto core = storage::SaveGroup<storage::SaveCoreMembers>();
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    // Kept until Close, which compares it with the backpack active by then.
    _initialBackpack = backpacks ? backpacks->GetActivePlayerBackpack() : std::string();
    if (_playerLevel && core) _playerLevel->SetText(std::to_string(core->PlayerXPLevel()));

    if (RectTransform* placeholder = RectOf(_playerNamePlaceholder.Get())) {
        // The layout must be rebuilt before the size is read. The measured width is later both the
        // width for a blank name and the limit for a long one.
        LayoutRebuilder::ForceRebuildLayoutImmediate(*placeholder);
        _placeholderWidth = placeholder->Size().x;
    }
    const std::string savedName = core ? core->PlayerName() : std::string();
    if (IsBlank(savedName)) {
        // No name is saved, so the width is set after a short wait instead of at once; an inactive
        // object skips the routine.
        if (gameObject()->ActiveInHierarchy()) StartRoutine(EmptyNameRoutine());
    } else {
        // SetText can raise ValueChanged. The flag keeps that from running the change handler, so
        // the copy and the width are updated once, below.
        _avoidPlayerNameChange = true;
        if (_playerName) _playerName->SetText(savedName);
        // Reads the text back from the field instead of using savedName, so the copy matches
        // whatever the field kept.
        if (_fakePlayerName && _playerName) _fakePlayerName->SetText(_playerName->GetText());
        _avoidPlayerNameChange = false;
        UpdatePlayerNameWidth();
    }

    for (const Ref<equipment::EquipmentItemSlot>& slot : _currentEquipment) {
        if (!slot) continue;
        // A slot with nothing equipped gets null, which shows it as empty.
        slot->Initialize(inventory ? inventory->GetEquippedItem(slot->EquipmentType()) : nullptr);
        _connections.push_back(slot->Pressed.Connect(
            [this](equipment::EquipmentItemCardBase& card) { OnEquipmentCardPressed(card); }));
    }
    if (_inventoryFilter) {
        Ref<HeroScreen> self(this);
        // A function, not a fixed list: each call collects the keys from the slots as they are
        // then, so items equipped later are excluded too. It is set before the inventory loads, so
        // the exclusion is already in place.
        _inventoryFilter->SetExcludedItems([self] {
            std::vector<Guid> keys;
            if (self)
                for (const auto& slot : self->_currentEquipment)
                    if (slot && !slot->IsEmpty()) keys.push_back(slot->ItemKey());
            return keys;
        });
    }
    if (_inventory) {
        _inventory->LoadContent(parameters.ShowBackpacksCollection);
        _connections.push_back(
            _inventory->PageWasChanged.Connect([this](InventoryTabType tab) { OnPageChanged(tab); }));
        if (auto* tab = _inventory->EquipmentTab())
            _connections.push_back(tab->CardWasPressed.Connect([this](equipment::EquipmentItemCard* card) {
                if (card) OnEquipmentCardPressed(*card);
            }));
        if (auto* tab = _inventory->BackpacksTab())
            _connections.push_back(tab->CardWasPressed.Connect([this](InventoryBackpackCard* card) {
                if (card) OnBackpackCardPressed(*card);
            }));
    }
    if (_activeBackpackCard) {
        if (parameters.ShowBackpacksCollection) {
            // The active backpack card is filled and connected just when the collection is to be
            // shown; otherwise it is hidden and its press has no handler.
            SetEquippedBackpack(_initialBackpack);
            _connections.push_back(_activeBackpackCard->Pressed.Connect(
                [this](BackpackCard& card) { OnActiveBackpackCardPressed(card); }));
        } else {
            _activeBackpackCard->gameObject()->SetActive(false);
        }
    }
    if (inventory &&
        (inventory->FirstEquippedItemTutorialStep() == 1 || inventory->FirstSwordTutorialStep() == 1))
        if (auto* tutorial = missions::TutorialController::Current()) tutorial->HideAll();
    services::AnalyticsHelper::OpenHeroScreen();
}

Routine HeroScreen::EmptyNameRoutine() {
    // Waits in real time, so a paused or slowed game does not hold it up.
    co_await WaitForSecondsRealtime{kEmptyNameDelay};
    UpdatePlayerNameWidth();
}

void HeroScreen::ClearStroke() {
    if (!_hero) return;
    // The true argument takes in inactive children, so parts switched on later carry no stroke
    // either.
    std::vector<Renderer*> renderers = _hero->GetComponentsInChildren<Renderer>(true);
    scene::Helpers::RemoveRendererStrokes(renderers);
}

// ---- the name ----

void HeroScreen::OnPlayerNameWasChanged(const std::string& text) {
    if (_avoidPlayerNameChange) return;
    if (_fakePlayerName) _fakePlayerName->SetText(text);
    UpdatePlayerNameWidth();
}

// Fits the name field to its text by measuring a second label with the same text. With a
// placeholder 200 wide, a name of 140 gives 140, a name of 260 gives 200, and a blank name gives
// 200.
void HeroScreen::UpdatePlayerNameWidth() {
    float width = _placeholderWidth;
    // Rebuilt first so that PreferredWidth below is measured from the current text.
    if (RectTransform* fake = RectOf(_fakePlayerName.Get()))
        LayoutRebuilder::ForceRebuildLayoutImmediate(*fake);
    if (_playerName && _fakePlayerName && !IsBlank(_playerName->GetText()))
        width = std::min(_placeholderWidth, _fakePlayerName->PreferredWidth());
    if (!_playerName) return;
    if (auto* element = _playerName->GetComponent<LayoutElement>()) element->SetPreferredWidth(width);
    if (RectTransform* field = RectOf(_playerName.Get())) {
        field->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
        if (auto* parent = field->ParentRect()) LayoutRebuilder::ForceRebuildLayoutImmediate(*parent);
    }
    if (_header) {
        Ref<HorizontalLayoutGroup> header = _header;
        // Switching the header's layout group off and, one frame later, on again makes it lay out
        // its children with the new width. The callback holds a Ref because the header may be gone
        // by then.
        header->SetEnabled(false);
        lark::EngineClassesExtensions::DelayedFrames(
            *this,
            [header] {
                if (header) header->SetEnabled(true);
            },
            1);
    }
}

// ---- the summary ----

void HeroScreen::UpdateSummary(StatType statType, float value) {
    EquipmentSummary* entry = SummaryOf(statType);
    if (!entry) return;
    // Rounding comes before the comparison with the previous value, so changes fly as whole
    // numbers: 10.4 to 10.6 is shown as 10 to 11 and flies 1. Halves go to the even neighbour in
    // the default rounding mode, so 2.5 becomes 2.
    entry->TryUpdateText(std::nearbyint(value), _showSummaryChange);
}

EquipmentSummary* HeroScreen::SummaryOf(StatType type) const {
    // Just the first stat type of an entry identifies it; a type further down its list is not
    // found.
    for (const Ref<EquipmentSummary>& entry : _equipmentSummary)
        if (entry && !entry->StatsTypes().empty() && entry->StatsTypes().front() == type) return entry.Get();
    return nullptr;
}

equipment::EquipmentItemSlot* HeroScreen::SlotOf(EquipmentItemType type) const {
    for (const Ref<equipment::EquipmentItemSlot>& slot : _currentEquipment)
        if (slot && slot->EquipmentType() == type) return slot.Get();
    return nullptr;
}

void HeroScreen::UpdateLevelUpMarks() {
    for (const Ref<equipment::EquipmentItemSlot>& slot : _currentEquipment)
        if (slot) slot->UpdateUpgradeBadgeAsLevelUp();
}

// ---- equipping ----

void HeroScreen::OnEquipmentCardPressed(equipment::EquipmentItemCardBase& pressed) {
    if (_lockChildPopupOpening) return;
    auto* card = dynamic_cast<equipment::EquipmentItemCard*>(&pressed);
    if (!card || !card->Item()) return;
    if (auto* tutorial = missions::TutorialController::Current()) tutorial->HideAll();
    card->SetSelected(true);
    card->MarkedSeen();
    card->Item()->SetIsNew(false);
    // Set before Show so that a second press during loading is ignored; the result callback
    // releases it.
    _lockChildPopupOpening = true;

    const ItemPtr item = card->Item();
    const auto* keys = storage::LocalizationDynamicKeys::Instance();
    std::string actionKey;
    if (keys) actionKey = item->IsEquipped() ? keys->UnEquipKey() : keys->EquipKey();
    ItemInfoScreen::Parameters parameters{item, actionKey, true, true};
    Ref<HeroScreen> self(this);
    Ref<equipment::EquipmentItemCard> cardRef(card);
    // Both facts are taken at the press, because the item's state may differ by the time the
    // result arrives.
    const bool fromSlot = dynamic_cast<equipment::EquipmentItemSlot*>(card) != nullptr;
    const bool wasEquipped = item->IsEquipped();
    auto shown = [self, cardRef](ItemInfoScreen& screen) {
        // A level-up redraws the pressed card at once and then the upgrade badges of all slots,
        // while the info screen is still open.
        screen.ItemLevelUp.Subscribe([self, cardRef] {
            if (cardRef) cardRef->RefreshView();
            if (self) self->UpdateLevelUpMarks();
        });
        // Deselecting hangs on the screen's closing, not on its result, so the card is released
        // whichever way the player leaves.
        screen.ScreenClosing.Subscribe([cardRef](ItemInfoScreen&) {
            equipment::EquipmentItemCardBase::DeselectEquipmentItemCard(cardRef.Get());
        });
    };
    ItemInfoScreen::Show(
        std::move(parameters),
        [self, cardRef, item, fromSlot, wasEquipped](ItemInfoScreen::Result result) {
            if (!self) return;
            // Released before the button check, so leaving without an action also allows the next
            // press.
            self->_lockChildPopupOpening = false;
            if (!result.IsActionButtonPressed) return;
            // An equipped item pressed in its slot is taken off; every other confirmed press
            // equips the item.
            if (fromSlot && wasEquipped) {
                if (auto* slot = dynamic_cast<equipment::EquipmentItemSlot*>(cardRef.Get()))
                    self->UnEquipItem(*slot);
                return;
            }
            self->EquipItem(item);
        },
        false, {}, std::move(shown));
}

// The item's id decides the slot. Without settings or a matching slot it returns before the save
// is touched, so save and view stay in step.
void HeroScreen::EquipItem(const ItemPtr& item) {
    if (!item) return;
    auto gameSettings = settings::GameSettings::Instance();
    if (!gameSettings) return;
    equipment::EquipmentItemSlot* slot = SlotOf(gameSettings->GetEquipmentType(item->ID()));
    if (!slot) return;
    if (auto* feedbacks = scene::FeedbacksLibrary::Instance()) feedbacks->EquipItem()->Play();
    if (auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>()) inventory->EquipItem(item);
    // Must be read before Initialize overwrites the slot's item. It is null if the slot was empty,
    // and ReplaceCard receives that null.
    ItemPtr previous = slot->Item();
    slot->Initialize(item);
    if (_inventory && _inventory->EquipmentTab())
        _inventory->EquipmentTab()->ReplaceCard(item->Key(), previous);
    PlayHappyAnimation();
}

void HeroScreen::UnEquipItem(equipment::EquipmentItemSlot& slot) {
    if (auto* feedbacks = scene::FeedbacksLibrary::Instance()) feedbacks->EquipItem()->Play();
    if (auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>())
        inventory->UnEquipItem(slot.EquipmentType());
    ItemPtr previous = slot.Item();
    slot.Initialize(nullptr);
    // The item taken off goes back to the inventory tab as a card; an empty slot adds none. It was
    // read before the slot was cleared.
    if (previous && _inventory && _inventory->EquipmentTab()) _inventory->EquipmentTab()->AddCard(previous);
}

void HeroScreen::PlayHappyAnimation() {
    if (_characterAnimator) _characterAnimator->DoCharacterAction(settings::CharacterAction::Happy);
}

// ---- backpacks ----

void HeroScreen::SetEquippedBackpack(const std::string& id) {
    auto gameSettings = settings::GameSettings::Instance();
    if (_activeBackpackCard && gameSettings)
        _activeBackpackCard->Initialize(gameSettings->Backpacks().GetDescriptor(id));
}

// Returns true when the card shown had to change, which tells the caller to refresh the equipped
// marks in the tab. A card without a descriptor counts as out of date.
bool HeroScreen::TryUpdateEquippedBackpack() {
    auto backpacks = storage::SaveGroup<storage::SaveBackpackMembers>();
    if (!backpacks || !_activeBackpackCard) return false;
    const std::string active = backpacks->GetActivePlayerBackpack();
    const auto* shown = _activeBackpackCard->Descriptor();
    if (shown && shown->Id() == active) return false;
    SetEquippedBackpack(active);
    return true;
}

void HeroScreen::OnBackpackCardPressed(InventoryBackpackCard& card) {
    auto backpacks = storage::SaveGroup<storage::SaveBackpackMembers>();
    const auto* descriptor = card.Descriptor();
    // Pressing the backpack already active does nothing, so it is not counted as a manual change.
    if (!backpacks || !descriptor || descriptor->Id() == backpacks->GetActivePlayerBackpack()) return;
    backpacks->SetActivePlayerBackpack(descriptor->Id());
    _wasBackpackChangeManual = true;
    if (_inventory && _inventory->BackpacksTab())
        for (InventoryBackpackCard* other : _inventory->BackpacksTab()->Cards())
            if (other && other->IsEquipped()) {
                other->SetIsEquipped(false);
                break;
            }
    card.SetIsEquipped(true);
    card.HideNewBadge();
    if (_activeBackpackCard) _activeBackpackCard->Initialize(descriptor);
}

void HeroScreen::OnActiveBackpackCardPressed(BackpackCard&) {
    if (_lockChildPopupOpening) return;
    _lockChildPopupOpening = true;
    Ref<HeroScreen> self(this);
    // The callback holds its own share of the store, which therefore stays alive until the
    // collection screen has been given it.
    std::shared_ptr<IBackpackStore> store = _backpackStore;
    try {
        BackpacksCollectionScreen::Show(
            [self](BackpackCollectionResult result) {
                if (self) self->OnBackpackCollectionClosed(result);
            },
            false, {}, [store](BackpacksCollectionScreen& screen) { screen.SetStore(store); });
    } catch (const std::exception& e) {
        Debug::LogError(std::string("HeroScreen: ") + e.what() + "; the backpack collection does not open.");
        // If Show throws, no result callback will come, so the lock is released here; otherwise no
        // item or backpack screen could open again.
        _lockChildPopupOpening = false;
    }
}

void HeroScreen::OnBackpackCollectionClosed(const BackpackCollectionResult& result) {
    if (auto backpacks = storage::SaveGroup<storage::SaveBackpackMembers>())
        backpacks->MarkBackpackCollectionSeen();
    if (_backpackCollectionNotification) _backpackCollectionNotification->SetState(false);
    InventoryBackpacksTab* tab = _inventory ? _inventory->BackpacksTab() : nullptr;
    // New cards are added before the equipped states are updated, so a newly gained backpack that
    // is now active gets its mark too.
    if (tab && result.ShouldUpdateBackpacks) tab->AddNewBackpacks();
    if (TryUpdateEquippedBackpack() && tab) tab->UpdateEquippedStates();
    _lockChildPopupOpening = false;
    // Only ever raised here: a collection visit without a manual change must not erase an earlier
    // manual choice.
    if (result.WasBackpackChangeManual) _wasBackpackChangeManual = true;
}

// ---- pages ----

void HeroScreen::OnPageChanged(InventoryTabType tab) {
    if (!_characterAnimator) return;
    // Stops a turn still under way, so quick page changes do not leave two tweens pulling at one
    // rotation.
    Tweening::Kill(CharacterRotateAnimationId);
    DOLocalRotate(_characterAnimator->GetTransform(),
                  tab == InventoryTabType::Backpacks ? kBackpacksRotation : kOtherPagesRotation, kRotateTime)
        .SetEase(Ease::OutCubic)
        .SetUpdate(true)
        .SetId(CharacterRotateAnimationId);
}

// ---- closing ----

void HeroScreen::Close() {
    // The ad can delay the real closing, so further presses meanwhile are ignored and the save and
    // analytics steps run once.
    if (_closing) return;
    _closing = true;
    if (auto core = storage::SaveGroup<storage::SaveCoreMembers>()) {
        // Without a name field the saved name is kept. A name of spaces alone is stored as empty,
        // which makes the next opening treat it as unset.
        const std::string name = _playerName ? _playerName->GetText() : core->PlayerName();
        core->SetPlayerName(IsBlank(name) ? std::string() : name);
    }
    if (auto backpacks = storage::SaveGroup<storage::SaveBackpackMembers>()) {
        const std::string active = backpacks->GetActivePlayerBackpack();
        // Compares just the ends of the visit: switching from A to B and back to A reports
        // nothing. The last argument is true when no manual choice was made.
        if (active != _initialBackpack)
            services::AnalyticsHelper::BackpackChange(_initialBackpack, active, !_wasBackpackChangeManual);
    }
    if (auto* manager = equipment::BackpacksManager::Instance()) manager->UpdateNotificationsState();
    Ref<HeroScreen> self(this);
    auto close = [self] {
        // Names the base version on purpose: this class's Close would return at once, as _closing
        // is already set. The reference covers a screen destroyed while the ad ran.
        if (self) self->UIScreen::Close();
    };
    const std::shared_ptr<services::IAdsService>& ads = services::AdsService::Instance();
    if (!ads) {
        close();
        return;
    }
    ads->ShowInterstitial(services::CorvKitAdsPlacement::HeroScreenOutInterstitial,
                          [close](const services::IAdsImpressionResult&) { close(); });
}

void HeroScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    itemops::CloseOrHold(args, Interactable(), [this] { Close(); });
}

// ---- the session's opener ----

void HeroScreenOpener::Show(bool showBackpacksCollection, Steps steps) {
    // Several callbacks outlive this call and need the same steps, so they share one copy.
    auto shared = std::make_shared<Steps>(std::move(steps));
    std::shared_ptr<IBackpackStore> store = _makeStore ? _makeStore() : nullptr;
    auto shown = [shared, store](HeroScreen& screen) {
        // Without a store from the factory function the screen keeps the one it has.
        if (store) screen.SetBackpackStore(store);
        // Subscribed before the shown step runs, so a caller that closes the screen from that step
        // still gets its closing step.
        screen.ScreenClosing.Subscribe([shared](HeroScreen&) {
            if (shared->closing) shared->closing();
        });
        if (shared->shown) shared->shown();
    };
    try {
        HeroScreen::Show(
            HeroScreenParameters{showBackpacksCollection},
            [shared](ui::NoValue) {
                if (shared->closed) shared->closed();
            },
            false, {}, std::move(shown));
    } catch (const std::exception& e) {
        // A screen that cannot even be asked for (no screen manager) must not leave the hero button's
        // binding off.
        Debug::LogError(std::string("HeroScreen: ") + e.what() + "; the hero screen does not open.");
        // After a failed Show the caller gets closed without shown or closing before it, so its
        // closed step must not rely on them.
        if (shared->closed) shared->closed();
    }
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::HeroScreen, "HeroScreen");
