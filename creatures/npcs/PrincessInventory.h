#pragma once
// Dresses a princess model in the outfit parts (dress and hair) the player chose, or in random ones the
// player owns, as the settlement settings' select type says; each enable chooses again, and while enabled
// the model follows every later choice of the player, whatever the select type.

#include <string>
#include <vector>

#include "creatures/npcs/ModelParts.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "settings/SectionEnums.h"

namespace wf::creatures {

using settings::PrincessInventoryType;

class PrincessInventory : public Component {
public:
    // The models of every item of one kind on this princess.
    class InventoryItemSet {
    public:
        PrincessInventoryType Type() const { return _type; }
        void SetType(PrincessInventoryType type) { _type = type; }
        // Shows the item of the id and hides the others (a blank id shows none of those with an id).
        void Select(const std::string& id) const;

    private:
        PrincessInventoryType _type = PrincessInventoryType::Dress;
        std::vector<Ref<IModelPart>> _inventoryItems;

    public:
        WF_SERIALIZABLE(InventoryItemSet, WF_FIELD(_type), WF_FIELD(_inventoryItems))
    };

    // A random owned item of the kind; with notDefault the default item is left out unless it is the only
    // one owned. The default item when none is owned (empty without one).
    static std::string SelectRandom(PrincessInventoryType type, bool notDefault);

    const std::vector<InventoryItemSet>& Sets() const { return _inventoryItemSets; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnInventoryItemEquipped(PrincessInventoryType type, const std::string& id);

    std::vector<InventoryItemSet> _inventoryItemSets;
    EventConnection _equipped;

public:
    WF_SERIALIZABLE(PrincessInventory, WF_FIELD(_inventoryItemSets))
};

}  // namespace wf::creatures
