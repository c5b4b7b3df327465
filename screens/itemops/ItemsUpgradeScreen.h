#pragma once
// The merge screen: every group of identical owned items (same id and rarity) is an upgrade; three of
// them merge into one of the next rarity at their average level, the first re-forged in place (so it keeps
// its key and its slot) and the other two removed. One upgrade is shown at a time, with its sources, the
// result and the price; the player pages through them. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/Describe.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "settings/ShopTypes.h"
#include "storage/save/EquipmentItem.h"
#include "ui/alerts/IAlertsService.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

using ItemPtr = std::shared_ptr<storage::EquipmentItem>;

// One candidate merge: the inventory items of one id and rarity, at most three after recalculation.
class ItemUpgrade {
public:
    static constexpr const char* Placement = "item_upgrade";
    static constexpr int ItemsToMerge = 3;

    explicit ItemUpgrade(std::vector<ItemPtr> sourceItems);

    // Keeps the three highest levels, previews the result at their average level.
    void Recalculate();
    // Merges: false when the kept item reached the top tier (the upgrade is done), else the upgrade now
    // holds the kept item's new group.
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

class ItemsUpgradeScreen : public ui::UIScreen<ItemsUpgradeScreen> {
public:
    static constexpr std::string_view kTypeName = "Inventory.ItemsUpgradeScreen";
    static constexpr const char* Placement = "ItemUpgrade";
    static constexpr const char* NotEnoughEquipmentKey = "not_enough_equipment_key";
    static constexpr const char* NotEnoughResourcesKey = "not_enough_resources_key";

    // Where a merge's price comes from; none is set in the game, so no upgrade has a price.
    using PriceSource =
        std::function<std::optional<std::vector<settings::ResourcePrice>>(const ItemUpgrade&)>;
    void SetPriceSource(PriceSource source) { _priceSource = std::move(source); }
    // Lists the upgrades anew from the inventory (as the opening does), with the current price source.
    void Rebuild() { Build(); }
    void SetAlertsService(ui::IAlertsService* alerts) { _alerts = alerts; }

    void OnPreviousButtonClicked() { Shift(-1); }
    void OnNextButtonClicked() { Shift(1); }
    void OnMergeButtonClicked();
    // A source card (index into the shown upgrade's sources) or the result card opens the item information
    // with its price and buttons.
    void OnSourceCardPressed(std::size_t index);
    void OnResultCardPressed();
    void Close() { UIScreen::Close(); }

    const std::vector<ItemUpgrade>& Upgrades() const { return _upgrades; }
    // The upgrade shown; null on the empty view.
    const ItemUpgrade* Shown() const;
    int ShownIndex() const { return _idx; }
    // The price entries shown (at most one per price view).
    const std::vector<settings::ResourcePrice>& ShownPrice() const { return _shownPrice; }
    bool IsMergeActive() const { return _mergeActive; }
    bool IsEnoughResources() const { return _isEnoughResources; }
    bool AreArrowsShown() const { return _upgrades.size() > 1; }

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
    void ApplyPrice(ItemUpgrade& upgrade) const;
    void AfterMerge(bool mergeable);

    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _previousItemButton;
    Ref<ui::NimboButton> _nextItemButton;
    Ref<ui::NimboButton> _upgradeItemButton;
    Ref<GameObject> _noUpgradeLabel;
    // The number of price views the designer placed.
    int _priceViews = 3;

    PriceSource _priceSource;
    ui::IAlertsService* _alerts = nullptr;
    std::vector<ItemUpgrade> _upgrades;
    int _idx = 0;
    bool _isEnoughResources = false;
    bool _mergeActive = false;
    std::vector<settings::ResourcePrice> _shownPrice;
    itemops::ButtonClicks _clicks;

public:
    WF_SERIALIZABLE_DERIVED(ItemsUpgradeScreen, ui::UIScreenBase, WF_FIELD(_closeButton),
                            WF_FIELD(_previousItemButton), WF_FIELD(_nextItemButton),
                            WF_FIELD(_upgradeItemButton), WF_FIELD(_noUpgradeLabel), WF_FIELD(_priceViews))
};

}  // namespace wf::screens
