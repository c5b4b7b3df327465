#include "tools/wrenfall/GameRunner.h"

#include <chrono>
#include <iostream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/core/BootstrapLogger.h"
#include "boot/Bootstrap.h"
#include "boot/GameWiring.h"
#include "engine/async/ThreadPool.h"
#include "engine/core/Time.h"
#include "engine/input/PlayDevice.h"
#include "engine/scene/Scene.h"
#include "engine/system/Application.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "platform/notifications/NotificationCenter.h"
#include "settings/KitConfiguration.h"
#include "tools/wrenfall/PlayWatch.h"
#include "tools/wrenfall/SampleComponents.h"

namespace fs = std::filesystem;

namespace wf::tools {
namespace {

int Fail(const std::string& message) {
    std::cerr << "wrenfall: " << message << "\n";
    return 2;
}

// The first scene named by BuildSettings, or empty.
std::string FirstScene() {
    auto settings = Resources::LoadJson("BuildSettings");
    if (!settings || !settings->contains("scenes") || !(*settings)["scenes"].is_array() ||
        (*settings)["scenes"].empty() || !(*settings)["scenes"][0].is_string())
        return {};
    return (*settings)["scenes"][0].get<std::string>();
}

// What the game left scheduled with the device's notification centre for the time the player is away, in
// id order.
void LogScheduledNotifications() {
    const auto scheduled = platform::NotificationCenter::Scheduled();
    if (scheduled.empty()) {
        Debug::Log("Notifications: none scheduled");
        return;
    }
    for (const auto& [id, entry] : scheduled)
        Debug::Log("Notification " + std::to_string(id) + " at " + entry.notification.fireTime.ToIsoString() +
                   ": \"" + entry.notification.title + "\" - \"" + entry.notification.text + "\"");
}

}  // namespace

int RunGame(const RunOptions& options) {
    fs::path builtin = options.data / "builtin";
    if (!fs::is_directory(builtin))
        return Fail("data folder '" + options.data.string() + "' not found (no builtin/ in it)");
    if (options.frameTime <= 0) return Fail("the frame time must be positive");
    if (options.play && options.realtime) return Fail("a play runs in simulated time, not in real time");

    Resources::SetRoot(builtin);
    if (!Application::SetPersistentDataPath(options.dataDir))
        return Fail("cannot use '" + options.dataDir.string() + "' as the persistent data directory");
    if (options.play)
        DeviceClock::SetFixedStart(kPlayClockStartTicks);
    else
        DeviceClock::Start();
    // The engine's start phases, as a device runs them; the first one starts the start-up log.
    app::BootstrapLogger::OnSubsystemRegistration();
    Engine::Init();
    app::WireGame();
    app::BootstrapLogger::OnAfterAssembliesLoaded();
    app::BootstrapLogger::OnBeforeSplashScreen();

    std::string scene = options.scene.empty() ? FirstScene() : options.scene;
    if (scene.empty())
        return Fail("'" + (builtin / "BuildSettings.json").string() + "' does not name a first scene");

    Debug::Log("Wrenfall " + Application::Version() + ": data '" + options.data.string() +
               "', persistent data '" + options.dataDir.string() + "', scene '" + scene + "'");
    std::unique_ptr<PlayDevice> player;
    PlayWatch watch;
    if (options.play) {
        player = std::make_unique<PlayDevice>(*options.play);
        player->Start();
        watch.Start();
        Debug::Log("Play: " + std::to_string(options.play->steps.size()) + " steps over " +
                   std::to_string(options.play->Duration()) + " s");
    }
    app::BootstrapLogger::OnBeforeSceneLoad();
    auto load = SceneManager::LoadSceneAsync(scene, LoadSceneMode::Single);
    bool playFailed = false;

    auto last = std::chrono::steady_clock::now();
    long long frame = 0;
    auto done = [&] {
        if (Application::QuitRequested()) return true;
        if (options.frames) return frame >= *options.frames;
        return Time::RealtimeSinceStartup() >= options.seconds - 1e-9;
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
        Engine::Tick(dt);
        if (player && player->Failed()) {
            playFailed = true;
            break;
        }
        // In simulated time a short job on the worker pool (reading and checking a content bundle, say)
        // ends before the next frame, as it would at a device's frame rate, instead of after however
        // many frames the machine gets through meanwhile, so a run repeats on a slow machine too.
        // Network transfers are not waited for; the bound only keeps a stuck job from hanging the run.
        if (!options.realtime) ThreadPool::WaitIdle(std::chrono::seconds(10));
        ++frame;
        if (load && load->IsDone()) {
            if (load->Failed())
                return Fail("the scene '" + scene + "' could not be loaded: " + load->Error());
            load.reset();
            // The publisher kit starts itself once the first scene's components exist.
            settings::CorvKitApp::init();
        }
    }

    if (player) watch.Finish();
    // Leaving: the game hears the application go to the background first, as on a phone.
    Application::SimulatePause(true);
    LogScheduledNotifications();
    Application::Quit(0);
    Debug::Log("Wrenfall stopped after " + std::to_string(frame) + " frames (" +
               std::to_string(Time::RealtimeSinceStartup()) + " s)");
    int exitCode = Application::ExitCode();
    if (player) {
        Debug::Log("Play: " + std::to_string(player->Delivered()) + " of " +
                   std::to_string(options.play->steps.size()) + " steps delivered");
        if (playFailed) {
            std::cerr << "wrenfall: " << player->Error() << "\n";
            exitCode = 1;
        }
    }
    const Task<void>& startup = app::Bootstrap::HostRun();
    if (startup.IsValid() && startup.IsFaulted()) {
        std::cerr << "wrenfall: the start-up failed: " << Debug::DescribeException(startup.Exception())
                  << "\n";
        exitCode = 1;
    } else if (startup.IsValid() && !startup.IsCompleted()) {
        Debug::LogWarning("The start-up had not finished when the run ended.");
    }
    if (player) player->Stop();
    watch.Stop();
    Engine::Reset();  // tears the scenes down, so their objects see disable and destroy
    return exitCode;
}

}  // namespace wf::tools
