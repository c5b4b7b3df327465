#pragma once
// The merge screen: every group of identical owned items (same id and rarity) is an upgrade; three of
// them merge into one of the next rarity at their average level, the first re-forged in place (so it keeps
// its key and its slot) and the other two removed. One upgrade is shown at a time, with its sources, the
// result and the price; the player pages through them. Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "equipment/EquipmentItemCard.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "settings/ShopTypes.h"
#include "storage/save/EquipmentItem.h"
#include "ui/alerts/IAlertsService.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

using ItemPtr = std::shared_ptr<storage::EquipmentItem>;

class ItemsUpgradeScreen : public ui::UIScreen<ItemsUpgradeScreen> {
public:
    static constexpr std::string_view kTypeName = "Inventory.ItemsUpgradeScreen";
    static constexpr const char* Placement = "ItemUpgrade";
    static constexpr const char* NotEnoughEquipmentKey = "not_enough_equipment_key";
    static constexpr const char* NotEnoughResourcesKey = "not_enough_resources_key";
    static constexpr float kAnimationTime = 0.3f;

    // The group an item merges in: its id and rarity.
    struct UpgradeKey {
        std::string ID;
        settings::ItemRarity Rarity = settings::ItemRarity::Common;

        static UpgradeKey Of(const storage::EquipmentItem& item) { return {item.ID(), item.Rarity()}; }
        bool operator==(const UpgradeKey& other) const { return ID == other.ID && Rarity == other.Rarity; }
        // The id's hash times 397, exclusive-or the rarity (the rarity alone without an id).
        std::size_t GetHashCode() const {
            const auto rarity = static_cast<std::size_t>(static_cast<int>(Rarity));
            return ID.empty() ? rarity : (std::hash<std::string>{}(ID)*397) ^ rarity;
        }
        struct Hash {
            std::size_t operator()(const UpgradeKey& key) const { return key.GetHashCode(); }
        };
    };

    // One candidate merge: the inventory items of one key, at most three after recalculation.
    class Upgrade {
    public:
        static constexpr const char* Placement = "item_upgrade";
        static constexpr int ItemsToMerge = 3;

        explicit Upgrade(std::vector<ItemPtr> sourceItems);

        // Keeps the three highest levels, previews the result at their average level.
        void Recalculate();
        // Merges: false when the kept item reached the top tier (the upgrade is done), else the upgrade
        // now holds the kept item's new group.
        bool Execute();
        // The mean of the sources' levels, rounded down.
        int AverageLevel() const;

        const std::vector<ItemPtr>& SourceItems() const { return _sourceItems; }
        const std::optional<storage::EquipmentItem>& TargetItem() const { return _targetItem; }
        const std::vector<settings::ResourcePrice>& Price() const { return _price; }
        void SetPrice(std::optional<std::vector<settings::ResourcePrice>> price);
        bool HasPrice() const { return _hasPrice; }
        bool HasEnoughItems() const { return _hasEnoughItems; }
        settings::EquipmentItemType Type() const { return _type; }

    private:
        std::optional<storage::EquipmentItem> _targetItem;
        std::vector<settings::ResourcePrice> _price;
        bool _hasPrice = false;
        bool _hasEnoughItems = false;
        std::vector<ItemPtr> _sourceItems;
        settings::EquipmentItemType _type = settings::EquipmentItemType::None;
    };

    // One price entry's place: the resource's icon and the amount.
    struct PriceView {
        Ref<Image> _icon;
        Ref<Text> _text;
        WF_SERIALIZABLE(PriceView, WF_FIELD(_icon), WF_FIELD(_text))
    };
    // Paints its image in the active or the inactive colour.
    struct ColorSwitcher {
        Ref<Image> _target;
        Color _activeColor = Color::white;
        Color _inactiveColor = Color::white;
        void Set(bool active) const {
            if (Image* target = _target.Get()) target->SetColor(active ? _activeColor : _inactiveColor);
        }
        WF_SERIALIZABLE(ColorSwitcher, WF_FIELD(_target), WF_FIELD(_activeColor), WF_FIELD(_inactiveColor))
    };

    // Where a merge's price comes from; none is set in the game, so no upgrade has a price.
    using PriceSource = std::function<std::optional<std::vector<settings::ResourcePrice>>(const Upgrade&)>;
    void SetPriceSource(PriceSource source) { _priceSource = std::move(source); }
    // Lists the upgrades anew from the inventory (as the opening does), with the current price source.
    void Rebuild() { Build(); }
    void SetAlertsService(ui::IAlertsService* alerts) { _alerts = alerts; }
    // The grey-scale material of the price icons while the merge is out of reach (materials are not scene
    // fields); the screen paints with its own copy.
    void SetBlackAndWhiteSource(std::shared_ptr<Material> material);

    void OnPreviousButtonClicked() { Shift(-1); }
    void OnNextButtonClicked() { Shift(1); }
    void OnMergeButtonClicked();
    // A source card (index into the shown upgrade's sources) or the result card opens the item information
    // with its price and buttons; presses while it is open (or still loading) are ignored.
    void OnSourceCardPressed(std::size_t index);
    void OnResultCardPressed();
    // Shrinks the panel away, then closes with no result.
    void Close();

