// The whole game against remote content: the executable runs on a copy of the data folder whose kit
// names a content server, here one on loopback that the test starts.

#include <gtest/gtest.h>

#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/content/ContentCatalog.h"
#include "engine/system/Files.h"
#include "engine/testing/TestSupport.h"

namespace wf::tools {
namespace {

namespace fs = std::filesystem;

// Serves a content folder and remembers what was asked of it.
class ContentServer {
public:
    explicit ContentServer(fs::path folder) : _folder(std::move(folder)) {
        _server.Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string path = request.matches[1];
            {
                std::lock_guard lock(_mutex);
                _requested.insert(path);
            }
            if (auto body = Files::ReadAll(_folder / path))
                response.set_content(*body, "application/json");
            else
                response.status = 404;
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // A stop() before the server listens is lost: go on only once it listens.
        while (!_server.is_running()) std::this_thread::yield();
    }
    ~ContentServer() {
        _server.stop();
        _thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    std::set<std::string> Requested() {
        std::lock_guard lock(_mutex);
        return _requested;
    }

private:
    fs::path _folder;
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    std::mutex _mutex;
    std::set<std::string> _requested;
};

// Runs the executable on the data folder and a fresh data directory; its output goes to a file. Paced to
// the wall clock, the run's seconds are real ones, which is what a download from another thread needs.
int RunExecutable(const fs::path& data, const fs::path& dataDir, const fs::path& output, int seconds,
                  bool realtime) {
    const std::string command = std::string("'") + wf::testing::SiblingExecutable("wrenfall") + "' --data '" +
                                data.string() + "' --data-dir '" + dataDir.string() + "' --seconds " +
                                std::to_string(seconds) + (realtime ? " --realtime" : "") + " --verbose > '" +
                                output.string() + "' 2>&1";
    return std::system(command.c_str());
}

// The number of root objects the loaded level had, from the showcase's line; none without that line.
std::optional<int> LevelRootObjects(const std::string& output) {
    static const std::regex line(R"(Session: level "Level" loaded with (\d+) root objects)");
    std::smatch match;
    if (!std::regex_search(output, match, line)) return std::nullopt;
    return std::stoi(match[1]);
}

// The kit's content endpoint reaches the content system: with a server that serves the level, the game
// boots into the served level; with an endpoint nobody answers at, it boots on its embedded content.
TEST(GameRunnerRemoteContentTest, TheGameBootsIntoTheServedLevelOrOnItsEmbeddedContent) {
    wf::testing::TempDir dir;
    const fs::path data = dir / "data";
    fs::copy(wf::testing::DataRoot(), data, fs::copy_options::recursive);

    // The server's level: the embedded one with one more root object.
    const fs::path remote = dir / "remote";
    auto level = nlohmann::json::parse(wf::testing::ReadFile(data / "content" / "bundles" / "level.json"));
    ASSERT_EQ(level["scenes"][0]["name"], "Level");
    level["scenes"][0]["objects"].push_back({{"name", "ServedLandmark"}});
    // The server serves the level alone, so it names none of the embedded bundles it needs.
    level.erase("dependencies");
    wf::testing::WriteFile(remote / ContentCatalog::kBundlesFolder / "level.json", level.dump());
    wf::testing::WriteFile(remote / ContentCatalog::kFileName,
                           ContentCatalog::Format(ContentCatalog::Build(remote, "Remote")));
    ContentServer server(remote);

    struct Case {
        const char* name;
        std::string endpoint;
        // Simulated frames run far faster than the loopback answers, and on a busy machine a whole
        // simulated run can end before the served level has arrived, or before the refused download has
        // come back (the HTTP library loads with the first transfer): both runs keep to real time.
        bool realtime;
        std::optional<int> rootObjects;
    };
    Case cases[] = {{"embedded", "http://127.0.0.1:9", true, std::nullopt},
                    {"served", server.Url(), true, std::nullopt}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto simulation =
            nlohmann::json::parse(wf::testing::ReadFile(data / "builtin/CorvKit/Simulation.json"));
        simulation["cdnEndpoint"] = c.endpoint;
        wf::testing::WriteFile(data / "builtin/CorvKit/Simulation.json", simulation.dump(2));
        const fs::path output = dir / (std::string(c.name) + ".log");
        ASSERT_EQ(RunExecutable(data, dir / (std::string(c.name) + "-dir"), output, c.realtime ? 8 : 30,
                                c.realtime),
                  0)
            << wf::testing::ReadFile(output);
        const std::string text = wf::testing::ReadFile(output);
        EXPECT_NE(text.find("GameManager Init Completed."), std::string::npos) << text;
        c.rootObjects = LevelRootObjects(text);
        ASSERT_TRUE(c.rootObjects) << text;
    }
    EXPECT_EQ(*cases[1].rootObjects, *cases[0].rootObjects + 1) << "the served level was loaded";
    const std::set<std::string> requested = server.Requested();
    EXPECT_TRUE(requested.contains(ContentCatalog::kFileName));
    EXPECT_TRUE(requested.contains(std::string(ContentCatalog::kBundlesFolder) + "/level.json"));
}

}  // namespace
}  // namespace wf::tools
