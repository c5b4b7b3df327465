#pragma once
// Test helpers for the content system: a content folder written from bundle documents, a loopback HTTP
// server that serves files with chosen misbehaviour, and a bounded wait that ticks the engine.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/content/ContentCatalog.h"
#include "engine/testing/TestSupport.h"

namespace wf::testing {

// Writes bundle files into <folder>/bundles and the catalogue built from them.
inline void WriteContentFolder(const std::filesystem::path& folder,
                               const std::map<std::string, nlohmann::json>& bundles) {
    for (auto& [name, document] : bundles) WriteFile(folder / "bundles" / (name + ".json"), document.dump(2));
    WriteFile(folder / ContentCatalog::kFileName, ContentCatalog::Format(ContentCatalog::Build(folder)));
}

// A scene document with one root object per name.
inline nlohmann::json SceneDoc(const std::string& name, std::vector<std::string> objects) {
    nlohmann::json list = nlohmann::json::array();
    for (auto& object : objects) list.push_back({{"name", object}});
    return {{"name", name}, {"objects", list}};
}

inline nlohmann::json TemplateDoc(const std::string& name, const std::string& rootName) {
    return {{"name", name}, {"root", {{"name", rootName}}}};
}

// Ticks the engine until the condition holds; false when it still does not after the wall-clock bound
// (the work it waits for runs on other threads).
inline bool TickUntil(const std::function<bool()>& condition, double wallSeconds = 10) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        Engine::Tick();
        std::this_thread::yield();
    }
    return true;
}

// Lets a test hand out permission step by step to a server thread.
class Gate {
public:
    void Open(int steps = 1) {
        {
            std::lock_guard lock(_mutex);
            _allowed += steps;
        }
        _changed.notify_all();
    }
    // Blocks until the next permission; false when the gate was shut (the test is ending).
    bool Pass() {
        std::unique_lock lock(_mutex);
        _changed.wait_for(lock, std::chrono::seconds(10), [this] { return _allowed > 0 || _shut; });
        if (_shut || _allowed == 0) return false;
        --_allowed;
        return true;
    }
    void Shut() {
        {
            std::lock_guard lock(_mutex);
            _shut = true;
        }
        _changed.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    int _allowed = 0;
    bool _shut = false;
};

// Serves a folder on 127.0.0.1 at a free port. Per path, an answer can be replaced: an HTTP status, other
// bytes, a body cut after some bytes, or a body sent in chunks each waiting for the gate.
class ContentTestServer {
public:
    enum class Behaviour { Normal, Status500, Replace, CutAfter, Gated };
    struct Rule {
        Rule(Behaviour b = Behaviour::Normal, std::string replacement = {}, std::size_t n = 0)
            : behaviour(b), bytes(std::move(replacement)), count(n) {}
        Behaviour behaviour;
        std::string bytes;  // Replace
        std::size_t count;  // CutAfter: bytes sent; Gated: chunk size
    };

    explicit ContentTestServer(std::filesystem::path folder) : _folder(std::move(folder)) {
        _server.Get(R"(/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
            Serve(request.matches[1].str(), response);
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // The socket listens already; wait (bounded) for the accept loop so that stop() always ends it.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!_server.is_running() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    }
    ~ContentTestServer() {
        gate.Shut();
        _server.stop();
        _thread.join();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    void SetRule(const std::string& path, Rule rule) {
        std::lock_guard lock(_mutex);
        _rules[path] = std::move(rule);
    }
    int RequestsFor(const std::string& path) {
        std::lock_guard lock(_mutex);
        return _requests[path];
    }

    Gate gate;

private:
    void Serve(const std::string& path, httplib::Response& response) {
        Rule rule;
        {
            std::lock_guard lock(_mutex);
            ++_requests[path];
            if (auto it = _rules.find(path); it != _rules.end()) rule = it->second;
        }
        if (rule.behaviour == Behaviour::Status500) {
            response.status = 500;
            response.set_content("broken", "text/plain");
            return;
        }
        auto file = _folder / path;
        if (!std::filesystem::is_regular_file(file)) {
            response.status = 404;
            return;
        }
        auto body =
            std::make_shared<std::string>(rule.behaviour == Behaviour::Replace ? rule.bytes : ReadFile(file));
        if (rule.behaviour == Behaviour::CutAfter) {
            auto sent = rule.count;
            response.set_content_provider(
                body->size(), "application/octet-stream",
                [body, sent](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    if (offset >= sent) return false;  // drop the connection
                    sink.write(body->data() + offset, sent - offset);
                    return true;
                });
            return;
        }
        if (rule.behaviour == Behaviour::Gated) {
            auto chunk = rule.count;
            response.set_content_provider(
                body->size(), "application/octet-stream",
                [this, body, chunk](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    if (!gate.Pass()) return false;
                    sink.write(body->data() + offset, std::min(chunk, body->size() - offset));
                    return true;
                });
            return;
        }
        response.set_content(*body, "application/octet-stream");
    }

    std::filesystem::path _folder;
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::map<std::string, Rule> _rules;
    std::map<std::string, int> _requests;
};

}  // namespace wf::testing
