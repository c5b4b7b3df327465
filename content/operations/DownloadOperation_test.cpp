/*
 * Exercises the download operation and its event reporting against a loopback content fixture,
 * mostly through the default repeat policy. A recording subclass takes the place of the kit, so
 * the tests can check event order and payload members, and can change the fixture's answer between
 * attempts. The download tests drive the engine with RunUntil, then compare the outcome as seen by
 * the operation, its events and the sink, and check that no content handle is left alive.
 */
#include "content/operations/CKDownloadOperation.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/core/Exceptions.h"
#include "content/operations/IOperationsFactory.h"
#include "content/operations/RepeatPolicy.h"
#include "content/utilities/AddressableUtils.h"
#include "content/utilities/LoopbackContentFixture.h"
#include "engine/core/Time.h"

namespace wf::content {
namespace {

using Json = nlohmann::ordered_json;

struct SentEvent {
    std::string name;
    Json payload;
};

// Keeps the kit events instead of sending them; a hook runs after each one.
class RecordingOperation : public CKDownloadOperation {
public:
    using CKDownloadOperation::CKDownloadOperation;
    std::vector<SentEvent> events;
    std::function<void(const SentEvent&)> afterEvent;

protected:
    void SendEvent(const std::string& name, const std::string& payload) override {
        // The payload is parsed back on capture, so malformed JSON fails at the send, and the
        // ordered type keeps the members in written order for MemberNames.
        events.push_back({name, Json::parse(payload)});
        // Runs inside the operation's own hook, before the attempt goes on, so whatever it changes
        // is in force for the next step.
        if (afterEvent) afterEvent(events.back());
    }
};

// A sink that notes every status it is given.
class StatusTrail : public OperationProgress {
public:
    std::vector<OperationStatus> statuses;
    void SetStatus(OperationStatus status) override {
        statuses.push_back(status);
        OperationProgress::SetStatus(status);
    }
};

std::vector<std::string> MemberNames(const Json& object) {
    std::vector<std::string> names;
    for (const auto& [key, value] : object.items()) names.push_back(key);
    return names;
}

std::vector<std::string> EventNames(const std::vector<SentEvent>& events) {
    std::vector<std::string> names;
    for (const auto& event : events) names.push_back(event.name);
    return names;
}

class DownloadOperationTest : public testing::LoopbackContentTest {
protected:
    void SetUp() override {
        LoopbackContentTest::SetUp();
        AddBundle(true, "far", {"Far"}, 4000);
        AddBundle(false, "near", {"Near"});
        StartContent();
    }
    // Waits, because a handle may outlive the operation by some ticks. The ASSERT inside leaves
    // only this helper, not the calling test; the second check catches releases that were counted
    // as invalid.
    void ExpectAllHandlesReleasedOnce() {
        ASSERT_TRUE(RunUntil([] { return ContentSystem::Diagnostics().Live() == 0; }));
        EXPECT_EQ(ContentSystem::Diagnostics().invalidReleases, 0u);
    }
};

TEST_F(DownloadOperationTest, FirstRunSuccessSendsOneStartedAndOneCompletedEvent) {
    auto sink = std::make_shared<OperationProgress>();
    auto operation = std::make_shared<RecordingOperation>(std::string("Far"), "island_far", sink);
    auto task = RepeatPolicy::CreateDefaultPolicy()->RunOperationAsync(operation);
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));

    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(operation->Status(), OperationStatus::Succeeded);
    EXPECT_EQ(operation->Exception(), nullptr);
    ASSERT_EQ(EventNames(operation->events),
              (std::vector<std::string>{"download_assets_started", "download_assets_completed"}));
    const auto& started = operation->events[0].payload;
    const auto& completed = operation->events[1].payload;
    EXPECT_EQ(MemberNames(started),
              (std::vector<std::string>{"target", "download_size", "connection_type", "ram"}));
    EXPECT_EQ(MemberNames(completed),
              (std::vector<std::string>{"target", "download_size", "connection_type", "ram", "duration"}));
    EXPECT_EQ(started["target"], "island_far");
    // Nothing is downloaded yet when the attempt starts, so the remaining size is the whole file.
    EXPECT_EQ(started["download_size"].get<std::int64_t>(), FileSize("far"));
    EXPECT_EQ(started["connection_type"], "wifi");
    EXPECT_GT(started["ram"].get<std::int64_t>(), 0);
    EXPECT_GE(completed["duration"].get<double>(), 0.0);

