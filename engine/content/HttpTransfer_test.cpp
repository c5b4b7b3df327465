// A download into a file writes a file of its own: whatever someone placed at its partial name (a link
// to another file, a file of theirs) is never written through or reused. Waiting for the transfer thread
// to be idle ends only once the answer is on its way to the main thread.

#include "engine/content/HttpTransfer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "engine/content/ContentTestServer.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"

namespace wf {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

class HttpTransferTest : public testing::EngineTest {};

TEST_F(HttpTransferTest, ADownloadNeverWritesThroughALinkAtItsPartialName) {
    TempDir served, cache, elsewhere;
    WriteFile(served / "bundle.json", "the served bytes");
    testing::ContentTestServer server(served.Path());
    const auto target = cache / "bundle.json";
    auto partial = target;
    partial += ".part";
    WriteFile(elsewhere / "other", "untouched");
    std::filesystem::create_symlink(elsewhere / "other", partial);

    HttpTransferRequest request;
    request.url = server.Url() + "/bundle.json";
    request.target = target;
    auto fetch = HttpTransfer::Fetch(request, std::make_shared<HttpTransferControl>());
    ASSERT_TRUE(testing::TickUntil([&] { return fetch.IsCompleted(); }));
    ASSERT_TRUE(fetch.Result().ok) << fetch.Result().error;
    EXPECT_EQ(ReadFile(target), "the served bytes");
    EXPECT_FALSE(std::filesystem::is_symlink(target));
    EXPECT_EQ(ReadFile(elsewhere / "other"), "untouched");
    EXPECT_FALSE(std::filesystem::exists(partial));
}

// A frame loop that waits for the network before its next frame relies on this: the wait holds while the
// server holds the answer back, and once it returns the result only needs the main thread's next pump.
TEST_F(HttpTransferTest, WaitingForIdleHoldsWhileTheAnswerIsHeldAndEndsWithTheResultPosted) {
    TempDir served;
    WriteFile(served / "catalog.json", "0123456789");
    testing::ContentTestServer server(served.Path());
    server.SetRule("catalog.json",
                   testing::ContentTestServer::Rule(testing::ContentTestServer::Behaviour::Gated, {}, 4));
    EXPECT_TRUE(HttpTransfer::WaitIdle(std::chrono::milliseconds(0))) << "nothing is queued yet";

    HttpTransferRequest request;
    request.url = server.Url() + "/catalog.json";
    auto fetch = HttpTransfer::Fetch(request, nullptr);
    EXPECT_FALSE(HttpTransfer::WaitIdle(std::chrono::milliseconds(200)));
    EXPECT_EQ(HttpTransfer::PendingCount(), 1);

    server.gate.Open(3);
    ASSERT_TRUE(HttpTransfer::WaitIdle(std::chrono::seconds(10)));
    EXPECT_EQ(HttpTransfer::PendingCount(), 0);
    EXPECT_FALSE(fetch.IsCompleted()) << "delivered on the main thread, not the transfer thread";
    Engine::Tick(1.0f / 60.0f);
    ASSERT_TRUE(fetch.IsCompleted());
    ASSERT_TRUE(fetch.Result().ok) << fetch.Result().error;
    EXPECT_EQ(fetch.Result().body, "0123456789");
}

}  // namespace
}  // namespace wf
