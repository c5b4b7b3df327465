#include "engine/content/ContentSystem.h"

#include <gtest/gtest.h>

#include "engine/async/ThreadPool.h"
#include "engine/content/ContentTestServer.h"
#include "engine/content/Sha256.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"

namespace wf {
namespace {

using nlohmann::json;
using testing::SceneDoc;
using testing::TemplateDoc;
using testing::TickUntil;

using testing::ErrorMessage;

// Embedded content only: a level bundle that needs a shared bundle of templates and data.
class EmbeddedContentTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ContentSystem::Reset();
        testing::WriteContentFolder(
            dir / "content",
            {{"level",
              {{"group", "Levels"},
               {"dependencies", {"shared"}},
               {"labels", {{"Level", {"island"}}, {"Cave", {"island"}}}},
               {"scenes", {SceneDoc("Level", {"Ground", "Hero"}), SceneDoc("Cave", {"Rock"})}}}},
             {"shared",
              {{"templates", {TemplateDoc("Tree", "TreeRoot")}}, {"data", {{"Tuning", {{"speed", 3}}}}}}}});
        Configure();
    }
    void Configure() {
        ContentSettings settings;
        settings.embeddedFolder = dir / "content";
        settings.cacheFolder = dir / "cache";
        ContentSystem::Configure(settings);
    }
    void TearDown() override {
        ContentSystem::Reset();
        EngineTest::TearDown();
    }

    template <class T>
    static void Finish(const ContentHandle<T>& handle) {
        ASSERT_TRUE(TickUntil([&] { return handle.IsDone(); })) << handle.DebugName();
    }
    void Initialize() {
        auto init = ContentSystem::InitializeAsync(false);
        Finish(init);
        ASSERT_EQ(init.Status(), ContentStatus::Succeeded) << ErrorMessage(init.OperationException());
        ContentSystem::Release(init);
    }
    // A fresh content system over the folder, the bundle's word spoilt when damaged (its digest then
    // fails): the bundle's sound text, to put back.
    std::string StartOver(const std::filesystem::path& bundle, const std::string& word,
                          const std::string& spoilt, bool damaged) {
        ContentSystem::Reset();
        Configure();
        Initialize();
        const auto good = testing::ReadFile(bundle);
        if (damaged) {
            auto bad = good;
            bad.replace(bad.find(word), word.size(), spoilt);
            testing::WriteFile(bundle, bad);
        }
        return good;
    }

    testing::TempDir dir;
};

TEST_F(EmbeddedContentTest, InitializeLoadsTheCatalogueAsOneLocator) {
    auto init = ContentSystem::InitializeAsync(false);
    EXPECT_FALSE(init.IsDone());  // ends on a later frame
    Finish(init);
    ASSERT_EQ(init.Status(), ContentStatus::Succeeded);
    auto locators = init.Result();
    ASSERT_EQ(locators.size(), 1u);
    EXPECT_TRUE(locators[0]->Contains("Level"));
    EXPECT_TRUE(locators[0]->Contains("island"));
    EXPECT_FALSE(locators[0]->Contains("Nope"));
    EXPECT_EQ(ContentSystem::Locators(), locators);
    ContentSystem::Release(init);
}

TEST_F(EmbeddedContentTest, InitializeFailsOnAMissingOrMalformedCatalogue) {
    testing::WriteFile(dir / "content" / "catalog.json", "{\"catalogId\": 3}");
    auto init = ContentSystem::InitializeAsync(false);
    Finish(init);
    EXPECT_EQ(init.Status(), ContentStatus::Failed);
    EXPECT_NE(ErrorMessage(init.OperationException()).find("catalogId"), std::string::npos);
    EXPECT_FALSE(ContentSystem::IsInitialized());
    ContentSystem::Release(init);

    ContentSystem::Reset();
    ContentSettings settings;
    settings.embeddedFolder = dir / "nowhere";
    ContentSystem::Configure(settings);
    auto none = ContentSystem::InitializeAsync(false);
    Finish(none);
    EXPECT_EQ(none.Status(), ContentStatus::Failed);
    EXPECT_NE(ErrorMessage(none.OperationException()).find("No content catalogue found"), std::string::npos);
    ContentSystem::Release(none);
}

