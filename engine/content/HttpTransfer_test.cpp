// A download into a file writes a file of its own: whatever someone placed at its partial name (a link
// to another file, a file of theirs) is never written through or reused.

#include "engine/content/HttpTransfer.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace wf
