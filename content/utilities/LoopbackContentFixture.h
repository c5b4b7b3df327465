#pragma once
// Test fixture: a stepped engine whose content system serves a remote content folder from a loopback
// HTTP server, beside an embedded content folder, both in a temporary directory. Bundles are data
// documents; the server can be told to fail, corrupt or hold back the answer of a path.

#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "engine/content/ContentCatalog.h"
#include "engine/content/ContentSystem.h"
#include "engine/system/Application.h"
#include "engine/system/Files.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"

namespace wf::content::testing {

class LoopbackContentTest : public wf::testing::EngineTest {
protected:
    enum class Answer {
        Normal,
        Fail500,    // an HTTP error
        Corrupt,    // the right size, other bytes: the digest check fails
        Truncated,  // half the body, then the connection is cut
        Hold,       // half the body, then nothing until Release()
    };

    void SetUp() override {
        EngineTest::SetUp();
        ContentSystem::Reset();
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        _server.Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            Serve(request.matches[1], response);
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // A stop() that comes before the server listens is lost, and the join in TearDown would wait for
        // ever: start only once it listens.
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void TearDown() override {
        Release();
        ContentSystem::Reset();
        _server.stop();
        if (_thread.joinable()) _thread.join();
        EngineTest::TearDown();
    }

    // A data bundle "<name>" holding one entry per key, in the remote or the embedded folder. Written as
    // text (the keys are plain names), so that no includer compiles the JSON library's constructors for it.
    void AddBundle(bool remote, const std::string& name, const std::vector<std::string>& keys,
                   std::size_t padding = 0) {
        std::string data;
        for (const auto& key : keys)
            data += (data.empty() ? "\"" : ", \"") + key + "\": {\"key\": \"" + key + "\", \"padding\": \"" +
                    std::string(padding, 'x') + "\"}";
        Files::CreateDirectories(Folder(remote) / ContentCatalog::kBundlesFolder);
        Files::WriteAtomic(Folder(remote) / ContentCatalog::kBundlesFolder / (name + ".json"),
                           "{\"data\": {" + data + "}}");
    }

    // Writes both catalogues and configures the content system: the embedded folder, the cache and,
    // unless told otherwise, the loopback server.
    void ConfigureContent(bool withRemote = true) {
        for (bool remote : {false, true}) {
            Files::CreateDirectories(Folder(remote));
            auto catalog = ContentCatalog::Build(Folder(remote), remote ? "Remote" : "Embedded");
            Files::WriteAtomic(Folder(remote) / ContentCatalog::kFileName, ContentCatalog::Format(catalog));
        }
        ContentSettings settings;
        settings.embeddedFolder = Folder(false);
        if (withRemote) settings.remoteUrl = ServerUrl();
        settings.cacheFolder = _dir.Path() / "cache";
        ContentSystem::Configure(settings);
    }
    std::string ServerUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }

    // Writes both catalogues, configures the content system and initialises it.
    void StartContent() {
        ConfigureContent();
        auto init = ContentSystem::InitializeAsync();
        ASSERT_TRUE(RunUntil([&] { return ContentSystem::IsInitialized(); })) << "content did not initialise";
    }

    void SetAnswer(const std::string& path, Answer answer) {
        std::lock_guard lock(_mutex);
        _answers[path] = answer;
    }
    static std::string BundlePath(const std::string& name) {
        return std::string(ContentCatalog::kBundlesFolder) + "/" + name + ".json";
    }
    // Lets held answers go on.
    void Release() {
        {
            std::lock_guard lock(_mutex);
            _released = true;
        }
        _wake.notify_all();
    }
    std::int64_t FileSize(const std::string& bundle) {
        return static_cast<std::int64_t>(std::filesystem::file_size(Folder(true) / BundlePath(bundle)));
    }

    // Steps frames until the condition holds (the transfer thread answers in real time). False when it
    // did not within the frame budget.
    template <class Condition>
    static bool RunUntil(Condition condition, int maxFrames = 200000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            Engine::Tick();
        }
        return condition();
    }

    std::filesystem::path Folder(bool remote) const { return _dir.Path() / (remote ? "remote" : "embedded"); }

private:
    void Serve(const std::string& path, httplib::Response& response) {
        auto body = Files::ReadAll(Folder(true) / path);
        if (!body) {
            response.status = 404;
            return;
        }
        Answer answer;
        {
            std::lock_guard lock(_mutex);
            auto found = _answers.find(path);
            answer = found == _answers.end() ? Answer::Normal : found->second;
        }
        switch (answer) {
            case Answer::Normal:
                response.set_content(*body, "application/json");
                return;
            case Answer::Fail500:
                response.status = 500;
                response.set_content("broken", "text/plain");
                return;
            case Answer::Corrupt:
                response.set_content(std::string(body->size(), '#'), "application/json");
                return;
            case Answer::Truncated:
            case Answer::Hold: {
                auto text = std::make_shared<std::string>(*body);
                response.set_content_provider(
                    text->size(), "application/json",
                    [this, text, answer](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                        const std::size_t half = text->size() / 2;
                        if (offset < half) return sink.write(text->data(), half);
                        if (answer == Answer::Truncated) return false;  // cut the connection
                        std::unique_lock lock(_mutex);
                        _wake.wait(lock, [this] { return _released; });
                        lock.unlock();
                        return sink.write(text->data() + offset, text->size() - offset);
                    });
                return;
            }
        }
    }

    wf::testing::TempDir _dir;
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _released = false;
    std::map<std::string, Answer> _answers;
};

}  // namespace wf::content::testing