TEST_F(EmbeddedContentTest, EmbeddedContentCountsAsDownloaded) {
    Initialize();
    for (ContentKey key :
         {ContentKey("Level"), ContentKey("island"), ContentKey(std::vector<std::string>{"Level", "Tree"})}) {
        auto size = ContentSystem::GetDownloadSizeAsync(key);
        EXPECT_TRUE(size.IsDone()) << key.ToString();
        EXPECT_EQ(size.Status(), ContentStatus::Succeeded);
        EXPECT_EQ(size.Result(), 0);
        ContentSystem::Release(size);
    }
    auto download = ContentSystem::DownloadDependenciesAsync("Level");
    Finish(download);
    EXPECT_EQ(download.Status(), ContentStatus::Succeeded);
    EXPECT_EQ(download.PercentComplete(), 1.0f);
    EXPECT_EQ(download.GetDownloadState().Fraction(), 1.0f);
    ContentSystem::Release(download);
    EXPECT_EQ(ContentSystem::Diagnostics().requests, 0u);
}

TEST_F(EmbeddedContentTest, UnknownKeysFailTheirOperations) {
    Initialize();
    struct Case {
        ContentKey key;
        const char* message;
    };
    const Case cases[] = {
        {ContentKey("Nope"), "No loaded content catalogue holds the key 'Nope'."},
        {ContentKey(""), "The content key is empty."},
        {ContentKey(std::vector<std::string>{"Level", "Nope"}), "'Nope'"},
    };
    for (auto& c : cases) {
        auto size = ContentSystem::GetDownloadSizeAsync(c.key);
        EXPECT_EQ(size.Status(), ContentStatus::Failed);
        EXPECT_NE(ErrorMessage(size.OperationException()).find(c.message), std::string::npos);
        ContentSystem::Release(size);
        auto download = ContentSystem::DownloadDependenciesAsync(c.key);
        Finish(download);
        EXPECT_EQ(download.Status(), ContentStatus::Failed);
        EXPECT_NE(ErrorMessage(download.OperationException()).find(c.message), std::string::npos);
        ContentSystem::Release(download);
    }
}

TEST_F(EmbeddedContentTest, LoadsASceneAdditivelyAndUnloadsIt) {
    Initialize();
    SceneManager::CreateScene("Boot");
    auto load = ContentSystem::LoadSceneAsync("Level", LoadSceneMode::Additive);
    Finish(load);
    ASSERT_EQ(load.Status(), ContentStatus::Succeeded) << ErrorMessage(load.OperationException());
    auto instance = load.Result();
    Scene* scene = instance.GetScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Name(), "Level");
    std::vector<std::string> names;
    for (auto* root : scene->GetRootGameObjects()) names.push_back(root->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Ground", "Hero"}));
    EXPECT_NE(SceneManager::GetSceneByName("Boot"), nullptr);

    auto unload = ContentSystem::UnloadSceneAsync(load);
    Finish(unload);
    EXPECT_EQ(unload.Status(), ContentStatus::Succeeded);
    EXPECT_EQ(instance.GetScene(), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr);
    // The unload released the load's handle: releasing it again is an error that is counted.
    EXPECT_FALSE(load.IsValid());
    ContentSystem::Release(unload);
    EXPECT_EQ(ContentSystem::Diagnostics().Live(), 0u);
    EXPECT_EQ(ContentSystem::Diagnostics().invalidReleases, 0u);
}

