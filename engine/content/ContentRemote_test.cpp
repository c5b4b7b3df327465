// The remote source over a loopback HTTP server: downloads with progress, failures that must never leave
// a bundle counted as downloaded, the cache, and catalogue updates.

#include <gtest/gtest.h>

#include "engine/content/ContentSystem.h"
#include "engine/content/ContentTestServer.h"
#include "engine/content/Sha256.h"
#include "engine/system/Application.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"

namespace wf {
namespace {

using nlohmann::json;
using Behaviour = testing::ContentTestServer::Behaviour;
using testing::SceneDoc;
using testing::TickUntil;

using testing::ErrorMessage;

// A remote folder with one large-ish level bundle; no embedded content.
class RemoteContentTest : public testing::EngineTest {
protected:
    // The order matters: the folder has to be written before its bundle is measured, and the
    // server has to exist before Configure asks it for its address. The reset clears whatever
    // content state an earlier test left in the process.
    void SetUp() override {
        EngineTest::SetUp();
        ContentSystem::Reset();
        // Enough objects that the bundle is several kilobytes, so a chunked answer takes several chunks.
        std::vector<std::string> objects;
        // The objects become the scene's roots, so later tests expect a root count of 200 for
        // Level.
        for (int i = 0; i < 200; ++i) objects.push_back("Rock" + std::to_string(i));
        testing::WriteContentFolder(remote, {{"level", {{"scenes", {SceneDoc("Level", objects)}}}},
                                             {"menu", {{"scenes", {SceneDoc("Menu", {"Canvas"})}}}}});
        bundleSize = static_cast<std::int64_t>(testing::ReadFile(remote / "bundles" / "level.json").size());
        server = std::make_unique<testing::ContentTestServer>(remote);
        Configure();
    }
    // Undoes SetUp in reverse: the server goes first, then the content system's state, and the
    // engine fixture last.
    void TearDown() override {
        server.reset();
        ContentSystem::Reset();
        EngineTest::TearDown();
    }
    // Also called in the middle of a test, after a reset, to act out a restart. The cache folder
    // is the same each time, so what was stored before is found again. The embedded folder is
    // never created here, which leaves the remote and the cache as sources.
    void Configure() {
        ContentSettings settings;
        settings.embeddedFolder = dir / "no-embedded";
        settings.remoteUrl = server->Url();
        settings.cacheFolder = dir / "cache";
        settings.stallTimeoutSeconds = 5;
        ContentSystem::Configure(settings);
    }
    // Ticks frames until the operation ends. A failed assertion returns from this helper only and
    // the caller runs on, so callers still have to look at the status. It is static so that
    // lambdas without a capture can call it.
    template <class T>
    static void Finish(const ContentHandle<T>& handle) {
        ASSERT_TRUE(TickUntil([&] { return handle.IsDone(); })) << handle.DebugName();
    }
    // The false turns automatic release off: the status and the error are read after the operation
    // ends, when a handle that releases itself would no longer be valid. The release at the end is
    // therefore this helper's duty.
    void Initialize() {
        auto init = ContentSystem::InitializeAsync(false);
        Finish(init);
        ASSERT_EQ(init.Status(), ContentStatus::Succeeded) << ErrorMessage(init.OperationException());
        ContentSystem::Release(init);
    }
    // Reads the result without ticking a frame, as a size query can end at once. Result() gives 0
    // for a failed query too, so a 0 from here does not by itself prove that the content is
    // cached.
    std::int64_t SizeOf(const ContentKey& key) {
        auto size = ContentSystem::GetDownloadSizeAsync(key);
        auto result = size.Result();
        ContentSystem::Release(size);
        return result;
    }
    // Every file left in the cache's bundle folders (verified bundles and any partial file).
    std::vector<std::string> CachedFiles() {
        // Holds bare file names without their folders. The error code makes a cache folder that
        // does not exist yet count as empty instead of throwing.
        std::vector<std::string> files;
        std::error_code ec;
        for (auto& item : std::filesystem::recursive_directory_iterator(dir / "cache", ec))
            if (item.is_regular_file() && item.path().filename() != "catalog.json")
                files.push_back(item.path().filename().string());
        return files;
    }
    // Downloads "Level" and expects a failure whose text holds the fragment.
    void ExpectFailedDownload(const std::string& fragment) {
        // The catalogue is loaded here, so a test must set its server rule before it calls this
        // helper, and the rule must leave catalog.json alone.
        Initialize();
        auto download = ContentSystem::DownloadDependenciesAsync("Level");
        Finish(download);
        EXPECT_EQ(download.Status(), ContentStatus::Failed);
        auto message = ErrorMessage(download.OperationException());
        // Two parts of the message are required: which bundle failed, and the cause that the
        // calling test passes in.
        EXPECT_NE(message.find("Bundle 'level' could not be downloaded."), std::string::npos) << message;
        EXPECT_NE(message.find(fragment), std::string::npos) << message;
        ContentSystem::Release(download);
        // Nothing of it counts as downloaded, and no partial file stays behind.
        EXPECT_EQ(SizeOf("Level"), bundleSize);
        // The text after << is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(CachedFiles().empty()) << CachedFiles().front();
        // Loading the scene needs the same bundle and meets the same server rule, so it has to
        // fail as well and leave no scene behind.
        auto load = ContentSystem::LoadSceneAsync("Level", LoadSceneMode::Additive);
        Finish(load);
        EXPECT_EQ(load.Status(), ContentStatus::Failed);
        EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr);
        ContentSystem::Release(load);
    }

