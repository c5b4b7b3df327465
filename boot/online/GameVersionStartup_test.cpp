#include "boot/online/GameVersionStartup.h"

#include <gtest/gtest.h>

#include "settings/GameSettingsTestSupport.h"

namespace wf::app {
namespace {

class GameVersionStartupTest : public settings::testing::GameSettingsTest {
protected:
    void TearDown() override {
        online::SetRunEndpoints({});
        GameSettingsTest::TearDown();
    }
};

// Where the metadata is asked when the run cannot sign in: the publisher's address of the run with the
// game's application key; nothing offline or for an address that cannot be used.
TEST_F(GameVersionStartupTest, ThePublisherBaseAddressFollowsTheRunsEndpoints) {
    struct Case {
        online::OnlineEndpoints endpoints;
        const char* expected;
    };
    const Case cases[] = {
        {{"", ""}, ""},
        {{"http://127.0.0.1:9", ""}, "http://127.0.0.1:9/api/tramsiq"},
        {{"http://127.0.0.1:9", "https://api.example.org:8443"}, "https://api.example.org:8443/api/tramsiq"},
        {{"http://127.0.0.1:9", "http://api.example.org/x?y=1"}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameVersionStartup::PublisherBaseUrl(c.endpoints), c.expected)
            << c.endpoints.gameServer << " " << c.endpoints.publisherApi;
}

TEST_F(GameVersionStartupTest, TheCheckRunsOnlyOnlineAndAsTheDesignerSettingsSay) {
    LoadBuiltin();
    ASSERT_NE(settings::GameSettings::Instance(), nullptr);
    online::GameVersionServiceConfig config;
    GameVersionStartup::Configure(config);
    EXPECT_FALSE(config.Enabled) << "offline there is no one to ask";

    online::SetRunEndpoints(online::OnlineEndpoints{"http://127.0.0.1:9", ""});
    config = {};
    GameVersionStartup::Configure(config);
    EXPECT_EQ(config.Enabled, settings::GameSettings::Instance()->IsGameVersionServiceEnabled());
}

}  // namespace
}  // namespace wf::app