TEST_F(EmbeddedContentTest, DeferredActivationBuildsTheSceneOnRequest) {
    Initialize();
    auto load =
        ContentSystem::LoadSceneAsync("Cave", LoadSceneMode::Additive, LocalPhysicsMode::Physics3D, false);
    Finish(load);
    ASSERT_EQ(load.Status(), ContentStatus::Succeeded);
    auto instance = load.Result();
    EXPECT_EQ(instance.GetScene(), nullptr);
    EXPECT_EQ(instance.PhysicsMode(), LocalPhysicsMode::Physics3D);
    auto activation = instance.ActivateAsync();
    EXPECT_EQ(instance.ActivateAsync(), activation);
    ASSERT_TRUE(TickUntil([&] { return activation->IsDone(); }));
    ASSERT_NE(instance.GetScene(), nullptr);
    EXPECT_EQ(instance.GetScene()->RootCount(), 1u);

    // Once unloaded, the instance no longer hands out the scene (it read it from the activation).
    auto unload = ContentSystem::UnloadSceneAsync(instance);
    Finish(unload);
    EXPECT_EQ(unload.Status(), ContentStatus::Succeeded);
    EXPECT_EQ(instance.GetScene(), nullptr);
    EXPECT_FALSE(load.IsValid()) << "the unload released the load";
    ContentSystem::Release(unload);
}

// A deferred scene keeps the document it shares with its bundle: letting the parsed bundles go before the
// activation leaves it whole.
TEST_F(EmbeddedContentTest, ADeferredSceneOutlivesItsParsedBundle) {
    Initialize();
    auto load =
        ContentSystem::LoadSceneAsync("Level", LoadSceneMode::Additive, LocalPhysicsMode::None, false);
    Finish(load);
    ASSERT_EQ(load.Status(), ContentStatus::Succeeded);
    auto instance = load.Result();
    ContentSystem::Reset();
    ASSERT_EQ(ContentSystem::Diagnostics().heldBundles, 0u);
    auto activation = instance.ActivateAsync();
    ASSERT_TRUE(TickUntil([&] { return activation->IsDone(); }));
    ASSERT_NE(instance.GetScene(), nullptr);
    const auto roots = instance.GetScene()->GetRootGameObjects();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->Name(), "Ground");
    EXPECT_EQ(roots[1]->Name(), "Hero");
}

// A loaded template points into its bundle's parsed entry: a copy of it must keep that entry alive after
// the load is released and the content system has let go of the bundle.
TEST_F(EmbeddedContentTest, ALoadedTemplateOutlivesItsParsedBundle) {
    Initialize();
    auto tree = ContentSystem::LoadAssetAsync<Template>("Tree");
    Finish(tree);
    ASSERT_EQ(tree.Status(), ContentStatus::Succeeded) << ErrorMessage(tree.OperationException());
    const Template kept = *tree.Result();
    ContentSystem::Release(tree);
    ContentSystem::Reset();
    ASSERT_EQ(ContentSystem::Diagnostics().heldBundles, 0u);
    ASSERT_TRUE(kept.IsValid());
    EXPECT_EQ(kept.Root().value("name", ""), "TreeRoot");
    auto* copy = Instantiate(kept);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "TreeRoot");
}

TEST_F(EmbeddedContentTest, LoadsTemplatesAndDataAsTheirTypes) {
    Initialize();
    auto tree = ContentSystem::LoadAssetAsync<Template>("Tree");
    auto tuning = ContentSystem::LoadAssetAsync<json>("Tuning");
    auto untyped = ContentSystem::LoadAssetAsync("Tree");
    Finish(tree);
    Finish(tuning);
    Finish(untyped);
    ASSERT_EQ(tree.Status(), ContentStatus::Succeeded) << ErrorMessage(tree.OperationException());
    ASSERT_NE(tree.Result(), nullptr);
    EXPECT_EQ(tree.Result()->Root().value("name", ""), "TreeRoot");
    ASSERT_NE(tuning.Result(), nullptr);
    EXPECT_EQ(tuning.Result()->at("speed"), 3);
    ASSERT_NE(untyped.Result(), nullptr);
    EXPECT_EQ(untyped.Result()->Kind(), ContentKind::Template);
    // The loaded template instantiates like any other.
    auto* copy = Instantiate(*tree.Result());
    EXPECT_EQ(copy->Name(), "TreeRoot");

    // Asking for another kind than the entry holds fails, naming both.
    auto wrong = ContentSystem::LoadAssetAsync<json>("Tree");
    auto scene = ContentSystem::LoadAssetAsync("Level");
    Finish(wrong);
    Finish(scene);
    EXPECT_EQ(wrong.Status(), ContentStatus::Failed);
    EXPECT_NE(ErrorMessage(wrong.OperationException()).find("cannot load as Data"), std::string::npos);
    EXPECT_EQ(wrong.Result(), nullptr);
    EXPECT_EQ(scene.Status(), ContentStatus::Failed);
    EXPECT_NE(ErrorMessage(scene.OperationException()).find("names a scene"), std::string::npos);
    for (ContentHandle<> handle : {ContentHandle<>(tree), ContentHandle<>(tuning), ContentHandle<>(untyped),
                                   ContentHandle<>(wrong), ContentHandle<>(scene)})
        ContentSystem::Release(handle);
    EXPECT_EQ(ContentSystem::Diagnostics().Live(), 0u);
}

