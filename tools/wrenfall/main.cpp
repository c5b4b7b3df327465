// The headless game executable: sets up the engine on a data folder, loads the first scene and runs
// simulated (or real-time paced) frames, printing the console log.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/async/ThreadPool.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Application.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "tools/wrenfall/LifecycleLogger.h"
#include "tools/wrenfall/SampleStartup.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage = R"(Usage: wrenfall [options]
Runs the game headless on a data folder and prints the console log.

Options:
  --data DIR        the game's data folder (built-in resources in DIR/builtin); default: the source tree's data/
  --data-dir DIR    the persistent data directory (save, preferences, caches); default: ~/.local/share/wrenfall
  --scene NAME      the scene to start with instead of the first one in BuildSettings
  --frames N        run N frames
  --seconds S       run S seconds of simulated time (default 5)
  --frame-time S    length of one simulated frame in seconds (default 1/60)
  --realtime        pace frames to the wall clock
  --help            show this text
)";

struct Options {
    fs::path data = WF_SOURCE_DIR "/data";
    fs::path dataDir;
    std::string scene;
    std::optional<long long> frames;
    double seconds = 5.0;
    float frameTime = wf::Engine::kDefaultFrameTime;
    bool realtime = false;
};

int Fail(const std::string& message) {
    std::cerr << "wrenfall: " << message << "\n";
    return 2;
}

fs::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "wrenfall";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local/share/wrenfall";
    return fs::temp_directory_path() / "wrenfall";
}

std::optional<int> Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                Fail(std::string("missing value for ") + name);
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        try {
            if (a == "--help" || a == "-h") {
                std::cout << kUsage;
                return 0;
            } else if (a == "--realtime") {
                o.realtime = true;
            } else if (a == "--data" || a == "--data-dir" || a == "--scene" || a == "--frames" ||
                       a == "--seconds" || a == "--frame-time") {
                auto v = value(a.c_str());
                if (!v) return 2;
                if (a == "--data") o.data = *v;
                if (a == "--data-dir") o.dataDir = *v;
                if (a == "--scene") o.scene = *v;
                if (a == "--frames") o.frames = std::stoll(*v);
                if (a == "--seconds") o.seconds = std::stod(*v);
                if (a == "--frame-time") o.frameTime = std::stof(*v);
            } else {
                return Fail("unknown option '" + a + "' (see --help)");
            }
        } catch (const std::exception&) {
            return Fail("bad value for " + a);
        }
    }
    if (o.frameTime <= 0) return Fail("--frame-time must be positive");
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (auto exit = Parse(argc, argv, options)) return *exit;

    fs::path builtin = options.data / "builtin";
    if (!fs::is_directory(builtin))
        return Fail("data folder '" + options.data.string() + "' not found (no builtin/ in it)");
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();

    wf::Resources::SetRoot(builtin);
    if (!wf::Application::SetPersistentDataPath(options.dataDir))
        return Fail("cannot use '" + options.dataDir.string() + "' as the persistent data directory");
    wf::DeviceClock::Start();
    wf::Engine::Init();
    wf::tools::RegisterSampleComponents();
    wf::tools::RegisterSampleStartup();

    std::string scene = options.scene;
    if (scene.empty()) {
        auto settings = wf::Resources::LoadJson("BuildSettings");
        if (!settings || !settings->contains("scenes") || !(*settings)["scenes"].is_array() ||
            (*settings)["scenes"].empty() || !(*settings)["scenes"][0].is_string())
            return Fail("'" + (builtin / "BuildSettings.json").string() + "' does not name a first scene");
        scene = (*settings)["scenes"][0].get<std::string>();
    }

    wf::Debug::Log("Wrenfall " + wf::Application::Version() + ": data '" + options.data.string() +
                   "', persistent data '" + options.dataDir.string() + "', scene '" + scene + "'");
    auto load = wf::SceneManager::LoadSceneAsync(scene, wf::LoadSceneMode::Single);

    auto started = std::chrono::steady_clock::now();
    auto last = started;
    long long frame = 0;
    auto done = [&] {
        if (wf::Application::QuitRequested()) return true;
        if (options.frames) return frame >= *options.frames;
        return wf::Time::RealtimeSinceStartup() >= options.seconds - 1e-9;
    };
    while (!done()) {
        float dt = options.frameTime;
        if (options.realtime) {
            auto target = last + std::chrono::duration<double>(options.frameTime);
            std::this_thread::sleep_until(target);
            auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        wf::Engine::Tick(dt);
        // In simulated time a short job on the worker pool (reading and checking a content bundle, say)
        // ends before the next frame, as it would at a device's frame rate, instead of after however
        // many frames a fast machine gets through meanwhile. Long transfers are not waited for.
        if (!options.realtime) wf::ThreadPool::WaitIdle(std::chrono::milliseconds(50));
        ++frame;
        if (load && load->IsDone()) {
            if (load->Failed())
                return Fail("the scene '" + scene + "' could not be loaded: " + load->Error());
            load.reset();
        }
    }
    wf::Application::Quit(0);
    wf::Debug::Log("Wrenfall stopped after " + std::to_string(frame) + " frames (" +
                   std::to_string(wf::Time::RealtimeSinceStartup()) + " s)");
    int exitCode = wf::Application::ExitCode();
    wf::Engine::Reset();  // tears the scenes down, so their objects see disable and destroy
    return exitCode;
}
