/*
 * Loads, saves and removes small IGameData types through GameDataManager and GameDataSingleton,
 * then checks the Preferences text, the captured log and the types' hook counters. An object
 * starts in Load, which reads its text or makes a new one, and Save writes it back under the same
 * key. The manager and the Options slot are static state that outlives a test, so the fixture
 * resets both before and after. Forgetting the manager also stands in for a restart, since the
 * next Load has to go back to the stored text.
 */
#include "app/save/LegacyPreferencesStore.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "engine/system/Preferences.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"

namespace wf {
namespace storage {
namespace {
// Named like the game's save to show the key rule for the game's namespaces.
struct LegacyGameSave : app::IGameData {
    int Coins = 0;
    // Empty because the key test needs just its type, to show the plus sign between an enclosing
    // class and a nested one.
    struct Inner {};
    void OnAfterLoad() override {}
    void OnBeforeSave() override {}
    void OnApplicationClose() override {}
    void WriteJson(ser::Writer& writer) const override { ser::Write(writer, *this); }
    WF_SERIALIZABLE(LegacyGameSave, WF_FIELD(Coins))
};
}  // namespace
}  // namespace storage

namespace app {

// A declaration is enough: the type has a GameDataTypeName, so GetIdentifierFromType discards its
// typeid branch, which would need the complete type.
struct RenamedData;
template <>
struct GameDataTypeName<RenamedData> {
    static constexpr std::string_view Value = "Nimbo.Tools.RenamedData";
};

namespace {

struct Progress : IGameData {
    int Level = 1;
    std::string Name = "new";

    // The counters are left out of the member description, so they never reach the stored text and
    // start at zero in an object read back.
    int AfterLoadCalls = 0;
    int BeforeSaveCalls = 0;
    int CloseCalls = 0;
    void OnAfterLoad() override { ++AfterLoadCalls; }
    void OnBeforeSave() override { ++BeforeSaveCalls; }
    void OnApplicationClose() override { ++CloseCalls; }
    void WriteJson(ser::Writer& writer) const override { ser::Write(writer, *this); }

    WF_SERIALIZABLE(Progress, WF_FIELD(Level), WF_FIELD(Name))
};

// Loads like the others while nothing is stored under its key; the failure comes when a save
// reaches WriteJson.
struct Unwritable : IGameData {
    void OnAfterLoad() override {}
    void OnBeforeSave() override {}
    void OnApplicationClose() override {}
    void WriteJson(ser::Writer&) const override { throw std::runtime_error("cannot write"); }
    WF_SERIALIZABLE(Unwritable)
};

class Options : public GameDataSingleton<Options> {
public:
    bool Sound = true;
    WF_SERIALIZABLE(Options, WF_FIELD(Sound))
};

class LegacyPreferencesStoreTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Application::SetPersistentDataPath(_dir.Path());
        GameDataManager::ResetForTests();
        // The singleton's slot is separate from the manager. If it survived, Options::Instance()
        // would return an object the new manager has not loaded, and its Save would answer false.
        Options::ResetForTests();
    }
    void TearDown() override {
        GameDataManager::ResetForTests();
        Options::ResetForTests();
        EngineTest::TearDown();
    }
    // Returns the first root with the handler's name, or null. The pointer is borrowed from the
    // scene, and a handler left by an earlier manager would be found as well.
    static GameObject* HandlerObject() {
        for (const auto& root : SceneManager::DontDestroyOnLoadScene()->Roots())
            if (root->Name() == GameDataManager::EventsHandlerName) return root.get();
        return nullptr;
    }

