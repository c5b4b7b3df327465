#pragma once
// The weapon slot in the hero's hands: it shows itself for the weapon ids it can hold, selects the tool of
// its weapon's action and configures the hero's attack and attack range from the settings' weapon
// descriptor (range, wind-up, period, projectile, type) and its own parts (tool action and its number of
// animations, effect, bullet anchor, damage override).

#include <string>
#include <vector>

#include "creatures/combat/PlayerAttackTrigger.h"
#include "creatures/combat/PlayerCharacterAttack.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "scene/effects/Vfx.h"
#include "session/world/CharacterToolController.h"
#include "settings/PlayerCharacterSettings.h"

namespace wf::equipment {

class CharacterWeapon : public Component, public creatures::IAttackWeapon {
public:
    // The weapon id last selected (the designer's id before any selection).
    const std::string& Id() const override { return _id; }
    // The slot's object is active exactly when it can hold the id; then it selects it.
    void SwitchActive(const std::string& id);
    // Remembers the id, selects the tool of the weapon's action, tells the attack range this weapon and
    // configures the attack from the id's weapon descriptor. A missing descriptor or attack is logged.
    void Select(const std::string& id);

    float DamageOverride() const { return _damageOverride; }
    // The tool on the weapon's object or its parents, found on first use.
    session::CharacterTool* Tool();

    // For set-ups in code; designers set the fields.
    void Setup(std::string id, session::CharacterToolController* toolController,
               creatures::PlayerCharacterAttack* attack, settings::CharacterAction toolAction,
               int toolActionCount = 1) {
        _id = std::move(id);
        _ids = {_id};
        _toolController.Reset(toolController);
        _attack.Reset(attack);
        _toolAction = toolAction;
        _toolActionCount = toolActionCount;
    }
    void SetDamageOverride(float damage) { _damageOverride = damage; }

protected:
    // Waits for the worn-equipment view (CharacterInventory): it follows the save's equipped weapon through
    // SwitchActive. Until it is built the slot selects its own id when it starts.
    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    creatures::PlayerAttackTrigger* AttackTrigger() const;

    std::string _id;
    std::vector<std::string> _ids;
    Ref<session::CharacterToolController> _toolController;
    settings::CharacterAction _toolAction = settings::CharacterAction::None;
    int _toolActionCount = 1;
    Ref<creatures::PlayerCharacterAttack> _attack;
    float _damageOverride = -1;
    Ref<Transform> _bulletAnchor;
    Ref<scene::Vfx> _vfx;
    // Waits for the weapon views (CharacterWeaponView and its factory): the model of the held id.
    Ref<session::CharacterTool> _tool;

public:
    WF_SERIALIZABLE(CharacterWeapon, WF_FIELD(_id), WF_FIELD(_ids), WF_FIELD(_toolController),
                    WF_FIELD(_toolAction), WF_FIELD(_toolActionCount), WF_FIELD(_attack),
                    WF_FIELD(_damageOverride), WF_FIELD(_bulletAnchor), WF_FIELD(_vfx))
};

}  // namespace wf::equipment