    EXPECT_EQ(sink->Stage(), OperationStage::Downloading);
    EXPECT_EQ(sink->Status(), OperationStatus::Succeeded);
    EXPECT_EQ(sink->Progress(), 1.0f);
    EXPECT_TRUE(AddressableUtils::IsDownloaded(std::string("Far")));
    ExpectAllHandlesReleasedOnce();
}

// Each bad answer stays in place for all attempts, so the policy uses up its three runs: three
// started and failed pairs, with a download error left in the operation at the end. The policy's
// own task still succeeds, as failure is reported through Status.
TEST_F(DownloadOperationTest, BadAnswersFailEveryRunAndNothingUnverifiedCounts) {
    using Answer = LoopbackContentTest::Answer;
    for (Answer answer : {Answer::Fail500, Answer::Corrupt, Answer::Truncated}) {
        SCOPED_TRACE(static_cast<int>(answer));
        SetAnswer(BundlePath("far"), answer);
        auto sink = std::make_shared<OperationProgress>();
        auto operation = std::make_shared<RecordingOperation>(std::string("Far"), std::nullopt, sink);
        const double start = Time::RealtimeSinceStartup();
        auto task = RepeatPolicy::CreateDefaultPolicy()->RunOperationAsync(operation);
        ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));

        EXPECT_TRUE(task.IsCompletedSuccessfully()) << "the policy ends without an error";
        // Three runs have two pauses between them, 2 x 5 s = 10 s, and the transfers can only add
        // to that.
        EXPECT_GE(Time::RealtimeSinceStartup() - start, 10.0) << "two pauses of 5 s";
        EXPECT_EQ(operation->Status(), OperationStatus::Failed);
        ASSERT_NE(operation->Exception(), nullptr);
        EXPECT_THROW(std::rethrow_exception(operation->Exception()), ContentDownloadException);
        ASSERT_EQ(EventNames(operation->events),
                  (std::vector<std::string>{"download_assets_started", "download_assets_failed",
                                            "download_assets_started", "download_assets_failed",
                                            "download_assets_started", "download_assets_failed"}));
        for (const auto& event : operation->events) EXPECT_TRUE(event.payload["target"].is_null());
        const auto& failed = operation->events[1].payload;
        EXPECT_EQ(MemberNames(failed), (std::vector<std::string>{"target", "download_size", "error_reason",
                                                                 "connection_type", "ram", "duration"}));
        EXPECT_NE(failed["error_reason"].get<std::string>().find("ContentDownloadException"),
                  std::string::npos);

        EXPECT_EQ(sink->Status(), OperationStatus::Failed);
        EXPECT_EQ(sink->Exception(), operation->Exception());
        EXPECT_FALSE(AddressableUtils::IsDownloaded(std::string("Far")));
        ExpectAllHandlesReleasedOnce();
    }
}

