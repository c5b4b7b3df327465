#pragma once
// The popup about one equipment item: its name and rarity, its stats with the gain of the next level, the
// bonuses of the higher rarities, a weapon's ability, the price of the next level and the buttons that
// level it up once or as far as the player's storage pays. The opener names the action button's label and
// may leave out the price and the buttons (a reward preview). Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "equipment/CraftCostList.h"
#include "equipment/EquipmentItemCard.h"
#include "missions/tutorial/TutorialShade.h"
#include "scene/ids/EntityId.h"
#include "screens/itemops/AscensionBonusView.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "screens/itemops/ItemStatsList.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/InventorySettings.h"
#include "settings/SectionEnums.h"
#include "settings/ShopTypes.h"
#include "storage/save/EquipmentItem.h"
#include "ui/buttons/ButtonStateModule.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::settings {
class AbilityAttackDescriptor;
}

namespace wf::screens {

// The older form of a stat line (an icon and a localized description), kept for scenes made before the
// stats list; the screen fills only the list's lines.
class StatViewLegacy : public Component {
public:
    Image* Icon() const { return _icon.Get(); }
    services::LocalizedTextModule* Description() const { return _description.Get(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _icon;
    Ref<services::LocalizedTextModule> _description;

public:
    WF_SERIALIZABLE(StatViewLegacy, WF_FIELD(_icon), WF_FIELD(_description))
};

struct ItemInfoScreenParameters {
    std::shared_ptr<storage::EquipmentItem> EquipmentItem;
    std::string ActionKey;
    bool UpgradeCostInfoEnabled = true;
    bool ButtonsEnabled = true;
};

struct ItemInfoScreenResult {
    bool IsActionButtonPressed = false;
};

class ItemInfoScreen : public ui::UIScreen<ItemInfoScreen, ItemInfoScreenParameters, ItemInfoScreenResult> {
public:
    using Parameters = ItemInfoScreenParameters;
    using Result = ItemInfoScreenResult;
    static constexpr std::string_view kTypeName = "Inventory.ItemInfoScreen";
    static constexpr const char* LevelUpPlacement = "equipment_level_up";
    static constexpr const char* kDescriptorMissing = "Item descriptor not found for item ";
    // The level-up effect's state.
    static constexpr int ActionClipHash = Animator::StringToHash("Action");
    static constexpr float kShadeAlpha = 0.6f;
    static constexpr float kOpenTime = 0.3f;
    static constexpr float kCloseTime = 0.2f;

    // Raised once after each level-up action (one level or as many as paid).
    Event<> ItemLevelUp;

    // The line of one stat: the localized description used as a format, its argument the boost's value
    // for the item in the upgrade green; then, below the cap and for a non-legacy item, the gain of the next
    // level in the upgrade yellow ("  +2").
    static std::string StatLine(const std::string& descriptionFormat, const settings::Boost& boost,
                                const storage::EquipmentItem& item, bool isLegacy);

    void OnActionButtonClicked();
    void OnLevelUpButtonClicked();
    void OnMaxLevelButtonClicked();
    void Close() { Close(Result{}); }
    void Close(Result result) override;

    // What the popup shows.
    const storage::EquipmentItem* Item() const { return _item.get(); }
    const std::vector<std::string>& StatTexts() const { return _statTexts; }
    const std::vector<std::string>& AscensionBonusTexts() const { return _ascensionTexts; }
    // Per bonus: the item's rarity reaches the bonus's (its lock hidden).
    const std::vector<bool>& AscensionBonusUnlocked() const { return _ascensionUnlocked; }
    // The price list as shown (empty when hidden).
    const std::vector<settings::ResourcePrice>& PriceList() const { return _priceList; }
    bool CostZoneShown() const { return _costZoneShown; }
    const equipment::CraftCostList* CostList() const { return _craftCostList.Get(); }
    // For screens built in code; designers set both.
    void SetCostList(equipment::CraftCostList* list, scene::EntityId* storage) {
        _craftCostList.Reset(list);
        _playerStorageId.Reset(storage);
    }
    bool ButtonsShown() const { return _buttonsShown; }
    bool LevelUpButtonsShown() const { return _levelUpButtonsShown; }
    bool LegacyNoteShown() const { return _isLegacyItem; }
    std::string ItemNameText() const { return _itemNameText ? _itemNameText->GetText() : std::string(); }
    std::string RarityText() const { return _rarityText ? _rarityText->GetText() : std::string(); }
    // The action button's label as the player reads it (empty without a label).
    std::string ActionLabel() const {
        return _actionButtonText ? _actionButtonText->GetText() : std::string();
    }
    // A weapon's ability block: shown, its name and its description as the player reads them.
    bool AbilityShown() const { return _ability != nullptr; }
    std::string AbilityName() const { return _abilityNameText ? _abilityNameText->GetText() : std::string(); }
    std::string AbilityDescription() const {
        return _abilityDescriptionText ? _abilityDescriptionText->GetText() : std::string();
    }
    const ItemStatsList* StatsList() const { return _statsList.Get(); }
    const AscensionBonusesList* BonusesList() const { return _ascensionBonusesList.Get(); }
    const equipment::EquipmentItemCard* ItemCard() const { return _itemCard.Get(); }
    const Animator* AscensionVfx() const { return _ascensionVfx.Get(); }
    // The shade behind the popup and the body that grows in and fades with it.
    const Image* Shade() const { return _shade.Get(); }
    const CanvasGroup* Body() const { return _canvasGroup.Get(); }
    // Whether the level-up and maximum-level buttons wear their active skins.
    bool LevelUpButtonsActive() const;
    bool IsLevelUpAvailable() const;
    bool IsItemOnMaxLevel() const;

    // While the screen takes taps the back button closes it; during its animations the press is held.
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    // The first-equipment or first-sword tutorial at its step 2: the shade around the action button, and the
    // step moves to 3.
    void ShowActionTutorial();
    // Shade, body and its scale from nothing; the body takes taps (and the action tutorial shows) once
    // it is full size.
    void AnimateIn();
    // The ability type's name in lower case, the stem of its name and description keys.
    std::string AbilityKey() const;
    void UpdateAllStatsView();
    void UpdateStatView(StatView& view, int index);
    void UpdateCostValue();
    void UpdateCostView();
    void UpdateButtonsState();
    void LevelUpStep();
    void ReportLevelUp();
    void SetShown(GameObject* object, bool shown);

    Ref<RectTransform> _rootTransform;
    Ref<Image> _shade;
    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _backRaycastTarget;
    Ref<ui::NimboButton> _closeButton;
    Ref<Text> _itemNameText;
    Ref<Text> _rarityText;
    Ref<equipment::EquipmentItemCard> _itemCard;
    Ref<ItemStatsList> _statsList;
    Ref<Animator> _ascensionVfx;
    Ref<GameObject> _ascensionsZoneRoot;
    Ref<AscensionBonusesList> _ascensionBonusesList;
    Ref<GameObject> _abilityZoneRoot;
    Ref<Image> _abilityIcon;
    Ref<services::LocalizedTextModule> _abilityNameText;
    Ref<services::LocalizedTextModule> _abilityDescriptionText;
    Ref<GameObject> _costZoneRoot;
    // The storage that pays, and one counter per entry of the next level's price.
    Ref<scene::EntityId> _playerStorageId;
    Ref<equipment::CraftCostList> _craftCostList;
    Ref<GameObject> _legacyItemText;
    Ref<GameObject> _buttonsRoot;
    Ref<ui::NimboButton> _actionButton;
    Ref<services::LocalizedTextModule> _actionButtonText;
    Ref<ui::NimboButton> _levelUpButton;
    Ref<ui::ButtonStateModule> _levelUpButtonStateModule;
    Ref<ui::NimboButton> _maxLevelButton;
    Ref<ui::ButtonStateModule> _maxLevelButtonStateModule;
    Ref<missions::TutorialShade> _tutorialShade;

    std::shared_ptr<storage::EquipmentItem> _item;
    settings::EquipmentItemType _itemType = settings::EquipmentItemType::None;
    settings::WeaponType _weaponType = settings::WeaponType::Default;
    const settings::AbilityAttackDescriptor* _ability = nullptr;
    std::vector<settings::RarityBoost> _stats;
    std::vector<settings::ResourcePrice> _nextLevelUpPrice;
    bool _isEnoughResourcesToLevelUp = false;
    bool _isLegacyItem = false;
    Parameters _parameters;

    std::vector<std::string> _statTexts;
    std::vector<std::string> _ascensionTexts;
    std::vector<bool> _ascensionUnlocked;
    std::vector<settings::ResourcePrice> _priceList;
    bool _costZoneShown = false;
    bool _buttonsShown = false;
    bool _levelUpButtonsShown = false;
    bool _closing = false;
    itemops::ButtonClicks _clicks;

public:
    WF_SERIALIZABLE_DERIVED(ItemInfoScreen, ui::UIScreenBase, WF_FIELD(_rootTransform), WF_FIELD(_shade),
                            WF_FIELD(_canvasGroup), WF_FIELD(_backRaycastTarget), WF_FIELD(_closeButton),
                            WF_FIELD(_itemNameText), WF_FIELD(_rarityText), WF_FIELD(_itemCard),
                            WF_FIELD(_statsList), WF_FIELD(_ascensionVfx), WF_FIELD(_ascensionsZoneRoot),
                            WF_FIELD(_ascensionBonusesList), WF_FIELD(_abilityZoneRoot),
                            WF_FIELD(_abilityIcon), WF_FIELD(_abilityNameText),
                            WF_FIELD(_abilityDescriptionText), WF_FIELD(_costZoneRoot),
                            WF_FIELD(_playerStorageId), WF_FIELD(_craftCostList), WF_FIELD(_legacyItemText),
                            WF_FIELD(_buttonsRoot), WF_FIELD(_actionButton), WF_FIELD(_actionButtonText),
                            WF_FIELD(_levelUpButton), WF_FIELD(_levelUpButtonStateModule),
                            WF_FIELD(_maxLevelButton), WF_FIELD(_maxLevelButtonStateModule),
                            WF_FIELD(_tutorialShade))
};

}  // namespace wf::screens
