#include "session/fog/FogOfWar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>

#include "app/core/RemoteConfigUtils.h"
#include "engine/async/ThreadPool.h"
#include "engine/render/GrayImage.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/Transform.h"
#include "engine/system/Application.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "engine/ui/UITestSupport.h"
#include "session/fog/GrassAgent.h"
#include "session/location/HeroLevelTestSupport.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "settings/GameSettings.h"

namespace wf::session {
namespace {

// The cave's enemy set as the fog finds it: a component of the fog's scene.
class CaveBoss : public Component, public IFogOfWarBoss {
public:
    bool triggered = false;
    bool BossTriggered() const override { return triggered; }
};

// Every worker of the pool busy until Release (or the end of the scope): the fog's writes stay queued.
// The jobs hold what they wait on, never the holder, which may be gone before they wake.
class PoolHeld {
public:
    PoolHeld() {
        const std::size_t workers = ThreadPool::WorkerCount();
        auto busy = std::make_shared<std::atomic<std::size_t>>(0);
        for (std::size_t n = 0; n < workers; ++n)
            ThreadPool::Enqueue(
                [busy, released = _released] {
                    ++*busy;
                    released.wait();
                },
                false);
        while (*busy < workers) std::this_thread::yield();
    }
    ~PoolHeld() { Release(); }
    void Release() {
        if (!_done) _release.set_value();
        _done = true;
    }

private:
    std::promise<void> _release;
    std::shared_future<void> _released = _release.get_future().share();
    bool _done = false;
};

// A level with a hero and a fog plane of the given width (the built-in plane is 10 wide, scaled).
class FogOfWarTest : public wf::testing::UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        _previousRoot = Resources::Root();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
        settings::GameSettings::DestroyInstance();
        Application::SetPersistentDataPath(dir.Path());
    }
    void TearDown() override {
        settings::GameSettings::DestroyInstance();
        Resources::SetRoot(_previousRoot);
        UiTest::TearDown();
        FogOfWar::FinishSaves();  // before the data folder goes
    }
    static void Settings(const std::string& json) {
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), json);
    }
    // Builds the level "Isle" (or an arena) with the fog; the hero is not yet spawned.
    // More of the fog's fields may follow its renderer (", \"_blotTexture\": ...").
    FogOfWar* Build(float width, bool arena = false, const std::string& moreFields = "") {
        const std::string scale = std::to_string(width / 10.0f);
        const std::string document = R"({"objects": [{"name": "Fog", "scale": [)" + scale + ", 1, " + scale +
                                     R"(],
             "components": [{"type": "MeshFilter", "fields": {"m_Mesh": "Plane"}},
                            {"type": "MeshRenderer", "id": "plane"},
                            {"type": "FogOfWar", "fields": {"_renderer": {"$ref": "plane"})" +
                                     moreFields + R"(}}]}]})";
        Scene* scene = SceneManager::GetActiveScene();
        if (!scene) {
            scene = SceneManager::CreateScene("Isle");
            SceneManager::SetActiveScene(scene);
        }
        session::testing::BuildHeroLevel(*scene, arena);
        SceneDocument::BuildScene(SceneDocument::Parse(document, "Isle"), *scene, "Isle");
        return FogOfWar::Instance();
    }
    void RunUntilStarted(FogOfWar& fog) {
        for (int frame = 0; frame < 10 && !fog.WasStarted(); ++frame) Frames(1);
        ASSERT_TRUE(fog.WasStarted());
    }
    static Transform& Hero() { return Location::Instance()->GetPlayerCharacter()->GetTransform(); }
    // A started fog saved by a pause, then more cleared after it: the mask as the pause's save asked for
    // it, and as it is now.
    std::pair<std::vector<std::uint8_t>, std::vector<std::uint8_t>> SavedByAPauseThenExplored(FogOfWar& fog) {
        RunUntilStarted(fog);
        Frames(1);
        Application::SimulatePause(true);
        Application::SimulatePause(false);
        std::vector<std::uint8_t> paused = fog.Mask().Pixels();
        Hero().SetPosition(Hero().Position() + Vector3(30, 0, 0));
        Frames(1);
        return {std::move(paused), fog.Mask().Pixels()};
    }
    static std::filesystem::path File() { return Application::PersistentDataPath() / "Isle.png"; }

    wf::testing::TempDir dir;
    std::filesystem::path _previousRoot;
};

TEST_F(FogOfWarTest, FlagOffSwitchesTheFogOffOneFrameAfterStart) {
    Settings(R"({"_fogOfWar": false})");
    FogOfWar* fog = Build(200);
    ASSERT_NE(fog, nullptr);
    GameObject& object = fog->GetGameObject();
    Frames(1);
    EXPECT_TRUE(object.ActiveSelf());
    Frames(1);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_FALSE(fog->HasMask());
}

TEST_F(FogOfWarTest, TextureSizesFollowThePlaneWidth) {
    struct Case {
        float width;
        int mask, view;
    };
    for (Case c : {Case{300, 2048, 1024}, Case{200, 1024, 512}}) {
        FogOfWar* fog = Build(c.width);
        Frames(2);
        ASSERT_TRUE(fog->HasMask()) << c.width;
        EXPECT_EQ(fog->Mask().Width(), c.mask) << c.width;
        EXPECT_EQ(fog->ViewTexture()->Width(), c.view) << c.width;
        Object::DestroyImmediate(&fog->GetGameObject());
        Object::DestroyImmediate(&Location::Instance()->GetGameObject());
    }
}

TEST_F(FogOfWarTest, WalkingClearsAroundTheHeroAndPauseSavesAGreyPngOfTheMask) {
    FogOfWar* fog = Build(200);
    EXPECT_EQ(fog->Filename(), File());
    Frames(2);
    EXPECT_FLOAT_EQ(fog->ClearedShare(), 0.0f);
    // Before the hero exists a camera focus clears nothing.
    GameObject* marker = GameObject::Create("Marker");
    marker->GetTransform().SetPosition({40, 0, 40});
    fog->DrawPoint(marker->GetTransform());
    EXPECT_FLOAT_EQ(fog->ClearedShare(), 0.0f);

    RunUntilStarted(*fog);
    Frames(1);
    const float first = fog->ClearedShare();
    EXPECT_GT(first, 0.0f);
    Hero().SetPosition(Hero().Position() + Vector3(30, 0, 0));
    Frames(1);
    EXPECT_GT(fog->ClearedShare(), first);
    fog->DrawPoint(marker->GetTransform());
    EXPECT_GT(fog->ClearedShare(), first * 2.5f);

    EXPECT_FALSE(Files::Exists(File()));
    Application::SimulatePause(true);
    FogOfWar::FinishSaves();
    auto bytes = Files::ReadAll(File());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->substr(1, 3), "PNG");
    std::optional<GrayImage> saved = GrayImage::DecodePng(*bytes);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Width(), 1024);
    EXPECT_EQ(saved->Pixels(), fog->Mask().Pixels());
    EXPECT_FALSE(Files::Exists(Files::TemporaryPathFor(File())));
}

