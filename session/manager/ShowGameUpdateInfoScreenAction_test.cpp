// The update notice's level-start action: shown once for a save that carries the flag, the flag cleared
// only once the screen has closed; a screen that cannot open leaves it for the next level; every level
// load queues the action.
#include "session/manager/ShowGameUpdateInfoScreenAction.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/scene/Scene.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "session/manager/GameManager.h"
#include "session/manager/GameSession.h"
#include "session/manager/SessionTestSupport.h"
#include "session/scheduler/GameSessionActionScheduler.h"
#include "storage/save/SaveCoreMembers.h"

namespace wf::session {
namespace {

class ScreenSpy final : public IGameUpdateInfoScreen {
public:
    void Show(std::function<void(bool)> closed) override {
        ++shows;
        pending = std::move(closed);
    }
    int shows = 0;
    std::function<void(bool)> pending;
};

class ShowGameUpdateInfoScreenActionTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _save.Install(_data.Path());
    }
    void TearDown() override {
        _save.Uninstall();
        EngineTest::TearDown();
    }
    static storage::SaveCoreMembers& Core() { return testing::TestSave::SaveOf<storage::SaveCoreMembers>(); }

    std::shared_ptr<ScreenSpy> screen = std::make_shared<ScreenSpy>();

private:
    testing::TestSave _save;
    wf::testing::TempDir _data;
};

TEST_F(ShowGameUpdateInfoScreenActionTest, TheFlagOpensTheScreenOnceAndIsClearedOnlyWhenItHasClosed) {
    struct Case {
        const char* what;
        bool flag;
        bool shown;      // how the screen ends (when it opens)
        int shows;       // the screen's openings
        bool flagAfter;  // the save's flag once the action is done
    };
    for (const Case& c :
         {Case{"no flag", false, true, 0, false}, Case{"shown and closed", true, true, 1, false},
          Case{"could not open", true, false, 1, true}}) {
        SCOPED_TRACE(c.what);
        screen = std::make_shared<ScreenSpy>();
        Core().SetShowNew55IslandVersionMigrationScreen(c.flag);
        auto action = std::make_shared<ShowGameUpdateInfoScreenAction>(screen);
        EXPECT_EQ(action->Type(), settings::GameSessionActionType::ShowGameUpdateInfoScreen);
        action->Execute();
        EXPECT_EQ(screen->shows, c.shows);
        if (screen->pending) {
            EXPECT_FALSE(action->IsCompleted()) << "the queue waits while the screen is open";
            EXPECT_TRUE(Core().ShowNew55IslandVersionMigrationScreen()) << "not cleared before it closes";
            screen->pending(c.shown);
        }
        EXPECT_TRUE(action->IsCompleted());
        EXPECT_EQ(Core().ShowNew55IslandVersionMigrationScreen(), c.flagAfter);
    }
}

TEST_F(ShowGameUpdateInfoScreenActionTest, EveryLevelLoadQueuesTheNoticeWhenTheGameHasTheScreen) {
    GameManager* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->SetGameUpdateInfoScreen(screen);
    Core().SetShowNew55IslandVersionMigrationScreen(true);
    SceneManager::SetActiveScene(SceneManager::CreateScene("Level"));
    GameSession* session = GameSession::Create();
    ASSERT_NE(session, nullptr);
    ASSERT_NE(session->ActionScheduler(), nullptr);
    session->OnLevelLoaded({});
    // Whether it opens before or after play starts is the designers' (the settings by type): past both.
    session->RunLevel();
    for (int i = 0; i < 3; ++i) Engine::Tick();
    EXPECT_EQ(screen->shows, 1) << "the notice is queued with the level and opens once it is in";
}

}  // namespace
}  // namespace wf::session
