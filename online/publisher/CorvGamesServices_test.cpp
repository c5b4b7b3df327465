#include "online/publisher/CorvGamesServices.h"

#include <gtest/gtest.h>

#include "app/core/Exceptions.h"

namespace wf::online {
namespace {

struct Recorded {
    std::vector<std::string> warnings;
    CorvGamesServicesPlatform Platform() {
        return {[] { return "9.9.9"; }, [] { return "platform-device"; },
                [this](const std::string& w) { warnings.push_back(w); }};
    }
};

TEST(CorvGamesServicesTest, IdfaRulesAndPlatformDefaults) {
    struct Case {
        const char* name;
        std::optional<std::string> idfa;
        std::optional<std::string> stored;
        bool warned;
    };
    const Case cases[] = {
        {"all zeros", std::string(CorvGamesServicesInternal::kZeroIdfa), std::nullopt, false},
        {"empty", std::string(), std::nullopt, true},
        {"none", std::nullopt, std::nullopt, true},
        {"given", std::string("A-1"), std::string("A-1"), false},
    };
    for (const Case& c : cases) {
        Recorded recorded;
        CorvGamesServicesInternal services(recorded.Platform());
        CorvGamesServicesConfig config{"KEY", "", "", c.idfa};
        services.Initialize(&config);
        EXPECT_EQ(services.Idfa(), c.stored) << c.name;
        EXPECT_EQ(recorded.warnings,
                  c.warned ? std::vector<std::string>{"Idfa not specified."} : std::vector<std::string>{})
            << c.name;
        EXPECT_EQ(services.AppVersion(), "9.9.9") << c.name;
        EXPECT_EQ(services.DeviceId(), "platform-device") << c.name;
        EXPECT_EQ(services.GetLevel(), 0);
        EXPECT_EQ(services.GetPlayingTime(), 0);
    }
}

TEST(CorvGamesServicesTest, TheFirstInitialisationWins) {
    Recorded recorded;
    CorvGamesServicesInternal services(recorded.Platform());
    CorvGamesServicesConfig first{"FIRST", "1.0", "d1", "i1"};
    CorvGamesServicesConfig second{"SECOND", "2.0", "d2", "i2"};
    services.Initialize(&first);
    services.Initialize(&second);
    EXPECT_EQ(services.GetRequiredAppKey(), "FIRST");
    EXPECT_EQ(services.AppVersion(), "1.0");
    EXPECT_EQ(services.DeviceId(), "d1");
    EXPECT_EQ(services.Idfa(), "i1");
}

TEST(CorvGamesServicesTest, AMissingConfigOrKeyFailsAndLeavesItOpenForAGoodOne) {
    Recorded recorded;
    CorvGamesServicesInternal services(recorded.Platform());
    EXPECT_THROW(services.GetRequiredAppKey(), app::NullReferenceException);
    EXPECT_THROW(services.Initialize(nullptr), app::ArgumentNullException);
    CorvGamesServicesConfig keyless{"", "1", "d", "i"};
    EXPECT_THROW(services.Initialize(&keyless), app::ArgumentNullException);
    EXPECT_FALSE(services.Initialized());
    CorvGamesServicesConfig good{"KEY", "1", "d", "i"};
    services.Initialize(&good);
    EXPECT_EQ(services.GetRequiredAppKey(), "KEY");
}

}  // namespace
}  // namespace wf::online
