#pragma once
// A hunting place keeps game alive in a level: birds on the free bird points and wild boars on the boar
// points, one new one per respawn delay, each killed one replaced later. Birds take at most as many points
// as stay free, so at least half of the bird points are free to flee to.

#include <utility>
#include <vector>

#include "creatures/animals/AIAnimal.h"
#include "creatures/animals/Birds.h"

namespace wf::creatures {

class HuntingPlace : public Component {
public:
    const std::vector<Ref<Bird>>& Birds() const { return _birds; }
    const std::vector<Ref<AIBaseAnimal>>& Animals() const { return _animals; }

protected:
    void Start() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine SpawnBirds();
    Routine SpawnBoars();
    void OnBirdKilled(Bird& bird);
    void OnAnimalKilled(AIBaseAnimal& animal);

    int _birdCount = 0;
    int _animalCount = 0;
    std::vector<Ref<Bird>> _birds;
    std::vector<Ref<AIBaseAnimal>> _animals;
    std::vector<std::pair<Ref<Component>, EventConnection>> _killedConnections;

public:
    WF_SERIALIZABLE(HuntingPlace, WF_FIELD(_birdCount), WF_FIELD(_animalCount))
};

// Decorative fish carried round by the set's own turning; each fish faces the way it is carried.
class AquariumFishSet : public Component {
public:
    static constexpr float kMoveThreshold = 0.01f;
    static constexpr float kTurnRate = 5.0f;

protected:
    void Update() override;
    void LateUpdate() override;

private:
    float _speed = 360.0f;
    std::vector<Ref<Transform>> _fishes;
    std::vector<std::pair<Ref<Transform>, Vector3>> _positions;

    Vector3* RecordedPosition(const Transform& fish);

public:
    WF_SERIALIZABLE(AquariumFishSet, WF_FIELD(_speed), WF_FIELD(_fishes))
};

}  // namespace wf::creatures