TEST_F(EmbeddedContentTest, HandlesAreReleasedExactlyOnce) {
    Initialize();
    auto before = ContentSystem::Diagnostics();
    auto load = ContentSystem::LoadAssetAsync<Template>("Tree");
    auto copy = load;
    Finish(load);
    EXPECT_EQ(ContentSystem::Diagnostics().Live(), before.Live() + 1);
    ContentSystem::Release(copy);
    EXPECT_FALSE(load.IsValid());
    EXPECT_THROW(load.Status(), InvalidContentHandleException);
    EXPECT_THROW(load.Result(), InvalidContentHandleException);

    LogCapture log;
    ContentSystem::Release(load);
    ContentSystem::Release(ContentHandle<>());
    auto after = ContentSystem::Diagnostics();
    EXPECT_EQ(after.released, before.released + 1);
    EXPECT_EQ(after.invalidReleases, 2u);
    EXPECT_EQ(log.Messages(LogType::Error).size(), 2u);
    EXPECT_TRUE(log.Contains("already released: LoadAsset<Template>(Tree)"));

    // Automatic release happens once, right after the operation ends and its awaiters ran.
    bool sawResult = false;
    auto autoDownload = ContentSystem::DownloadDependenciesAsync("Level", true);
    auto awaiter = [](ContentHandle<> handle, bool& saw) -> Task<void> {
        co_await handle.Completion();
        saw = handle.IsValid() && handle.Status() == ContentStatus::Succeeded;
    }(autoDownload, sawResult);
    ASSERT_TRUE(TickUntil([&] { return awaiter.IsCompleted(); }));
    EXPECT_TRUE(sawResult);
    EXPECT_FALSE(autoDownload.IsValid());
    EXPECT_EQ(ContentSystem::Diagnostics().Live(), 0u);
    EXPECT_EQ(ContentSystem::Diagnostics().invalidReleases, 2u);

    // Released when done: still valid while it runs, released as it ends; an ended one goes at once.
    auto running = ContentSystem::DownloadDependenciesAsync("Level");
    ContentSystem::ReleaseWhenDone(running);
    EXPECT_TRUE(running.IsValid());
    ASSERT_TRUE(TickUntil([&] { return !running.IsValid(); }));
    auto ended = ContentSystem::DownloadDependenciesAsync("Level");
    Finish(ended);
    ContentSystem::ReleaseWhenDone(ended);
    EXPECT_FALSE(ended.IsValid());
    EXPECT_EQ(ContentSystem::Diagnostics().Live(), 0u);
    EXPECT_EQ(ContentSystem::Diagnostics().invalidReleases, 2u);
}

TEST_F(EmbeddedContentTest, AssetReferenceKeepsItsOneLoad) {
    Initialize();
    AssetReferenceT<Template> reference("Tree");
    AssetReference same = reference;
    auto first = reference.LoadAssetAsync();
    auto second = reference.LoadAssetAsync();
    EXPECT_EQ(ContentHandle<>(first), ContentHandle<>(second));
    EXPECT_EQ(same.OperationHandle(), ContentHandle<>(first));
    EXPECT_EQ(same.Asset(), nullptr);
    Finish(first);
    ASSERT_NE(same.Asset(), nullptr);
    EXPECT_EQ(same.AssetAs<Template>()->Name(), "Tree");
    EXPECT_EQ(same.AssetAs<json>(), nullptr);
    same.ReleaseAsset();
    EXPECT_FALSE(first.IsValid());
    EXPECT_EQ(reference.Asset(), nullptr);
    EXPECT_EQ(ContentSystem::Diagnostics().Live(), 0u);
}