    testing::TempDir _dir;
};

TEST_F(LegacyPreferencesStoreTest, KeysAreFullTypeNamesWithoutTheGameNamespaces) {
    EXPECT_EQ(GameDataManager::GetIdentifierFromType<storage::LegacyGameSave>(), "LegacyGameSave");
    EXPECT_EQ(GameDataManager::GetIdentifierFromType<storage::LegacyGameSave::Inner>(),
              "LegacyGameSave+Inner");
    EXPECT_EQ(GameDataManager::GetIdentifierFromType<Progress>(), "Progress");
    EXPECT_EQ(GameDataManager::GetIdentifierFromType<RenamedData>(), "Nimbo.Tools.RenamedData");
    EXPECT_EQ(GameDataManager::GetIdentifierFromType<std::runtime_error>(), "std.runtime_error");
    EXPECT_EQ(storage::LegacyGameSave().FullTypeName(), "LegacyGameSave");
}

TEST_F(LegacyPreferencesStoreTest, AnAbsentKeyGivesANewLoadedObjectKeptForLaterLoads) {
    auto& manager = GameDataManager::Instance();
    auto progress = manager.Load<Progress>();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->Level, 1);
    EXPECT_EQ(progress->AfterLoadCalls, 1);

    EXPECT_EQ(manager.Load<Progress>("Progress"), progress);
    // A blank identifier is replaced by the type's full name, so this reaches the same entry as
    // the line before.
    EXPECT_EQ(manager.Load<Progress>("  "), progress);
    EXPECT_EQ(progress->AfterLoadCalls, 1);
    EXPECT_EQ(manager.GetData("Progress"), progress);
    EXPECT_NE(HandlerObject(), nullptr);
}

TEST_F(LegacyPreferencesStoreTest, ObjectsAreStoredAsJsonTextUnderTheirKey) {
    auto save = GameDataManager::Instance().Load<storage::LegacyGameSave>();
    save->Coins = 40;
    EXPECT_TRUE(GameDataManager::Instance().Save("LegacyGameSave"));
    EXPECT_EQ(Preferences::GetString("LegacyGameSave"), R"({"Coins":40})");

    GameDataManager::ResetForTests();
    auto again = GameDataManager::Instance().Load<storage::LegacyGameSave>();
    // The first object is still held here, so a new object cannot reuse its address and the
    // pointers prove that a second one was made.
    EXPECT_NE(again, save);
    EXPECT_EQ(again->Coins, 40);
}

TEST_F(LegacyPreferencesStoreTest, UnreadableTextIsLoggedGivesANewObjectAndIsKeptAside) {
    Preferences::SetString("Progress", "{ broken");
    LogCapture capture;
    auto progress = GameDataManager::Instance().Load<Progress>();
    EXPECT_EQ(progress->Level, 1);
    EXPECT_EQ(progress->AfterLoadCalls, 1);
    EXPECT_EQ(capture.Messages(LogType::Exception).size(), 1u);
    // Loading leaves the original entry alone; the save below is what replaces it.
    EXPECT_EQ(Preferences::GetString("Progress"), "{ broken");

    GameDataManager::Instance().Save("Progress");
    EXPECT_EQ(Preferences::GetString("Progress"), R"({"Level":1,"Name":"new"})");

    // The unreadable text was kept under a key of its own.
    ASSERT_EQ(capture.Messages(LogType::Warning).size(), 1u);
    const std::string warning = capture.Messages(LogType::Warning)[0];
    const std::size_t start = warning.find("'Progress.corrupt-");
    ASSERT_NE(start, std::string::npos) << warning;
    // The key ends in a time the test cannot know, so it is cut out of the warning between its
    // quotes. With the opening quote at 10 and the closing one at 40, this takes 40 - 10 - 1 = 29
    // characters from 11.
    const std::string asideKey = warning.substr(start + 1, warning.find('\'', start + 1) - start - 1);
    EXPECT_EQ(Preferences::GetString(asideKey), "{ broken");
}

TEST_F(LegacyPreferencesStoreTest, SavingUnknownOrFailingObjectsAnswersFalse) {
    auto& manager = GameDataManager::Instance();
    EXPECT_FALSE(manager.Save("nothing"));

    manager.Load<Unwritable>();
    LogCapture capture;
    EXPECT_FALSE(manager.Save("Unwritable"));
    EXPECT_TRUE(capture.Contains("cannot write"));
}

