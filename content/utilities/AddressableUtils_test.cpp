/*
 * Runs AddressableUtils against a live ContentSystem that the fixture feeds from an embedded
 * folder and a loopback HTTP server. The fixture writes its bundles and starts the content before
 * a test body runs; the tests then start operations and step the engine with RunUntil until the
 * tasks complete. ContentSystem is static state, which the fixture resets around each test, and
 * its Diagnostics counters show whether a call started new work or left a handle open. Tests that
 * open handles therefore end by waiting for the live count to reach zero.
 */
#include "content/utilities/AddressableUtils.h"

#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "app/core/Exceptions.h"
#include "content/utilities/LoopbackContentFixture.h"
#include "engine/core/Time.h"

namespace wf::content {
namespace {

// Notes the time of every write of the sizes and the progress.
class SampledSink : public OperationProgress {
public:
    // Engine times, one entry per call of the two setters below; calls within one frame give equal
    // entries.
    std::vector<double> writes;
    void SetProgress(float progress) override {
        writes.push_back(Time::UnscaledTime());
        OperationProgress::SetProgress(progress);
    }
    void SetDownloadedSize(std::int64_t size) override {
        writes.push_back(Time::UnscaledTime());
        OperationProgress::SetDownloadedSize(size);
    }
};

// Gives each test a remote bundle "far" with the keys Far and Farther, and an embedded bundle
// "near" with the key Near.
class AddressableUtilsTest : public testing::LoopbackContentTest {
protected:
    void SetUp() override {
        LoopbackContentTest::SetUp();
        // Bundles must be on disk before StartContent, which builds both catalogues from the
        // folders. The padding of 4000 per entry puts "far" above 8000 bytes, so half of it is a
        // clear partial download.
        AddBundle(true, "far", {"Far", "Farther"}, 4000);
        AddBundle(false, "near", {"Near"});
        StartContent();
    }
    // Read before and after a call, this tells whether the call started an operation of its own.
    static std::uint64_t Started() { return ContentSystem::Diagnostics().started; }
    // A handle may be released some frames after its task has ended, so this steps frames before
    // it checks. A failed ASSERT leaves only this helper and not the test, which is why it is
    // called last.
    void ExpectAllHandlesReleasedOnce() {
        ASSERT_TRUE(RunUntil([] { return ContentSystem::Diagnostics().Live() == 0; }));
        EXPECT_EQ(ContentSystem::Diagnostics().invalidReleases, 0u);
    }
};

TEST_F(AddressableUtilsTest, SizesDownloadedAndReachableFollowWhatIsHeld) {
    const std::string near = "Near", far = "Far";
    EXPECT_EQ(AddressableUtils::GetDownloadSize(near), 0);
    EXPECT_EQ(AddressableUtils::GetDownloadSize(far), FileSize("far"));
    // The embedded bundle adds nothing to the sum, so the list costs as much as "far" alone.
    EXPECT_EQ(AddressableUtils::GetDownloadSize(ContentKeyList{near, far}), FileSize("far"));
    EXPECT_TRUE(AddressableUtils::IsDownloaded(near));
    EXPECT_FALSE(AddressableUtils::IsDownloaded(far));

    // Embedded content needs no network, while a remote bundle that is not held yet does. A
    // carrier connection is enough to make it reachable again.
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_TRUE(AddressableUtils::IsReachable(near));
    EXPECT_FALSE(AddressableUtils::IsReachable(far));
    Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(AddressableUtils::IsReachable(far));

    auto downloaded = AddressableUtils::IsDownloadedAsync(far);
    auto reachable = AddressableUtils::IsReachableAsync(ContentKey(far));
    ASSERT_TRUE(RunUntil([&] { return downloaded.IsCompleted() && reachable.IsCompleted(); }));
    EXPECT_FALSE(downloaded.Result());
    EXPECT_TRUE(reachable.Result());

    auto download = AddressableUtils::DownloadAsync(far);
    ASSERT_TRUE(RunUntil([&] { return download.IsCompleted(); }));
    EXPECT_TRUE(download.IsCompletedSuccessfully());
    // Only "Far" was asked for, but both keys live in one bundle file.
    EXPECT_TRUE(AddressableUtils::IsDownloaded(std::string("Farther"))) << "the whole bundle came";
    ExpectAllHandlesReleasedOnce();
}

TEST_F(AddressableUtilsTest, MissingKeysAndFailedQueriesRaiseAfterReleasingTheHandle) {
    // Caught by hand, since EXPECT_THROW alone could not check the parameter name.
    try {
        AddressableUtils::GetDownloadSize(std::string());
        FAIL() << "expected ArgumentNullException";
    } catch (const app::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "key");
    }
    // These two throw from the call itself, before a task exists, whereas IsDownloadedAsync
    // returns a task that is already faulted without a single frame.
    EXPECT_THROW(AddressableUtils::GetDownloadSizeAsync(std::string()), app::ArgumentNullException);
    EXPECT_THROW(AddressableUtils::DownloadAsync(std::string()), app::ArgumentNullException);
    auto refused = AddressableUtils::IsDownloadedAsync(std::string());
    ASSERT_TRUE(refused.IsFaulted()) << "the asynchronous test reports it through its task";

