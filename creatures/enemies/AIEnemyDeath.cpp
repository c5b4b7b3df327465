#include "creatures/enemies/AIEnemyDeath.h"

#include "creatures/enemies/AddressableEnemyFactory.h"
#include "engine/scene/ComponentRegistration.h"
#include "scene/feedbacks/FeedbacksLibrary.h"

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
    // The pose as it is now: a body that arrives after its template loaded lies where the enemy died, even
    // if the pooled enemy has been reused meanwhile.
    const Vector3 position = pose.Position();
    const Quaternion rotation = pose.Rotation();
    factory->Create(type, nullptr, [position, rotation, index, fast, callback](AIEnemyDeath& death) {
        death.GetTransform().SetPositionAndRotation(position, rotation);
        death.Initialize(index, death.GetTransform(), fast);
        if (callback) callback(death);
    });
}

void AIEnemyDeath::Initialize(int index, const Transform& pose, bool fast) {
    Base::Initialize(pose, fast);
    _skinIndex = index;
    if (_skinSelector) _skinSelector->SetIndex(index);
    if (_audioSource) scene::FeedbacksLibrary::PlaySfx(_audioSource.Get());
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::AIEnemyDeath, "AIEnemyDeath");
