/*
 * Backs the respawn tests with records of their own: set-up installs them as the source and seeds
 * the random draws, and tear-down removes the source again before the engine's own clean-up.
 */
#include "economy/spawn/RespawnTestSupport.h"

#include "engine/core/Random.h"

namespace wf::economy::testing {

storage::IslandZoneUpdateContainer* TestRecords::Record(ZoneRespawnFamily family) {
    return &records[static_cast<int>(family)];
}

void RespawnTest::SetUp() {
    EngineTest::SetUp();
    records = std::make_shared<TestRecords>();
    ZoneRespawnRecords::SetSource(records);
    Random::InitState(11);
}

void RespawnTest::TearDown() {
    ZoneRespawnRecords::SetSource(nullptr);
    EngineTest::TearDown();
}

scene::Zone* RespawnTest::MakeZone(const std::string& id) {
    GameObject* object = GameObject::Create(id);
    return WithId<scene::Zone>(object, id);
}

void RespawnTest::Seconds(float seconds) {
    // Steps of 0.1 s, with the half added to round rather than cut: 2.5 s gives 25.5 and so 25
    // frames.
    Frames(static_cast<int>(seconds * 10 + 0.5f), 0.1f);
}

float RespawnTest::Flat(const Vector3& a, const Vector3& b) {
    return Vector2::Distance(Vector2(a.x, a.z), Vector2(b.x, b.z));
}

}  // namespace wf::economy::testing
