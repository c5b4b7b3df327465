#include "tools/wrenfall/GameRunner.h"

#include <chrono>
#include <iostream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/core/BootstrapLogger.h"
#include "boot/Bootstrap.h"
#include "boot/GameWiring.h"
#include "engine/async/MainThread.h"
#include "engine/async/ThreadPool.h"
#include "engine/content/ContentCatalog.h"
#include "engine/content/HttpTransfer.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/input/PlayDevice.h"
#include "engine/scene/ComponentNames.h"
#include "engine/scene/Find.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/JsonText.h"
#include "engine/system/Application.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/system/Screen.h"
#include "online/nakama/GameServerKey.h"
#include "platform/notifications/NotificationCenter.h"
#include "session/fog/FogOfWar.h"
#include "session/manager/GameManager.h"
#include "settings/KitConfiguration.h"
#include "storage/save/GameSaveDataSetup.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/service/FileProvider.h"
#include "tools/wrenfall/OnlineWatch.h"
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

// Why the play's first level cannot be played: no level scene (a scene of the "Levels" group) of that
// name in the data folder's content catalogue. Nothing when it is there, or when there is no catalogue
// to ask (the game then says so).
std::optional<std::string> UnknownLevel(const fs::path& data, const std::string& level) {
    const fs::path path = data / "content" / ContentCatalog::kFileName;
    std::string error;
    const std::optional<std::string> text = Files::ReadAll(path, &error);
    if (!text) return std::nullopt;
    std::vector<std::string> scenes;
    try {
        const ContentCatalog catalog = ContentCatalog::Parse(*text, path.string());
        for (const ContentEntryInfo& entry : catalog.Entries()) {
            if (entry.kind != ContentKind::Scene || entry.group != "Levels") continue;
            if (entry.key == level) return std::nullopt;
            scenes.push_back(entry.key);
        }
    } catch (const ContentException&) {
        return std::nullopt;
    }
    std::string known;
    for (const std::string& scene : scenes) known += (known.empty() ? "" : ", ") + scene;
    return "the play's \"level\" " + QuotedName(level) + " is no level of the content (its levels: " + known +
           ")";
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
    const fs::path path = dataDir / kRunClockFileName;
    // The rename of the atomic write replaces a file, a link or a FIFO at the name, not a folder.
    std::error_code kind;
    if (fs::is_directory(fs::symlink_status(path, kind))) {
        std::string error;
        if (const auto aside = Files::MoveAside(path, &error))
            std::cerr << "wrenfall: '" << path.string() << "' is a folder; moved it to '" << aside->string()
                      << "' to record the run's end\n";
        else
            std::cerr << "wrenfall: '" << path.string()
                      << "' is a folder and cannot be moved aside: " << error << "\n";
    }
    const std::int64_t ticks = DeviceClock::UtcNowTicks();
    const nlohmann::json record = {{"ended", DateTime(ticks, DateTimeKind::Utc).ToIsoString()},
                                   {"ticks", ticks}};
    if (!WriteBytes(path, record.dump() + "\n"))
        Debug::LogError("Cannot record the run's end in '" + path.string() + "'");
}

// The most ticks a run's clock may start at: a run's clock advances through the run (at most a day) and
// the time it spends starting and leaving (well within another day), and must still tell the time then.
constexpr std::int64_t kLatestRunStartTicks =
    DateTime::MaxTicks - 2 * std::int64_t{86400} * DeviceClock::TicksPerSecond;

