/*
 * Drives the popup that shows one equipment item with its stats, ascension bonuses and weapon
 * ability, and that levels the item up. OnLoaded caches the item, its boosts and its ability,
 * fills the views and starts the opening tween. A level-up tap runs LevelUpStep, which changes the
 * item and the storage, then ReportLevelUp, which redraws from the changed item. The cached price
 * and affordability flag link the cost view to the buttons, so costs are refreshed before buttons.
 * Input stays off during both tweens, and UIScreen::Close runs only after the closing one.
 */
#include "screens/itemops/ItemInfoScreen.h"

#include <algorithm>
#include <cctype>

#include "app/lark/StringExtensions.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Layout.h"
#include "missions/tutorial/TutorialController.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "screens/inventory/Inventory.h"
#include "screens/itemops/AscensionBonusView.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "settings/GameSettings.h"
#include "settings/PlayerCharacterSettings.h"
#include "storage/save/EquipmentHelper.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/animation/UIAnimationExtensions.h"

namespace wf::screens {

namespace {

// Formats the difference between the value at the next level and the current one. With 12 now and
// 15 at the next level the gain is 3, and "3" or "+3" from the formatter both become "  +3". A
// blank result returns an empty string, so StatLine adds no lone plus sign.
std::string GainText(const settings::Boost& boost, const storage::EquipmentItem& item) {
    const float next = boost.GetValue(item.Rarity(), item.Level() + 1, false);
    const float gain = next - boost.GetValue(item);
    std::string text = settings::Boost::FormatValue(boost, gain, nullptr);
    if (text.find_first_not_of(" \t") == std::string::npos) return {};
    return text.starts_with("+") ? "  " + text : "  +" + text;
}

}  // namespace

// Puts the current value into the format in green, then adds the next level's gain in yellow.
// Legacy items and items at their maximum level get no gain, because no further level can be
// bought for them.
std::string ItemInfoScreen::StatLine(const std::string& descriptionFormat, const settings::Boost& boost,
                                     const storage::EquipmentItem& item, bool isLegacy) {
    const ui::Palette& palette = itemops::PaletteOrDefault();
    std::string line =
        lark::FormatColored(descriptionFormat, boost.ToString(item, nullptr), palette.UpgradeGreen);
    const bool onMaxLevel = item.Level() >= item.MaxLevel();
    if (!onMaxLevel && !isLegacy) {
        const std::string gain = GainText(boost, item);
        if (!gain.empty()) line += lark::ColorizeRich(gain, palette.UpgradeYellow);
    }
    return line;
}

void ItemInfoScreen::Awake() {
    UIScreen::Awake();
    _clicks.Add(_closeButton.Get(), [this] { Close(); });
    _clicks.Add(_backRaycastTarget.Get(), [this] { Close(); });
    _clicks.Add(_actionButton.Get(), [this] { OnActionButtonClicked(); });
    _clicks.Add(_levelUpButton.Get(), [this] { OnLevelUpButtonClicked(); });
    _clicks.Add(_maxLevelButton.Get(), [this] { OnMaxLevelButtonClicked(); });
}

// The popup tweens run under TweenId(this) and the click handlers capture a raw this, so both are
// dropped before the base class tears down. A new tween on this screen needs the same id to be
// stopped here.
void ItemInfoScreen::OnDestroy() {
    Tweening::Kill(TweenId(this));
    _clicks.RemoveAll();
    UIScreen::OnDestroy();
}

void ItemInfoScreen::SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void ItemInfoScreen::OnLoaded(Parameters parameters) {
    _parameters = parameters;
    UIScreen::OnLoaded(parameters);
    _item = _parameters.EquipmentItem;
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    const settings::InventoryItemEconomyDescriptor* descriptor =
        _item && gameSettings ? gameSettings->GetEquipmentDescriptor(_item->ID()) : nullptr;
    // One null check covers a missing item, missing settings and an unknown item id. Past this
    // point _item and gameSettings are both non-null, which is why the code below uses them
    // unchecked.
    if (!descriptor) {
        Debug::LogError(kDescriptorMissing + (_item ? _item->ID() : std::string()));
        Close(Result{});
        return;
    }
    _isLegacyItem = _item->IsLegacy();
    const ui::Palette& palette = itemops::PaletteOrDefault();
    if (_itemNameText) _itemNameText->SetText(_item->GetLocalizedName());
    if (_rarityText)
        _rarityText->SetText(
            lark::ColorizeRich(storage::EquipmentHelper::ToLocalizedString(_item->Rarity()),
                               ui::RarityPalette::Light(palette.GetRarityColors(_item->Rarity()))));
    if (_itemCard) _itemCard->Initialize(_item);

    // The base stats, then the bonuses of the higher rarities, ordered by rarity.
    _stats.clear();
    // Common boosts go to _stats and the rest to ascensions. The stable sort keeps the
    // descriptor's order within a rarity: rarities 3, 1, 3 become 1, 3, 3 with the two 3s in their
    // original order. _ascensionTexts and _ascensionUnlocked are filled in that same order, so an
    // index means the same bonus in both.
    std::vector<settings::RarityBoost> ascensions;
    for (const settings::RarityBoost& boost : descriptor->RarityBoosts())
        (boost.Rarity() == settings::ItemRarity::Common ? _stats : ascensions).push_back(boost);
    std::stable_sort(ascensions.begin(), ascensions.end(),
                     [](const auto& a, const auto& b) { return a.Rarity() < b.Rarity(); });
    _ascensionTexts.clear();
    _ascensionUnlocked.clear();
    for (const settings::RarityBoost& boost : ascensions) {
        _ascensionTexts.push_back(AscensionBonusView::Description(boost.Rarity(), boost));
        _ascensionUnlocked.push_back(_item->Rarity() >= boost.Rarity());
    }
    // With no ascensions the list is not initialized at all; hiding the zone below is what keeps
    // its rows out of sight.
    if (AscensionBonusesList* list = _ascensionBonusesList.Get(); list && !ascensions.empty())
        list->Init(ascensions,
                   [this](AscensionBonusView& view, const settings::RarityBoost& boost, int, bool) {
                       view.Init(boost.Rarity(), boost, _item->Rarity() >= boost.Rarity());
                   });
    SetShown(_ascensionsZoneRoot.Get(), !ascensions.empty());

    _itemType = gameSettings->GetEquipmentType(_item->ID());
    // Both are reset first, so an item that is not a weapon, or a weapon with no ability, ends
    // with the default type and a null _ability.
    _weaponType = settings::WeaponType::Default;
    _ability = nullptr;
    if (_itemType == settings::EquipmentItemType::Weapon)
        if (const settings::WeaponDescriptor* weapon = gameSettings->GetWeaponDescriptor(_item->ID())) {
            _weaponType = weapon->GetWeaponType();
            if (weapon->GetAbilityAttackType() != settings::AbilityAttackType::None)
                _ability = gameSettings->GetAbilityDescriptor(weapon->GetAbilityAttackType());
        }
    SetShown(_abilityZoneRoot.Get(), _ability != nullptr);
    if (_ability) {
        const std::string key = AbilityKey();
        if (Image* icon = _abilityIcon.Get()) {
            // An ability without an icon sets a null sprite, so the image does not keep the one it
            // had.
            const std::optional<settings::AtlasSprite> sprite =
                gameSettings->GetAbilityIcon(_ability->Type());
            icon->SetSprite(sprite ? Sprite::Named(sprite->name) : nullptr);
        }
        if (_abilityNameText) _abilityNameText->SetKey(key + "_abname_key", true);
        if (_abilityDescriptionText) _abilityDescriptionText->SetKey(key + "_abdesc_key", true);
    }
    // The order matters from here. The ability name label already has its key, because the stats
    // view reads the label's text, and the cost view sets the price, affordability and zone flags
    // that the buttons state reads.
    UpdateAllStatsView();
    UpdateCostView();
    if (_actionButtonText) _actionButtonText->SetKey(_parameters.ActionKey, true);
    UpdateButtonsState();
    AnimateIn();
}

// Lowercases the attack type's enum name to form the stem of the localization keys: a name spelled
// FooBar would give "foobar_abname_key". Renaming an enumerator therefore changes the keys looked
// up. A type with no name gives an empty stem.
std::string ItemInfoScreen::AbilityKey() const {
    if (!_ability) return {};
    std::string name(ser::EnumNames<settings::AbilityAttackType>().NameOf(_ability->Type()).value_or(""));
    // The unsigned char parameter keeps negative char values away from std::tolower, where they
    // are undefined behaviour.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

void ItemInfoScreen::AnimateIn() {
    // The body takes taps only once it has grown to full size.
    SetInteractable(false);
    if (_canvasGroup) _canvasGroup->SetInteractable(false);
    if (_shade) _shade->SetAlpha(kShadeAlpha);
    Ref<ItemInfoScreen> self(this);
    ui::UIAnimationExtensions::ShowPopup(TweenId(this), _shade.Get(), _canvasGroup.Get(),
                                         _canvasGroup ? &_canvasGroup->GetTransform() : nullptr, kOpenTime,
                                         [self] {
                                             ItemInfoScreen* screen = self.Get();
                                             // The screen may be gone or already closing when the
                                             // tween ends. Without the _closing test, a late
                                             // callback would turn input back on while the popup
                                             // closes.
                                             if (!screen || screen->_closing) return;
                                             if (screen->_canvasGroup)
                                                 screen->_canvasGroup->SetInteractable(true);
                                             screen->SetInteractable(true);
                                             screen->ShowActionTutorial();
                                         });
}

// Shows the hint on the action button when either tutorial stands at step 2, and moves that one to
// step 3 so the next opening does not repeat it. If both stand at 2, only the first-equipped one
// advances now and the sword one waits for a later opening. Any other step shows nothing.
void ItemInfoScreen::ShowActionTutorial() {
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    if (!inventory) return;
    if (inventory->FirstEquippedItemTutorialStep() == 2)
        inventory->SetFirstEquippedItemTutorialStep(3);
    else if (inventory->FirstSwordTutorialStep() == 2)
        inventory->SetFirstSwordTutorialStep(3);
    else
        return;
    if (_actionButton)
        ShowTutorialHint(_tutorialShade.Get(), _actionButton->GetTransform(), Vector3{0, -20, 0});
}

void ItemInfoScreen::UpdateAllStatsView() {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!gameSettings || !_item) return;
    // _statTexts holds one line for each entry of _stats, in the same order, and then the ability
    // line if there is one. UpdateStatView relies on this: with two stats and an ability, indices
    // 0 and 1 are stats and index 2 is the ability.
    _statTexts.clear();
    for (const settings::RarityBoost& stat : _stats) {
        const settings::BoostTypeDescriptor* type = gameSettings->GetBoostTypeDescriptor(stat.Boost().Stat());
        const std::string format = type ? itemops::Localized(type->_descriptionKey) : std::string("{0}");
        _statTexts.push_back(StatLine(format, stat.Boost(), *_item, _isLegacyItem));
    }
    if (_ability) {
        const settings::InventoryItemEconomyDescriptor* descriptor =
            gameSettings->GetEquipmentDescriptor(_item->ID());
        const std::string damage =
            descriptor ? _ability->GetDamageString(descriptor->GetBoosts(_item->Rarity()), nullptr)
                       : std::string();
        // The visible label is preferred, so the stat line matches the name shown in the ability
        // zone; the localized key serves layouts without that label.
        const std::string name =
            _abilityNameText ? _abilityNameText->GetText() : itemops::Localized(AbilityKey() + "_abname_key");
        _statTexts.push_back(name + ": " +
                             lark::ColorizeRich(damage, itemops::PaletteOrDefault().UpgradeGreen));
    }
    if (ItemStatsList* list = _statsList.Get())
        list->Init(static_cast<int>(_statTexts.size()),
                   [this](StatView& view, int index, bool) { UpdateStatView(view, index); });
}

void ItemInfoScreen::UpdateStatView(StatView& view, int index) {
    // A negative index turns into a huge unsigned value, so the single range check rejects it as
    // well.
    const std::size_t at = static_cast<std::size_t>(index);
    if (at >= _statTexts.size()) return;
    const std::string* icon = nullptr;
    // The ability line lies past the end of _stats, so it keeps a null icon.
    if (at < _stats.size())
        if (const settings::GameSettings* gameSettings = settings::GameSettings::Instance())
            if (const settings::BoostTypeDescriptor* type =
                    gameSettings->GetBoostTypeDescriptor(_stats[at].Boost().Stat())) {
                icon = &type->_iconSmall;
                view.DescriptionKey = type->_descriptionKey;
            }
    view.SetLine(icon, _statTexts[at]);
}

bool ItemInfoScreen::LevelUpButtonsActive() const {
    return _levelUpButtonStateModule && _levelUpButtonStateModule->IsButtonActive();
}

bool ItemInfoScreen::IsItemOnMaxLevel() const {
    return _item && _item->Level() >= _item->MaxLevel();
}

// Affordability comes from the flag cached by UpdateCostValue, not from a fresh look at the
// storage. After a change to the level or the resources, the answer is current only once
// UpdateCostValue has run.
bool ItemInfoScreen::IsLevelUpAvailable() const {
    return _item && !_isLegacyItem && !IsItemOnMaxLevel() && _isEnoughResourcesToLevelUp;
}

void ItemInfoScreen::UpdateCostValue() {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    _nextLevelUpPrice.clear();
    if (gameSettings && _item)
        _nextLevelUpPrice = _itemType == settings::EquipmentItemType::Weapon
                                ? gameSettings->GetWeaponLevelUpPrice(_weaponType, _item->Level())
                                : gameSettings->GetEquipmentLevelUpPrice(_itemType, _item->Level());
    _isEnoughResourcesToLevelUp = itemops::Covers(kPlayerStorage, _nextLevelUpPrice);
}

void ItemInfoScreen::UpdateCostView() {
    SetShown(_legacyItemText.Get(), _isLegacyItem);
    if (_isLegacyItem && _parameters.UpgradeCostInfoEnabled) {
        _priceList.clear();
        return;
    }
    // Only an item that can still gain levels gets a fresh price. The zone stays visible if that
    // price is not empty and cost info is enabled; otherwise control falls through to the block
    // below, which hides the zone and both buttons. An item reaching its maximum level takes that
    // path too.
    if (!_isLegacyItem && !IsItemOnMaxLevel()) {
        _costZoneShown = true;
        SetShown(_costZoneRoot.Get(), true);
        UpdateCostValue();
        if (_craftCostList) _craftCostList->Show(_nextLevelUpPrice, _playerStorageId.Get());
        if (!_nextLevelUpPrice.empty() && _parameters.UpgradeCostInfoEnabled) {
            _priceList = _nextLevelUpPrice;
            return;
        }
    }
    _priceList.clear();
    _costZoneShown = false;
    _levelUpButtonsShown = false;
    SetShown(_costZoneRoot.Get(), false);
    if (_levelUpButton) _levelUpButton->gameObject()->SetActive(false);
    if (_maxLevelButton) _maxLevelButton->gameObject()->SetActive(false);
}

// Must follow UpdateCostView, since it reads _costZoneShown and, through IsLevelUpAvailable, the
// affordability flag. The level-up buttons count as shown only when both the button root and the
// cost zone are.
void ItemInfoScreen::UpdateButtonsState() {
    _buttonsShown = _parameters.ButtonsEnabled;
    SetShown(_buttonsRoot.Get(), _buttonsShown);
    if (_buttonsShown && _costZoneShown) _levelUpButtonsShown = true;
    if (!_buttonsShown) _levelUpButtonsShown = false;
    if (!_buttonsShown) return;
    // An inactive skin tells the player the level is out of reach; the buttons still take taps.
    const bool available = IsLevelUpAvailable();
    for (ui::ButtonStateModule* module : {_levelUpButtonStateModule.Get(), _maxLevelButtonStateModule.Get()})
        if (module) module->SetIsButtonActive(available);
}

// Raises the level once and takes the price from the player's storage. Callers check
// IsLevelUpAvailable first, since _item is used here unchecked, and _nextLevelUpPrice must belong
// to the current level: leaving level 4 costs the price read at level 4. The cached price is stale
// afterwards.
void ItemInfoScreen::LevelUpStep() {
    // The price read before this step pays for it.
    const std::vector<settings::ResourcePrice> price = _nextLevelUpPrice;
    _item->LevelUp();
    if (auto storages = storage::SaveGroup<storage::SaveStorageMembers>())
        for (const settings::ResourcePrice& entry : price)
            storages->RemoveResource(kPlayerStorage, entry.Type(), entry.Amount(), LevelUpPlacement);
}

// Redraws everything that depends on the level, then plays the effects and notifies listeners and
// the inventory save. The layout is rebuilt after the texts and zones change, so it measures their
// new content.
void ItemInfoScreen::ReportLevelUp() {
    if (_itemCard) _itemCard->RefreshView();
    UpdateAllStatsView();
    UpdateCostView();
    UpdateButtonsState();
    if (RectTransform* root = _rootTransform.Get()) LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    if (Animator* vfx = _ascensionVfx.Get()) vfx->Play("Action", 0);
    if (scene::FeedbacksLibrary* feedbacks = scene::FeedbacksLibrary::Instance())
        feedbacks->ItemUpgrade()->Play();
    ItemLevelUp.Invoke();
    if (auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>())
        inventory->UpgradeEquipmentEvent(*_item);
}

void ItemInfoScreen::OnLevelUpButtonClicked() {
    if (!IsLevelUpAvailable()) return;
    LevelUpStep();
    ReportLevelUp();
}

void ItemInfoScreen::OnMaxLevelButtonClicked() {
    if (!IsLevelUpAvailable()) return;
    // UpdateCostValue after each step loads the next level's price and checks it against what is
    // left; without it the loop would keep charging the first price. With 100 of a resource and
    // prices of 30, 40 and 50, it buys two levels and stops with 30 left. The single report
    // afterwards plays the effects and raises the event once for the whole run.
    while (IsLevelUpAvailable()) {
        LevelUpStep();
        UpdateCostValue();
    }
    ReportLevelUp();
}

// The action itself is not carried out here: the screen clears the tutorial hints and closes with
// Result{true}.
void ItemInfoScreen::OnActionButtonClicked() {
    if (_tutorialShade) _tutorialShade->Hide();
    if (missions::TutorialController* controller = missions::TutorialController::Current())
        controller->HideAll();
    Close(Result{true});
}

void ItemInfoScreen::Close(Result result) {
    // The first call wins. If a back tap follows the action button during the closing tween, it is
    // ignored and the action's result is the one delivered.
    if (_closing) return;
    _closing = true;
    SetInteractable(false);
    if (_canvasGroup) _canvasGroup->SetInteractable(false);
    Ref<ItemInfoScreen> self(this);
    ui::UIAnimationExtensions::HidePopup(TweenId(this), _shade.Get(), _canvasGroup.Get(),
                                         _canvasGroup ? &_canvasGroup->GetTransform() : nullptr, kCloseTime,
                                         [self, result] {
                                             // The qualified call reaches the base class directly.
                                             // A plain Close would come back to this method,
                                             // return at the _closing check and never finish.
                                             if (ItemInfoScreen* screen = self.Get())
                                                 screen->UIScreen::Close(result);
                                         });
}

// Interactable() is false from the start of AnimateIn until the popup is fully open, and again
// once Close begins, so the helper is told when a tween is running.
void ItemInfoScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    itemops::CloseOrHold(args, Interactable(), [this] { Close(); });
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::ItemInfoScreen, "ItemInfoScreen");
WF_COMPONENT(wf::screens::StatViewLegacy, "StatViewLegacy");
