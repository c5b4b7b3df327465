#pragma once
// The tabbed inventory panel of the hero screen and of the screens that pick an item: the equipment,
// materials and backpacks tabs, one page shown at a time, and the inventory's part of the first-equipment
// and first-sword tutorials. Main thread only.

#include <array>
#include <functional>

#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "missions/tutorial/TutorialShade.h"
#include "screens/inventory/InventoryBackpacks.h"
#include "screens/inventory/InventoryEquipmentTab.h"
#include "screens/inventory/InventoryMaterials.h"

namespace wf::screens {

// The screen's own tutorial shade, else the tutorial controller's; none without both.
missions::TutorialShade* TutorialShadeOr(missions::TutorialShade* own);
// A first-item hint on a control: that shade around it at once and the controller's tapping hand on it at
// the offset, without delay.
void ShowTutorialHint(missions::TutorialShade* ownShade, Transform& target, Vector3 handOffset);

class Inventory : public Component {
public:
    static constexpr float kTutorialDelay = 0.3f;

    Event<InventoryTabType> PageWasChanged;

    InventoryTabType CurrentPage() const { return _currentPage; }
    // Equipment, materials and backpacks, in this order (the tabs set).
    std::vector<IInventoryTab*> Tabs() const;
    InventoryEquipmentTab* EquipmentTab() const { return _equipmentTab.Get(); }
    InventoryMaterialsTab* MaterialsTab() const { return _materialsTab.Get(); }
    InventoryBackpacksTab* BackpacksTab() const { return _backpacksTab.Get(); }

    void LoadContent(bool loadBackpacks,
                     const std::function<void(equipment::EquipmentItemCard*)>& equipmentCardCreated = {},
                     const std::function<void(InventoryMaterialCard*)>& materialCardCreated = {},
                     const std::function<void(InventoryBackpackCard*)>& backpackCardCreated = {});
    void SetPage(InventoryTabType page);
    // The card the tutorial hint points at; none before it ran or when it found none.
    equipment::EquipmentItemCard* TutorialTarget() const { return _tutorialTarget.Get(); }

    void SetupTabs(InventoryEquipmentTab* equipment, InventoryMaterialsTab* materials,
                   InventoryBackpacksTab* backpacks) {
        _equipmentTab.Reset(equipment);
        _materialsTab.Reset(materials);
        _backpacksTab.Reset(backpacks);
    }
    void SetTutorialShade(missions::TutorialShade* shade) { _tutorialShade.Reset(shade); }
    // The scene's shade, else the tutorial controller's (the one every hint hiding hides); none without both.
    missions::TutorialShade* TutorialShade() const { return TutorialShadeOr(_tutorialShade.Get()); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void UpdatePageView();
    Routine TutorialRoutine();

    Ref<InventoryEquipmentTab> _equipmentTab;
    Ref<InventoryMaterialsTab> _materialsTab;
    Ref<InventoryBackpacksTab> _backpacksTab;
    Ref<missions::TutorialShade> _tutorialShade;
    InventoryTabType _currentPage = InventoryTabType::Equipment;
    Ref<equipment::EquipmentItemCard> _tutorialTarget;
    std::vector<EventConnection> _tabPresses;

public:
    WF_SERIALIZABLE(Inventory, WF_FIELD(_equipmentTab), WF_FIELD(_materialsTab), WF_FIELD(_backpacksTab),
                    WF_FIELD(_tutorialShade))
};

}  // namespace wf::screens
