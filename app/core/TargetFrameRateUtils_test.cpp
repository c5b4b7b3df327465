#include "app/core/TargetFrameRateUtils.h"

#include <gtest/gtest.h>

#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "app/host/ServiceErrors.h"
#include "engine/system/Application.h"
#include "engine/testing/EngineFixture.h"

namespace wf::app {
namespace {

class TargetFrameRateTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AppHost::ResetForTests();
    }
    void TearDown() override {
        AppHost::ResetForTests();
        EngineTest::TearDown();
    }
};

TEST_F(TargetFrameRateTest, ModesFollowTheDisplay) {
    struct Case {
        double refreshRate;
        int maxSupported;
        int limited60;
        int limited90;
        int byScreen;
    };
    const Case cases[] = {
        {120.0, 120, 60, 90, 120}, {90.0, 90, 60, 90, 90}, {75.0, 75, 60, 75, 75},
        {59.94, 60, 60, 60, 60},   {30.0, 60, 60, 60, 60}, {144.0, 144, 60, 90, 144},
    };
    for (const Case& c : cases) {
        Application::SetRefreshRate(c.refreshRate);
        EXPECT_EQ(TargetFrameRateUtils::GetMaxSupportedFrameRate(), c.maxSupported) << c.refreshRate;
        EXPECT_EQ(TargetFrameRateUtils::GetTargetFrameRate(TargetFrameRateMode::LimitedTo60Hz), c.limited60);
        EXPECT_EQ(TargetFrameRateUtils::GetTargetFrameRate(TargetFrameRateMode::LimitedTo90Hz), c.limited90)
            << c.refreshRate;
        EXPECT_EQ(TargetFrameRateUtils::GetTargetFrameRate(TargetFrameRateMode::LimitedByScreen), c.byScreen)
            << c.refreshRate;
    }
    try {
        TargetFrameRateUtils::GetTargetFrameRate(static_cast<TargetFrameRateMode>(3));
        ADD_FAILURE() << "no failure";
    } catch (const NotImplementedException& e) {
        EXPECT_STREQ(e.what(), "mode");
    }
}

TEST_F(TargetFrameRateTest, SettersReachTheEngine) {
    Application::SetRefreshRate(120.0);
    TargetFrameRateUtils::SetTargetFrameRate(TargetFrameRateMode::LimitedByScreen);
    EXPECT_EQ(Application::TargetFrameRate(), 120);
    TargetFrameRateUtils::SetTargetFrameRate(45);
    EXPECT_EQ(Application::TargetFrameRate(), 45);
}

TEST_F(TargetFrameRateTest, RunActionsSetTheRateOnCommonServicesWhenTheHostRuns) {
    struct Case {
        const char* name;
        std::function<void(IAppHostBuilder&, int& calls)> add;
        int expected;
    };
    const Case cases[] = {
        {"rate", [](IAppHostBuilder& b, int&) { TargetFrameRateExtensions::SetTargetFrameRate(b, 30); }, 30},
        {"mode",
         [](IAppHostBuilder& b, int&) {
             TargetFrameRateExtensions::SetTargetFrameRate(b, TargetFrameRateMode::LimitedTo90Hz);
         },
         90},
        {"rate function",
         [](IAppHostBuilder& b, int& calls) {
             TargetFrameRateExtensions::SetTargetFrameRate(b, std::function<int()>([&calls] {
                                                               ++calls;
                                                               return 50;
                                                           }));
         },
         50},
        {"mode function",
         [](IAppHostBuilder& b, int& calls) {
             TargetFrameRateExtensions::SetTargetFrameRate(b, std::function<TargetFrameRateMode()>([&calls] {
                                                               ++calls;
                                                               return TargetFrameRateMode::LimitedByScreen;
                                                           }));
         },
         120},
    };
    for (const Case& c : cases) {
        AppHost::ResetForTests();
        Application::SetRefreshRate(120.0);
        Application::SetTargetFrameRate(-1);
        std::vector<int> seen;
        int calls = 0;
        auto builder = AppHost::CreateDefault();
        auto probe = [&](IAppHost&) { seen.push_back(Application::TargetFrameRate()); };
        AddRunAction(*builder, AppHostLayer::CommonServiceModules, probe, "before");
        AddRunAction(*builder, AppHostLayer::CommonServices, probe, "same layer, earlier");
        c.add(*builder, calls);
        AddRunAction(*builder, AppHostLayer::CommonServices, probe, "same layer, later");
        EXPECT_EQ(calls, 0) << c.name << ": functions are called when the host runs, not when added";

        auto host = builder->Build();
        Task<void> run = host->RunAsync({});
        Frames(3);
        ASSERT_TRUE(run.IsCompletedSuccessfully()) << c.name;
        EXPECT_EQ(seen, (std::vector<int>{-1, -1, c.expected})) << c.name;
        EXPECT_EQ(Application::TargetFrameRate(), c.expected) << c.name;
        const bool isFunction = std::string(c.name).find("function") != std::string::npos;
        EXPECT_EQ(calls, isFunction ? 1 : 0) << c.name;
    }
}

TEST_F(TargetFrameRateTest, NullFunctionsFailAtOnce) {
    auto builder = AppHost::CreateDefault();
    auto parameterOf = [](auto action) {
        try {
            action();
        } catch (const ArgumentNullException& e) {
            return e.ParamName();
        }
        return std::string("(no exception)");
    };
    EXPECT_EQ(
        parameterOf([&] { TargetFrameRateExtensions::SetTargetFrameRate(*builder, std::function<int()>()); }),
        "action");
    EXPECT_EQ(parameterOf([&] {
                  TargetFrameRateExtensions::SetTargetFrameRate(*builder,
                                                                std::function<TargetFrameRateMode()>());
              }),
              "action");
}

}  // namespace
}  // namespace wf::app