// The device clock's start: a play on a new save starts at the fixed start; on a save, where its last run
// ended (else at the save's last write, the latest it can have been made at); a wall-clock run never earlier
// than that end. A run's end recorded too close to the clock's limit is not used: the run starts as on a
// new save.
void StartClock(const RunOptions& options, const fs::path& savePath, bool hasSave) {
    bool outOfRange = false;
    std::optional<std::int64_t> lastEnd =
        hasSave ? LastRunEndTicks(options.dataDir, &outOfRange) : std::nullopt;
    if (hasSave && !lastEnd && !outOfRange) {
        std::error_code error;
        const auto written = fs::last_write_time(savePath, error);
        if (!error) {
            using Tick = std::chrono::duration<std::int64_t, std::ratio<1, DeviceClock::TicksPerSecond>>;
            const auto since = std::chrono::file_clock::to_sys(written).time_since_epoch();
            const std::int64_t ticks =
                DeviceClock::UnixEpochTicks + std::chrono::duration_cast<Tick>(since).count();
            if (ticks > 0 && ticks <= kLatestRunStartTicks) lastEnd = ticks;
        }
    }
    if (!options.play) {
        if (lastEnd && *lastEnd > DeviceClock::WallClockUtcTicks())
            DeviceClock::SetFixedStart(*lastEnd);
        else
            DeviceClock::Start();
        return;
    }
    const std::int64_t start = options.play->clockTicks.value_or(kPlayClockStartTicks);
    DeviceClock::SetFixedStart(lastEnd ? std::max(*lastEnd, kPlayClockStartTicks) : start);
}

// Whether the clock, started, counts through the whole run (its frames, and a play's time away) and the
// time it takes to start and leave without passing the latest time it can tell.
bool ClockReachesTheEnd(const RunOptions& options) {
    double seconds = options.frames ? double(*options.frames) * options.frameTime : options.seconds;
    if (options.play)
        for (const PlayStep& step : options.play->steps) seconds += step.away;
    seconds += 86400;  // starting and leaving
    const double left =
        double(DateTime::MaxTicks - DeviceClock::UtcNowTicks()) / double(DeviceClock::TicksPerSecond);
    return seconds < left;
}

}  // namespace

