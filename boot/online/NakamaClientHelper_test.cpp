#include "boot/online/NakamaClientHelper.h"

#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Culture.h"
#include "engine/system/Application.h"
#include "engine/system/Preferences.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "online/connection/Authenticators.h"
#include "online/nakama/GameServerKey.h"
#include "platform/corvkit/CorvKit.h"
#include "platform/social/PlayGamesPlatform.h"
#include "services/analytics/CorvKitNakamaLogger.h"
#include "services/localization/LocalizationService.h"

namespace wf::app {
namespace {

class NakamaClientHelperTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        NakamaClientHelper::ResetForTests();
    }
    void TearDown() override {
        online::SetRunEndpoints({});
        NakamaClientHelper::ResetForTests();
        EngineTest::TearDown();
    }
};

TEST_F(NakamaClientHelperTest, TheConfigurationComesFromTheRunsGameServerAndTheBuild) {
    online::CorvGamesServicesClientConfig config;
    NakamaClientHelper::Configure(config, online::OnlineEndpoints{"http://127.0.0.1:7777", ""});
    EXPECT_EQ(config.ServerUrl, "http://127.0.0.1");
    EXPECT_EQ(config.Port, 7777);
    EXPECT_EQ(config.ServerKey, online::nakama::BuildServerKey());
    EXPECT_TRUE(config.AppKey && !config.AppKey->empty());
    // The platform's social id first, the device id second.
    ASSERT_EQ(config.Authenticators.size(), 2u);
    EXPECT_EQ(config.Authenticators[0]->TypeName(), "SocialAuthenticator");
    EXPECT_EQ(config.Authenticators[1]->TypeName(), "DeviceIdAuthenticator");
    // The social one reads the platform's local user on every call.
    auto& social = static_cast<online::SocialAuthenticator&>(*config.Authenticators[0]);
    platform::PlayGamesPlatform::Reset();
    platform::PlayGamesPlatform::Simulation().localUserId = "g-local-1";
    EXPECT_EQ(social.GetUserId(), std::nullopt) << "not authenticated yet";
    platform::Social::LocalUserAuthenticate({});
    Frames(2);
    ASSERT_TRUE(platform::Social::LocalUserAuthenticated());
    EXPECT_EQ(social.GetUserId(), "g-local-1");
    platform::PlayGamesPlatform::Simulation().localUserId.clear();
    EXPECT_EQ(social.GetUserId(), std::nullopt) << "an empty id is none";
    platform::PlayGamesPlatform::Reset();
    // The console at Error, the publisher kit's "nakama_service" events from Information.
    ASSERT_EQ(config.Loggers.size(), 2u);
    EXPECT_NE(dynamic_cast<services::CorvKitNakamaLogger*>(config.Loggers[1].get()), nullptr);
    // A new installation signs in at its first start.
    EXPECT_EQ(config.StartupConnectionMode, online::StartupConnectionMode::Login);
}

TEST_F(NakamaClientHelperTest, TheFirstAccountClearsTheForcedLoginForGood) {
    EXPECT_TRUE(NakamaClientHelper::Hotfix_ShouldForceLoginToCGS());
    NakamaClientHelper::LogAccountChanged(nullptr);
    EXPECT_TRUE(NakamaClientHelper::Hotfix_ShouldForceLoginToCGS());
    NakamaClientHelper::SetHotfix_ShouldForceLoginToCGS(false);
    NakamaClientHelper::ResetForTests();
    EXPECT_FALSE(NakamaClientHelper::Hotfix_ShouldForceLoginToCGS());
    EXPECT_EQ(Preferences::GetInt(NakamaClientHelper::kForceLoginKey, 1), 0);
    EXPECT_NE(NakamaClientHelper::GetStartupConnectionMode(), online::StartupConnectionMode::Login);
}

