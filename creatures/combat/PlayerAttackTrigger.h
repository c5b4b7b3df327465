#pragma once
// The hero's attack range: the capsule around the hero that lists the fighters its attack may strike. It is
// on exactly while the hero holds a weapon; a fighter whose weapon mask names weapons comes in only when
// the held weapon is one of them. Its range display (TriggerBound) shows while the held tool wants it and
// enemies are about.

#include <string>

#include "creatures/combat/CharacterHealthTrigger.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "session/world/CharacterToolController.h"

namespace wf::creatures {

// The weapon in the hero's hands, as the range sees it.
class IAttackWeapon {
public:
    virtual ~IAttackWeapon() = default;
    // The equipment id of the weapon.
    virtual const std::string& Id() const = 0;
};

// The circle that shows the attack range: its scale is the range's diameter.
class TriggerBound : public Component {
public:
    void SetRadius(float radius);

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(TriggerBound)
};

class PlayerAttackTrigger : public CharacterHealthTrigger, public session::IToolAttackTrigger {
public:
    // The held weapon, or none: the range's object is active exactly while there is one. The weapon is a
    // component implementing IAttackWeapon.
    void OnWeaponSelected(Component* weapon);
    // The selected tool decides whether the range display is wanted.
    void OnToolSelected(session::CharacterTool* tool) override;
    // The capsule and the display.
    void SetRadius(float radius) override;

    const IAttackWeapon* Weapon() const;
    bool UseTriggerBound() const { return _useTriggerBound; }
    void SetTriggerBound(TriggerBound* bound) { _triggerBound.Reset(bound); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool IsValid(session::CharacterHealth& health) override;

private:
    void RefreshTriggerBound();

    Ref<TriggerBound> _triggerBound;
    Ref<Component> _weapon;
    bool _useTriggerBound = false;
    EventConnection _enemyCountChanged;

public:
    WF_SERIALIZABLE_DERIVED(PlayerAttackTrigger, CharacterHealthTrigger, WF_FIELD(_triggerBound),
                            WF_FIELD(_useTriggerBound))
};

}  // namespace wf::creatures
