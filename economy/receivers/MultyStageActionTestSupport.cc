/*
 * Prepares a clean analytics state around each stage action test and builds the actions under
 * test. Set-up runs the base fixture first, then resets the kit and the helper and deletes the log
 * file, so events left by an earlier test are not read back. Tear-down undoes this in the opposite
 * order.
 */
#include "economy/receivers/MultyStageActionTestSupport.h"

#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "platform/corvkit/CorvKit.h"
#include "platform/corvkit/testing/KitAnalyticsLog.h"
#include "services/analytics/AnalyticsHelper.h"

namespace wf::economy::testing {

std::vector<nlohmann::json> TrackedEvents(const std::string& name) {
    return platform::testing::TrackedEvents(name);
}

void StageActionTest::SetUp() {
    MultyStageTest::SetUp();
    platform::CorvKit::ResetForTests();
    services::AnalyticsHelper::ResetForTests();
    // A log that doesn't exist yet is fine: remove then just returns false.
    std::filesystem::remove(platform::CorvKit::AnalyticsFilePath());
}

void StageActionTest::TearDown() {
    services::AnalyticsHelper::ResetForTests();
    platform::CorvKit::ResetForTests();
    MultyStageTest::TearDown();
}

template <class T>
T* StageActionTest::MakeAction() {
    const std::string& name = ComponentRegistry::NameOf<T>();
    return GameObject::Create(name)->AddComponent<T>();
}

// The template's body is visible only in this source file, so a test that makes another action
// type needs a line here, or it won't link.
template BigMonumentAnalyticsHandler* StageActionTest::MakeAction<BigMonumentAnalyticsHandler>();
template MultyStageVfxAction* StageActionTest::MakeAction<MultyStageVfxAction>();
template MultyStageUpgradeEventAction* StageActionTest::MakeAction<MultyStageUpgradeEventAction>();

}  // namespace wf::economy::testing