TEST_F(EmbeddedContentTest, ABundleThatNoLongerMatchesItsCatalogueDoesNotLoad) {
    Initialize();
    auto path = dir / "content" / "bundles" / "level.json";
    auto text = testing::ReadFile(path);
    text.replace(text.find("Hero"), 4, "Hexo");  // same size, other bytes
    testing::WriteFile(path, text);
    auto load = ContentSystem::LoadSceneAsync("Level", LoadSceneMode::Additive);
    Finish(load);
    EXPECT_EQ(load.Status(), ContentStatus::Failed);
    EXPECT_NE(ErrorMessage(load.OperationException()).find("does not match its catalogue: its SHA-256 is"),
              std::string::npos);
    EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr);
    ContentSystem::Release(load);
}

// A large bundle's digest is checked at its first read: one changed after the start, whose first load
// comes after other bundles were read, is still refused, builds nothing, and loads once it matches again.
TEST_F(EmbeddedContentTest, ALargeBundleChangedAfterTheStartIsRefusedAtItsFirstLoad) {
    testing::WriteContentFolder(dir / "content", {{"level",
                                                   {{"dependencies", {"shared"}},
                                                    {"scenes", {SceneDoc("Level", {"Ground", "Hero"})}},
                                                    {"data", {{"Padding", std::string(600 * 1024, 'p')}}}}},
                                                  {"shared", {{"data", {{"Tuning", {{"speed", 3}}}}}}}});
    Initialize();
    auto tuning = ContentSystem::LoadAssetAsync<json>("Tuning");
    Finish(tuning);
    ASSERT_EQ(tuning.Status(), ContentStatus::Succeeded) << ErrorMessage(tuning.OperationException());
    ContentSystem::Release(tuning);

    const auto path = dir / "content" / "bundles" / "level.json";
    const auto good = testing::ReadFile(path);
    ASSERT_GT(good.size(), 512u * 1024u);
    // Other bytes of the same size; the second also leaves the name's string open.
    for (const char* change : {"Hexo\"", "Her\\\""}) {
        SCOPED_TRACE(change);
        auto bad = good;
        bad.replace(bad.find("Hero\""), 5, change);
        testing::WriteFile(path, bad);
        auto load = ContentSystem::LoadSceneAsync("Level", LoadSceneMode::Additive);
        Finish(load);
        EXPECT_EQ(load.Status(), ContentStatus::Failed);
        EXPECT_NE(
            ErrorMessage(load.OperationException()).find("does not match its catalogue: its SHA-256 is"),
            std::string::npos)
            << ErrorMessage(load.OperationException());
        EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr);
        ContentSystem::Release(load);
    }
    testing::WriteFile(path, good);
    auto load = ContentSystem::LoadSceneAsync("Level", LoadSceneMode::Additive);
    Finish(load);
    ASSERT_EQ(load.Status(), ContentStatus::Succeeded) << ErrorMessage(load.OperationException());
    EXPECT_EQ(load.Result().GetScene()->GetRootGameObjects()[1]->Name(), "Hero");
    ContentSystem::Release(load);
}

