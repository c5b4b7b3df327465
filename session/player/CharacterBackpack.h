#pragma once
// A model switcher that shows exactly one backpack model by id: on the hero, and on every copy of the
// hero or of a backpack that shows one.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Describe.h"

namespace wf::session {

class CharacterBackpack : public Component {
public:
    struct Backpack {
        std::string _id;
        Ref<GameObject> _object;

        WF_SERIALIZABLE(Backpack, WF_FIELD(_id), WF_FIELD(_object))
    };

    // Activates the model of that id (compared exactly) and deactivates the others; entries without a model
    // are skipped, so an unknown id leaves no backpack shown.
    void Select(const std::string& id);

    const std::vector<Backpack>& Backpacks() const { return _backpacks; }
    void AddBackpack(std::string id, GameObject* model) {
        _backpacks.push_back({std::move(id), Ref<GameObject>(model)});
    }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<Backpack> _backpacks;

public:
    WF_SERIALIZABLE(CharacterBackpack, WF_FIELD(_backpacks))
};

// Shows the save's active backpack on the hero's model and follows its changes while enabled; in the
// intro level the hero carries none.
class PlayerCharacterBackpackController : public Component {
public:
    void SetBackpack(CharacterBackpack* backpack) { _backpack.Reset(backpack); }
    CharacterBackpack* Backpack() const { return _backpack.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<CharacterBackpack> _backpack;
    EventConnection _changed;

public:
    WF_SERIALIZABLE(PlayerCharacterBackpackController, WF_FIELD(_backpack))
};

}  // namespace wf::session
