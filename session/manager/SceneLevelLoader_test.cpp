/*
 * Drives the loader through real engine frames against an in-memory scene source. The tests count
 * callbacks and read the loader's state between frames to tell work done inside a call from work
 * that needs a frame. They cover switching levels, refusing overlapping operations, missing scenes
 * and loads asked for at once.
 */
#include "session/manager/SceneLevelLoader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/core/Exceptions.h"
#include "engine/scene/Scene.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"

namespace wf::session {
namespace {

// Two tiny level scenes served by name; anything else is missing.
class SceneLevelLoaderTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Each known name yields a document with a single root object, \"Island\" giving
        // \"IslandRoot\"; an empty result is how the source reports a missing scene.
        SceneManager::SetSceneSource([](const std::string& name) -> std::optional<nlohmann::json> {
            if (name != "Island" && name != "Cave") return std::nullopt;
            return nlohmann::json{{"name", name},
                                  {"objects", nlohmann::json::array({{{"name", name + "Root"}}})}};
        });
    }
    void TearDown() override {
        // The source is global to the scene manager, so it is cleared here to keep it from serving
        // the next test.
        SceneManager::SetSceneSource({});
        EngineTest::TearDown();
    }
    // Returns the error's message, or an empty string when nothing was thrown, so comparing with
    // the expected text also fails if the call was accepted.
    std::string InvalidOperation(const std::function<void()>& call) {
        try {
            call();
        } catch (const app::InvalidOperationException& error) {
            return error.what();
        }
        return {};
    }

    SceneLevelLoader loader;
};

TEST_F(SceneLevelLoaderTest, LoadsSwitchesAndRefusesOverlappingOperations) {
    std::vector<std::string> loaded;
    loader.Load("Island", [&](Scene* scene) { loaded.push_back(scene->Name()); });
    EXPECT_EQ(loader.CurrentState(), SceneLevelLoader::State::Loading);
    // Both refusals must leave the load under way undisturbed: the Island callback still arrives
    // once the frames have run.
    EXPECT_EQ(InvalidOperation([&] { loader.Load("Cave", {}); }),
              "Failed load scene 'Cave' because another async operation not completed.");
    EXPECT_EQ(InvalidOperation([&] { loader.Unload({}); }),
              "Failed unload scene because another async operation not completed.");
    Frames(2);
    ASSERT_EQ(loaded, std::vector<std::string>{"Island"});
    EXPECT_TRUE(loader.IsLoaded());
    loader.Load("Island", [&](Scene*) { loaded.push_back("again"); });
    Frames(2);
    EXPECT_EQ(loaded.size(), 1u) << "the loaded scene again: nothing, no callback";
    loader.Load("Cave", [&](Scene* scene) { loaded.push_back(scene->Name()); });
    // The switch needs more frames than a plain load, because the unload has to finish before the
    // load of Cave begins.
    Frames(4);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Island", "Cave"}));
    EXPECT_EQ(SceneManager::GetSceneByName("Island"), nullptr) << "the previous level is unloaded";
    int unloaded = 0;
    loader.Unload([&] { ++unloaded; });
    Frames(2);
    EXPECT_EQ(unloaded, 1);
    EXPECT_FALSE(loader.IsLoaded());
    // No frame runs between this call and the check, so the count reaches 2 only if the callback
    // ran inside Unload.
    loader.Unload([&] { ++unloaded; });
    EXPECT_EQ(unloaded, 2) << "nothing loaded: the callback at once";
}

TEST_F(SceneLevelLoaderTest, AMissingSceneIsLoggedAndLeavesTheLoaderReady) {
    int called = 0;
    LogCapture log;
    loader.Load("Nowhere", [&](Scene*) { ++called; });
    Frames(2);
    EXPECT_EQ(called, 0);
    // The capture was created before the load, so it sees the message whichever frame the failure
    // is reported on.
    EXPECT_TRUE(log.Contains("SceneLevelLoader: failed to load scene 'Nowhere'."));
    EXPECT_EQ(loader.CurrentState(), SceneLevelLoader::State::Ready);
}

// A load asked for at once is done when Load returns; switching to another level still unloads the
// current one first (unloads always take a frame) and then loads the new one at once.
TEST_F(SceneLevelLoaderTest, ALoadAskedForAtOnceIsDoneBeforeLoadReturns) {
    std::vector<std::string> loaded;
    loader.Load("Island", false, [&](Scene* scene) { loaded.push_back(scene->Name()); });
    EXPECT_EQ(loaded, std::vector<std::string>{"Island"});
    EXPECT_EQ(loader.CurrentState(), SceneLevelLoader::State::Ready);
    EXPECT_TRUE(loader.IsLoaded());
    ASSERT_NE(SceneManager::GetSceneByName("Island"), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName("Island")->RootCount(), 1u);

    loader.Load("Cave", false, [&](Scene* scene) { loaded.push_back(scene->Name()); });
    // Even a load asked for at once returns here with the unload still pending, and Cave is not
    // loaded yet.
    EXPECT_EQ(loader.CurrentState(), SceneLevelLoader::State::Unloading);
    // One frame is enough: the unload completes in it, and its callback loads Cave on the spot.
    Frames(1);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Island", "Cave"}));
    EXPECT_EQ(SceneManager::GetSceneByName("Island"), nullptr);

    LogCapture log;
    loader.Unload({});
    Frames(1);
    // With nothing loaded there is no unload to wait for, so the failure is logged before Load
    // returns and no frame is run before the checks.
    loader.Load("Nowhere", false, [&](Scene*) { loaded.push_back("Nowhere"); });
    EXPECT_TRUE(log.Contains("SceneLevelLoader: failed to load scene 'Nowhere'."));
    EXPECT_EQ(loader.CurrentState(), SceneLevelLoader::State::Ready);
    EXPECT_EQ(loaded.size(), 2u);
}

}  // namespace
}  // namespace wf::session
