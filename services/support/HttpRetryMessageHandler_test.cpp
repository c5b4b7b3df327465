/*
 * Checks how often, how far apart and with what final answer the retry handler sends a request. A
 * scripted inner handler plays the server and records the time and address of each attempt, while
 * the fixture advances frames until the task completes. Times are compared on the engine's
 * real-time clock, the one the delay between attempts runs on.
 */
#include "services/support/HttpRetryMessageHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/testing/EngineFixture.h"

namespace wf::services {
namespace {

// Answers each request with the next scripted status (a status of 0 fails the request instead) and notes
// when, in the engine's real time, each one was sent.
class ScriptedHandler final : public net::HttpMessageHandler {
public:
    explicit ScriptedHandler(std::vector<long> statuses) : _statuses(std::move(statuses)) {}

    Task<net::HttpResponseMessage> SendAsync(net::HttpRequestMessage request, CancellationToken) override {
        sentAt.push_back(Time::RealtimeSinceStartup());
        urls.push_back(request.Url);
        // This attempt was recorded just above, so size minus one is its index: the second request
        // reads entry 1. Past the end of the script, at() throws, so an unexpected extra attempt
        // cannot pass unnoticed.
        const long status = _statuses.at(sentAt.size() - 1);
        if (status == 0)
            return FromException<net::HttpResponseMessage>(
                std::make_exception_ptr(net::HttpRequestException("no connection")));
        net::HttpResponseMessage response;
        response.StatusCode = status;
        // The attempt's number goes into the body, so a test can tell which answer came back.
        response.Body = "answer " + std::to_string(sentAt.size());
        return FromResult(response);
    }

    std::vector<float> sentAt;
    std::vector<std::string> urls;

private:
    std::vector<long> _statuses;
};

class HttpRetryMessageHandlerTest : public testing::EngineTest {
protected:
    Task<net::HttpResponseMessage> Send(const std::shared_ptr<ScriptedHandler>& inner) {
        HttpRetryMessageHandler handler(inner);
        net::HttpRequestMessage request;
        request.Method = "POST";
        request.Url = "https://support/Feedback";
        // The handler is dropped at once: a request it is still retrying must not need it.
        return handler.SendAsync(request, {});
    }
    static void RunUntilDone(const Task<net::HttpResponseMessage>& task) {
        // The frame limit turns a retry that never finishes into a failed assertion in the caller
        // instead of an endless loop.
        for (int frame = 0; frame < 600 && !task.IsCompleted(); ++frame) Frames(1);
    }
};

TEST_F(HttpRetryMessageHandlerTest, AnAnswerThatIsNoSuccessIsAskedForAgainASecondApartUpToThreeTimes) {
    struct Case {
        const char* name;
        std::vector<long> statuses;
        std::size_t attempts;
        long status;
        const char* body;
    };
    // In the last row the scripted 200 is never reached: 500, 502 and 404 use up the three
    // attempts, and the 404 is returned.
    const Case cases[] = {
        {"success at once", {200}, 1, 200, "answer 1"},
        {"success on the second attempt", {503, 201}, 2, 201, "answer 2"},
        {"three failures: the last answer", {500, 502, 404, 200}, 3, 404, "answer 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto inner = std::make_shared<ScriptedHandler>(c.statuses);
        const float start = Time::RealtimeSinceStartup();
        auto send = Send(inner);
        RunUntilDone(send);
        ASSERT_TRUE(send.IsCompletedSuccessfully());
        EXPECT_EQ(send.Result().StatusCode, c.status);
        EXPECT_EQ(send.Result().Body, c.body);
        ASSERT_EQ(inner->sentAt.size(), c.attempts);
        EXPECT_EQ(inner->urls.back(), "https://support/Feedback");
        // Starts at the second attempt, comparing each with the one before; the small tolerance
        // absorbs float rounding in the clock.
        for (std::size_t i = 1; i < inner->sentAt.size(); ++i)
            EXPECT_GE(inner->sentAt[i] - inner->sentAt[i - 1], 1.0f - 1e-4f);
        // After the last failed attempt the handler still waits its second before giving up.
        if (c.status >= 300) {
            // Three waits of 1000 ms make 3 seconds, while the two gaps between attempts alone
            // would give 2.
            EXPECT_GE(Time::RealtimeSinceStartup() - start, 3.0f - 1e-4f);
        }
    }
}

TEST_F(HttpRetryMessageHandlerTest, ARequestThatFailsWithoutAnAnswerIsNotSentAgain) {
    // The 500 is answered and so retried, then the 0 makes the second attempt throw. That error
    // ends the task after two requests, and the 200 is never used.
    auto inner = std::make_shared<ScriptedHandler>(std::vector<long>{500, 0, 200});
    auto send = Send(inner);
    RunUntilDone(send);
    ASSERT_TRUE(send.IsFaulted());
    EXPECT_EQ(inner->sentAt.size(), 2u);
    try {
        // Rethrowing shows that the inner handler's exception arrives with its type and message
        // intact.
        std::rethrow_exception(send.Exception());
    } catch (const net::HttpRequestException& error) {
        EXPECT_STREQ(error.what(), "no connection");
    }
}

}  // namespace
}  // namespace wf::services