TEST_F(EmbeddedContentTest, EachBundleIsParsedOnceForAllItsLoads) {
    Initialize();
    SceneManager::CreateScene("Boot");
    // Two loads from one bundle in the same frame share its read; later loads reuse the parsed bundle.
    auto tree = ContentSystem::LoadAssetAsync<Template>("Tree");
    auto tuning = ContentSystem::LoadAssetAsync<json>("Tuning");
    Finish(tree);
    Finish(tuning);
    EXPECT_EQ(ContentSystem::Diagnostics().bundleParses, 1u);
    for (int round = 0; round < 3; ++round) {
        for (const char* key : {"Level", "Cave"}) {
            auto load = ContentSystem::LoadSceneAsync(key, LoadSceneMode::Additive);
            EXPECT_FALSE(load.IsDone()) << "ends on a later frame, as a read does";
            Finish(load);
            ASSERT_EQ(load.Status(), ContentStatus::Succeeded) << ErrorMessage(load.OperationException());
            auto unload = ContentSystem::UnloadSceneAsync(load);
            Finish(unload);
            ContentSystem::Release(unload);
        }
        auto again = ContentSystem::LoadAssetAsync<Template>("Tree");
        Finish(again);
        ASSERT_NE(again.Result(), nullptr);
        EXPECT_EQ(again.Result()->Root().value("name", ""), "TreeRoot");
        ContentSystem::Release(again);
    }
    // Each load got a scene of its own from the shared document.
    auto first = ContentSystem::LoadSceneAsync("Level", LoadSceneMode::Additive);
    auto second = ContentSystem::LoadSceneAsync("Level", LoadSceneMode::Additive);
    Finish(first);
    Finish(second);
    ASSERT_NE(first.Result().GetScene(), nullptr);
    ASSERT_NE(second.Result().GetScene(), nullptr);
    EXPECT_NE(first.Result().GetScene(), second.Result().GetScene());
    first.Result().GetScene()->GetRootGameObjects()[0]->SetName("Renamed");
    EXPECT_EQ(second.Result().GetScene()->GetRootGameObjects()[0]->Name(), "Ground");

    auto diagnostics = ContentSystem::Diagnostics();
    EXPECT_EQ(diagnostics.bundleParses, 2u) << "the shared bundle and the level bundle, once each";
    EXPECT_EQ(diagnostics.heldBundles, 2u);
    for (ContentHandle<> handle :
         {ContentHandle<>(tree), ContentHandle<>(tuning), ContentHandle<>(first), ContentHandle<>(second)})
        ContentSystem::Release(handle);

    ContentSystem::Reset();
    EXPECT_EQ(ContentSystem::Diagnostics().heldBundles, 0u) << "a reset lets the parsed bundles go";
}

TEST_F(EmbeddedContentTest, ABundleThatFailedItsCheckIsReadAgainOnTheNextLoad) {
    Initialize();
    auto path = dir / "content" / "bundles" / "level.json";
    const auto good = testing::ReadFile(path);
    auto bad = good;
    bad.replace(bad.find("Hero"), 4, "Hexo");
    testing::WriteFile(path, bad);
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto load = ContentSystem::LoadSceneAsync("Level", LoadSceneMode::Additive);
        Finish(load);
        EXPECT_EQ(load.Status(), ContentStatus::Failed) << "attempt " << attempt;
        EXPECT_NE(ErrorMessage(load.OperationException()).find("does not match its catalogue"),
                  std::string::npos);
        ContentSystem::Release(load);
    }
    // A refused level reads nothing ahead.
    EXPECT_EQ(ContentSystem::Diagnostics().bundleParses, 2u) << "a refused bundle is not kept";
    EXPECT_EQ(ContentSystem::Diagnostics().heldBundles, 0u);

    testing::WriteFile(path, good);
    auto load = ContentSystem::LoadSceneAsync("Level", LoadSceneMode::Additive);
    Finish(load);
    EXPECT_EQ(load.Status(), ContentStatus::Succeeded) << ErrorMessage(load.OperationException());
    ContentSystem::Release(load);
    // Once parsed, the checked bytes serve the session: a file changed on disk afterwards is not read.
    testing::WriteFile(path, bad);
    auto later = ContentSystem::LoadSceneAsync("Level", LoadSceneMode::Additive);
    Finish(later);
    ASSERT_EQ(later.Status(), ContentStatus::Succeeded) << ErrorMessage(later.OperationException());
    EXPECT_EQ(later.Result().GetScene()->GetRootGameObjects()[1]->Name(), "Hero");
    ContentSystem::Release(later);
    EXPECT_EQ(ContentSystem::Diagnostics().bundleParses, 4u) << "the level twice, the level once more "
                                                                "and the shared bundle read ahead";
}