std::optional<std::int64_t> LastRunEndTicks(const fs::path& dataDir, bool* outOfRange) {
    if (outOfRange) *outOfRange = false;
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
        if (ticks > kLatestRunStartTicks) {
            if (outOfRange) *outOfRange = true;
            std::cerr << "wrenfall: '" << path.string() << "' records a run's end (ticks " << ticks
                      << ") too close to the latest time the clock can tell for a run to start from it; it "
                         "is not used, and the clock starts as on a new save\n";
            return std::nullopt;
        }
        if (ticks > 0) return ticks;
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
    // Two types under one name load as whichever the link order registered last: refuse to start.
    try {
        CheckComponentRegistrations();
    } catch (const std::logic_error& e) {
        return Fail(e.what());
    }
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
    // Something other than a file at the lock's name (a folder, a FIFO, a link) would refuse every start:
    // it is moved aside. A lock file the game may not open is reported, as a folder it cannot use.
    const fs::path lockPath = options.dataDir / FolderLock::FileName;
    if (Files::NameTaken(lockPath) && !Files::IsRegularFile(lockPath)) {
        const auto aside = Files::MoveAside(lockPath, &folderError);
        if (!aside)
            return Fail("cannot use '" + options.dataDir.string() + "' as the persistent data directory: '" +
                        lockPath.string() +
                        "' is not a regular file and cannot be moved aside: " + folderError);
        std::cerr << "wrenfall: '" << lockPath.string() << "' is not a regular file; moved it to '"
                  << aside->string() << "'\n";
    }
    bool heldElsewhere = false;
    std::optional<FolderLock> folderLock =
        FolderLock::TryAcquire(options.dataDir, &folderError, &heldElsewhere);
    if (!folderLock && heldElsewhere) {
        std::cerr << "wrenfall: another game is running on the persistent data directory '"
                  << options.dataDir.string() << "'; close it, or give another --data-dir\n";
        return 1;
    }
    if (!folderLock)
        return Fail("cannot use '" + options.dataDir.string() +
                    "' as the persistent data directory: " + folderError);

    // The game loads the save, else its backup (a start killed between the save's two renames leaves
    // only the backup): the play's start is checked against either.
    const fs::path savePath = options.dataDir / storage::GameSaveDataSetup::SaveFileName;
    const fs::path backupPath = options.dataDir / storage::detail::InsertBeforeExtension(
                                                      storage::GameSaveDataSetup::SaveFileName, ".bak");
    std::error_code error;
    const bool hasStable = fs::exists(savePath, error);
    const bool hasBackup = fs::exists(backupPath, error);
    const bool hasSave = hasStable || hasBackup;
    if (options.play && options.play->start == PlayFile::Start::New && hasSave)
        return Fail("the play starts from a new save (\"start\": \"new\"), but '" + options.dataDir.string() +
                    "' holds one (" + (hasStable ? savePath : backupPath).filename().string() +
                    "); leave out --data-dir for a temporary one, or give an empty directory");
    if (options.play && options.play->start == PlayFile::Start::Continue && !hasSave)
        return Fail("the play continues a save (\"start\": \"continue\"), but '" + options.dataDir.string() +
                    "' holds none; run a play that starts \"new\" on it first");
    if (options.play && !options.play->level.empty()) {
        if (auto refusal = UnknownLevel(options.data, options.play->level)) return Fail(*refusal);
    }
    // What a failing play puts back: each of the two files as it was, or none.
    const bool keepSave = options.play && hasSave;
    const std::optional<std::string> saveBefore = keepSave && hasStable ? ReadBytes(savePath) : std::nullopt;
    const std::optional<std::string> backupBefore =
        keepSave && hasBackup ? ReadBytes(backupPath) : std::nullopt;
    if (keepSave && hasStable && !saveBefore) return Fail("cannot read the save '" + savePath.string() + "'");
    if (keepSave && hasBackup && !backupBefore)
        return Fail("cannot read the save's backup '" + backupPath.string() + "'");

    Resources::SetRoot(builtin);
    if (!Application::SetPersistentDataPath(options.dataDir))
        return Fail("cannot use '" + options.dataDir.string() + "' as the persistent data directory");
    StartClock(options, hasStable ? savePath : backupPath, hasSave);
    if (!ClockReachesTheEnd(options))
        return Fail("the run would take the device clock past " + DateTime::MaxValue().ToIsoString() +
                    ", the latest time it can tell; give a shorter run");
    // The engine's start phases, as a device runs them; the first one starts the start-up log, which
    // reads the designer settings (as the game's type, so they are read once).
    app::RegisterDesignerSettings();
    app::BootstrapLogger::OnSubsystemRegistration();
    Engine::Init();
    // Kept for the run: its connections hand the levels' objects their collaborators as the levels load.
    const app::GameWiring wiring = app::WireGame();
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
        player->SetPurchaseDialog(&watch.PurchaseDialog());
        player->Start();
        watch.SetHudDetails(options.play->Watches("hud"));
        watch.SetEffects(options.play->Watches("effects"));
        watch.SetSteps(options.play->Watches("steps"));
        watch.SetCamera(options.play->Watches("camera"));
        if (const auto& screen = options.play->screen) {
            // Before the safe area, which is taken from the screen's size.
            Screen::SetResolution(screen->width, screen->height);
            Debug::Log(Format(CultureInfo::Invariant(), "Play: the device's screen is {0} x {1} px",
                              screen->width, screen->height));
        }
        if (const auto& insets = options.play->safeInsets) {
            // A phone with a notch: the sides the device keeps for itself are left out of the safe area.
            const Rect safe(float(insets->left), float(insets->bottom),
                            float(Screen::Width() - insets->left - insets->right),
                            float(Screen::Height() - insets->top - insets->bottom));
            Screen::SetSafeArea(safe);
            Debug::Log(
                Format(CultureInfo::Invariant(),
                       "Play: the device keeps {0} px at the top, {1} at the bottom, {2} at the left and "
                       "{3} at the right for itself (safe area {4} x {5} from ({6}, {7}))",
                       insets->top, insets->bottom, insets->left, insets->right, safe.width, safe.height,
                       safe.x, safe.y));
        }
        watch.Start();
        const std::size_t steps = options.play->steps.size();
        Debug::Log(Format(CultureInfo::Invariant(), "Play: {0} {1} over {2:0.###} s", steps,
                          steps == 1 ? "step" : "steps", options.play->Duration()));
        Debug::Log("Play: the clock starts at " + DeviceClock::UtcNow().ToIsoString() +
                   (hasSave ? ", where the save's last run ended" : " on a new save"));
    }
    // A play that names its first level (one with no way in yet) has the game load it instead of the
    // save's: the location is set the frame the save's location group appears, and the game manager is
    // told to start there, both before its start-up asks for a level. A continued save past the intro is
    // sent back to its last island at start-up; the manager's start level comes after that.
    // The hook goes on every way out of the run, a failed one too: it holds this frame's locals.
    struct LevelHook {
        int id = 0;
        ~LevelHook() {
            if (id) Engine::RemovePhaseHook(id);
        }
    } levelHook;
    bool levelInSave = false;
    bool levelToManager = false;
    if (options.play && !options.play->level.empty()) {
        levelHook.id = Engine::AddPhaseHook(EnginePhase::Input, [&levelInSave, &levelToManager, &options] {
            const std::string& level = options.play->level;
            if (!levelToManager) {
                if (session::GameManager* manager = session::GameManager::Instance()) {
                    manager->SetStartLevel(level);
                    levelToManager = true;
                }
            }
            if (levelInSave) return;
            auto locations = storage::SaveGroup<storage::SaveLocationMembers>();
            if (!locations) return;
            levelInSave = true;
            locations->SetCurrentLocation(level);
            Debug::Log("Play: the game starts in the level '" + level + "'");
        });
    }
    app::BootstrapLogger::OnBeforeSceneLoad();
    online::AnnounceOnlineMode(options.online, online::nakama::BuildServerKey());
    // The start-up builds the game-server client from these addresses.
    online::SetRunEndpoints(options.online);
    OnlineWatch onlineWatch(options.play.has_value(), options.verbose);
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
        onlineWatch.Update();
        if (player && player->Failed()) {
            playFailed = true;
            break;
        }
        // In simulated time a short job on the worker pool (reading and checking a content bundle, say)
        // ends before the next frame, as it would at a device's frame rate, instead of after however
        // many frames the machine gets through meanwhile, so a run repeats on a slow machine too.
        // The start-up's content transfers (the remote catalogue and its update check, with a content
        // endpoint) are waited for the same way, so the game it starts is up by the same frame however
        // slow the machine; later transfers (a level's download behind its screen) are not. The bounds
        // only keep a stuck job or transfer from hanging the run.
        if (!options.realtime) {
            ThreadPool::WaitIdle(std::chrono::seconds(10));
            const Task<void>& startup = app::Bootstrap::HostRun();
            if (!startup.IsValid() || !startup.IsCompleted())
                HttpTransfer::WaitIdle(std::chrono::seconds(10));
        }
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

    // A failed start-up has posted its failure to the engine's console for the frame loop's next pump,
    // which the run no longer reaches: it is delivered before anything is torn down.
    if (app::Bootstrap::HostRun().IsValid() && app::Bootstrap::HostRun().IsFaulted())
        MainThreadContext::Pump();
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
    // save; a play that could not go on leaves the save as it was. A start-up that failed ran no game
    // time: the record of the last run's end stays as it was.
    const bool startupFailed = app::Bootstrap::HostRun().IsValid() && app::Bootstrap::HostRun().IsFaulted();
    if (!playFailed) {
        Application::SimulatePause(true);
        LogScheduledNotifications();
        if (!startupFailed) RecordRunEnd(options.dataDir);
    }
    Application::Quit(0);
    if (player)
        Debug::Log(Format(CultureInfo::Invariant(), "Play: {0} of {1} steps delivered", player->Delivered(),
                          options.play->steps.size()));
    Debug::Log(Format(CultureInfo::Invariant(), "Wrenfall stopped after {0} frames ({1:0.###} s)", frame,
                      Time::RealtimeSinceStartup()));
    // Read once the game has written the save for the last time; what the player has comes last.
    if (!playFailed) LogSaveSummary(watch.FarmPlotSites());
    int exitCode = Application::ExitCode();
    if (player) {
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
    // The fog's last saves are packed and written on the worker pool, which drops what is still queued
    // when the process ends: they are waited for here.
    session::FogOfWar::FinishSaves();
    if (playFailed) {
        // Whatever the run wrote on its way is undone: the save is the one it began with, or none.
        const auto putBack = [&error](const fs::path& path, const std::optional<std::string>& bytes) {
            return bytes ? WriteBytes(path, *bytes) : (fs::remove(path, error), !error);
        };
        const bool restored = putBack(savePath, saveBefore) & putBack(backupPath, backupBefore);
        std::cerr << "wrenfall: "
                  << (restored ? "the save is left as it was before the run"
                               : "cannot put back the save '" + savePath.string() + "'")
                  << "\n";
    }
    return exitCode;
}

}  // namespace wf::tools
