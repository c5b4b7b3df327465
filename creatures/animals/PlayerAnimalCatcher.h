#pragma once
// The hero's catcher: a trigger of catch targets that takes farm animals one at a time, shows them through
// the view of their catching type, and releases them (back near their farm, after which catching cools
// down) when the hero harvests, boards the boat or attacks.

#include <vector>

#include "creatures/animals/AnimalCatchTarget.h"
#include "creatures/animals/AnimalViewHandlers.h"
#include "creatures/combat/PlayerCharacterAttack.h"
#include "economy/harvest/ResourceCollector.h"
#include "scene/animation/CharacterAnimator.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "session/player/IAnimalCarrier.h"
#include "session/player/PlayerCharacter.h"
#include "session/world/CharacterToolController.h"

namespace wf::creatures {

class PlayerAnimalCatcher : public scene::BehaviourTrigger<AnimalCatchTarget>,
                            public session::IAnimalCarrier {
public:
    static constexpr float kDefaultCatchingCooldown = 5.0f;

    std::vector<CoughtAnimal> CoughtAnimals;

    bool IsCharacterHoldingAnimalOfType(settings::ResourceType type) const;
    bool IsCharacterHoldingSackOfType(settings::ResourceType type) const;
    CatchingType GetCatchingState() const { return _currentCatchingType; }
    bool IsHoldingAnimal() const override { return !CoughtAnimals.empty(); }
    bool CatcherCanCollect() const { return _catchingCooldownTimer <= 0; }
    float CooldownTimer() const { return _catchingCooldownTimer; }
    bool HasAnimalActiveFactory(AnimalCatchTarget& target);
    bool IsAnimalCanBeHunted(AnimalCatchTarget& target);
    void FinishHunt(AnimalCatchTarget& target);
    void SetupCatch(AnimalCatchTarget& target);
    // Puts every carried animal back and starts the catching cooldown; nothing while empty. The factory
    // makes each anew at its farm; a kind it has no template for gets its own object back where it was
    // caught.
    void HandleDrop();
    // The caught animal's object went back to its pool: a release can no longer put it back itself.
    void ForgetAnimalObject(GameObject& object);
    void SetDefaultState();
    void ResetCatchingState();
    void SendCount(int count);

    scene::CharacterAnimator* PlayerAnimator() const { return _playerAnimator.Get(); }

    // Collaborators and designer data for objects built in code.
    economy::ResourceCollector* Collector() const { return _resourceCollector.Get(); }
    void Setup(economy::ResourceCollector* collector, scene::CharacterAnimator* animator,
               session::CharacterToolController* tools, HoldingViewHandler* holding, SackViewHandler* sack);
    void SetAttack(PlayerCharacterAttack* attack) { _attack.Reset(attack); }
    void SetCatchingCooldownTime(float seconds) { _catchingCooldownTime = seconds; }

    // The trigger's hooks, public so that a caller without physics can report contacts.
    bool IsValid(AnimalCatchTarget& target) override;
    void OnBeginInteraction(AnimalCatchTarget& target) override;
    void OnEndInteraction(AnimalCatchTarget& target) override;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ClearHoldingFlag();
    static void PutBack(GameObject& animal, Vector3 place);
    // The hero's walking speed follows what it carries.
    void UpdateMovementSpeed();

    Ref<economy::ResourceCollector> _resourceCollector;
    Ref<session::PlayerCharacter> _playerCharacter;
    Ref<scene::CharacterAnimator> _playerAnimator;
    Ref<PlayerCharacterAttack> _attack;
    Ref<session::CharacterToolController> _tools;
    Ref<HoldingViewHandler> _holdingView;
    Ref<SackViewHandler> _sackView;
    float _catchingCooldownTime = kDefaultCatchingCooldown;
    IAnimalViewHandler* _currentView = nullptr;
    CatchingType _currentCatchingType = CatchingType::None;
    float _catchingCooldownTimer = 0;
    EventConnection _collecting;
    EventConnection _boat;
    EventConnection _attackStarted;

public:
    WF_SERIALIZABLE(PlayerAnimalCatcher, WF_FIELD(_resourceCollector), WF_FIELD(_playerCharacter),
                    WF_FIELD(_playerAnimator), WF_FIELD(_attack), WF_FIELD(_tools), WF_FIELD(_holdingView),
                    WF_FIELD(_sackView), WF_FIELD(_catchingCooldownTime))
};

}  // namespace wf::creatures
