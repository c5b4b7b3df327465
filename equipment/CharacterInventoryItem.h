#pragma once
// One visual item of a character model: the scene object that shows one equipment id (a helmet, a cape,
// a weapon slot). The worn-equipment view switches the items of a type so that the one of the worn id
// shows. Outfit parts share the interface.

#include <string>

#include "creatures/npcs/ModelParts.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Describe.h"

namespace wf::equipment {

// A part a character model shows or hides by id.
class ICharacterOutfitItem {
public:
    virtual ~ICharacterOutfitItem() = default;
    virtual const std::string& Id() const = 0;
    virtual void SetActive(bool value) = 0;
    // Shown exactly for its own id.
    virtual void SwitchActive(const std::string& id) = 0;
};

class CharacterInventoryItem : public creatures::IModelPart, public ICharacterOutfitItem {
public:
    const std::string& Id() const override { return _id; }
    void SetActive(bool value) override;
    // The object is active exactly when the id is this item's (ordinal comparison).
    void SwitchActive(const std::string& id) override;

    // For models set up in code; designers set the id.
    void SetId(std::string id) { _id = std::move(id); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

    std::string _id;

public:
    WF_SERIALIZABLE(CharacterInventoryItem, WF_FIELD(_id))
};

// An effect that shows with its item: the effect object is active while this component is enabled (its
// item shown) and inactive while it is not.
class CharacterInventoryItemVfx : public Component {
public:
    GameObject* Vfx() const { return _vfx.Get(); }
    void SetVfx(GameObject* vfx) { _vfx.Reset(vfx); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<GameObject> _vfx;

public:
    WF_SERIALIZABLE(CharacterInventoryItemVfx, WF_FIELD(_vfx))
};

}  // namespace wf::equipment
