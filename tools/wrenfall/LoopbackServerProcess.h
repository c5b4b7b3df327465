#pragma once
// The tests' loopback game server as a process of its own (wf_nakama_test_server beside the test
// executable), for the plays that sign in: started with the build's key (or a stand-in when the build has
// none), the game's application key and a clock where the play device's starts (2026-01-01T00:00:00Z).
// The address it listens at is read from its first line within 10 s; closing its standard input ends it.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/testing/TestSupport.h"
#include "online/nakama/GameServerKey.h"
#include "settings/KitConfiguration.h"

namespace wf::tools::testing {

class LoopbackServerProcess {
public:
    // extraArguments: more of the server's options, already quoted for the shell.
    explicit LoopbackServerProcess(const std::filesystem::path& folder,
                                   const std::string& extraArguments = {}) {
        const std::string key = online::nakama::BuildServerKey();
        const std::filesystem::path listening = folder / "server.out";
        _server = ::popen(("exec '" + wf::testing::SiblingExecutable("wf_nakama_test_server") +
                           "' --server-key '" + (key.empty() ? std::string("play-key") : key) +
                           "' --app-key '" + settings::CorvKitApp::APP_KEY_ANDROID + "' --clock 1767225600 " +
                           extraArguments + " > '" + listening.string() + "'")
                              .c_str(),
                          "w");
        if (!_server) return;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (_url.empty() && std::chrono::steady_clock::now() < until) {
            _said = Read(listening);
            if (_said.starts_with("listening ") && _said.ends_with("\n"))
                _url = _said.substr(10, _said.size() - 11);
            std::this_thread::yield();
        }
    }
    ~LoopbackServerProcess() { Close(); }
    LoopbackServerProcess(const LoopbackServerProcess&) = delete;
    LoopbackServerProcess& operator=(const LoopbackServerProcess&) = delete;

    // "http://127.0.0.1:PORT", or empty when the server did not say where it listens.
    const std::string& Url() const { return _url; }
    // What the server printed (for a failure's message).
    const std::string& Said() const { return _said; }
    // Ends the server; its exit status (0 when it ended well, -1 when it never started).
    int Close() {
        if (!_server) return -1;
        const int status = ::pclose(_server);
        _server = nullptr;
        return status;
    }

private:
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    FILE* _server = nullptr;
    std::string _url;
    std::string _said;
};

}  // namespace wf::tools::testing
