#include "creatures/enemies/AIEnemyDeath.h"

#include "creatures/enemies/AddressableEnemyFactory.h"

namespace wf::creatures {

void AIEnemyDeath::PreLoad(settings::AIEnemyType type) {
    AddressableEnemyDeathFactory* factory = AddressableEnemyDeathFactory::Instance();
    if (!factory) return;
    factory->Create(type, nullptr, factory->ReturnToPool());
}

void AIEnemyDeath::Create(settings::AIEnemyType type, int index, const Transform& pose, bool fast,
                          std::function<void(AIEnemyDeath&)> callback) {
    AddressableEnemyDeathFactory* factory = AddressableEnemyDeathFactory::Instance();
    if (!factory) return;
    Ref<Transform> at(const_cast<Transform*>(&pose));
    const Vector3 position = pose.Position();
    const Quaternion rotation = pose.Rotation();
    factory->Create(type, nullptr, [at, position, rotation, index, fast, callback](AIEnemyDeath& death) {
        // The pose may have gone while the template loaded: the body lies where it died.
        if (at) {
            death.Initialize(index, *at, fast);
        } else {
            death.GetTransform().SetPositionAndRotation(position, rotation);
            death.Initialize(index, death.GetTransform(), fast);
        }
        if (callback) callback(death);
    });
}

void AIEnemyDeath::Initialize(int index, const Transform& pose, bool fast) {
    Base::Initialize(pose, fast);
    _skinIndex = index;
}

}  // namespace wf::creatures