// Without a persistent data folder (a tool's run) the fog keeps to memory: nothing is written into the
// folder the process runs in, and nothing is read from it.
TEST_F(FogOfWarTest, WithoutADataFolderTheFogWritesNoFileWhereTheProcessRuns) {
    Application::SetPersistentDataPath({});
    FogOfWar* fog = Build(200);
    const std::filesystem::path stray = std::filesystem::current_path() / "Isle.png";
    ASSERT_FALSE(Files::Exists(stray)) << "left by an earlier run: " << stray;
    RunUntilStarted(*fog);
    Frames(1);
    ASSERT_GT(fog->ClearedShare(), 0.0f);
    Application::SimulatePause(true);
    FogOfWar::FinishSaves();
    const bool written = Files::Exists(stray);
    std::error_code ignored;
    std::filesystem::remove(stray, ignored);
    EXPECT_FALSE(written);
}

// Each stamp that clears pixels draws the designer's blot into the mask texture; a still hero draws none.
TEST_F(FogOfWarTest, EachPaintedStampDrawsTheBlotIntoTheMask) {
    FogOfWar* fog = Build(200, false, R"(, "_blotTexture": "FogBlot")");
    RunUntilStarted(*fog);
    Frames(1);
    Frames(10);
    for (int i = 1; i <= 3; ++i) {
        Hero().SetPosition(Hero().Position() + Vector3(4, 0, 0));
        Frames(10);
    }
    ASSERT_GT(fog->PaintedStamps(), 1);
    const std::vector<RenderTexture::Draw>& draws = fog->MaskTexture()->Draws();
    ASSERT_EQ(draws.size(), std::size_t(fog->PaintedStamps()));
    const std::shared_ptr<Texture2D> blot = Texture2D::Named("FogBlot");
    for (const RenderTexture::Draw& draw : draws) EXPECT_EQ(draw.source.lock(), blot);
}