    // Has to be declared before remote, whose initial value is made from it.
    testing::TempDir dir;
    std::filesystem::path remote = dir / "remote";
    std::int64_t bundleSize = 0;
    std::unique_ptr<testing::ContentTestServer> server;
};

TEST_F(RemoteContentTest, DownloadsVerifiesCachesAndLoads) {
    Initialize();
    EXPECT_EQ(server->RequestsFor("catalog.json"), 1);
    EXPECT_EQ(SizeOf("Level"), bundleSize);
    // The two bundles do not depend on each other, so the size for both keys is the plain sum.
    EXPECT_EQ(SizeOf(std::vector<std::string>{"Level", "Menu"}), SizeOf("Level") + SizeOf("Menu"));

    auto download = ContentSystem::DownloadDependenciesAsync("Level");
    // The total is known from the catalogue as soon as the operation starts. No frame has run yet,
    // so no byte counts as arrived.
    EXPECT_EQ(download.GetDownloadState().totalBytes, bundleSize);
    EXPECT_EQ(download.GetDownloadState().downloadedBytes, 0);
    Finish(download);
    ASSERT_EQ(download.Status(), ContentStatus::Succeeded) << ErrorMessage(download.OperationException());
    EXPECT_EQ(download.GetDownloadState().downloadedBytes, bundleSize);
    EXPECT_EQ(download.PercentComplete(), 1.0f);
    ContentSystem::Release(download);

    EXPECT_EQ(SizeOf("Level"), 0);
    EXPECT_GT(SizeOf("Menu"), 0);
    // A cached bundle is named after the digest of its content, and this list shows that no
    // partial file is left beside it.
    auto digest = Sha256::Hex(testing::ReadFile(remote / "bundles" / "level.json"));
    EXPECT_EQ(CachedFiles(), std::vector<std::string>{digest + ".bundle"});

    auto load = ContentSystem::LoadSceneAsync("Level", LoadSceneMode::Additive);
    Finish(load);
    ASSERT_EQ(load.Status(), ContentStatus::Succeeded) << ErrorMessage(load.OperationException());
    EXPECT_EQ(load.Result().GetScene()->RootCount(), 200u);
    ContentSystem::Release(load);
    // The count is still 1 after the scene was loaded, so the load read the cached copy.
    EXPECT_EQ(server->RequestsFor("bundles/level.json"), 1);
}

TEST_F(RemoteContentTest, ASecondRunReusesTheCacheWithoutAnyRequest) {
    Initialize();
    auto download = ContentSystem::DownloadDependenciesAsync("Level");
    Finish(download);
    ASSERT_EQ(download.Status(), ContentStatus::Succeeded);
    ContentSystem::Release(download);
    // As after a restart: the catalogue and the bundle come from the cache.
    ContentSystem::Reset();
    // The reset forgot the settings and catalogue held in memory but left the cache folder on
    // disk, so the system has to be configured again.
    Configure();
    Initialize();
    EXPECT_EQ(SizeOf("Level"), 0);
    auto again = ContentSystem::DownloadDependenciesAsync("Level");
    Finish(again);
    EXPECT_EQ(again.Status(), ContentStatus::Succeeded);
    ContentSystem::Release(again);
    auto load = ContentSystem::LoadSceneAsync("Level", LoadSceneMode::Additive);
    Finish(load);
    EXPECT_EQ(load.Status(), ContentStatus::Succeeded) << ErrorMessage(load.OperationException());
    ContentSystem::Release(load);
    // This counter started again with the reset and covers the second run alone, while the
    // server's counts span the whole test. That is why 0 here goes with 1 for each file below.
    EXPECT_EQ(ContentSystem::Diagnostics().requests, 0u);
    EXPECT_EQ(server->RequestsFor("catalog.json"), 1);
    EXPECT_EQ(server->RequestsFor("bundles/level.json"), 1);
}

TEST_F(RemoteContentTest, ASlowAnswerReportsProgressOverSeveralFrames) {
    // The answer is held at a gate and let through in pieces of 1024 bytes, so the test decides
    // when progress can be made.
    server->SetRule("bundles/level.json", {Behaviour::Gated, {}, 1024});
    Initialize();
    auto download = ContentSystem::DownloadDependenciesAsync("Level");
    std::vector<std::int64_t> seen;
    int chunks = 0;
    // Each chunk is let through only once the previous one has been seen arriving in a frame.
    ASSERT_TRUE(TickUntil([&] {
        auto bytes = download.GetDownloadState().downloadedBytes;
        // The gate is opened once for each new byte count, not once a frame. Opening it on every
        // tick could let several chunks arrive together, and the steps in between would not be
        // seen.
        if (seen.empty() || bytes != seen.back()) {
            seen.push_back(bytes);
            // Once the download is done nothing is waiting at the gate, so the last value is
            // recorded without opening it again.
            if (!download.IsDone()) {
                server->gate.Open();
                ++chunks;
            }
        }
        return download.IsDone();
    }));
    ASSERT_EQ(download.Status(), ContentStatus::Succeeded) << ErrorMessage(download.OperationException());
    // 0, then one value per chunk, rising to the whole.
    EXPECT_GE(chunks, 3);
    // The first value is taken while the gate is still shut, so it must be 0.
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), bundleSize);
    // Equal neighbours are never recorded, so a sorted list here means that the count truly rises
    // from one value to the next.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen.size(), 3u);
    ContentSystem::Release(download);
}

