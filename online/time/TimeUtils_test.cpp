/*
 * Exercises the server-time calls against a loopback server whose answers, clock and failures each
 * test arranges, then checks the values, the logged errors and the number of "/runtime" requests.
 * The cache and the request in flight belong to the process, so the tests that loop over several
 * answers call Reset before each one. Calls are awaited by running frames, which also lets
 * time-outs and the cache's one second pass. The last test covers the trimming of social ids and
 * needs no server.
 */
#include "online/time/TimeUtils.h"

#include <gtest/gtest.h>

#include "app/core/DateTimeUtils.h"
#include "online/time/TimeTestSupport.h"

namespace wf::online {
namespace {

using testing::Finish;

class TimeUtilsTest : public wf::testing::ServerTimeTest {};

TEST_F(TimeUtilsTest, TheAnswersTimestampIsTheServerTimeInUtc) {
    struct Case {
        const char* answer;
        const char* iso;
    };
    // The second case shows that a timestamp of 0 is a valid time, not a missing one, and that
    // members other than "timestamp" are ignored.
    for (const Case& c : {Case{R"({"timestamp": 1700000000})", "2023-11-14T22:13:20.0000000Z"},
                          Case{R"({"timestamp": 0, "zone": "UTC"})", "1970-01-01T00:00:00.0000000Z"}}) {
        // Without this the second case could be answered from the first one's cache entry and
        // never reach the server.
        TimeUtils::Reset();
        server->SetRuntimeAnswer(c.answer);
        auto task = TimeUtils::GetServerTimeAsync({});
        ASSERT_TRUE(Finish(task));
        ASSERT_TRUE(task.IsCompletedSuccessfully()) << c.answer;
        EXPECT_EQ(task.Result().ToIsoString(), c.iso);
        EXPECT_EQ(task.Result().Kind(), DateTimeKind::Utc);
    }
    ASSERT_FALSE(server->Requests().empty());
    EXPECT_EQ(server->Requests().back().method, "GET");
    EXPECT_EQ(server->Requests().back().path, "/runtime");
}

TEST_F(TimeUtilsTest, TheLoopbackServerAnswersItsOwnClock) {
    // An hour's offset keeps the device's clock from passing for the server's; the tolerance of 2
    // allows for whole seconds and for the time the request takes.
    server->AdvanceClock(3600);
    auto task = TimeUtils::TryGetServerTimeAsync({});
    ASSERT_TRUE(Finish(task));
    ASSERT_TRUE(task.Result().has_value());
    const auto seconds = app::DateTimeUtils::ToUnixTimestamp(*task.Result());
    const auto expected = app::DateTimeUtils::ToUnixTimestamp(DeviceClock::UtcNow());
    EXPECT_NEAR(seconds, expected + 3600, 2);
}

TEST_F(TimeUtilsTest, AnAnswerStaysFreshForOneSecondAndCallersInFlightShareTheRequest) {
    // The answer is held back so that both calls are in flight together.
    server->Hold();
    auto first = TimeUtils::TryGetServerTimeAsync({});
    // Five frames last longer than 0.01 s, so this limit would run out before Release if it were
    // applied.
    auto second = TimeUtils::TryGetServerTimeAsync(0.01f, {});
    Frames(5);
    server->Release();
    ASSERT_TRUE(Finish(first));
    ASSERT_TRUE(Finish(second));
    // The second caller's short time-out was not applied: it got the shared answer.
    EXPECT_TRUE(second.Result().has_value());
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(RuntimeRequests(), 1);

    auto cached = TimeUtils::TryGetServerTimeAsync({});
    ASSERT_TRUE(Finish(cached));
    EXPECT_EQ(RuntimeRequests(), 1);

    Frames(70);  // more than a second of real time
    auto fresh = TimeUtils::TryGetServerTimeAsync({});
    ASSERT_TRUE(Finish(fresh));
    EXPECT_EQ(RuntimeRequests(), 2);
    EXPECT_EQ(Count(LogType::Error), 0);
}

TEST_F(TimeUtilsTest, AFailedRequestGivesNoValueWithAnErrorAndIsNotCached) {
    struct Case {
        const char* name;
        std::function<void(wf::testing::NakamaTestServer&)> arrange;
        const char* logged;
    };
    const Case cases[] = {
        {"not JSON", [](auto& s) { s.SetRuntimeAnswer("<html>busy</html>"); }, ""},
        {"no timestamp", [](auto& s) { s.SetRuntimeAnswer(R"({"time": 5})"); }, "\"timestamp\""},
        {"error status", [](auto& s) { s.FailNext(1, 503); }, TimeUtils::kFailedRequestMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeUtils::Reset();
        logged.clear();
        server->SetRuntimeAnswer("");
        c.arrange(*server);
        // The difference from this count is checked, because requests of earlier cases may already
        // be on the server's list.
        const int before = RuntimeRequests();
        auto task = TimeUtils::TryGetServerTimeAsync({});
        ASSERT_TRUE(Finish(task));
        // The tolerant form absorbs the failure: its task succeeds and only the optional is empty.
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_FALSE(task.Result().has_value());
        ASSERT_EQ(Count(LogType::Error), 1);
        EXPECT_NE(logged.front().message.find(c.logged), std::string::npos) << logged.front().message;

        // Nothing was cached: the next call asks again, and the strict form passes the error on.
        server->SetRuntimeAnswer("");
        // Arranged again because FailNext(1, ...) covers a single request, which the tolerant call
        // has used up.
        c.arrange(*server);
        auto strict = TimeUtils::GetServerTimeAsync({});
        ASSERT_TRUE(Finish(strict));
        EXPECT_TRUE(strict.IsFaulted());
        EXPECT_EQ(RuntimeRequests(), before + 2);
    }
}

TEST_F(TimeUtilsTest, ATimedOutRequestGivesNoValue) {
    server->Hold();
    auto task = TimeUtils::TryGetServerTimeAsync(0.5f, {});
    // If 70 frames are just over a second, 20 are about 0.3 s and 40 about 0.6 s, so the 0.5 s
    // limit falls within the second batch.
    Frames(20);
    EXPECT_FALSE(task.IsCompleted());
    Frames(20);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result().has_value());
    EXPECT_EQ(Count(LogType::Error), 1);
    server->Release();
}

TEST_F(TimeUtilsTest, CallbacksGetTheTimeOrNothing) {
    server->SetRuntimeAnswer(R"({"timestamp": 86400})");
    std::optional<DateTime> tried;
    bool called = false;
    // The callback writes to locals by reference, so they are read only after TickUntil has seen
    // it run.
    TimeUtils::TryGetServerTime([&](std::optional<DateTime> time) {
        called = true;
        tried = time;
    });
    TimeUtils::GetServerTime(nullptr);
    ASSERT_TRUE(testing::TickUntil([&called] { return called; }));
    // 86400 seconds are one whole day, so the expected time is 1970-01-02 00:00 UTC.
    EXPECT_EQ(tried, app::DateTimeUtils::FromUnixTimestamp(86400));
    EXPECT_EQ(RuntimeRequests(), 1);
}

TEST(SocialUtilities, IdsAreTrimmedOfThePrefixAndShortenedToTenCharacters) {
    struct Case {
        std::string id, trimmed, shortTrimmed;
    };
    // The prefix goes before the cut to ten: "T:_ABCDEFGHIJKLMNO" keeps "ABCDEFGHIJ", while
    // cutting first would leave only seven letters after the prefix. "G:12345" shows that other
    // prefixes stay.
    const Case cases[] = {
        {"T:_", "", ""},
        {"T:_ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO", "ABCDEFGHIJ"},
        {"T:_short", "short", "short"},
        {"ABCDEFGHIJK", "ABCDEFGHIJK", "ABCDEFGHIJ"},
        {"G:12345", "G:12345", "G:12345"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SocialUtilities::TrimSocialID(c.id), c.trimmed) << c.id;
        EXPECT_EQ(SocialUtilities::TrimShortSocialID(c.id), c.shortTrimmed) << c.id;
    }
}

}  // namespace
}  // namespace wf::online