// Painting is the fog's cost: standing still paints nothing, a shuffle far below a pixel of the mask
// paints nothing, and a slow walk paints every few pixels yet clears what a stamp every frame would.
TEST_F(FogOfWarTest, TheMaskIsPaintedOnlyWhenTheHeroClearsNewPixels) {
    FogOfWar* fog = Build(200);
    RunUntilStarted(*fog);
    Frames(1);
    ASSERT_EQ(fog->PaintedStamps(), 1);
    const std::size_t drawsAfterFirst = fog->ViewTexture()->Draws().size();
    Frames(30);
    EXPECT_EQ(fog->PaintedStamps(), 1) << "standing still";
    Hero().SetPosition(Hero().Position() + Vector3(1e-4f, 0, 0));
    Frames(5);
    EXPECT_EQ(fog->PaintedStamps(), 1) << "a shuffle of a thousandth of a pixel";
    EXPECT_EQ(fog->ViewTexture()->Draws().size(), drawsAfterFirst);

    // A walk of a quarter of a mask pixel a frame (the plane is 200 wide on 1024 pixels).
    const Vector3 start = Hero().Position();
    const int steps = 80;
    const Vector3 step(0.05f, 0, 0.02f);
    for (int i = 1; i <= steps; ++i) {
        Hero().SetPosition(start + step * float(i));
        Frames(1);
    }
    Frames(5);  // at rest: the last stretch is stamped exactly
    const int walkStamps = fog->PaintedStamps() - 1;
    EXPECT_GT(walkStamps, 2);
    EXPECT_LT(walkStamps, steps / 3);
    EXPECT_EQ(fog->ViewTexture()->Draws().size(), drawsAfterFirst + std::size_t(walkStamps));
    const std::vector<std::uint8_t> walked = fog->Mask().Pixels();
    const float walkedShare = fog->ClearedShare();

    // The same path stamped at every frame's position, on a fresh fog.
    Object::DestroyImmediate(&fog->GetGameObject());
    Object::DestroyImmediate(&Location::Instance()->GetGameObject());
    ASSERT_TRUE(Files::Delete(File()));
    FogOfWar* every = Build(200);
    RunUntilStarted(*every);
    Frames(1);
    GameObject* marker = GameObject::Create("Marker");
    for (int i = 1; i <= steps; ++i) {
        marker->GetTransform().SetPosition(start + step * float(i));
        every->DrawPoint(marker->GetTransform());
    }
    const std::vector<std::uint8_t>& reference = every->Mask().Pixels();
    ASSERT_EQ(walked.size(), reference.size());
    int largest = 0;
    for (std::size_t i = 0; i < walked.size(); ++i)
        largest = std::max(largest, std::abs(int(walked[i]) - int(reference[i])));
    EXPECT_LE(largest, 2);
    EXPECT_NEAR(walkedShare, every->ClearedShare(), every->ClearedShare() * 0.005f);
    // The share is counted as pixels clear, and agrees with a count of the mask.
    const auto clear =
        std::count_if(reference.begin(), reference.end(), [](std::uint8_t p) { return p < 128; });
    EXPECT_FLOAT_EQ(every->ClearedShare(), float(clear) / float(reference.size()));
}

TEST_F(FogOfWarTest, ANewRunStartsWithTheSavedFogCleared) {
    FogOfWar* fog = Build(200);
    RunUntilStarted(*fog);
    Frames(1);
    const std::vector<std::uint8_t> explored = fog->Mask().Pixels();
    const float share = fog->ClearedShare();
    ASSERT_GT(share, 0.0f);
    Object::DestroyImmediate(&fog->GetGameObject());  // the disable step saves
    FogOfWar::FinishSaves();
    ASSERT_TRUE(Files::Exists(File()));
    Object::DestroyImmediate(&Location::Instance()->GetGameObject());

    FogOfWar* next = Build(200);
    Frames(2);
    EXPECT_TRUE(next->LoadedFromFile());
    EXPECT_EQ(next->Mask().Pixels(), explored);
    // Counted again from the loaded pixels (the hero, where it stood, clears nothing new).
    EXPECT_FLOAT_EQ(next->ClearedShare(), share);
}

