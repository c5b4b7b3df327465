#pragma once
// The screen that raises a chosen equipment item by one rarity for runes and ascension spheres, keeping
// its level and key (so a worn item stays worn). The item is picked in the inventory selector; the screen
// shows the item before and after, the stats that change and the price. Missing spheres point the player to
// the spheres hint, whose answer becomes the screen's result. The first opening of a save prepares a
// Common weapon and the resources for its ascension. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "equipment/EquipmentItemCard.h"
#include "screens/inventory/InventoryElement.h"
#include "screens/inventory/InventorySelector.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "screens/itemops/ItemStatsList.h"
#include "screens/itemops/MaterialCardList.h"
#include "settings/ShopTypes.h"
#include "storage/save/EquipmentItem.h"
#include "ui/buttons/NimboButton.h"
#include "ui/effects/StatusEffects.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

class ItemsAscensionScreen : public ui::UIScreen<ItemsAscensionScreen, ui::NoValue, ResourceHintResult> {
public:
    static constexpr std::string_view kTypeName = "Inventory.ItemsAscensionScreen";
    static constexpr const char* Placement = "item_ascension";
    static constexpr const char* TutorialPlacement = "ascension_tutorial";
    static constexpr const char* AscendWeaponAction = "HUB_AscendWeapon";
    static constexpr float kRefreshDelay = 0.5f;
    // The alpha of the two rarity gradients.
    static constexpr float ShadesAlpha = 0.7f;
    // The ascension effect's state.
    static constexpr int ActionClipHash = Animator::StringToHash("Action");
    static constexpr int kEmptyCostCards = 3;
    static constexpr float kOpenTime = 0.3f;
    static constexpr float kCloseTime = 0.2f;

    // One stat row that changes: the value before and after.
    struct StatRow {
        std::string before;
        std::string after;
        // The boost type's small icon; none for the ability's damage.
        std::string icon;
        // Rows read the same when their texts do.
        bool operator==(const StatRow& other) const { return before == other.before && after == other.after; }
    };

    Event<storage::EquipmentItem&> ItemAscended;

    // The tutorial's weapon: the inventory's non-legacy Common weapon with the highest key (9999 with an
    // ability attack, else its Common attack-power bonus; none ranked last); none without one.
    static std::shared_ptr<storage::EquipmentItem> TryToGetWeaponForAscensionTutorial();

    // The selector's choice (null: deselected).
    void SelectItem(const std::shared_ptr<storage::EquipmentItem>& item);
    void OnAscensionButtonClicked();
    void ShowSpheresHint();
    void SetSpheresHint(IAscensionSpheresHint* hint) { _hintOverride = hint; }
    void Close() { Close(ResourceHintResult::None); }
    void Close(ResourceHintResult result) override;

    const storage::EquipmentItem* SelectedItem() const { return _selectedItem.get(); }
    const std::optional<storage::EquipmentItem>& TargetPreview() const { return _target; }
    const std::vector<StatRow>& StatRows() const { return _statRows; }
    const std::vector<settings::ResourcePrice>& Price() const { return _price; }
    bool IsEnoughResources() const { return _isEnoughResources; }
    bool IsEnoughSpheres() const { return _isEnoughSpheres; }
    // What the player sees: the item's name, the two cards, the stat rows' texts (before and after), the
    // spacer, the cost cards' counters ("owned/needed"; empty for an empty card) and the gradients.
    std::string ItemNameTitle() const { return _itemNameTitle ? _itemNameTitle->GetText() : std::string(); }
    const storage::EquipmentItem* SourceCardItem() const;
    const storage::EquipmentItem* TargetCardItem() const;
    std::vector<StatRow> StatRowsShown() const;
    bool StatsSpacerShown() const { return _statsSpacer && _statsSpacer->ActiveSelf(); }
    std::vector<std::string> CostTextsShown() const;
    const MaterialCardList* CostView() const { return _costView.Get(); }
    const Image* GradientLeft() const { return _ascensionGradLeft.Get(); }
    const Image* GradientRight() const { return _ascensionGradRight.Get(); }
    const Animator* AscensionVfx() const { return _ascensionVfx.Get(); }
    const ui::ItemAscensionVfxBrush* AscensionVfxBrush() const { return _ascensionVfxBrush.Get(); }
    InventorySelector* Selector() const { return _inventorySelector.Get(); }
    // The panel that grows in and shrinks away, and the group that fades with it.
    const Transform* Panel() const { return _back.Get(); }
    const CanvasGroup* PanelGroup() const { return _canvasGroup.Get(); }

    // While the screen takes taps the back button closes it; during its animations the press is held.
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

protected:
    void Awake() override;
    void OnLoaded(ui::NoValue parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void PrepareTutorial();
    // Points at the weapon's card until an item is chosen, then at the ascension button until an item
    // ascends, then takes the tutorial's hints down.
    Routine AscensionTutorial(equipment::EquipmentItemCard* card);
    void BaseSetup();
    void SetupView();
    Routine RefreshLater();
    IAscensionSpheresHint* Hint() const;
    void ShowStatRows();
    void ShowCost();
    void ShowEmptyCost();
    // The gradients in the light colours of the two rarities, the selector in the second's scheme.
    void PaintRarities(settings::ItemRarity from, settings::ItemRarity to);
    void RebuildLayoutLater();

    Ref<Transform> _back;
    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _closeButton;
    Ref<InventorySelector> _inventorySelector;
    Ref<RectTransform> _popupRootTransform;
    Ref<Text> _itemNameTitle;
    Ref<equipment::EquipmentItemCard> _sourceItemCard;
    Ref<equipment::EquipmentItemCard> _targetItemCard;
    Ref<ItemStatsList> _statsList;
    Ref<GameObject> _statsSpacer;
    Ref<MaterialCardList> _costView;
    Ref<ui::NimboButton> _ascensionButton;
    Ref<Image> _ascensionGradLeft;
    Ref<Image> _ascensionGradRight;
    Ref<Animator> _ascensionVfx;
    Ref<ui::ItemAscensionVfxBrush> _ascensionVfxBrush;
    Ref<Component> _spheresHint;
    IAscensionSpheresHint* _hintOverride = nullptr;

    std::shared_ptr<storage::EquipmentItem> _selectedItem;
    std::shared_ptr<storage::EquipmentItem> _tutorialWeapon;
    std::optional<storage::EquipmentItem> _target;
    std::vector<StatRow> _statRows;
    std::vector<settings::ResourcePrice> _price;
    bool _isEnoughResources = true;
    bool _isEnoughSpheres = false;
    bool _closing = false;
    itemops::ButtonClicks _clicks;
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE_DERIVED(ItemsAscensionScreen, ui::UIScreenBase, WF_FIELD(_back), WF_FIELD(_canvasGroup),
                            WF_FIELD(_closeButton), WF_FIELD(_inventorySelector),
                            WF_FIELD(_popupRootTransform), WF_FIELD(_itemNameTitle),
                            WF_FIELD(_sourceItemCard), WF_FIELD(_targetItemCard), WF_FIELD(_statsList),
                            WF_FIELD(_statsSpacer), WF_FIELD(_costView), WF_FIELD(_ascensionButton),
                            WF_FIELD(_ascensionGradLeft), WF_FIELD(_ascensionGradRight),
                            WF_FIELD(_ascensionVfx), WF_FIELD(_ascensionVfxBrush), WF_FIELD(_spheresHint))
};

}  // namespace wf::screens
