/*
 * Checks the address helpers, the reachability waits, the error collector, the storage errors'
 * texts and the in-memory connection data. The wait tests set the platform's reachability by hand
 * and step time with Frames, so the polls after the first come at moments the test can assert. The
 * other tests run without the engine fixture.
 */
#include "online/connection/NakamaServiceUtils.h"

#include <gtest/gtest.h>

#include "engine/async/Cancellation.h"
#include "engine/system/Application.h"
#include "engine/testing/EngineFixture.h"
#include "online/connection/ConnectionDataStub.h"
#include "online/connection/ExceptionsCollector.h"
#include "online/connection/StorageErrors.h"
#include "online/nakama/Client.h"

namespace wf::online {
namespace {

using wf::testing::EngineTest;

TEST(NakamaServiceUtilsTest, ServerUrlsSplitIntoSchemeAndHost) {
    struct Case {
        std::string url, scheme, host;
    };
    // The edge cases: trailing slashes go however many there are, a separator at the very start is
    // no scheme, an empty host comes back empty, a port stays with the host, and only the first
    // separator splits.
    const Case cases[] = {
        {"https://game-host///", "https", "game-host"},
        {"https://game-host/", "https", "game-host"},
        {"game-host", "https", "game-host"},
        {"://x", "https", "://x"},
        {"http://", "http", ""},
        {"http://h:7350/", "http", "h:7350"},
        {"a://b://c", "a", "b://c"},
    };
    for (const Case& c : cases) {
        auto [scheme, host] = NakamaServiceUtils::ParseServerUrl(c.url);
        EXPECT_EQ(scheme, c.scheme) << c.url;
        EXPECT_EQ(host, c.host) << c.url;
    }
}

TEST(NakamaServiceUtilsTest, EndpointsNameSchemeHostPortAndPath) {
    // No request is sent, so the null adapter only makes the client create its default one.
    nakama::Client client("https", "game-host", 7350, "k", nullptr);
    EXPECT_EQ(NakamaServiceUtils::GetEndpoint(client), "https://game-host:7350");
    EXPECT_EQ(NakamaServiceUtils::GetEndpoint(client, "v2/healthcheck"),
              "https://game-host:7350/v2/healthcheck");
}

class ReachabilityTest : public EngineTest {};

TEST_F(ReachabilityTest, ATimeOutOfZeroAnswersAtOnce) {
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    // The first check comes before any delay, so the task is complete when the call returns, with
    // no frame run.
    auto offline = NakamaServiceUtils::WaitForInternetReachableAsync(0);
    ASSERT_TRUE(offline.IsCompleted());
    EXPECT_FALSE(offline.Result());
    Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    auto online = NakamaServiceUtils::WaitForInternetReachableAsync(0);
    ASSERT_TRUE(online.IsCompleted());
    EXPECT_TRUE(online.Result());
}

TEST_F(ReachabilityTest, TheWaitChecksEvery50Milliseconds) {
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    auto wait = NakamaServiceUtils::WaitForInternetReachableAsync();
    Frames(6);  // 100 ms
    EXPECT_FALSE(wait.IsCompleted());
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    // The change alone does not wake the wait: it sleeps in its delay until frames run.
    EXPECT_FALSE(wait.IsCompleted());
    // Seen at the next check, at most 50 ms (three frames) on.
    Frames(4);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
}

TEST_F(ReachabilityTest, TheTimedWaitGivesUpAtTheFirstMultipleOf50ReachingTheTimeOut) {
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    // The remainder goes 120, 70, 20, -30, and the check that finds -30 answers false, after three
    // delays, 150 ms in all.
    auto wait = NakamaServiceUtils::WaitForInternetReachableAsync(120);
    Frames(8);  // 133 ms: two waits of 50 done, the third (to 150 ms) pending
    EXPECT_FALSE(wait.IsCompleted());
    Frames(2);  // 166 ms
    ASSERT_TRUE(wait.IsCompleted());
    EXPECT_FALSE(wait.Result());
}

TEST_F(ReachabilityTest, ACancelledTokenEndsTheWaitsCancelled) {
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    CancellationTokenSource source;
    // Both waits have passed their first check and are inside a delay when the token fires; the
    // untimed one does not test the token itself and ends through the delay.
    auto untimed = NakamaServiceUtils::WaitForInternetReachableAsync(source.Token());
    auto timed = NakamaServiceUtils::WaitForInternetReachableAsync(10'000, source.Token());
    source.Cancel();
    Frames(4);
    EXPECT_TRUE(untimed.IsCanceled());
    EXPECT_TRUE(timed.IsCanceled());
}

TEST(ExceptionsCollectorTest, OneErrorIsKeptTwoAreAggregatedInOrderNoneIsNone) {
    ExceptionsCollector none;
    EXPECT_FALSE(none.HasExceptions());
    EXPECT_EQ(none.ToException(), nullptr);

    ExceptionsCollector one;
    auto first = std::make_exception_ptr(std::runtime_error("first"));
    one.Add(first);
    EXPECT_TRUE(one.HasExceptions());
    // Equal exception pointers mean the same exception object, so a single error comes out
    // unwrapped, neither copied nor put into an aggregate of one.
    EXPECT_EQ(one.ToException(), first);

    ExceptionsCollector two;
    two.Add(first);
    two.Add(std::make_exception_ptr(std::runtime_error("second")));
    try {
        std::rethrow_exception(two.ToException());
        FAIL() << "no error";
    } catch (const AggregateException& aggregate) {
        ASSERT_EQ(aggregate.InnerExceptions().size(), 2u);
        EXPECT_EQ(aggregate.InnerExceptions()[0], first);
        try {
            std::rethrow_exception(aggregate.InnerExceptions()[1]);
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "second");
        }
    }
}

TEST(StorageErrorsTest, TheNotFoundTextNamesKeyAndCollection) {
    // The constructor takes the collection first, while the text names the key first.
    EXPECT_STREQ(StorageObjectNotFoundException("Game Saves", "k").what(),
                 "There is no object with key 'k' in collection 'Game Saves'.");
    EXPECT_STREQ(DataConsistencyException("Save 'a' is missing or broken.").what(),
                 "Save 'a' is missing or broken.");
}

TEST(ConnectionDataStubTest, KeepsValuesInMemory) {
    ConnectionDataStub data;
    // An absent key gives the fallback, which is empty text unless the caller passes one.
    EXPECT_EQ(data.GetString("absent"), "");
    EXPECT_EQ(data.GetString("absent", "fallback"), "fallback");
    data.SetString("deviceId", "a");
    data.SetString("deviceId", "b");
    data.Save(true);
    EXPECT_EQ(data.GetString("deviceId"), "b");
    EXPECT_FALSE(data.AuthToken().has_value());
    data.SetAuthToken("t");
    EXPECT_EQ(data.AuthToken(), "t");
}

}  // namespace
}  // namespace wf::online
