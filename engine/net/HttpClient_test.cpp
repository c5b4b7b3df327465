#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <sstream>

namespace wf::net {
namespace {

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
    for (std::size_t piece : {1, 7, 10'000}) EXPECT_EQ(ReadAll(content, piece), expected) << piece;
}

TEST(HttpClientTest, RelativeAddressesResolveAgainstTheBase) {
    EXPECT_EQ(HttpClient("https://host/api/").Resolve("Feedback"), "https://host/api/Feedback");
    EXPECT_EQ(HttpClient("https://host/api").Resolve("Feedback"), "https://host/Feedback");
    EXPECT_EQ(HttpClient("https://host").Resolve("prune"), "https://host/prune");
    EXPECT_EQ(HttpClient("https://host/").Resolve("http://other/x"), "http://other/x");
    HttpClient client("https://host/");
    EXPECT_THROW(client.AddDefaultRequestHeader("app-token", "a\r\nX-Injected: 1"), std::invalid_argument);
}

}  // namespace
}  // namespace wf::net
