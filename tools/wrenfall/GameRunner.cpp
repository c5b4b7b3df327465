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
#include "engine/scene/Find.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/JsonText.h"
#include "engine/system/Application.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "platform/notifications/NotificationCenter.h"
#include "settings/KitConfiguration.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/GameSaveDataSetup.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "tools/wrenfall/PlayWatch.h"
#include "tools/wrenfall/SampleComponents.h"
#include "tools/wrenfall/SampleShowcase.h"
#include "tools/wrenfall/SaveSummary.h"

namespace fs = std::filesystem;

namespace wf::tools {
namespace {

int Fail(const std::string& message) {
    std::cerr << "wrenfall: " << message << "\n";
    return 2;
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

std::optional<std::string> ReadBytes(const fs::path& path) {
    return Files::ReadAll(path);
}

// Written beside the file and renamed over it, so that a write cut short leaves the old file whole.
bool WriteBytes(const fs::path& path, const std::string& bytes) {
    return Files::WriteAtomic(path, bytes);
}

void RecordRunEnd(const fs::path& dataDir) {
    const std::int64_t ticks = DeviceClock::UtcNowTicks();
    const nlohmann::json record = {{"ended", DateTime(ticks, DateTimeKind::Utc).ToIsoString()},
                                   {"ticks", ticks}};
    if (!WriteBytes(dataDir / kRunClockFileName, record.dump() + "\n"))
        Debug::LogError("Cannot record the run's end in '" + (dataDir / kRunClockFileName).string() + "'");
}

// The device clock's start: a play on a new save starts at the fixed start; on a save, where its last run
// ended (else at the save's last write, the latest it can have been made at); a wall-clock run never earlier
// than that end.
void StartClock(const RunOptions& options, const fs::path& savePath, bool hasSave) {
    std::optional<std::int64_t> lastEnd = hasSave ? LastRunEndTicks(options.dataDir) : std::nullopt;
    if (hasSave && !lastEnd) {
        std::error_code error;
        const auto written = fs::last_write_time(savePath, error);
        if (!error) {
            using Tick = std::chrono::duration<std::int64_t, std::ratio<1, DeviceClock::TicksPerSecond>>;
            const auto since = std::chrono::file_clock::to_sys(written).time_since_epoch();
            lastEnd = DeviceClock::UnixEpochTicks + std::chrono::duration_cast<Tick>(since).count();
        }
    }
    if (!options.play) {
        if (lastEnd && *lastEnd > DeviceClock::WallClockUtcTicks())
            DeviceClock::SetFixedStart(*lastEnd);
        else
            DeviceClock::Start();
        return;
    }
    DeviceClock::SetFixedStart(lastEnd ? std::max(*lastEnd, kPlayClockStartTicks) : kPlayClockStartTicks);
}

}  // namespace

std::optional<std::int64_t> LastRunEndTicks(const fs::path& dataDir) {
    const fs::path path = dataDir / kRunClockFileName;
    auto text = ReadBytes(path);
    if (!text) return std::nullopt;
    nlohmann::json record;
    try {
        record = ser::ParseJsonText<nlohmann::json>(*text);
    } catch (const ser::SerializationError&) {
        record = nullptr;  // reported below, as any record without a run's end
    }
    if (record.is_object() && record.contains("ticks") && record["ticks"].is_number_integer()) {
        const std::int64_t ticks = record["ticks"].get<std::int64_t>();
        if (ticks > 0 && ticks < DateTime::MaxValue().Ticks()) return ticks;
    }
    std::cerr << "wrenfall: '" << path.string() << "' holds no run's end; it is not used\n";
    return std::nullopt;
}

std::string FirstScene() {
    auto settings = Resources::LoadJson("BuildSettings");
    if (!settings || !settings->contains("scenes") || !(*settings)["scenes"].is_array() ||
        (*settings)["scenes"].empty() || !(*settings)["scenes"][0].is_string())
        return {};
    return (*settings)["scenes"][0].get<std::string>();
}

namespace {

void WriteTimes(const fs::path& file, double bootSeconds, double framesSeconds, double simulatedSeconds,
                long long frames) {
    const nlohmann::json times = {{"boot_ms", bootSeconds * 1000.0},
                                  {"frames_seconds", framesSeconds},
                                  {"simulated_seconds", simulatedSeconds},
                                  {"frames", frames}};
    std::string error;
    if (!Files::WriteAtomic(file, times.dump() + "\n", &error))
        std::cerr << "wrenfall: cannot write the run's times to '" << file.string() << "': " << error << "\n";
}

}  // namespace

int RunGame(const RunOptions& options) {
    const auto runStart = std::chrono::steady_clock::now();
    fs::path builtin = options.data / "builtin";
    if (!fs::is_directory(builtin))
        return Fail("data folder '" + options.data.string() + "' not found (no builtin/ in it)");
    if (!(options.frameTime > 0)) return Fail("the frame time must be positive");
    if (options.play && options.realtime) return Fail("a play runs in simulated time, not in real time");

    if (options.dataDir.empty()) return Fail("no persistent data directory given");
    // The data folder holds the player's save: private to the user, and used by one game at a time (two
    // games on one folder would each overwrite what the other saved).
    std::string folderError;
    if (!Files::CreatePrivateDirectory(options.dataDir, &folderError))
        return Fail("cannot use '" + options.dataDir.string() +
                    "' as the persistent data directory: " + folderError);
    bool heldElsewhere = false;
    std::optional<FolderLock> folderLock =
        FolderLock::TryAcquire(options.dataDir, &folderError, &heldElsewhere);
    if (!folderLock) {
        std::cerr << "wrenfall: "
                  << (heldElsewhere ? "another game is running on the persistent data directory '" +
                                          options.dataDir.string() + "'; close it, or give another --data-dir"
                                    : "cannot lock the persistent data directory: " + folderError)
                  << "\n";
        return 1;
    }

    const fs::path savePath = options.dataDir / storage::GameSaveData::FileName;
    std::error_code error;
    const bool hasSave = fs::exists(savePath, error);
    if (options.play && options.play->start == PlayFile::Start::New && hasSave)
        return Fail("the play starts from a new save (\"start\": \"new\"), but '" + options.dataDir.string() +
                    "' holds one (" + storage::GameSaveData::FileName +
                    "); leave out --data-dir for a temporary one, or give an empty directory");
    if (options.play && options.play->start == PlayFile::Start::Continue && !hasSave)
        return Fail("the play continues a save (\"start\": \"continue\"), but '" + options.dataDir.string() +
                    "' holds none; run a play that starts \"new\" on it first");
    // What a failing play puts back.
    const bool keepSave = options.play && hasSave;
    const std::optional<std::string> saveBefore = keepSave ? ReadBytes(savePath) : std::nullopt;
    if (keepSave && !saveBefore) return Fail("cannot read the save '" + savePath.string() + "'");

    Resources::SetRoot(builtin);
    if (!Application::SetPersistentDataPath(options.dataDir))
        return Fail("cannot use '" + options.dataDir.string() + "' as the persistent data directory");
    StartClock(options, savePath, hasSave);
    // The engine's start phases, as a device runs them; the first one starts the start-up log.
    app::BootstrapLogger::OnSubsystemRegistration();
    Engine::Init();
    app::WireGame();
    app::BootstrapLogger::OnAfterAssembliesLoaded();
    app::BootstrapLogger::OnBeforeSplashScreen();

    std::string scene = options.scene.empty() ? FirstScene() : options.scene;
    if (scene.empty())
        return Fail("'" + (builtin / "BuildSettings.json").string() + "' does not name a first scene");

    // A temporary directory goes unnamed, so that the same play repeats its log line for line.
    Debug::Log(
        "Wrenfall " + Application::Version() + ": data '" + options.data.string() + "', persistent data " +
        (options.temporaryDataDir ? std::string("in a temporary directory, removed when the run ends")
                                  : "'" + options.dataDir.string() + "'") +
        ", scene '" + scene + "'" +
        (options.play
             ? "; playing '" + options.playName + "' (the plays are in data/plays/, --play FILE)"
             : std::string("; to play the player's steps, give --play FILE (the plays are in data/plays/)")));
    std::unique_ptr<PlayDevice> player;
    PlayWatch watch;
    if (options.play) {
        player = std::make_unique<PlayDevice>(*options.play);
        player->Start();
        watch.SetHudDetails(options.play->Watches("hud"));
        watch.Start();
        Debug::Log("Play: " + std::to_string(options.play->steps.size()) + " steps over " +
                   std::to_string(options.play->Duration()) + " s");
        Debug::Log("Play: the clock starts at " + DeviceClock::UtcNow().ToIsoString() +
                   (hasSave ? ", where the save's last run ended" : " on a new save"));
    }
    // A play that names its first level (one with no way in yet) has the game load it instead of the
    // save's: the location is set the frame the save's location group appears, before the game manager's
    // start-up asks for a level.
    // The hook goes on every way out of the run, a failed one too: it holds this frame's locals.
    struct LevelHook {
        int id = 0;
        ~LevelHook() {
            if (id) Engine::RemovePhaseHook(id);
        }
    } levelHook;
    std::string levelChosen;
    if (options.play && !options.play->level.empty()) {
        levelHook.id = Engine::AddPhaseHook(EnginePhase::Input, [&levelChosen, &options] {
            if (!levelChosen.empty()) return;
            auto locations = storage::SaveGroup<storage::SaveLocationMembers>();
            if (!locations) return;
            levelChosen = options.play->level;
            locations->SetCurrentLocation(levelChosen);
            Debug::Log("Play: the game starts in the level '" + levelChosen + "'");
        });
    }
    app::BootstrapLogger::OnBeforeSceneLoad();
    auto load = SceneManager::LoadSceneAsync(scene, LoadSceneMode::Single);
    bool playFailed = false;

    auto last = std::chrono::steady_clock::now();
    long long frame = 0;
    // When the start-up completed: the wall clock, the simulated clock and the frame count then.
    std::optional<std::chrono::steady_clock::time_point> bootEnd;
    double simulatedAtBoot = 0;
    long long frameAtBoot = 0;
    auto done = [&] {
        if (Application::QuitRequested()) return true;
        // A start-up that failed leaves nothing to run.
        if (app::Bootstrap::HostRun().IsValid() && app::Bootstrap::HostRun().IsFaulted()) return true;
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
        if (!bootEnd && !options.timesFile.empty()) {
            const Task<void>& startup = app::Bootstrap::HostRun();
            if (startup.IsValid() && startup.IsCompleted()) {
                bootEnd = std::chrono::steady_clock::now();
                simulatedAtBoot = Time::RealtimeSinceStartup();
                frameAtBoot = frame;
            }
        }
        if (load && load->IsDone()) {
            if (load->Failed())
                return Fail("the scene '" + scene + "' could not be loaded: " + load->Error());
            load.reset();
            // A played run has a player at the controls: the sample world's scripted parts stay out of the
            // way.
            if (options.play)
                for (SampleShowcase* showcase : FindObjectsOfType<SampleShowcase>())
                    showcase->LeaveThePlayToThePlayer();
            // The publisher kit starts itself once the first scene's components exist.
            settings::CorvKitApp::init();
        }
    }

    if (!options.timesFile.empty()) {
        const auto end = std::chrono::steady_clock::now();
        const auto booted = bootEnd.value_or(end);
        WriteTimes(options.timesFile, std::chrono::duration<double>(booted - runStart).count(),
                   std::chrono::duration<double>(end - booted).count(),
                   bootEnd ? Time::RealtimeSinceStartup() - simulatedAtBoot : 0.0,
                   bootEnd ? frame - frameAtBoot : 0);
    }
    if (player) watch.Finish();
    // Leaving: the game hears the application go to the background first, as on a phone, and writes the
    // save; a play that could not go on leaves the save as it was.
    if (!playFailed) {
        Application::SimulatePause(true);
        LogScheduledNotifications();
        RecordRunEnd(options.dataDir);
    }
    Application::Quit(0);
    // Read once the game has written the save for the last time.
    if (!playFailed) LogSaveSummary();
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
    // Progress the last save could not write is lost when the process ends: the exit code says so.
    if (!playFailed) {
        if (auto saveError = storage::GameSaveDataSetup::LastSaveError()) {
            std::cerr << "wrenfall: the progress could not be written: " << *saveError << "\n";
            if (exitCode == 0) exitCode = kExitSaveFailed;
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
    if (playFailed) {
        // Whatever the run wrote on its way is undone: the save is the one it began with, or none.
        const bool restored =
            saveBefore ? WriteBytes(savePath, *saveBefore) : (fs::remove(savePath, error), !error);
        std::cerr << "wrenfall: "
                  << (restored ? "the save is left as it was before the run"
                               : "cannot put back the save '" + savePath.string() + "'")
                  << "\n";
    }
    return exitCode;
}

}  // namespace wf::tools