    // The screen has its parameters and built its upgrades (its panel is growing in or grown).
    bool IsLoaded() const { return _loaded; }
    const std::vector<Upgrade>& Upgrades() const { return _upgrades; }
    // The upgrade shown; null on the empty view.
    const Upgrade* Shown() const;
    int ShownIndex() const { return _idx; }
    // The price entries shown (at most one per price view).
    const std::vector<settings::ResourcePrice>& ShownPrice() const { return _shownPrice; }
    bool IsMergeActive() const { return _mergeActive; }
    bool IsEnoughResources() const { return _isEnoughResources; }
    bool AreArrowsShown() const { return _upgrades.size() > 1; }
    // What the player sees: the source cards (an empty place where a source is missing), the result card
    // (none while the result is not on show), and the price entries as they read.
    std::vector<const storage::EquipmentItem*> SourceCardsShown() const;
    const storage::EquipmentItem* ResultCardShown() const;
    std::vector<std::string> PriceTextsShown() const;
    bool NoUpgradeLabelShown() const { return _noUpgradeLabel && _noUpgradeLabel->ActiveSelf(); }
    // The placeholders on show: the source places without a source, and the result's place.
    std::size_t EmptySourcePlacesShown() const;
    bool ResultPlaceShown() const { return _resultEmptySlot && _resultEmptySlot->ActiveSelf(); }
    // Whether the merge button takes presses, and the colour its top is painted in (active or inactive).
    bool MergeButtonTakesPresses() const { return _upgradeItemButton && _upgradeItemButton->Interactable(); }
    std::optional<Color> MergeButtonColor() const {
        if (const Image* top = _buttonTop._target.Get()) return top->GetColor();
        return std::nullopt;
    }
    bool MergeButtonPaintedActive() const { return MergeButtonColor() == _buttonTop._activeColor; }
    const std::shared_ptr<Material>& BlackAndWhiteMaterial() const { return _blacknwhiteMaterial; }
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
    void Build();
    void Sort();
    void FindBestOption();
    void Shift(int step);
    // Brings the index back into the list, wrapping as the arrows do.
    void ClampIndex();
    void Refresh();
    void ShowEmpty();
    void ApplyPrice(Upgrade& upgrade) const;
    void AfterMerge(bool mergeable);
    void ShowPrice(const Upgrade& upgrade);
    void PaintMergeButton(bool active);
    // Opens the item information about the item, unless it is open already.
    void ShowItemInfo(ItemPtr item);

    Ref<Image> _shade;
    Ref<Transform> _back;
    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _touchBlocker;
    std::vector<Ref<equipment::EquipmentItemCard>> _sourceItemsView;
    std::vector<Ref<GameObject>> _sourceEmptySlots;
    Ref<equipment::EquipmentItemCard> _resultItemView;
    Ref<GameObject> _resultEmptySlot;
    Ref<ui::NimboButton> _previousItemButton;
    Ref<ui::NimboButton> _nextItemButton;
    Ref<ui::NimboButton> _upgradeItemButton;
    Ref<GameObject> _priceContent;
    Ref<GameObject> _noUpgradeLabel;
    std::vector<PriceView> _priceView;
    Ref<GameObject> _priceSpacing;
    ColorSwitcher _buttonTop;
    ColorSwitcher _buttonSide;
    std::shared_ptr<Material> _blacknwhiteMaterialSource;
    std::shared_ptr<Material> _blacknwhiteMaterial;

    PriceSource _priceSource;
    ui::IAlertsService* _alerts = nullptr;
    std::vector<Upgrade> _upgrades;
    int _idx = 0;
    bool _isEnoughResources = false;
    bool _mergeActive = false;
    std::vector<settings::ResourcePrice> _shownPrice;
    bool _closing = false;
    bool _loaded = false;
    // The item information is open (or loading): card presses wait for its result.
    bool _itemInfoOpen = false;
    itemops::ButtonClicks _clicks;
    std::vector<EventConnection> _cardPresses;

public:
    WF_SERIALIZABLE_DERIVED(ItemsUpgradeScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_back),
                            WF_FIELD(_canvasGroup), WF_FIELD(_closeButton), WF_FIELD(_touchBlocker),
                            WF_FIELD(_sourceItemsView), WF_FIELD(_sourceEmptySlots),
                            WF_FIELD(_resultItemView), WF_FIELD(_resultEmptySlot),
                            WF_FIELD(_previousItemButton), WF_FIELD(_nextItemButton),
                            WF_FIELD(_upgradeItemButton), WF_FIELD(_priceContent), WF_FIELD(_noUpgradeLabel),
                            WF_FIELD(_priceView), WF_FIELD(_priceSpacing), WF_FIELD(_buttonTop),
                            WF_FIELD(_buttonSide), WF_FIELD(_blacknwhiteMaterialSource))
};

}  // namespace wf::screens