TEST_F(DownloadOperationTest, ALaterRunStartsAfreshAndCanSucceed) {
    SetAnswer(BundlePath("far"), Answer::Fail500);
    auto sink = std::make_shared<StatusTrail>();
    auto operation = std::make_shared<RecordingOperation>(std::string("Far"), "far", sink);
    // Captured by reference: the hook is stored in the operation, so a copied shared_ptr would
    // make it own itself and never be freed.
    operation->afterEvent = [&](const SentEvent& event) {
        // The failed event is sent before the policy starts another run, so the second attempt
        // already meets the normal answer.
        if (event.name == "download_assets_failed") SetAnswer(BundlePath("far"), Answer::Normal);
        // Events one and two are the first attempt's started and failed, so the third is the
        // second attempt's started.
        if (operation->events.size() == 3) {
            // The second attempt reset the sink before it reported its start.
            EXPECT_EQ(sink->Progress(), 0.0f);
            EXPECT_EQ(sink->TotalSize(), 0);
            EXPECT_EQ(sink->Exception(), nullptr);
        }
    };
    auto task = RepeatPolicy::CreateDefaultPolicy()->RunOperationAsync(operation);
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));

    EXPECT_EQ(operation->Status(), OperationStatus::Succeeded);
    EXPECT_EQ(EventNames(operation->events),
              (std::vector<std::string>{"download_assets_started", "download_assets_failed",
                                        "download_assets_started", "download_assets_completed"}));
    // Two entries for each attempt, Running and then the outcome; the second Running shows that
    // the earlier Failed did not stick.
    EXPECT_EQ(sink->statuses,
              (std::vector<OperationStatus>{OperationStatus::Running, OperationStatus::Failed,
                                            OperationStatus::Running, OperationStatus::Succeeded}));
    EXPECT_FALSE(operation->events[3].payload.contains("error_reason"));
    ExpectAllHandlesReleasedOnce();
}

// Runs the operation directly, without a policy, so the cancelled attempt isn't repeated. The held
// answer stops the transfer midway, which gives the test a steady point at which to cancel.
TEST_F(DownloadOperationTest, CancellingDuringAnAttemptFailsItAndTheHandleIsReleasedOnceTheTransferEnds) {
    SetAnswer(BundlePath("far"), Answer::Hold);
    auto sink = std::make_shared<OperationProgress>();
    DefaultOperationsFactory factory;
    auto operation = factory.CreateDownloadOperation(std::string("Far"), "far", sink);
    CancellationTokenSource source;
    auto task = operation->RunAsync(source.Token());
    ASSERT_TRUE(RunUntil([&] { return sink->DownloadedSize() > 0; })) << "the first half is reported";
    EXPECT_EQ(sink->TotalSize(), FileSize("far"));
    EXPECT_LT(sink->Progress(), 1.0f);

    source.Cancel();
    Engine::Tick();
    // The run catches the cancellation, so its task counts as successful and the error shows only
    // in the operation and the sink.
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(operation->Status(), OperationStatus::Failed);
    EXPECT_THROW(std::rethrow_exception(operation->Exception()), OperationCanceledException);
    EXPECT_EQ(sink->Status(), OperationStatus::Failed);

    // Lets the held transfer finish; only then can the live handle count drop to zero.
    Release();
    ExpectAllHandlesReleasedOnce();
}

// The size query throws in the start hook, outside the try block of the run, so the error passes
// through the policy without a retry.
TEST_F(DownloadOperationTest, AFailingStartHookEndsTheRunAndThePolicyWithItsError) {
    auto sink = std::make_shared<OperationProgress>();
    auto operation = std::make_shared<RecordingOperation>(std::string(""), "empty", sink);
    auto task = RepeatPolicy::CreateDefaultPolicy()->RunOperationAsync(operation);
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 10));
    ASSERT_TRUE(task.IsFaulted());
    // An exception of another type isn't caught here and fails the test; a missing one is ruled
    // out by the check above.
    try {
        task.Result();
    } catch (const app::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "key");
    }
    // Running was set before the hook and nothing after it ran; the started event is only sent
    // once the size is known.
    EXPECT_EQ(operation->Status(), OperationStatus::Running);
    EXPECT_TRUE(operation->events.empty());
}

TEST_F(DownloadOperationTest, ConnectionTypeFollowsTheNetwork) {
    struct Case {
        NetworkReachability reachability;
        const char* expected;
    };
    for (const auto& c : {Case{NetworkReachability::NotReachable, "off"},
                          Case{NetworkReachability::ReachableViaCarrierDataNetwork, "mobile_network"},
                          Case{NetworkReachability::ReachableViaLocalAreaNetwork, "wifi"}}) {
        Application::SetInternetReachability(c.reachability);
        // A default model is enough, because the connection type is looked up while the text is
        // written, not stored in the model.
        EXPECT_EQ(Json::parse(CKDownloadEventDataModel{}.ToJson())["connection_type"], c.expected);
    }
}

}  // namespace
}  // namespace wf::content
