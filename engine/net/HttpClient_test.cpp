/*
 * Checks the exact bytes of a multipart body, the resolving of addresses and the refusal of a
 * broken header without any network, then runs the platform's handler against a local httplib
 * server. That server answers on threads of its own, so what it saw is recorded under a lock,
 * while the test ticks the engine until each request completes.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <sstream>
#include <thread>

#include "engine/content/ContentTestServer.h"
#include "engine/testing/EngineFixture.h"

namespace wf::net {
namespace {

// Reads a content the way a transfer does: prepare first, then read until 0. The announced length
// must equal the bytes that came. A piece of 0 would end the loop at once.
std::string ReadAll(HttpContent& content, std::size_t piece) {
    std::int64_t length = content.PrepareToSend();
    std::string out;
    std::string buffer(piece, '\0');
    while (std::size_t n = content.Read(buffer.data(), buffer.size())) out.append(buffer.data(), n);
    EXPECT_EQ(static_cast<std::int64_t>(out.size()), length);
    return out;
}

TEST(HttpClientTest, AMultipartBodyHoldsItsPartsInOrderWhateverPiecesItIsReadIn) {
    MultipartFormDataContent content("NyVR810");
    content.AddText("Id", "req \"1\"");
    content.AddStream("GameSaveFile", "gamesave.json", std::make_shared<std::istringstream>("{\"a\":1}"));
    EXPECT_EQ(content.ContentType(), "multipart/form-data; boundary=NyVR810");
    const std::string expected =
        "--NyVR810\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Disposition: form-data; "
        "name=\"Id\"\r\n\r\n"
        "req \"1\"\r\n"
        "--NyVR810\r\nContent-Disposition: form-data; name=\"GameSaveFile\"; "
        "filename=\"gamesave.json\"\r\n\r\n"
        "{\"a\":1}\r\n"
        "--NyVR810--\r\n";
    // The same content is read three times, which also shows that it rewinds and gets its closing
    // line only once. Pieces of 1 and 7 bytes stop inside segments, while 10,000 takes the whole
    // body in one call.
    for (std::size_t piece : {1, 7, 10'000}) EXPECT_EQ(ReadAll(content, piece), expected) << piece;
}

TEST(HttpClientTest, RelativeAddressesResolveAgainstTheBase) {
    EXPECT_EQ(HttpClient("https://host/api/").Resolve("Feedback"), "https://host/api/Feedback");
    // Without a slash at its end, "api" counts as the last name of the path and is replaced.
    EXPECT_EQ(HttpClient("https://host/api").Resolve("Feedback"), "https://host/Feedback");
    EXPECT_EQ(HttpClient("https://host").Resolve("prune"), "https://host/prune");
    EXPECT_EQ(HttpClient("https://host/").Resolve("http://other/x"), "http://other/x");
    HttpClient client("https://host/");
    // Sent as it is, the line break would start a second header.
    EXPECT_THROW(client.AddDefaultRequestHeader("app-token", "a\r\nX-Injected: 1"), std::invalid_argument);
}

// A body held in memory. The offset never passes the text's size, so the subtraction in Read
// cannot wrap and gives 0 at the end.
class TextContent final : public HttpContent {
public:
    explicit TextContent(std::string text) : _text(std::move(text)) {}
    std::string ContentType() const override { return "application/json"; }
    std::int64_t PrepareToSend() override {
        _offset = 0;
        return static_cast<std::int64_t>(_text.size());
    }
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t n = std::min(size, _text.size() - _offset);
        _text.copy(buffer, n, _offset);
        _offset += n;
        return n;
    }

private:
    std::string _text;
    std::size_t _offset = 0;
};

class PlatformHandlerTest : public wf::testing::EngineTest {};

// The platform's handler sends every verb with its body, and decodes a compressed answer when the request
// asks for one.
TEST_F(PlatformHandlerTest, VerbsCarryTheirBodyAndCompressedAnswersAreDecoded) {
    httplib::Server server;
    std::mutex mutex;
    std::vector<std::string> seen;
    auto echo = [&](const httplib::Request& request, httplib::Response& response) {
        {
            std::lock_guard lock(mutex);
            seen.push_back(request.method + " " + request.body + " " +
                           request.get_header_value("Accept-Encoding"));
        }
        response.set_content(std::string(2000, 'x'), "text/plain");
    };
    server.Put("/r", echo);
    server.Patch("/r", echo);
    server.Delete("/r", echo);
    server.Post("/r", echo);
    // Bound before the thread starts, so the port is known when the address is built.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    auto handler = CreatePlatformHttpHandler();
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/r";
    for (const char* verb : {"PUT", "PATCH", "DELETE", "POST"}) {
        HttpRequestMessage request;
        request.Method = verb;
        request.Url = url;
        request.Content = std::make_shared<TextContent>(std::string("{\"v\":\"") + verb + "\"}");
        // Only PATCH asks for compression; the other verbs show that no Accept-Encoding goes out
        // unasked, which is why their entries below end in a space.
        if (std::string(verb) == "PATCH") request.Headers.push_back("Accept-Encoding: gzip");
        auto answer = handler->SendAsync(std::move(request), {});
        // The answer completes on the main thread, so the test has to keep ticking instead of
        // blocking.
        ASSERT_TRUE(wf::testing::TickUntil([&] { return answer.IsCompleted(); })) << verb;
        ASSERT_TRUE(answer.IsCompletedSuccessfully()) << verb;
        EXPECT_EQ(answer.Result().StatusCode, 200) << verb;
        EXPECT_EQ(answer.Result().Body, std::string(2000, 'x')) << verb;
    }
    server.stop();
    thread.join();
    // With the server's thread joined, the list is read without the lock. Each request was awaited
    // before the next was sent, so the order is fixed.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], R"(PUT {"v":"PUT"} )");
    EXPECT_EQ(seen[1], R"(PATCH {"v":"PATCH"} gzip)");
    EXPECT_EQ(seen[2], R"(DELETE {"v":"DELETE"} )");
    EXPECT_EQ(seen[3], R"(POST {"v":"POST"} )");
}

}  // namespace
}  // namespace wf::net
