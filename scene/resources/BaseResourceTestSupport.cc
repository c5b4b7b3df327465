// The pick-up tests' own component types, and their factory's instantiation.

#include "scene/resources/BaseResourceTestSupport.h"

#include <utility>

// Instantiates the test factory's templates, which the header declares extern, and defines the
// components the pick-up tests observe. The movement and the collect action wait in game time and
// then report through the callbacks BaseResource gave them, while TestResource records each
// arrival. The collector and the zone accept every pick-up and do nothing on interaction.
template class wf::scene::FactoryBase<wf::scene::testing::TestResourceFactory,
                                      wf::scene::testing::TestResourceFactory::Product>;
template class wf::scene::TypedFactory<wf::scene::testing::TestResourceFactory,
                                       wf::scene::testing::TestResourceFactory::Product,
                                       wf::scene::testing::TestResourceFactory::Key>;

namespace wf::scene::testing {

TestBehaviour::TestBehaviour() = default;
TestBehaviour::~TestBehaviour() = default;

RoutineHandle TestBehaviour::Initialize(Vector3, std::function<void(bool)> readyToCollect) {
    ++starts;
    readyToCollect(false);
    // Started on this behaviour because BaseResource stops the movement through the behaviour it
    // chose.
    return StartRoutine(Move(duration, std::move(readyToCollect)));
}

Routine TestBehaviour::Move(float duration, std::function<void(bool)> ready) {
    // Stopping the routine during this wait means ready(true) is never called.
    co_await WaitForSeconds{duration};
    ready(true);
}

TestResource::TestResource() = default;
TestResource::~TestResource() = default;

void TestResource::OnCollected(Transform* target) {
    // Both lists grow together, so one index describes one arrival.
    collectedAt.push_back(GetTransform().Position());
    collectedTargets.push_back(target);
}

TestResourceFactory::TestResourceFactory() = default;
TestResourceFactory::~TestResourceFactory() = default;

TestCollector::TestCollector() = default;
TestCollector::~TestCollector() = default;

bool TestCollector::IsValidTarget(IBaseResource&) {
    return true;
}
void TestCollector::OnBeginInteraction(IBaseResource&) {}
void TestCollector::OnEndInteraction(IBaseResource&) {}

TestCollectAction::TestCollectAction() = default;
TestCollectAction::~TestCollectAction() = default;

Routine TestCollectAction::Collect(Transform& target, float time, std::function<void(Transform&)> onCollected,
                                   std::function<void()> destroy) {
    // The target may be destroyed during the wait; the arrival is then skipped, but destroy is
    // still handed over.
    Ref<Transform> goal(&target);
    co_await WaitForSeconds{time};
    if (goal) onCollected(*goal);
    ++reached;
    // Kept instead of called, so a test can look between arrival and return.
    pendingDestroy = std::move(destroy);
}

PickupZone::PickupZone() = default;
PickupZone::~PickupZone() = default;

bool PickupZone::IsValid(IBaseResource&) {
    return true;
}
void PickupZone::OnBeginInteraction(IBaseResource&) {}
void PickupZone::OnEndInteraction(IBaseResource&) {}

}  // namespace wf::scene::testing