TEST_F(RemoteContentTest, AServerErrorIsAFailedDownload) {
    // The rule covers the bundle and not the catalogue, so initialisation succeeds and the failure
    // belongs to the download.
    server->SetRule("bundles/level.json", {Behaviour::Status500});
    ExpectFailedDownload("the server answered HTTP 500.");
}

TEST_F(RemoteContentTest, OtherBytesOfTheRightSizeAreAFailedDownload) {
    auto bytes = testing::ReadFile(remote / "bundles" / "level.json");
    // Five characters replace five, which keeps the size right. A check of the length would pass,
    // and only the digest can tell the difference.
    bytes.replace(bytes.find("Rock1"), 5, "Rick1");
    server->SetRule("bundles/level.json", {Behaviour::Replace, bytes});
    ExpectFailedDownload("the answer's SHA-256 is " + Sha256::Hex(bytes));
}

TEST_F(RemoteContentTest, ALongerAnswerIsCutShortAndFails) {
    // Eight bytes more than the catalogue announces. The refusal has to be about the size, not
    // about the digest that would be wrong as well.
    auto bytes = testing::ReadFile(remote / "bundles" / "level.json") + "trailing";
    server->SetRule("bundles/level.json", {Behaviour::Replace, bytes});
    ExpectFailedDownload("larger than the");
}

TEST_F(RemoteContentTest, ACutConnectionIsAFailedDownload) {
    // The connection closes after 100 bytes of a bundle that is several kilobytes long, and the
    // message must give the count that arrived.
    server->SetRule("bundles/level.json", {Behaviour::CutAfter, {}, 100});
    ExpectFailedDownload("the connection closed after 100 bytes");
}

TEST_F(RemoteContentTest, WithoutANetworkNothingIsRequested) {
    // The catalogue has to be loaded while the network still counts as reachable; otherwise
    // initialisation would be tested instead of the download.
    Initialize();
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    auto download = ContentSystem::DownloadDependenciesAsync("Level");
    Finish(download);
    EXPECT_EQ(download.Status(), ContentStatus::Failed);
    EXPECT_NE(ErrorMessage(download.OperationException()).find("there is no network connection"),
              std::string::npos);
    // The server is still running and would have answered, so a count of 0 shows that the refusal
    // came before any request.
    EXPECT_EQ(server->RequestsFor("bundles/level.json"), 0);
    ContentSystem::Release(download);
}

TEST_F(RemoteContentTest, AnUnreachableRemoteFailsInitializationWithoutEmbeddedContent) {
    server.reset();  // nothing listens on the port any more
    // No source is left: the server is gone, the cache is empty in a fresh folder and there is no
    // embedded folder. The operation must end as failed and not wait for ever.
    auto init = ContentSystem::InitializeAsync(false);
    Finish(init);
    EXPECT_EQ(init.Status(), ContentStatus::Failed);
    EXPECT_NE(ErrorMessage(init.OperationException()).find("No content catalogue could be loaded."),
              std::string::npos);
    ContentSystem::Release(init);
}