    // An unknown key is not an argument error: the synchronous form throws at once, the
    // asynchronous ones keep the exception until Result() is read.
    EXPECT_THROW(AddressableUtils::GetDownloadSize(std::string("Nope")), InvalidContentKeyException);
    auto unknown = AddressableUtils::GetDownloadSizeAsync(std::string("Nope"));
    ASSERT_TRUE(RunUntil([&] { return unknown.IsCompleted(); }));
    EXPECT_THROW(unknown.Result(), InvalidContentKeyException);
    auto failedDownload = AddressableUtils::DownloadAsync(ContentKeyList{"Nope"}, MergeMode::Union);
    ASSERT_TRUE(RunUntil([&] { return failedDownload.IsCompleted(); }));
    EXPECT_THROW(failedDownload.Result(), InvalidContentKeyException);
    ExpectAllHandlesReleasedOnce();
}

TEST_F(AddressableUtilsTest, ReleaseIgnoresInvalidHandlesAndRaisesAFailureOnlyWhenAsked) {
    AddressableUtils::ReleaseOperationHandle(ContentHandle<>{});
    // Each pass needs a fresh failed handle, because the release makes it invalid. The check after
    // the branches proves that the handle is released even when the release throws.
    for (bool throwIfHasException : {false, true}) {
        auto handle = ContentSystem::GetDownloadSizeAsync(std::string("Nope"));
        ASSERT_TRUE(RunUntil([&] { return handle.IsDone(); }));
        if (throwIfHasException)
            EXPECT_THROW(AddressableUtils::ReleaseOperationHandle(handle, true), InvalidContentKeyException);
        else
            EXPECT_NO_THROW(AddressableUtils::ReleaseOperationHandle(handle, false));
        EXPECT_FALSE(handle.IsValid());
        AddressableUtils::ReleaseOperationHandle(handle);  // a second release is ignored
    }
    ExpectAllHandlesReleasedOnce();
}

TEST_F(AddressableUtilsTest, DownloadWaitSamplesEveryFifthOfASecondAndEndsAtTheLastTotal) {
    // Must be set before the download starts, since the server looks up the answer when the
    // request arrives.
    SetAnswer(BundlePath("far"), Answer::Hold);
    auto sink = std::make_shared<SampledSink>();
    auto handle = ContentSystem::DownloadDependenciesAsync(std::string("Far"));
    auto wait = AddressableUtils::WaitForDownloadCompleteAsync(handle, sink, true);
    ASSERT_TRUE(RunUntil([&] { return sink->DownloadedSize() > 0; }));
    Engine::RunFor(1.0);  // samples while nothing arrives change nothing
    const std::size_t writesWhileHeld = sink->writes.size();
    EXPECT_EQ(sink->TotalSize(), FileSize("far"));
    // The server sends size / 2 bytes and then waits, so the count stands still at exactly that
    // value.
    EXPECT_EQ(sink->DownloadedSize(), FileSize("far") / 2);

    Release();
    ASSERT_TRUE(RunUntil([&] { return wait.IsCompleted(); }));
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_EQ(sink->Progress(), 1.0f);
    EXPECT_EQ(sink->DownloadedSize(), FileSize("far"));
    EXPECT_LE(writesWhileHeld, 3u) << "unchanged values are not written again";
    // The gap between the first two writes is left out. Equal times belong to one sample and are
    // skipped; other neighbours must lie 0.2 apart, less a small allowance for rounding. Writes at
    // 1.0, 1.0 and 1.2 pass, for example.
    for (std::size_t i = 2; i < sink->writes.size(); ++i) {
        if (sink->writes[i] != sink->writes[i - 1]) {
            EXPECT_GE(sink->writes[i] - sink->writes[i - 1], 0.2 - 1e-4) << "write " << i;
        }
    }
    EXPECT_FALSE(handle.IsValid()) << "released by the wait";
    ExpectAllHandlesReleasedOnce();
}

// The embedded bundle needs no transfer, so the sizes stay at zero and only the final progress is
// seen.
TEST_F(AddressableUtilsTest, AQuickDownloadEndsWithProgressOneAndNoSizes) {
    auto sink = std::make_shared<OperationProgress>();
    auto wait = AddressableUtils::DownloadAsync(std::string("Near"), sink);
    ASSERT_TRUE(RunUntil([&] { return wait.IsCompleted(); }));
    EXPECT_EQ(sink->Progress(), 1.0f);
    EXPECT_EQ(sink->TotalSize(), 0);
    EXPECT_EQ(sink->DownloadedSize(), 0);
    ExpectAllHandlesReleasedOnce();
}

TEST_F(AddressableUtilsTest, CancellingAWaitFailsItWithinAFrameAndReleasesTheHandleLater) {
    SetAnswer(BundlePath("far"), Answer::Hold);
    CancellationTokenSource source;
    auto wait = AddressableUtils::DownloadAsync(std::string("Far"), nullptr, source.Token());
    ASSERT_TRUE(RunUntil([] { return ContentSystem::Diagnostics().requests >= 2; }));
    source.Cancel();
    // One frame is enough for the wait to notice the cancellation, though the server still holds
    // the second half of the file.
    Engine::Tick();
    ASSERT_TRUE(wait.IsCanceled());
    EXPECT_EQ(ContentSystem::Diagnostics().Live(), 1u) << "kept until the transfer ends";
    // Lets the server finish the body; only then can the transfer end and its handle go.
    Release();
    ExpectAllHandlesReleasedOnce();
}

TEST_F(AddressableUtilsTest, ReferenceLoadsShareAnInFlightLoadAndLoadedReferencesNeedNoQuery) {
    AssetReference reference("Near");
    auto first = reference.LoadAssetAsync();
    // Taken after the first load has started, so that any further start shows up as a difference.
    const auto before = Started();
    auto loaded = AddressableUtils::LoadAssetReferenceAsync<nlohmann::json>(reference);
    EXPECT_EQ(Started(), before) << "no second load";
    ASSERT_TRUE(RunUntil([&] { return loaded.IsCompleted(); }));
    ASSERT_NE(loaded.Result(), nullptr);
    EXPECT_EQ((*loaded.Result())["key"], "Near");

    auto size = AddressableUtils::GetDownloadSizeAsync(reference);
    // No frame is stepped here: a loaded reference must answer with a completed task.
    ASSERT_TRUE(size.IsCompletedSuccessfully());
    EXPECT_EQ(size.Result(), 0);
    EXPECT_EQ(Started(), before);
    EXPECT_EQ(AddressableUtils::GetDownloadSize(reference), 0);
    EXPECT_EQ(Started(), before + 1) << "the synchronous form always asks";

    auto asTemplate = AddressableUtils::LoadAssetReferenceAsync<Template>(reference);
    ASSERT_TRUE(asTemplate.IsCompleted());
    EXPECT_EQ(asTemplate.Result(), nullptr) << "a data entry is not a template";
    // The typed loads returned only the asset, so the load still belongs to the reference and is
    // given up here.
    reference.ReleaseAsset();
    ExpectAllHandlesReleasedOnce();
}

// Unlike the reference loads, the task's result here is the handle itself, and the caller has to
// release it.
TEST_F(AddressableUtilsTest, AssetLoadsHandTheHandleToTheCaller) {
    auto load = AddressableUtils::LoadAssetAsync<nlohmann::json>(ContentKey("Far"));
    ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }));
    auto handle = load.Result();
    ASSERT_TRUE(handle.IsValid());
    EXPECT_EQ(handle.Status(), ContentStatus::Succeeded);
    EXPECT_EQ((*handle.Result())["key"], "Far");
    AddressableUtils::ReleaseOperationHandle(handle);
    ExpectAllHandlesReleasedOnce();
}

TEST_F(AddressableUtilsTest, KeyListingShowsEveryCatalogueUnderItsOwnHeading) {
    std::istringstream text(AddressableUtils::Dev_GetAllAssetKeys());
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    const auto locators = ContentSystem::Locators();
    ASSERT_EQ(locators.size(), 2u);
    // Walks through all lines in step with the locators. The final comparison with lines.size()
    // catches surplus lines, and the ASSERT keeps both heading reads in range.
    std::size_t at = 0;
    for (const auto& locator : locators) {
        ASSERT_LT(at + 1, lines.size());
        EXPECT_EQ(lines[at++], "ContentCatalogLocator, Id = '" + locator->LocatorId() + "'");
        // The rule is as long as the word "ContentCatalogLocator", 21 characters.
        EXPECT_EQ(lines[at++], std::string(21, '='));
        for (const auto& key : locator->Keys()) EXPECT_EQ(lines[at++], key);
    }
    EXPECT_EQ(at, lines.size());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Farther"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Near"), lines.end());
}

}  // namespace
}  // namespace wf::content