// A level entered again reads the mask it wrote on the way out; a file changed after that write (here:
// another mask of the same size, and one byte cut from the end) is read for what it holds now.
TEST_F(FogOfWarTest, AFileChangedAfterTheWriteIsReadAnew) {
    FogOfWar* fog = Build(200);
    RunUntilStarted(*fog);
    Frames(1);
    const std::vector<std::uint8_t> explored = fog->Mask().Pixels();
    Object::DestroyImmediate(&fog->GetGameObject());
    Object::DestroyImmediate(&Location::Instance()->GetGameObject());
    FogOfWar::FinishSaves();
    const std::string written = *Files::ReadAll(File(), nullptr);

    GrayImage other(1024, 1024, 255);
    for (int x = 0; x < 1024; ++x) other.Set(x, 7, 0);
    struct Case {
        const char* what;
        std::string bytes;
        bool loads;
    };
    for (const Case& c : {Case{"another mask", other.EncodePng(), true},
                          Case{"cut by a byte", written.substr(0, written.size() - 1), false},
                          Case{"as written", written, true}}) {
        ASSERT_TRUE(Files::WriteAtomic(File(), c.bytes, nullptr));
        FogOfWar* next = Build(200);
        Frames(2);
        EXPECT_EQ(next->LoadedFromFile(), c.loads) << c.what;
        if (c.loads) {
            EXPECT_TRUE(next->Mask().Pixels() == (c.bytes == written ? explored : other.Pixels())) << c.what;
        }
        Object::DestroyImmediate(&next->GetGameObject());
        Object::DestroyImmediate(&Location::Instance()->GetGameObject());
        FogOfWar::FinishSaves();
    }
}

TEST_F(FogOfWarTest, AnArenaNeverWrites) {
    FogOfWar* fog = Build(200, true);
    RunUntilStarted(*fog);
    Frames(1);
    EXPECT_GT(fog->ClearedShare(), 0.0f);
    Application::SimulatePause(true);
    fog->GetGameObject().SetActive(false);
    FogOfWar::FinishSaves();
    EXPECT_FALSE(Files::Exists(File()));
}

TEST_F(FogOfWarTest, TriggeringTheCaveBossDeletesTheFileAndEndsTheFog) {
    ASSERT_TRUE(Files::WriteAtomic(File(), GrayImage(1024, 1024, 255).EncodePng(), nullptr));
    FogOfWar* fog = Build(200);
    auto* boss = GameObject::Create("CaveEnemySet")->AddComponent<CaveBoss>();
    RunUntilStarted(*fog);
    Frames(1);
    ASSERT_TRUE(fog->HasBoss());
    EXPECT_TRUE(fog->GetGameObject().ActiveSelf());
    boss->triggered = true;
    Frames(1);
    EXPECT_FALSE(Files::Exists(File()));
    EXPECT_FALSE(fog->GetGameObject().ActiveSelf());
    EXPECT_FALSE(fog->HasMask());
    // The disable step found no mask: nothing was written again.
    FogOfWar::FinishSaves();
    EXPECT_FALSE(Files::Exists(File()));
}