TEST_F(RemoteContentTest, CatalogueUpdatesAreFoundAndApplied) {
    Initialize();
    auto check = ContentSystem::CheckForCatalogUpdatesAsync(false);
    Finish(check);
    ASSERT_EQ(check.Status(), ContentStatus::Succeeded) << ErrorMessage(check.OperationException());
    EXPECT_TRUE(check.Result().empty());
    ContentSystem::Release(check);

    // New content is published: a new bundle and a new catalogue.
    testing::WriteContentFolder(remote, {{"event", {{"scenes", {SceneDoc("Festival", {"Stage"})}}}}});
    // The catalogue in memory is still the old one, so the new key is unknown although the server
    // already has it. The query ends at once, without a tick.
    auto size = ContentSystem::GetDownloadSizeAsync("Festival");
    EXPECT_EQ(size.Status(), ContentStatus::Failed);
    ContentSystem::Release(size);

    auto again = ContentSystem::CheckForCatalogUpdatesAsync(false);
    Finish(again);
    // A check reports which catalogues have changed, by their address, and leaves applying them to
    // the update that follows.
    ASSERT_EQ(again.Result(), std::vector<std::string>{server->Url() + "/catalog.json"});
    ContentSystem::Release(again);
    auto update = ContentSystem::UpdateCatalogsAsync({server->Url() + "/catalog.json"}, false);
    Finish(update);
    ASSERT_EQ(update.Status(), ContentStatus::Succeeded) << ErrorMessage(update.OperationException());
    ASSERT_EQ(update.Result().size(), 1u);
    EXPECT_TRUE(update.Result()[0]->Contains("Festival"));
    ContentSystem::Release(update);
    // Festival is now known but not fetched: updating the catalogue does not download the bundles
    // it lists.
    EXPECT_GT(SizeOf("Festival"), 0);

    // The updated catalogue is what the next start reads from the cache.
    ContentSystem::Reset();
    Configure();
    Initialize();
    EXPECT_GT(SizeOf("Festival"), 0);
    // Two starts, two checks and an update all deal with the catalogue, yet the server was asked
    // for it three times, so part of them reused a copy fetched earlier.
    EXPECT_EQ(server->RequestsFor("catalog.json"), 3);
}

TEST_F(RemoteContentTest, ACatalogueUpdateLetsGoOfTheBundlesItReplaced) {
    Initialize();
    // Loads a scene, counts its roots and unloads it again, so that no loaded scene is left when
    // the bundles are counted or replaced.
    auto loadRoots = [](const char* key) -> std::size_t {
        auto load = ContentSystem::LoadSceneAsync(key, LoadSceneMode::Additive);
        Finish(load);
        EXPECT_EQ(load.Status(), ContentStatus::Succeeded) << ErrorMessage(load.OperationException());
        // Without a success Result() is a default value with no scene to ask, so a failed load
        // counts as 0 roots.
        std::size_t roots =
            load.Status() == ContentStatus::Succeeded ? load.Result().GetScene()->RootCount() : 0;
        auto unload = ContentSystem::UnloadSceneAsync(load);
        Finish(unload);
        ContentSystem::Release(unload);
        return roots;
    };
    EXPECT_EQ(loadRoots("Level"), 200u);
    EXPECT_EQ(loadRoots("Menu"), 1u);
    EXPECT_EQ(loadRoots("Level"), 200u);
    // Three loads but two parses: the second load of Level used the bundle still held from the
    // first, although its scene had been unloaded in between.
    EXPECT_EQ(ContentSystem::Diagnostics().bundleParses, 2u);
    EXPECT_EQ(ContentSystem::Diagnostics().heldBundles, 2u);

    // The level is published again with other content; the menu stays as it was.
    testing::WriteContentFolder(remote, {{"level", {{"scenes", {SceneDoc("Level", {"Rock"})}}}}});
    // An empty list, with no check before it, is enough to bring the catalogue up to date.
    auto update = ContentSystem::UpdateCatalogsAsync({}, false);
    Finish(update);
    ASSERT_EQ(update.Status(), ContentStatus::Succeeded) << ErrorMessage(update.OperationException());
    ContentSystem::Release(update);
    EXPECT_EQ(ContentSystem::Diagnostics().heldBundles, 1u) << "the replaced level bundle is let go";

    // One root instead of 200 proves that the new content was loaded and not the copy held or
    // cached before.
    EXPECT_EQ(loadRoots("Level"), 1u);
    EXPECT_EQ(loadRoots("Menu"), 1u);
    // Two parses from before plus one for the new level make 3; the menu's bundle was kept across
    // the update and is not parsed again.
    EXPECT_EQ(ContentSystem::Diagnostics().bundleParses, 3u) << "only the new level bundle is parsed";
    EXPECT_EQ(ContentSystem::Diagnostics().heldBundles, 2u);
}

}  // namespace
}  // namespace wf