// Once a scene's own bundle is read, its load reads the bundles that one needs on the pool while the
// scene builds: the later
// load from one of them parses nothing, yet still ends on a later frame, as a read does. A damaged one
// costs the scene nothing; the load that asks for it reports it, and nothing is logged before.
TEST_F(EmbeddedContentTest, ASceneReadsTheBundlesItNeedsAheadOfTheirLoads) {
    for (bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged shared bundle" : "shared bundle");
        const auto path = dir / "content" / "bundles" / "shared.json";
        const auto good = StartOver(path, "TreeRoot", "TreeRook", damaged);
        LogCapture log;
        auto level = ContentSystem::LoadSceneAsync("Level", LoadSceneMode::Additive);
        Finish(level);
        ASSERT_EQ(level.Status(), ContentStatus::Succeeded) << ErrorMessage(level.OperationException());
        EXPECT_EQ(ContentSystem::Diagnostics().preloads, 1u);
        EXPECT_EQ(ContentSystem::Diagnostics().bundleParses, 2u);
        // The read ahead runs on the pool: once it has ended, its result (or its refusal) is taken on the
        // next frame, so the load below finds it done rather than joining it, however slow the machine.
        ASSERT_TRUE(ThreadPool::WaitIdle(std::chrono::seconds(10)));
        Engine::Tick();
        EXPECT_TRUE(log.Messages(LogType::Error).empty()) << "a failed read ahead reports nothing itself";

        auto tree = ContentSystem::LoadAssetAsync<Template>("Tree");
        EXPECT_FALSE(tree.IsDone());
        Finish(tree);
        if (damaged) {
            EXPECT_EQ(tree.Status(), ContentStatus::Failed);
            EXPECT_NE(ErrorMessage(tree.OperationException()).find("does not match its catalogue"),
                      std::string::npos);
            EXPECT_EQ(ContentSystem::Diagnostics().bundleParses, 3u) << "the refused read was not kept";
        } else {
            ASSERT_EQ(tree.Status(), ContentStatus::Succeeded) << ErrorMessage(tree.OperationException());
            EXPECT_EQ(tree.Result()->Root().value("name", ""), "TreeRoot");
            EXPECT_EQ(ContentSystem::Diagnostics().bundleParses, 2u) << "the read ahead served the load";
        }
        // A second scene of the same bundle reads nothing ahead that is read already.
        auto cave = ContentSystem::LoadSceneAsync("Cave", LoadSceneMode::Additive);
        Finish(cave);
        EXPECT_EQ(ContentSystem::Diagnostics().preloads, damaged ? 2u : 1u);
        for (ContentHandle<> handle : {ContentHandle<>(level), ContentHandle<>(tree), ContentHandle<>(cave)})
            ContentSystem::Release(handle);
        testing::WriteFile(path, good);
    }
}

// A level's bundle read ahead of its load (while the level before it goes): the load parses nothing
// more, yet ends on a later frame as a read does; a damaged one costs the read ahead nothing, and the
// load reports it. Nothing starts before the content system is up, for a key no catalogue holds, or for a
// bundle already read.
TEST_F(EmbeddedContentTest, ALevelsBundleIsReadAheadOfItsLoad) {
    EXPECT_FALSE(ContentSystem::ReadAhead("Level")) << "not initialized";
    for (bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged level bundle" : "level bundle");
        const auto path = dir / "content" / "bundles" / "level.json";
        const auto good = StartOver(path, "Hero", "Hexo", damaged);
        LogCapture log;
        EXPECT_FALSE(ContentSystem::ReadAhead("NoSuchLevel"));
        EXPECT_TRUE(ContentSystem::ReadAhead("Level"));
        EXPECT_EQ(ContentSystem::Diagnostics().bundleParses, 1u);
        EXPECT_FALSE(ContentSystem::ReadAhead("Cave")) << "the same bundle is being read";
        ASSERT_TRUE(ThreadPool::WaitIdle(std::chrono::seconds(10)));
        Engine::Tick();
        EXPECT_TRUE(log.Messages(LogType::Error).empty()) << "a failed read ahead reports nothing itself";

        auto load = ContentSystem::LoadSceneAsync("Level", LoadSceneMode::Additive);
        EXPECT_FALSE(load.IsDone()) << "ends on a later frame, as a read does";
        Finish(load);
        if (damaged) {
            EXPECT_EQ(load.Status(), ContentStatus::Failed);
            EXPECT_NE(ErrorMessage(load.OperationException()).find("does not match its catalogue"),
                      std::string::npos);
        } else {
            ASSERT_EQ(load.Status(), ContentStatus::Succeeded) << ErrorMessage(load.OperationException());
            EXPECT_EQ(load.Result().GetScene()->GetRootGameObjects()[1]->Name(), "Hero");
            EXPECT_FALSE(ContentSystem::ReadAhead("Level")) << "read already";
        }
        // Sound: the level's bundle once, then the shared one its scene reads ahead; damaged: the level's
        // twice (a refused read is not kept), and no scene to read for.
        EXPECT_EQ(ContentSystem::Diagnostics().bundleParses, 2u);
        ContentSystem::Release(load);
        testing::WriteFile(path, good);
    }
}