TEST_F(LegacyPreferencesStoreTest, TypedLookupsOfAnotherTypeFail) {
    auto& manager = GameDataManager::Instance();
    manager.Load<Progress>("shared");
    EXPECT_EQ(manager.GetData<Progress>("missing"), nullptr);
    EXPECT_NE(manager.GetData<Progress>("shared"), nullptr);
    EXPECT_THROW(manager.GetData<storage::LegacyGameSave>("shared"), InvalidCastException);
    // Load finds an object under the key and goes through the typed lookup, so a wrong type throws
    // instead of replacing the loaded object.
    EXPECT_THROW(manager.Load<storage::LegacyGameSave>("shared"), InvalidCastException);
}

TEST_F(LegacyPreferencesStoreTest, RemoveForgetsTheObjectAndItsText) {
    auto& manager = GameDataManager::Instance();
    auto progress = manager.Load<Progress>();
    progress->Level = 5;
    manager.Save("Progress");
    manager.Remove("Progress");
    EXPECT_EQ(manager.GetData("Progress"), nullptr);
    EXPECT_FALSE(Preferences::HasKey("Progress"));
    // Level is 1 again, not 5, so neither the old object nor its text was used.
    EXPECT_EQ(manager.Load<Progress>()->Level, 1);
}

TEST_F(LegacyPreferencesStoreTest, GoingToTheBackgroundSavesEverything) {
    auto progress = GameDataManager::Instance().Load<Progress>();
    progress->Level = 3;
    Application::SimulatePause(true);
    EXPECT_EQ(progress->BeforeSaveCalls, 1);
    EXPECT_EQ(Preferences::GetString("Progress"), R"({"Level":3,"Name":"new"})");
    Application::SimulatePause(false);
    // Still one call: coming back to the foreground does not save.
    EXPECT_EQ(progress->BeforeSaveCalls, 1);
}

TEST_F(LegacyPreferencesStoreTest, ClosingRunsTheCloseHooksThenSavesUnlessABackgroundSaveRanThisFrame) {
    struct Case {
        bool pauseInTheSameFrame;
        int closeCalls;
        int saves;
    };
    // With the pause in the same frame, its save is the single one and the close hook is skipped.
    // With a frame in between, destroying the handler runs the hook and saves again, giving 1
    // close call and 2 saves.
    for (const Case& c : {Case{true, 0, 1}, Case{false, 1, 2}}) {
        GameDataManager::ResetForTests();
        // ResetForTests leaves the handler object in the scene. Without this, HandlerObject()
        // could return the previous case's object, and destroying that would not close the current
        // manager.
        if (GameObject* stale = HandlerObject()) Object::DestroyImmediate(stale);
        auto progress = GameDataManager::Instance().Load<Progress>();

        Application::SimulatePause(true);
        if (!c.pauseInTheSameFrame) Frames(1);
        Object::DestroyImmediate(HandlerObject());

        EXPECT_EQ(progress->CloseCalls, c.closeCalls) << c.pauseInTheSameFrame;
        EXPECT_EQ(progress->BeforeSaveCalls, c.saves) << c.pauseInTheSameFrame;
        Application::SimulatePause(false);
    }
}

TEST_F(LegacyPreferencesStoreTest, ASingletonLoadsOnceUnderItsTypeNameAndSavesThere) {
    Preferences::SetString("Options", R"({"Sound":false})");
    const auto& options = Options::Instance();
    EXPECT_FALSE(options->Sound);
    EXPECT_EQ(Options::Instance(), options);
    // The manager holds the very object the singleton returns, which is why Save, going by
    // identifier through the manager, writes the change made below.
    EXPECT_EQ(GameDataManager::Instance().GetData("Options"), options);

    options->Sound = true;
    EXPECT_TRUE(options->Save());
    EXPECT_EQ(Preferences::GetString("Options"), R"({"Sound":true})");
}

}  // namespace
}  // namespace app
}  // namespace wf