// The hero's object going away (boat travel, a respawn) must not throw the explored fog away.
TEST_F(FogOfWarTest, AHeroAwayKeepsTheExploredFogAndItsFile) {
    FogOfWar* fog = Build(200);
    RunUntilStarted(*fog);
    Frames(1);
    Application::SimulatePause(true);
    Application::SimulatePause(false);
    FogOfWar::FinishSaves();
    ASSERT_TRUE(Files::Exists(File()));
    const float explored = fog->ClearedShare();
    GameObject& hero = Hero().GetGameObject();
    hero.SetActive(false);
    Frames(3);
    FogOfWar::FinishSaves();
    EXPECT_TRUE(Files::Exists(File()));
    EXPECT_TRUE(fog->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(fog->ClearedShare(), explored);
    hero.GetTransform().SetPosition(hero.GetTransform().Position() + Vector3(-40, 0, 0));
    hero.SetActive(true);
    Frames(1);
    EXPECT_GT(fog->ClearedShare(), explored);
}

// Writing the mask is the fog's cost at exit: a pause and the disable step after it write it once, and
// only a mask that cleared pixels since it was last written is written.
TEST_F(FogOfWarTest, TheFileIsWrittenOnlyWhenTheMaskChanged) {
    FogOfWar* fog = Build(200);
    RunUntilStarted(*fog);
    Frames(1);
    ASSERT_GT(fog->ClearedShare(), 0.0f);
    Application::SimulatePause(true);
    FogOfWar::FinishSaves();
    ASSERT_TRUE(Files::Exists(File()));
    // A file taken away after the write shows whether anything writes it again.
    Files::Delete(File());
    Application::SimulatePause(false);
    Frames(2);
    fog->GetGameObject().SetActive(false);
    FogOfWar::FinishSaves();
    EXPECT_FALSE(Files::Exists(File())) << "nothing changed since the pause";
    Object::DestroyImmediate(&fog->GetGameObject());
    Object::DestroyImmediate(&Location::Instance()->GetGameObject());

    // Without a file the fog starts whole, so the first stamp is a change the disable step writes.
    FogOfWar* again = Build(200);
    RunUntilStarted(*again);
    Frames(1);
    Object::DestroyImmediate(&again->GetGameObject());
    FogOfWar::FinishSaves();
    EXPECT_TRUE(Files::Exists(File()));
    Object::DestroyImmediate(&Location::Instance()->GetGameObject());

    // A run that clears nothing new over the saved fog writes nothing.
    FogOfWar* next = Build(200);
    RunUntilStarted(*next);
    Frames(2);
    ASSERT_TRUE(next->LoadedFromFile());
    Files::Delete(File());
    Application::SimulatePause(true);
    Object::DestroyImmediate(&next->GetGameObject());
    FogOfWar::FinishSaves();
    EXPECT_FALSE(Files::Exists(File()));
}

// The level left and entered again at once, while its saves still wait for a worker: the pause's save and
// the disable step's, with more cleared between them. The next fog reads the later one, and the file ends
// with it.
TEST_F(FogOfWarTest, ALevelEnteredAgainAtOnceReadsItsLastSaveEvenWhileTheWritesWait) {
    PoolHeld held;
    FogOfWar* fog = Build(200);
    const auto [paused, explored] = SavedByAPauseThenExplored(*fog);
    ASSERT_NE(explored, paused);
    ASSERT_FALSE(Files::Exists(File())) << "the workers are held: nothing may be written yet";
    Object::DestroyImmediate(&fog->GetGameObject());
    Object::DestroyImmediate(&Location::Instance()->GetGameObject());

    FogOfWar* next = Build(200);
    Frames(2);
    EXPECT_TRUE(next->LoadedFromFile());
    EXPECT_TRUE(next->Mask().Pixels() == explored);
    std::optional<GrayImage> saved = GrayImage::DecodePng(*Files::ReadAll(File()));
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->Pixels() == explored);
}

// A save writes the mask as it was when asked for, however much the hero clears before its write runs.
TEST_F(FogOfWarTest, ASaveWritesTheMaskAsItWasWhenAskedFor) {
    PoolHeld held;
    FogOfWar* fog = Build(200);
    const auto [paused, explored] = SavedByAPauseThenExplored(*fog);
    ASSERT_NE(explored, paused);
    held.Release();
    FogOfWar::FinishSaves();
    std::optional<GrayImage> saved = GrayImage::DecodePng(*Files::ReadAll(File()));
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->Pixels() == paused);
}