// A scene read ahead is parsed on the worker with its bundle; one that is no valid JSON costs the read
// nothing: the bundle serves its other scenes, and the scene's own load reports the fault.
TEST_F(EmbeddedContentTest, AScenesEntryThatIsNoJsonIsLeftToItsLoadToReport) {
    // The catalogue is built from sound bundles; the level's is then spoilt in its first scene, and the
    // catalogue given the spoilt file's size and digest, as a build of it would have.
    const auto folder = dir / "content";
    const std::string spoilt = R"({"scenes": [{"name": "Level", "objects": [{"name": "Ground",}]},)"
                               R"( {"name": "Cave", "objects": [{"name": "Rock"}]}]})";
    testing::WriteFile(folder / "bundles" / "level.json", spoilt);
    json catalogue = json::parse(testing::ReadFile(folder / ContentCatalog::kFileName));
    for (json& bundle : catalogue["bundles"])
        if (bundle["name"] == "level") {
            bundle["size"] = spoilt.size();
            bundle["sha256"] = Sha256::Hex(spoilt);
        }
    testing::WriteFile(folder / ContentCatalog::kFileName, catalogue.dump(2));
    Initialize();
    LogCapture log;
    ASSERT_TRUE(ContentSystem::ReadAhead("Level"));
    ASSERT_TRUE(ThreadPool::WaitIdle(std::chrono::seconds(10)));
    Engine::Tick();
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
    auto cave = ContentSystem::LoadSceneAsync("Cave", LoadSceneMode::Additive);
    Finish(cave);
    ASSERT_EQ(cave.Status(), ContentStatus::Succeeded) << ErrorMessage(cave.OperationException());
    EXPECT_EQ(cave.Result().GetScene()->GetRootGameObjects()[0]->Name(), "Rock");
    auto level = ContentSystem::LoadSceneAsync("Level", LoadSceneMode::Additive);
    Finish(level);
    EXPECT_EQ(level.Status(), ContentStatus::Failed);
    // The level's bundle once, read ahead, and the shared one the cave reads ahead.
    EXPECT_EQ(ContentSystem::Diagnostics().bundleParses, 2u) << "the bundle read ahead served both loads";
    for (ContentHandle<> handle : {ContentHandle<>(cave), ContentHandle<>(level)})
        ContentSystem::Release(handle);
}

TEST_F(EmbeddedContentTest, OperationsBeforeInitializationFail) {
    auto size = ContentSystem::GetDownloadSizeAsync("Level");
    EXPECT_EQ(size.Status(), ContentStatus::Failed);
    EXPECT_EQ(ErrorMessage(size.OperationException()), "The content system is not initialized.");
    auto load = ContentSystem::LoadSceneAsync("Level");
    Finish(load);
    EXPECT_EQ(load.Status(), ContentStatus::Failed);
    ContentSystem::Release(size);
    ContentSystem::Release(load);
}

}  // namespace
}  // namespace wf
