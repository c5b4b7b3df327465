/*
 * Lets the player raise a chosen item to its next rarity in exchange for materials. The selector
 * reports a choice to SelectItem, and SetupView derives the preview item, the stat rows, the price
 * and the two "enough" flags from it. The ascension button trusts those results, so taps stay off
 * from a payment until RefreshLater has rebuilt them. OnLoaded may first prepare a one-time
 * tutorial, which then runs as a routine beside the normal flow. Taps are also off during the
 * entrance and exit animations, and _closing keeps a late callback from turning them on again.
 */
#include "screens/itemops/ItemsAscensionScreen.h"

#include <algorithm>
#include <utility>

#include "app/lark/EngineClassesExtensions.h"
#include "economy/drops/ArenaDropController.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Layout.h"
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
#include "ui/animation/UIAnimationExtensions.h"

namespace wf::screens {

namespace {

// A card's upgrade badge shows whether its item can ascend now.
void MarkAscension(equipment::EquipmentItemCard* card) {
    // An empty card has no item to ask, so that is tested before Item() is read.
    if (card && !card->IsEmpty()) card->SetUpgradeBadge(card->Item()->IsAscensionAvailable());
}

std::string RarityName(settings::ItemRarity rarity) {
    // A rarity without a registered name gives an empty string.
    return std::string(ser::EnumNames<settings::ItemRarity>().NameOf(rarity).value_or(""));
}

}  // namespace

// May return null; PrepareTutorial then gives the player the default arena weapon instead.
std::shared_ptr<storage::EquipmentItem> ItemsAscensionScreen::TryToGetWeaponForAscensionTutorial() {
    return economy::ArenaDropController::TryToGetWeaponForAscensionTutorial();
}

void ItemsAscensionScreen::Awake() {
    UIScreen::Awake();
    // Buttons the scene leaves unset are skipped by Add, so no check is needed here.
    _clicks.Add(_closeButton.Get(), [this] { Close(); });
    _clicks.Add(_ascensionButton.Get(), [this] { OnAscensionButtonClicked(); });
}

void ItemsAscensionScreen::OnDestroy() {
    // The entrance and exit animations run under this id. They are stopped first, so that none
    // goes on animating a screen that is being taken apart.
    Tweening::Kill(TweenId(this));
    _clicks.RemoveAll();
    _connections.clear();
    UIScreen::OnDestroy();
}

IAscensionSpheresHint* ItemsAscensionScreen::Hint() const {
    // A hint given in code wins over the scene's component; the result is null when there is
    // neither.
    return itemops::SpheresHint(_hintOverride, _spheresHint.Get());
}

void ItemsAscensionScreen::OnLoaded(ui::NoValue parameters) {
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    // Has to come before BaseSetup: the tutorial weapon and its materials must be in the save
    // before the selector is initialized, because its cards are searched for that weapon below.
    if (inventory && inventory->IsFirstAscensionTutorial()) PrepareTutorial();
    BaseSetup();
    // The exchange empties the member, so the tutorial weapon is used once. Cards are matched by
    // pointer, not by id, so another copy of the same weapon does not count. If no card holds it,
    // no tutorial starts.
    if (std::shared_ptr<storage::EquipmentItem> weapon = std::exchange(_tutorialWeapon, nullptr))
        if (InventorySelector* selector = _inventorySelector.Get())
            for (equipment::EquipmentItemCard* card : selector->EquipmentCards())
                if (card && card->Item() == weapon) {
                    StartRoutine(AscensionTutorial(card));
                    break;
                }
    UIScreen::OnLoaded(parameters);
    // The panel takes taps once it has grown to full size.
    if (_back) {
        // Without a panel there is no entrance animation, and this whole step, including the tap
        // lock, is skipped.
        SetInteractable(false);
        Ref<ItemsAscensionScreen> self(this);
        ui::UIAnimationExtensions::ShowPopup(TweenId(this), nullptr, _canvasGroup.Get(), _back.Get(),
                                             kOpenTime, [self] {
                                                 // Close may have been called during the entrance;
                                                 // turning taps on then would let the player press
                                                 // buttons on a screen that is leaving.
                                                 if (self && !self->_closing) self->SetInteractable(true);
                                             });
    }
}

// Makes sure the player owns a weapon to ascend and holds its full price. OnLoaded has already
// checked that the save has an inventory, so it is used here without another check.
void ItemsAscensionScreen::PrepareTutorial() {
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    // Cleared first: the tutorial runs once per save whatever happens next.
    inventory->SetIsFirstAscensionTutorial(false);
    // Returning here leaves _tutorialWeapon null, which OnLoaded takes as no tutorial to run.
    if (!gameSettings || !storages) return;
    std::shared_ptr<storage::EquipmentItem> weapon = TryToGetWeaponForAscensionTutorial();
    if (!weapon) {
        weapon = std::make_shared<storage::EquipmentItem>(gameSettings->DefaultArenaWeapon());
        // Collected into the save, not just shown, so that the selector can offer it and the
        // player keeps it.
        inventory->CollectItem(weapon, TutorialPlacement, false);
    }
    if (const std::vector<settings::ResourcePrice>* price = gameSettings->GetAscensionPrice(*weapon))
        for (const settings::ResourcePrice& entry : *price) {
            // Tops up the shortfall only: a price of 3 with 1 held adds 2, and with 3 or more held
            // nothing is added.
            const int missing = entry.Amount() - storages->GetResource(kPlayerStorage, entry.Type());
            if (missing > 0)
                storages->AddResource(kPlayerStorage, entry.Type(), missing, TutorialPlacement, true);
        }
    _tutorialWeapon = weapon;
}

// Leads the player through two steps, each waiting frame by frame for the real action: first
// choosing a card, then pressing the ascension button. Choosing any item moves it on, not just the
// one pointed at.
Routine ItemsAscensionScreen::AscensionTutorial(equipment::EquipmentItemCard* card) {
    constexpr Vector3 kHandOffset{0, -20, 0};
    // Moves the card to the front of its siblings before the hint is pointed at it.
    card->GetTransform().SetAsFirstSibling();
    ShowTutorialHint(nullptr, card->GetTransform(), kHandOffset);
    while (!_selectedItem) co_await NextFrame{};
    if (ui::NimboButton* button = _ascensionButton.Get())
        ShowTutorialHint(nullptr, button->GetTransform(), kHandOffset);
    bool ascended = false;
    // Listens for the event that OnAscensionButtonClicked raises, so a press that only opens the
    // spheres hint does not end the tutorial.
    EventConnection ascension =
        ItemAscended.Connect([&ascended](storage::EquipmentItem&) { ascended = true; });
    while (!ascended) co_await NextFrame{};
    // The handler writes to a local of this routine, so it is disconnected before that local goes
    // out of scope.
    ascension.Disconnect();
    if (missions::TutorialController* controller = missions::TutorialController::Current())
        controller->HideAll();
}

void ItemsAscensionScreen::BaseSetup() {
    if (InventorySelector* selector = _inventorySelector.Get()) {
        // MarkAscension is handed over as the card callback; RefreshLater calls it again itself
        // once an ascension has changed the items.
        selector->Initialize([](equipment::EquipmentItemCard* card) { MarkAscension(card); });
        // The connections are kept as a member, so that OnDestroy can drop them.
        _connections =
            itemops::FollowSelector(*selector, *this, [this](const auto& item) { SelectItem(item); });
    }
    // Puts the screen into its deselected state, so that it opens with blank cards and cost
    // instead of whatever the scene holds.
    SelectItem(nullptr);
    services::AnalyticsHelper::AscensionOpen();
}

void ItemsAscensionScreen::SelectItem(const std::shared_ptr<storage::EquipmentItem>& item) {
    _selectedItem = item;
    SetupView();
}

// Rebuilds everything that depends on _selectedItem; it runs on each selection change and again
// after an ascension. The old rows, price and target are cleared first, so no early return can
// leave the price of another item behind. It ends in one of three ways: nothing chosen, no price
// for the item, or a full preview with its cost.
void ItemsAscensionScreen::SetupView() {
    _statRows.clear();
    _price.clear();
    _target.reset();
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    InventorySelector* selector = _inventorySelector.Get();
    if (!_selectedItem || !gameSettings) {
        // Deselected: nothing chosen, nothing to pay, the Common colours.
        _selectedItem.reset();
        _isEnoughResources = false;
        if (_sourceItemCard) _sourceItemCard->Initialize(nullptr);
        if (_targetItemCard) _targetItemCard->Initialize(nullptr);
        if (_itemNameTitle) _itemNameTitle->SetText("");
        ShowStatRows();
        ShowEmptyCost();
        PaintRarities(settings::ItemRarity::Common, settings::ItemRarity::Common);
        if (selector) itemops::UpdateSelectorTitle(*selector);
        RebuildLayoutLater();
        return;
    }
    const storage::EquipmentItem& item = *_selectedItem;
    // Works on a copy, so previewing does not change the player's item. The button later makes the
    // same Reforge call on the real item, with the same level, so the preview matches the result.
    storage::EquipmentItem target = storage::EquipmentItem::CopyOf(item);
    target.Reforge(item.Level());
    _target = target;
    if (_itemNameTitle) _itemNameTitle->SetText(item.GetLocalizedName());
    if (_sourceItemCard) _sourceItemCard->Initialize(_selectedItem);
    if (_targetItemCard) _targetItemCard->Initialize(std::make_shared<storage::EquipmentItem>(target));
    const settings::InventoryItemEconomyDescriptor* descriptor =
        gameSettings->GetEquipmentDescriptor(item.ID());
    if (descriptor)
        for (const settings::RarityBoost& boost : descriptor->RarityBoosts()) {
            // Only the Common boosts get a row here; boosts tied to other rarities are passed
            // over. On a sword with a Common attack boost and an Epic health boost, only the
            // attack is compared.
            if (boost.Rarity() != settings::ItemRarity::Common) continue;
            StatRow row{boost.Boost().ToString(item.Rarity(), item.Level(), false, nullptr),
                        boost.Boost().ToString(target.Rarity(), target.Level(), false, nullptr),
                        {}};
            // The displayed texts are compared, not the raw values, so a change too small to show
            // in the text gets no row.
            if (row.before == row.after) continue;
            const settings::BoostTypeDescriptor* type =
                gameSettings->GetBoostTypeDescriptor(boost.Boost().Stat());
            // Without a descriptor the row is still shown, with an empty icon name.
            row.icon = type ? type->_iconSmall : std::string();
            _statRows.push_back(std::move(row));
        }
    // A weapon's ability hits harder with the bonuses of the higher rarity.
    if (descriptor && gameSettings->GetEquipmentType(item.ID()) == settings::EquipmentItemType::Weapon)
        if (const settings::WeaponDescriptor* weapon = gameSettings->GetWeaponDescriptor(item.ID());
            weapon && weapon->GetAbilityAttackType() != settings::AbilityAttackType::None)
            if (const settings::AbilityAttackDescriptor* ability =
                    gameSettings->GetAbilityDescriptor(weapon->GetAbilityAttackType())) {
                // The same ability is described twice, once with the boosts of each rarity. The
                // row carries no icon and is dropped when both texts agree.
                StatRow row{ability->GetDamageString(descriptor->GetBoosts(item.Rarity()), nullptr),
                            ability->GetDamageString(descriptor->GetBoosts(target.Rarity()), nullptr),
                            {}};
                if (row.before != row.after) _statRows.push_back(std::move(row));
            }
    ShowStatRows();
    // Clears the minimums set for the previous item; otherwise its materials would stay marked
    // next to the new ones set below.
    if (selector) selector->ResetMaterialsMinValues();
    const std::vector<settings::ResourcePrice>* price = gameSettings->GetAscensionPrice(item);
    if (!price || price->empty()) {
        // An item without a price for the next rarity cannot stay chosen.
        _selectedItem.reset();
        _target.reset();
        _isEnoughResources = false;
        // The members are cleared before the selector lets go, because a deselection it signals
        // comes straight back through SelectItem into this method. The local reference to the item
        // must not be used after the reset above.
        if (selector) selector->ResetSelection();
        return;
    }
    // Copied, because the button pays from this list and the cost cards are built from it.
    _price = *price;
    _isEnoughResources = true;
    _isEnoughSpheres = true;
    // Goes through all entries without stopping at the first shortage, since each needs its
    // minimum set and a later one may be a sphere. For a price of 1 OrbUncommon and 3
    // RuneWeaponSword, holding 1 and 2 clears only _isEnoughResources, so the button does nothing;
    // holding 0 and 3 clears both flags, so the button opens the hint.
    for (const settings::ResourcePrice& entry : _price) {
        if (selector) selector->SetMaterialMinValueTo(entry.Type(), entry.Amount());
        if (itemops::Held(kPlayerStorage, entry.Type()) >= entry.Amount()) continue;
        _isEnoughResources = false;
        if (itemops::IsAscensionSphere(entry.Type())) _isEnoughSpheres = false;
    }
    ShowCost();
    PaintRarities(item.Rarity(), target.Rarity());
    RebuildLayoutLater();
}

void ItemsAscensionScreen::ShowStatRows() {
    if (ItemStatsList* list = _statsList.Get())
        list->Init(_statRows, [](StatView& view, const StatRow& row, int, bool) {
            view.Set(&row.icon, row.before, row.after);
        });
    // The spacer is there only when there are rows to set apart.
    if (_statsSpacer) _statsSpacer->SetActive(!_statRows.empty());
}

void ItemsAscensionScreen::ShowCost() {
    MaterialCardList* list = _costView.Get();
    if (!list) return;
    Ref<ItemsAscensionScreen> self(this);
    list->Init(_price,
               [self](InventoryMaterialCard& card, const settings::ResourcePrice& entry, int, bool isNew) {
                   // Read when the card is filled, so the counter shows the storage as it is now.
                   // With 2 held of 3 needed, the format becomes "2/{0}", which reads "2/3", and
                   // the counter is red.
                   const int owned = itemops::Held(kPlayerStorage, entry.Type());
                   // "owned/needed"; red while the storage falls short.
                   card.SetCustomCounterFormat(std::to_string(owned) + "/{0}");
                   card.Init(entry.Type(), entry.Amount());
                   card.UpdateState();
                   card.SetCounterRed(owned < entry.Amount());
                   if (isNew)
                       card.InfoRequested.Subscribe([self] {
                           if (self) self->ShowSpheresHint();
                       });
               });
}

// Fills the same list that ShowCost uses, so it has to overwrite what a priced card may have left
// behind: the counter format, the resource and the red colour.
void ItemsAscensionScreen::ShowEmptyCost() {
    if (MaterialCardList* list = _costView.Get())
        list->Init(kEmptyCostCards, [](InventoryMaterialCard& card, int, bool) {
            card.SetCustomCounterFormat("");
            card.Init(settings::ResourceType::None, 0);
            card.UpdateState();
            card.SetCounterRed(false);
        });
}

// Paints the left shade for the current rarity and the right one for the target; the selector
// takes the target's colours. With nothing chosen, both are Common.
void ItemsAscensionScreen::PaintRarities(settings::ItemRarity from, settings::ItemRarity to) {
    const ui::Palette& palette = itemops::PaletteOrDefault();
    // Takes the colour by value, so setting the alpha does not touch the shared palette.
    auto shaded = [](Color color) {
        color.a = ShadesAlpha;
        return color;
    };
    if (Image* left = _ascensionGradLeft.Get())
        left->SetColor(shaded(ui::RarityPalette::Light(palette.GetRarityColors(from))));
    if (Image* right = _ascensionGradRight.Get())
        right->SetColor(shaded(ui::RarityPalette::Light(palette.GetRarityColors(to))));
    if (InventorySelector* selector = _inventorySelector.Get())
        selector->SetColors(palette.GetRarityColors(to));
}

void ItemsAscensionScreen::RebuildLayoutLater() {
    if (!_popupRootTransform) return;
    Ref<RectTransform> root = _popupRootTransform;
    // Waits one frame so that the rows and cards changed just now are in place before the layout
    // is measured. The root is held by Ref because the screen may be gone by then.
    lark::EngineClassesExtensions::DelayedFrames(
        *this,
        [root] {
            if (RectTransform* rect = root.Get()) LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        },
        1);
}

const storage::EquipmentItem* ItemsAscensionScreen::SourceCardItem() const {
    // Null when the card is missing or holds no item. The pointer does not own the item, so it
    // should not be kept beyond the next change of the card.
    return _sourceItemCard ? _sourceItemCard->Item().get() : nullptr;
}

const storage::EquipmentItem* ItemsAscensionScreen::TargetCardItem() const {
    return _targetItemCard ? _targetItemCard->Item().get() : nullptr;
}

// Reads the texts back from the views rather than from _statRows, so it tells what is really
// displayed. Icons are left empty.
std::vector<ItemsAscensionScreen::StatRow> ItemsAscensionScreen::StatRowsShown() const {
    std::vector<StatRow> rows;
    if (const ItemStatsList* list = _statsList.Get())
        for (int i = 0; i < list->Count(); ++i)
            if (const StatView* view = list->Item(i))
                rows.push_back(StatRow{view->OldValueText(), view->NewValueText(), {}});
    return rows;
}

std::vector<std::string> ItemsAscensionScreen::CostTextsShown() const {
    std::vector<std::string> texts;
    if (const MaterialCardList* list = _costView.Get())
        for (int i = 0; i < list->Count(); ++i)
            if (const InventoryMaterialCard* card = list->Item(i))
                texts.push_back(card->IsEmpty() ? std::string() : card->GetCounterText());
    return texts;
}

void ItemsAscensionScreen::OnAscensionButtonClicked() {
    // Legacy items can be chosen but not ascended, and a press during the exit animation is
    // ignored.
    if (!_selectedItem || _selectedItem->IsLegacy() || _closing) return;
    // Relies on the flags and price from the last SetupView. Taps go off further down and come
    // back only after RefreshLater, so a second press cannot pay from outdated numbers.
    if (_isEnoughResources) {
        storage::EquipmentItem& item = *_selectedItem;
        if (auto storages = storage::SaveGroup<storage::SaveStorageMembers>())
            for (const settings::ResourcePrice& entry : _price)
                storages->RemoveResource(kPlayerStorage, entry.Type(), entry.Amount(), Placement);
        // The price is a separate copy, so it has been paid in full before the rarity changes. All
        // that follows, from analytics to the effect colours, reads the item at its new rarity.
        item.Reforge(item.Level());
        item.UpdateItemIfEquipped();
        services::AnalyticsHelper::AscensionDone(item.ID(), RarityName(item.Rarity()), item.Level());
        // This also releases the tutorial routine, if it is waiting for the ascension.
        ItemAscended.Invoke(item);
        if (ui::ItemAscensionVfxBrush* brush = _ascensionVfxBrush.Get())
            brush->SetColors(itemops::PaletteOrDefault().GetRarityColors(item.Rarity()));
        if (Animator* vfx = _ascensionVfx.Get()) vfx->Play("Action", 0);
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
    // An answer other than None comes back through Close below, so the screen still plays its exit
    // animation before passing the result on.
    itemops::ShowSpheresHint(*this, Hint());
}

// Brings the screen up to date once the effect has had time to play, then gives the taps back.
Routine ItemsAscensionScreen::RefreshLater() {
    co_await WaitForSeconds{kRefreshDelay};
    // A screen that began closing meanwhile keeps its taps off until it is gone.
    if (_closing) co_return;
    InventorySelector* selector = _inventorySelector.Get();
    if (selector) {
        selector->UpdateSelectedCard(false);
        selector->ResortInventory();
        // The item's rarity and the stored materials have both changed, so the badge of each card
        // is worked out again, not just the selected one.
        for (equipment::EquipmentItemCard* card : selector->EquipmentCards()) MarkAscension(card);
    }
    // Works out the next target, price and flags for the item at its new rarity, which has to
    // happen before taps return on the next line. It is skipped when the selector no longer has a
    // card selected.
    if (!selector || selector->SelectedCard()) SetupView();
    SetInteractable(true);
}

void ItemsAscensionScreen::Close(ResourceHintResult result) {
    // The first call wins: a later one, even with another result, is ignored while the exit
    // animation runs.
    if (_closing) return;
    _closing = true;
    SetInteractable(false);
    // With no panel to animate, the screen closes at once.
    if (!_back) {
        UIScreen::Close(result);
        return;
    }
    Ref<ItemsAscensionScreen> self(this);
    ui::UIAnimationExtensions::HidePopup(TweenId(this), nullptr, _canvasGroup.Get(), _back.Get(), kCloseTime,
                                         [self, result] {
                                             // Names the base class on purpose: this class's own
                                             // Close would return at its _closing check, and the
                                             // screen would stay open.
                                             if (self) self->UIScreen::Close(result);
                                         });
}

void ItemsAscensionScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // Taps are off during the entrance, after an ascension and during the exit, so the back button
    // is held in those moments too.
    itemops::CloseOrHold(args, Interactable(), [this] { Close(); });
}

}  // namespace wf::screens

// Registers the screen under the name its scene refers to.
WF_COMPONENT(wf::screens::ItemsAscensionScreen, "ItemsAscensionScreen");