// A write that fails (here its folder is gone) is logged as it always was and leaves the mask unsaved:
// a later save writes it. A disable step right after a failing pause's save tries again too.
TEST_F(FogOfWarTest, AFailedSaveIsLoggedAndTheNextSaveWritesTheMask) {
    const std::filesystem::path folder = dir / "data";
    ASSERT_TRUE(Files::CreateDirectories(folder));
    Application::SetPersistentDataPath(folder);
    FogOfWar* fog = Build(200);
    RunUntilStarted(*fog);
    Frames(1);
    std::filesystem::remove_all(folder);
    const std::string message =
        "FogOfWar: the explored fog could not be saved to '" + File().string() + "': ";
    {
        LogCapture log;
        Application::SimulatePause(true);
        Application::SimulatePause(false);
        Frames(2);
        FogOfWar::FinishSaves();
        const auto errors = log.Messages(LogType::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind(message, 0), 0u) << errors[0];
    }
    ASSERT_TRUE(Files::CreateDirectories(folder));
    Application::SimulatePause(true);
    FogOfWar::FinishSaves();
    std::optional<std::string> bytes = Files::ReadAll(File());
    ASSERT_TRUE(bytes) << "the save after the failed one writes the mask";
    EXPECT_TRUE(GrayImage::DecodePng(*bytes)->Pixels() == fog->Mask().Pixels());
    Application::SimulatePause(false);

    // Both fail while a worker is held; the disable step's save, asked for before the pause's had ended,
    // still tries again instead of counting on it.
    Hero().SetPosition(Hero().Position() + Vector3(30, 0, 0));
    Frames(1);
    std::filesystem::remove_all(folder);
    LogCapture log;
    {
        PoolHeld held;
        Application::SimulatePause(true);
        Object::DestroyImmediate(&fog->GetGameObject());
    }
    FogOfWar::FinishSaves();
    const auto errors = log.Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 2u);
    for (const std::string& error : errors) EXPECT_EQ(error.rfind(message, 0), 0u) << error;
}

// A cut or garbled file must not count as loaded: the fog starts whole and the file is kept aside.
TEST_F(FogOfWarTest, ADamagedFileStartsTheFogWholeAndIsKeptAside) {
    GrayImage clear(1024, 1024, 0);
    const std::string png = clear.EncodePng();
    struct Case {
        const char* what;
        std::string bytes;
    };
    for (const Case& c : {Case{"cut short", png.substr(0, png.size() / 2)}, Case{"not a PNG", "garbage"},
                          Case{"another size", GrayImage(512, 512, 0).EncodePng()}}) {
        ASSERT_TRUE(Files::WriteAtomic(File(), c.bytes, nullptr));
        FogOfWar* fog = Build(200);
        Frames(2);
        EXPECT_FALSE(fog->LoadedFromFile()) << c.what;
        EXPECT_FLOAT_EQ(fog->ClearedShare(), 0.0f) << c.what;
        EXPECT_FALSE(Files::Exists(File())) << c.what << ": the damaged file is moved aside";
        Object::DestroyImmediate(&fog->GetGameObject());
        Object::DestroyImmediate(&Location::Instance()->GetGameObject());
        FogOfWar::FinishSaves();
        Files::Delete(File());
    }
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        if (entry.path().filename().string().rfind("Isle", 0) == 0) ++aside;
    EXPECT_EQ(aside, 3);
}

TEST_F(FogOfWarTest, GrassPassesAtMost64AgentsRaisedByOne) {
    const int numberId = Shader::PropertyToID("_NumberOfGrassAgents");
    const int positionsId = Shader::PropertyToID("_Positions");
    Shader::ResetGlobals();
    GameObject::Create("Grass")->AddComponent<Grass>();
    Frames(1);
    EXPECT_EQ(Shader::GetGlobalInt(numberId), 0);
    EXPECT_TRUE(Shader::GetGlobalVectorArray(positionsId).empty());
    for (int count : {3, 70}) {
        while (int(GrassAgent::GetInstances().size()) < count) {
            GameObject* agent = GameObject::Create("Agent");
            agent->GetTransform().SetPosition({float(GrassAgent::GetInstances().size()), 2, 5});
            agent->AddComponent<GrassAgent>();
        }
        Frames(1);
        const int expected = count < 64 ? count : 64;
        EXPECT_EQ(Shader::GetGlobalInt(numberId), expected);
        const auto& positions = Shader::GetGlobalVectorArray(positionsId);
        ASSERT_EQ(positions.size(), 64u);
        EXPECT_EQ(positions[1].y, 3.0f);
        EXPECT_EQ(positions[1].w, 0.0f);
        EXPECT_EQ(positions[std::size_t(expected - 1)].x, float(expected - 1));
    }
}

}  // namespace
}  // namespace wf::session
