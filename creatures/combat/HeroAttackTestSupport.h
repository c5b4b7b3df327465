#pragma once
// A hero for the attack's tests: at the origin facing +z, with its health, animator, tool controller (one
// sword), attack and attack range (radius 1.5, with its range display), beside a registered save; and
// enemies with a body the hero's line of sight meets.

#include <string>
#include <string_view>

#include "creatures/combat/CombatTestFixture.h"
#include "creatures/combat/PlayerAttackTrigger.h"
#include "creatures/combat/PlayerCharacterAttack.h"
#include "engine/animation/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/testing/TestSupport.h"
#include "session/world/CharacterToolController.h"
#include "storage/save/SaveGroups.h"

namespace wf::creatures::testing {

class HeroAttackTest : public CombatTest {
protected:
    void SetUp() override;
    void TearDown() override;

    struct Hero {
        GameObject* object = nullptr;
        session::CharacterHealth* health = nullptr;
        Animator* animator = nullptr;
        PlayerCharacterAttack* attack = nullptr;
        PlayerAttackTrigger* range = nullptr;
        CapsuleCollider* capsule = nullptr;
        TriggerBound* bound = nullptr;
        session::CharacterToolController* tools = nullptr;
        session::CharacterTool* sword = nullptr;
    };
    // The sword tool's fields (JSON text) apply before the hero wakes.
    Hero MakeHero(std::string_view swordFields = "{}");
    // A fighter of the enemy side with a standing body (a capsule 1.6 high) on a kinematic body; its
    // health fields (JSON text: "_priority", "_weaponMask") apply before it wakes. Hits are noted in hits.
    session::CharacterHealth* MakeEnemy(const std::string& name, Vector3 at, std::string_view fields = "{}",
                                        float health = 1000);
    // The hit times of one fighter.
    std::vector<float> HitTimes(const std::string& name) const;

    std::shared_ptr<storage::GameSaveData> save;

private:
    std::optional<wf::testing::TempDir> _saveDir;
};

}  // namespace wf::creatures::testing
