#pragma once
// Cheat panels for debug scenes: buttons the scene wires to change the save at once (resources, upgrades,
// equipment, the ridden pet, the island's building sites, the whole progress) and to re-equip what the
// hero wears so that his stats are rebuilt. Every member is a scene reference; a panel without one of its
// controls simply lacks that action. Main thread only.

#include <map>
#include <string>

#include "devconsole/debugtools/UIEnumSelector.h"
#include "devconsole/debugtools/UIInputField.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefSerializer.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Selectable.h"
#include "settings/SettingsEnums.h"

namespace wf::devconsole {

// Every press of its button adds the amount to the chosen type's pending change; a short while after the
// last press the pending changes go to the player's bag one by one, a short while apart (added up to the
// bag's free place, or removed for a negative amount), with the placement "chet". A change leaves the
// pending list as it is applied, so a press in the middle never applies an earlier change twice.
class UIResourceController : public Component {
public:
    static constexpr const char* Placement = "chet";
    static constexpr float StepDelay = 0.1f;

    void Set();
    const std::map<settings::ResourceType, int>& Pending() const { return _resources; }
    bool IsApplying() const { return _routine.IsRunning(); }

    void SetControls(ResourceTypeSelector* type, UIIntInputField* amount, Button* set);

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine Apply();

    Ref<ResourceTypeSelector> _typeSelector;
    Ref<UIIntInputField> _amountInputField;
    Ref<Button> _setButton;
    std::map<settings::ResourceType, int> _resources;
    RoutineHandle _routine;
    EventConnection _click;

public:
    WF_SERIALIZABLE(UIResourceController, WF_FIELD(_typeSelector), WF_FIELD(_amountInputField),
                    WF_FIELD(_setButton))
};

class UIUpgradeController : public Component {
public:
    static constexpr int UpgradeTypeCount = 100;

    // The chosen upgrade, at level 1 at least.
    void Unlock();
    // Every upgrade number from 0 to 99.
    void UnlockAll();

    void SetControls(UpgradeTypeSelector* type, Button* unlock, Button* unlockAll);

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<UpgradeTypeSelector> _typeSelector;
    Ref<Button> _unlockButton;
    Ref<Button> _unlockAllButton;
    EventConnection _unlockClick;
    EventConnection _unlockAllClick;

public:
    WF_SERIALIZABLE(UIUpgradeController, WF_FIELD(_typeSelector), WF_FIELD(_unlockButton),
                    WF_FIELD(_unlockAllButton))
};

// Lists the designer's equipment ids; gets the chosen item in every rarity, or every item Common level 1.
class UIInventoryController : public Component {
public:
    void GetItem();
    void GetAllItems();

    void SetControls(Dropdown* items, Button* getItem, Button* getAll);

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Dropdown> _inventorySelector;
    Ref<Button> _getItemButton;
    Ref<Button> _getAllItemsButton;
    EventConnection _getClick;
    EventConnection _getAllClick;

public:
    WF_SERIALIZABLE(UIInventoryController, WF_FIELD(_inventorySelector), WF_FIELD(_getItemButton),
                    WF_FIELD(_getAllItemsButton))
};

// The hero rides the first pet of the chosen kind.
class UIPetController : public Component {
public:
    void Select();
    void SetControls(CharacterPetTypeSelector* type, Button* select);

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<CharacterPetTypeSelector> _typeSelector;
    Ref<Button> _selectButton;
    EventConnection _click;

public:
    WF_SERIALIZABLE(UIPetController, WF_FIELD(_typeSelector), WF_FIELD(_selectButton))
};

// Opens the island's cells and bridges (each island part's first building site whose product id names a
// "Cell" or a "Bridge"), or every building site of the loaded scenes.
class UIIslandCellManager : public Component {
public:
    void Unlock();
    void UnlockAll();
    void SetControls(Button* unlock, Button* unlockAll);

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Button> _unlockButton;
    Ref<Button> _unlockAll;
    EventConnection _unlockClick;
    EventConnection _unlockAllClick;

public:
    WF_SERIALIZABLE(UIIslandCellManager, WF_FIELD(_unlockButton), WF_FIELD(_unlockAll))
};

// Unlock all: every mission of the loaded scenes completed, the island missions set's building sites
// opened, then (with the panels set) every upgrade and every item Common level 1 with the default weapon
// worn. Reset all does nothing yet: the game has no way back.
class UIGameProgressController : public Component {
public:
    void UnlockAll();
    void ResetAll() {}
    void SetControls(Button* unlockAll, Button* resetAll, UIUpgradeController* upgrades,
                     UIInventoryController* inventory);

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Button> _unlockAllButton;
    Ref<Button> _resetAllButton;
    Ref<UIUpgradeController> _upgradeController;
    Ref<UIInventoryController> _inventoryController;
    EventConnection _unlockClick;
    EventConnection _resetClick;

public:
    WF_SERIALIZABLE(UIGameProgressController, WF_FIELD(_unlockAllButton), WF_FIELD(_resetAllButton),
                    WF_FIELD(_upgradeController), WF_FIELD(_inventoryController))
};

// Re-equips everything worn, which rebuilds the inventory bonus and recalculates the hero's stats. A slot
// whose item has left the inventory is passed over (and logged): it has nothing to wear again.
class UpdatePlayerStatsButton : public Component {
public:
    void UpdateStats();
    void SetButton(Button* button) { _button.Reset(button); }

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Button> _button;
    EventConnection _click;

public:
    WF_SERIALIZABLE(UpdatePlayerStatsButton, WF_FIELD(_button))
};

// The equipment item of that id collected in every rarity, level 1.
void AddAllRaritiesOf(const std::string& id);

}  // namespace wf::devconsole
