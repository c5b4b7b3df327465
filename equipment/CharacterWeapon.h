#pragma once
// The weapon slot in the hero's hands, one visual item of the worn-equipment view's weapon set: it shows
// itself for the weapon ids it can hold, shows the model of the held id (a pooled weapon view), selects
// the tool of its weapon's action and configures the hero's attack and attack range from the settings'
// weapon descriptor (range, wind-up, period, projectile, type) and its own parts (tool action and its
// number of animations, effect, bullet anchor, damage override). A slot that no worn-equipment view
// switches (a model without a weapon set) holds its designer id from its start.

#include <string>
#include <vector>

#include "creatures/combat/PlayerAttackTrigger.h"
#include "creatures/combat/PlayerCharacterAttack.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "equipment/CharacterInventoryItem.h"
#include "equipment/CharacterWeaponView.h"
#include "scene/effects/Vfx.h"
#include "session/world/CharacterToolController.h"
#include "settings/PlayerCharacterSettings.h"

namespace wf::equipment {

class CharacterWeapon : public CharacterInventoryItem, public creatures::IAttackWeapon {
public:
    // The weapon id last selected (the designer's id before any selection).
    const std::string& Id() const override { return _id; }
    // The slot's object is active exactly when it can hold the id; then it selects it, else its view goes.
    void SwitchActive(const std::string& id) override;
    // Remembers the id, selects the tool of the weapon's action, shows the id's view (kept for the same
    // id), tells the attack range this weapon and configures the attack from the id's weapon descriptor.
    // A missing descriptor or attack is logged.
    void Select(const std::string& id);
    // The model of the held id; none before a selection or without a view of the id.
    CharacterWeaponView* View() const { return _view.Get(); }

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
    void SetIds(std::vector<std::string> ids) { _ids = std::move(ids); }

protected:
    void Start() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    creatures::PlayerAttackTrigger* AttackTrigger() const;
    void ReturnView();

    std::vector<std::string> _ids;
    Ref<session::CharacterToolController> _toolController;
    settings::CharacterAction _toolAction = settings::CharacterAction::None;
    int _toolActionCount = 1;
    Ref<creatures::PlayerCharacterAttack> _attack;
    float _damageOverride = -1;
    Ref<Transform> _bulletAnchor;
    Ref<scene::Vfx> _vfx;
    Ref<CharacterWeaponView> _view;
    Ref<session::CharacterTool> _tool;
    // Not stored: a worn-equipment view switched the slot before it started.
    bool _switched = false;

public:
    WF_SERIALIZABLE_DERIVED(CharacterWeapon, CharacterInventoryItem, WF_FIELD(_ids),
                            WF_FIELD(_toolController), WF_FIELD(_toolAction), WF_FIELD(_toolActionCount),
                            WF_FIELD(_attack), WF_FIELD(_damageOverride), WF_FIELD(_bulletAnchor),
                            WF_FIELD(_vfx))
};

}  // namespace wf::equipment
