#pragma once
// Names the side a fighter belongs to ("Player", "Enemy", …): triggers, zones and projectiles accept a
// fighter when their mask text contains its Id. A plain DamageSource is the attacker of traps and other
// dealers of damage that have no health of their own.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "settings/PlayerCharacterSettings.h"

namespace wf::session {

class DamageSource : public Component {
public:
    static constexpr const char* UnknownKiller = "unknown_killer";
    static constexpr const char* AbilityAttack = "ability_attack";
    static constexpr const char* Player = "Player";

    const std::string& Id() const { return _id; }
    void SetId(std::string id) { _id = std::move(id); }
    // The killer name analytics report when this source kills the hero; never empty.
    const std::string& AttackerId();
    void SetAttackerId(std::string attackerId);
    // Names a source whose attacker id was never set (the creatures layer names enemies by their type);
    // an empty name, or no namer, gives UnknownKiller.
    using AttackerNamer = std::function<std::string(const DamageSource&)>;
    static void SetAttackerNamer(AttackerNamer namer);

    // Whether the source may still deal damage.
    virtual bool Alive() const { return _alive; }
    void SetAlive(bool alive) { _alive = alive; }

    // Ability attacks currently running on this source.
    std::vector<settings::AbilityAttackType> ActiveAbilityAttacks;

private:
    void ValidateAttackerId();

    std::string _id = Player;
    std::string _attackerId;
    bool _alive = true;

public:
    WF_SERIALIZABLE(DamageSource, WF_FIELD(_id), WF_FIELD(_attackerId))
};

}  // namespace wf::session
