#pragma once
// A creature animals are afraid of, and the hero's one, which also answers what the hero carries and
// takes up the hunting tool a hunting zone asks for.

#include <string>
#include <string_view>
#include <vector>

#include "creatures/animals/AnimalCatching.h"
#include "creatures/npcs/ModelParts.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "scene/triggers/ITriggerTarget.h"
#include "session/player/PlayerCharacter.h"

namespace wf::creatures {

class PlayerAnimalCatcher;

class AIAnimalThreat : public Component, public virtual scene::ITriggerTarget {
public:
    Event<scene::ITriggerTarget&>& Disabled() override { return _disabled; }
    virtual float SpeedFactor() const { return _speedFactor; }
    // Told on entering (true) and leaving (false) a trigger that starts a hunt, naming its tool.
    virtual void PrepareToHunt(std::string_view /*equipmentToUse*/, bool /*value*/) {}

protected:
    void OnDisable() override {
        if (_disabled.HasHandlers()) _disabled.Invoke(*this);
    }
    bool WantsFrameCallbacks() const override { return false; }

private:
    float _speedFactor = 1.0f;
    Event<scene::ITriggerTarget&> _disabled;

public:
    WF_SERIALIZABLE(AIAnimalThreat, WF_FIELD(_speedFactor))
};

class PlayerCharacterAnimalThreat : public AIAnimalThreat {
public:
    static constexpr const char* HuntingBow = "hunting_bow";
    static constexpr const char* TridentTool = "trident_tool";

    bool IsCharacterHoldingAnimalOfType(settings::ResourceType type) const;
    bool IsCharacterHoldingSackOfType(settings::ResourceType type) const;
    const std::vector<CoughtAnimal>* GetCoughtAnimals() const;
    void SetDefaultState();
    void GetCount(int count);
    PlayerAnimalCatcher* Catcher() const { return _catcher.Get(); }
    // How fast the hero moves (0 standing, 1 at full speed); without a hero, the threat's own factor.
    float SpeedFactor() const override;
    void PrepareToHunt(std::string_view equipmentToUse, bool value) override;

    void SetCatcher(PlayerAnimalCatcher* catcher);
    // The hero's worn equipment, which takes up the hunting tool.
    void SetCharacterInventory(IModelEquipment* inventory) { _characterInventory.Reset(inventory); }
    void SetPlayerCharacter(session::PlayerCharacter* hero) { _playerCharacter.Reset(hero); }

private:
    Ref<PlayerAnimalCatcher> _catcher;
    Ref<IModelEquipment> _characterInventory;
    Ref<session::PlayerCharacter> _playerCharacter;

public:
    WF_SERIALIZABLE_DERIVED(PlayerCharacterAnimalThreat, AIAnimalThreat, WF_FIELD(_catcher),
                            WF_FIELD(_characterInventory), WF_FIELD(_playerCharacter))
};

}  // namespace wf::creatures
