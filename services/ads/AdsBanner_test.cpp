/*
 * Runs AdsBanner::IsActive through a table of banner setting, premium and subscription
 * combinations. The inputs live in static state that outlasts a test, so the fixture resets it
 * both before and after each one and installs its own subscription store, whose flag the test
 * flips directly.
 */
#include "services/ads/AdsBanner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/core/NimboGameSettings.h"
#include "app/core/RemoteConfigUtils.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveStoreMembers.h"
#include "storage/save/StoreServicesTestSupport.h"

namespace wf::services {
namespace {

using storage::testing::SubscriptionStore;

class AdsBannerTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so the resets in between run while
        // it is in place.
        EngineTest::SetUp();
        platform::CorvKit::ResetForTests();
        app::NimboGameSettings<>::ResetForTests();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
        storage::SaveStoreMembers::SetStoreServices(store);
    }
    void TearDown() override {
        // Detaches this fixture's store, so a later test does not meet its subscription flag.
        storage::SaveStoreMembers::SetStoreServices(nullptr);
        app::NimboGameSettings<>::ResetForTests();
        platform::CorvKit::ResetForTests();
        Resources::Reset();
        EngineTest::TearDown();
    }
    std::shared_ptr<SubscriptionStore> store = std::make_shared<SubscriptionStore>();
};

TEST_F(AdsBannerTest, ShownOnlyWhenEnabledForTheDeviceAndThePlayerPaysForNothing) {
    // The first row is the only active one. Rows two and three each change one payment flag, rows
    // four and five only the platform name, so a failure points at a single condition.
    struct Case {
        const char* enabledOn;
        bool premium, subscribed, active;
    } cases[] = {
        {"Android", false, false, true}, {"Android", true, false, false}, {"Android", false, true, false},
        {"Ios", false, false, false},    {"None", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.enabledOn << ", premium " << c.premium << ", subscribed " << c.subscribed);
        // The settings instance is shared by the rows, so each row writes all three inputs and
        // inherits nothing from the one before.
        app::RemoteConfigUtils::ApplyRemoteConfig(
            *settings::GameSettings::Instance(),
            std::string(R"({"_isBannerEnabled": ")") + c.enabledOn + "\"}");
        platform::CorvKit::SetPremium(c.premium);
        store->subscribed = c.subscribed;
        EXPECT_EQ(AdsBanner::IsActive(), c.active);
    }
}

}  // namespace
}  // namespace wf::services