// An account that only keeps what is set on it.
struct KeptAccount final : online::IAccount {
    std::string userName, displayName, avatarUrl, locale, location, timezone;
    int updates = 0;
    std::string UserId() const override { return "user-1"; }
    const std::string& UserName() const override { return userName; }
    void SetUserName(const std::string& value) override { userName = value; }
    const std::string& DisplayName() const override { return displayName; }
    void SetDisplayName(const std::string& value) override { displayName = value; }
    const std::string& AvatarUrl() const override { return avatarUrl; }
    void SetAvatarUrl(const std::string& value) override { avatarUrl = value; }
    const std::string& Locale() const override { return locale; }
    void SetLocale(const std::string& value) override { locale = value; }
    const std::string& Location() const override { return location; }
    void SetLocation(const std::string& value) override { location = value; }
    const std::string& Timezone() const override { return timezone; }
    void SetTimezone(const std::string& value) override { timezone = value; }
    bool IsSynchorized() const override { return true; }
    void UpdateAccount() override { ++updates; }
    Task<void> UpdateAccountAsync() override { return CompletedTask(); }
};

TEST_F(NakamaClientHelperTest, AnArrivingAccountGetsTheCurrentLanguagesTwoLetterCode) {
    services::LocalizationService::ResetForTests();
    CultureInfo::SetCurrentCulture(CultureInfo::GetCulture("de-DE"));
    auto account = std::make_shared<KeptAccount>();
    NakamaClientHelper::LogAccountChanged(account);
    EXPECT_EQ(account->locale, "de");
    EXPECT_FALSE(NakamaClientHelper::Hotfix_ShouldForceLoginToCGS());
    NakamaClientHelper::UpdateAccountData(nullptr);  // no account: nothing to set, no failure
    CultureInfo::SetCurrentCulture(CultureInfo::Invariant());
    services::LocalizationService::ResetForTests();
}

TEST_F(NakamaClientHelperTest, EveryAccountChangeIsReportedWithTheUserAndSocialIdsOrTheirStandIns) {
    testing::TempDir dir;
    const auto dataPath = Application::PersistentDataPath();
    Application::SetPersistentDataPath(dir.Path());
    platform::CorvKit::ResetForTests();
    platform::PlayGamesPlatform::Reset();
    auto account = std::make_shared<KeptAccount>();
    NakamaClientHelper::LogAccountChanged(account);
    platform::PlayGamesPlatform::Simulation().localUserId = "g-7";
    platform::Social::LocalUserAuthenticate({});
    Frames(2);
    NakamaClientHelper::LogAccountChanged(account);
    NakamaClientHelper::SetHotfix_ShouldForceLoginToCGS(true);
    NakamaClientHelper::LogAccountChanged(nullptr);
    EXPECT_TRUE(NakamaClientHelper::Hotfix_ShouldForceLoginToCGS()) << "a reset keeps the flag";

    std::vector<nlohmann::json> events;
    std::istringstream in(testing::ReadFile(platform::CorvKit::AnalyticsFilePath()));
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json call = nlohmann::json::parse(line);
        if (call["call"] == "trackEvent" && call["name"] == "nakama_token") events.push_back(call["params"]);
    }
    EXPECT_EQ(events, (std::vector<nlohmann::json>{{{"eventParam", "user-1"}, {"eventParam2", "undefined"}},
                                                   {{"eventParam", "user-1"}, {"eventParam2", "g-7"}},
                                                   {{"eventParam", "none"}, {"eventParam2", "g-7"}}}));
    platform::PlayGamesPlatform::Reset();
    Application::SetPersistentDataPath(dataPath);
}

TEST_F(NakamaClientHelperTest, TheServiceIsWantedOnlyOnlineWithTheBuildsKey) {
    EXPECT_FALSE(NakamaClientHelper::ShouldEnableService());
    online::SetRunEndpoints(online::OnlineEndpoints{"http://127.0.0.1:7777", ""});
    EXPECT_EQ(NakamaClientHelper::ShouldEnableService(), !online::nakama::BuildServerKey().empty());
}

}  // namespace
}  // namespace wf::app
