#include "app/host/LoadSceneAction.h"

#include <gtest/gtest.h>

#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"

namespace wf::app {
namespace {

class LoadSceneActionTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AppHost::ResetForTests();
        LoadSceneActionExtensions::ResetForTests();
        SceneManager::SetSceneSource([](const std::string& name) -> std::optional<nlohmann::json> {
            if (name != "Extra") return std::nullopt;
            return nlohmann::json{{"name", name}, {"objects", nlohmann::json::array()}};
        });
    }
    void TearDown() override {
        AppHost::ResetForTests();
        LoadSceneActionExtensions::ResetForTests();
        EngineTest::TearDown();
    }
};

TEST_F(LoadSceneActionTest, LoadsTheSceneAdditivelyInTheApplicationLayer) {
    SceneManager::CreateScene("Boot");
    auto builder = AppHost::CreateDefault();
    LoadSceneActionExtensions::LoadScene(*builder, "Extra");
    std::vector<std::string> order;
    AddRunAction(
        *builder, AppHostLayer::Application,
        [&](IAppHost&) {
            Scene* extra = SceneManager::GetSceneByName("Extra");
            order.push_back(extra && extra->IsLoaded() ? "loaded" : "missing");
        },
        "check");
    Task<void> run = builder->Build()->RunAsync({});
    EXPECT_FALSE(run.IsCompleted());
    Frames(3);
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_EQ(order, (std::vector<std::string>{"loaded"}));
    EXPECT_NE(SceneManager::GetSceneByName("Boot"), nullptr);  // additive

    LogCapture capture;
    LoadSceneAction again("Extra");
    EXPECT_EQ(again.Layer(), AppHostLayer::Application);
    auto* host = AppHost::Instance();
    EXPECT_TRUE(again.Execute(*host, {}).IsCompletedSuccessfully());
    EXPECT_EQ(capture.Messages(LogType::Warning),
              (std::vector<std::string>{"Scene 'Extra' is already loaded."}));
}

TEST_F(LoadSceneActionTest, IsAddedOnlyWhenForcedOrWhenTheProgramStartedWithOneScene) {
    SceneManager::CreateScene("Boot");
    SceneManager::CreateScene("Other");
    auto builder = AppHost::CreateDefault();
    LoadSceneActionExtensions::LoadScene(*builder, "Extra");
    SceneManager::UnloadSceneAsync(SceneManager::GetSceneByName("Other"));
    Frames(2);
    ASSERT_EQ(SceneManager::SceneCount(), 1u);
    LoadSceneActionExtensions::LoadScene(*builder, "Extra");  // the first answer is remembered
    auto host = builder->Build();
    host->RunAsync({});
    Frames(3);
    EXPECT_EQ(SceneManager::GetSceneByName("Extra"), nullptr);

    AppHost::ResetForTests();
    auto forced = AppHost::CreateDefault();
    LoadSceneActionExtensions::LoadScene(*forced, "Extra", true);
    forced->Build()->RunAsync({});
    Frames(3);
    EXPECT_NE(SceneManager::GetSceneByName("Extra"), nullptr);
}

TEST_F(LoadSceneActionTest, CancelledTokenStopsTheWaitWithACancellation) {
    auto host = AppHost::CreateDefault()->Build();
    CancellationTokenSource source;
    source.Cancel();
    LoadSceneAction action("Extra");
    // Loads complete on the next frame, so the token is checked while the load is still pending.
    Task<void> load = action.Execute(*host, source.Token());
    EXPECT_TRUE(load.IsCanceled());
    Frames(1);  // let the queued load finish here rather than in the next test
    EXPECT_NE(SceneManager::GetSceneByName("Extra"), nullptr);
}

}  // namespace
}  // namespace wf::app
