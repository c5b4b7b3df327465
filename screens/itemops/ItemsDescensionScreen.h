#pragma once
// The screen that takes a chosen equipment item back to its base state (Common, level 1, same key) for
// the important resources its rarity and levels have cost, or destroys a base or legacy item for its
// destruction yield. The payout is paid before the item changes, and paid whole: a full bag takes it too,
// since a refund that the bag cannot hold would otherwise be lost with the item. Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "screens/inventory/InventorySelector.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "settings/ShopTypes.h"
#include "storage/save/EquipmentItem.h"
#include "ui/buttons/NimboButton.h"
#include "ui/effects/UIPoofFx.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

class ItemsDescensionScreen : public ui::UIScreen<ItemsDescensionScreen> {
public:
    static constexpr std::string_view kTypeName = "Inventory.ItemsDescensionScreen";
    static constexpr const char* Placement = "item_descension";
    static constexpr const char* DestroyKey = "destroy_key";
    static constexpr const char* DescendKey = "descend_key";
    static constexpr float kChangeDelay = 0.5f;

    // What taking the item back pays: per type summed and ordered by type; in destroy mode the yield.
    static std::vector<settings::ResourcePrice> Payout(const storage::EquipmentItem& item, bool& destroyMode);

    // The selector's choice (null: deselected).
    void SelectItem(const std::shared_ptr<storage::EquipmentItem>& item);
    void OnDescensionButtonClicked();
    void Close() { UIScreen::Close(); }

    const storage::EquipmentItem* SelectedItem() const { return _selectedItem.get(); }
    const std::vector<settings::ResourcePrice>& Resources() const { return _resources; }
    bool IsDestroyMode() const { return _destroyMode; }
    InventorySelector* Selector() const { return _inventorySelector.Get(); }
    const ui::UIPoofFx* PoofFx() const { return _poofFx.Get(); }
    void SetResourcePoofFx(ui::UIResourcePoofFx* poof) { _resourcePoofFx.Reset(poof); }
    const ui::UIResourcePoofFx* ResourcePoofFx() const { return _resourcePoofFx.Get(); }
    // The button's label key: "destroy_key" or "descend_key"; empty with nothing chosen.
    const std::string& ButtonTextKey() const { return _buttonKey; }

    // While the screen takes taps the back button closes it; during its animations the press is held.
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

protected:
    void Awake() override;
    void OnLoaded(ui::NoValue parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine ChangeLater(std::shared_ptr<storage::EquipmentItem> item, bool destroy);

    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _descensionButton;
    Ref<InventorySelector> _inventorySelector;
    // The burst as the item changes, and the payout's icons thrown up as they are paid.
    Ref<ui::UIPoofFx> _poofFx;
    Ref<ui::UIResourcePoofFx> _resourcePoofFx;

    std::shared_ptr<storage::EquipmentItem> _selectedItem;
    std::vector<settings::ResourcePrice> _resources;
    bool _destroyMode = false;
    bool _busy = false;
    std::string _buttonKey;
    itemops::ButtonClicks _clicks;
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE_DERIVED(ItemsDescensionScreen, ui::UIScreenBase, WF_FIELD(_closeButton),
                            WF_FIELD(_descensionButton), WF_FIELD(_inventorySelector), WF_FIELD(_poofFx),
                            WF_FIELD(_resourcePoofFx))
};

}  // namespace wf::screens
