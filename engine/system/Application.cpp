/*
 * Keeps process-wide application state in one AppState behind a single mutex, with the four life
 * events beside it. Getters and setters go through Locked, and getters hand back copies.
 * SimulatePause, SimulateFocus and Quit record their change under the lock and raise events after
 * releasing it, so a handler can call back into Application. The device identifier belongs to the
 * data folder, so set the folder before asking for an identifier that is meant to last.
 */
#include "engine/system/Application.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <random>
#include <utility>

#include "engine/system/Files.h"
#include "engine/system/Log.h"

namespace wf {
namespace {

// Renaming this gives existing data folders a new identifier, since the old file is no longer
// read.
constexpr const char* kDeviceIdFile = "device-id";

struct AppState {
    std::filesystem::path persistentDataPath;
    std::string version = "1.0.0";
    std::string identifier = "com.wrenfall.game";
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::string systemLanguage = "English";
    int targetFrameRate = -1;
    double refreshRate = 60;
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Empty stands for the whole screen, worked out at each read.
    std::optional<ScreenRect> safeArea;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    bool focused = true;
    bool paused = false;
    bool quitRequested = false;
    int exitCode = 0;
    // The device identifier, and the data folder it belongs to.
    std::optional<std::string> deviceId;
    std::filesystem::path deviceIdFolder;
};

std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

// The caller must hold Mutex() for as long as it uses the reference.
AppState& State() {
    static AppState state;
    return state;
}

// Runs f under the lock. The auto return type yields a value, so a returned member is copied
// before the lock goes. The mutex is not recursive: f must not call an Application method that
// locks.
template <class F>
auto Locked(F&& f) {
    std::lock_guard lock(Mutex());
    return f(State());
}

bool IsDeviceId(std::string_view text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Takes eight digits from each 32-bit draw, lowest four bits first, so four draws fill the
// identifier; a draw of 0x1234abcd appends "dcba4321".
std::string NewDeviceId() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device source;
    std::string id;
    while (id.size() < 32) {
        auto bits = source();
        for (int i = 0; i < 8 && id.size() < 32; ++i, bits >>= 4) id += kHex[bits & 15];
    }
    return id;
}

// Catches whatever a handler throws, so Quit still reaches AfterQuitting when an OnQuitting
// handler fails.
template <class... Args>
void Raise(const Event<Args...>& event, Args... args) {
    try {
        event.Invoke(args...);
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

}  // namespace

std::filesystem::path Application::PersistentDataPath() {
    return Locked([](AppState& s) { return s.persistentDataPath; });
}

// Creates the folder and logs outside the lock. An empty path creates nothing and counts as
// success.
bool Application::SetPersistentDataPath(const std::filesystem::path& path) {
    std::string error;
    bool created = path.empty() || Files::CreateDirectories(path, &error);
    Locked([&](AppState& s) { s.persistentDataPath = path; });
    if (!created) Debug::LogError("Cannot use the persistent data path: " + error);
    return created;
}

std::string Application::Version() {
    return Locked([](AppState& s) { return s.version; });
}
void Application::SetVersion(std::string version) {
    Locked([&](AppState& s) { s.version = std::move(version); });
}

std::string Application::Identifier() {
    return Locked([](AppState& s) { return s.identifier; });
}
void Application::SetIdentifier(std::string identifier) {
    Locked([&](AppState& s) { s.identifier = std::move(identifier); });
}

bool Application::RequestAdvertisingIdentifierAsync(const AdvertisingIdentifierCallback&) {
    // No advertising service on a headless device.
    return false;
}

RuntimePlatform Application::Platform() {
    return Locked([](AppState& s) { return s.platform; });
}
void Application::SetPlatform(RuntimePlatform platform) {
    Locked([&](AppState& s) { s.platform = platform; });
}

bool Application::IsEditor() {
    // LinuxEditor is an alias of EditorLinux; a case of its own would be a duplicate label and not
    // compile.
    switch (Platform()) {
        case RuntimePlatform::OSXEditor:
        case RuntimePlatform::WindowsEditor:
        case RuntimePlatform::EditorLinux:
            return true;
        default:
            return false;
    }
}

bool Application::IsMobilePlatform() {
    // Read once, so both comparisons see the same value even if another thread sets the platform
    // meanwhile.
    auto platform = Platform();
    return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer;
}

std::string Application::SystemLanguage() {
    return Locked([](AppState& s) { return s.systemLanguage; });
}
void Application::SetSystemLanguage(std::string language) {
    Locked([&](AppState& s) { s.systemLanguage = std::move(language); });
}

std::string Application::DeviceUniqueIdentifier() {
    // Held through the file work, so two threads cannot each make an identifier for one folder.
    // The path is read from the state directly because PersistentDataPath() would lock the mutex
    // again.
    std::lock_guard lock(Mutex());
    auto& s = State();
    // An identifier made while no folder was set stops matching once a folder is set.
    if (s.deviceId && s.deviceIdFolder == s.persistentDataPath) return *s.deviceId;
    s.deviceIdFolder = s.persistentDataPath;
    if (s.persistentDataPath.empty()) {
        s.deviceId = NewDeviceId();
        return *s.deviceId;
    }
    auto file = s.persistentDataPath / kDeviceIdFile;
    if (auto text = Files::ReadAll(file)) {
        // Drops the newline stored after the digits: 33 characters become 32. Text of nothing but
        // whitespace gives npos and becomes empty, which IsDeviceId refuses.
        auto end = text->find_last_not_of(" \t\r\n");
        text->resize(end == std::string::npos ? 0 : end + 1);
        if (IsDeviceId(*text)) {
            s.deviceId = *text;
            return *s.deviceId;
        }
        if (Files::Exists(file))
            Debug::LogWarning("The device identifier file '" + file.string() +
                              "' is invalid; making a new one.");
    }
    // Remembered before the write, so after a failed write later calls for this folder still get
    // the same identifier, until Reset.
    s.deviceId = NewDeviceId();
    std::string error;
    if (!Files::WriteAtomic(file, *s.deviceId + "\n", &error)) {
        Debug::LogError("Cannot store the device identifier: " + error);
    }
    return *s.deviceId;
}

int Application::TargetFrameRate() {
    return Locked([](AppState& s) { return s.targetFrameRate; });
}
void Application::SetTargetFrameRate(int frameRate) {
    Locked([&](AppState& s) { s.targetFrameRate = frameRate; });
}

double Application::RefreshRate() {
    return Locked([](AppState& s) { return s.refreshRate; });
}
void Application::SetRefreshRate(double hertz) {
    Locked([&](AppState& s) { s.refreshRate = hertz; });
}

int Application::ScreenWidth() {
    return Locked([](AppState& s) { return s.screenWidth; });
}
int Application::ScreenHeight() {
    return Locked([](AppState& s) { return s.screenHeight; });
}
void Application::SetScreenWidth(int width) {
    Locked([&](AppState& s) { s.screenWidth = width; });
}
void Application::SetScreenHeight(int height) {
    Locked([&](AppState& s) { s.screenHeight = height; });
}
// One lock for both, so SafeArea() on another thread cannot combine the new width with the old
// height.
void Application::SetScreenSize(int width, int height) {
    Locked([&](AppState& s) {
        s.screenWidth = width;
        s.screenHeight = height;
    });
}

ScreenRect Application::SafeArea() {
    return Locked([](AppState& s) {
        return s.safeArea.value_or(
            ScreenRect{0, 0, static_cast<float>(s.screenWidth), static_cast<float>(s.screenHeight)});
    });
}
void Application::SetSafeArea(ScreenRect area) {
    Locked([&](AppState& s) { s.safeArea = area; });
}
void Application::ClearSafeArea() {
    Locked([](AppState& s) { s.safeArea.reset(); });
}

NetworkReachability Application::InternetReachability() {
    return Locked([](AppState& s) { return s.reachability; });
}
void Application::SetInternetReachability(NetworkReachability reachability) {
    Locked([&](AppState& s) { s.reachability = reachability; });
}

bool Application::IsFocused() {
    return Locked([](AppState& s) { return s.focused; });
}
bool Application::IsPaused() {
    return Locked([](AppState& s) { return s.paused; });
}

Event<bool>& Application::OnPause() {
    static Event<bool> event;
    return event;
}
Event<bool>& Application::OnFocus() {
    static Event<bool> event;
    return event;
}
Event<>& Application::OnQuitting() {
    static Event<> event;
    return event;
}
Event<>& Application::AfterQuitting() {
    static Event<> event;
    return event;
}

void Application::SimulatePause(bool paused) {
    // exchange stores the new value and returns the old one: going from false to true reports a
    // change, true to true does not.
    bool changed = Locked([&](AppState& s) { return std::exchange(s.paused, paused) != paused; });
    if (changed) Raise(OnPause(), paused);
}

void Application::SimulateFocus(bool focused) {
    bool changed = Locked([&](AppState& s) { return std::exchange(s.focused, focused) != focused; });
    if (changed) Raise(OnFocus(), focused);
}

void Application::Quit(int exitCode) {
    // The flag is set before the handlers run, so a handler that calls Quit again returns at once,
    // and a later exit code does not replace the first.
    bool first = Locked([&](AppState& s) {
        if (s.quitRequested) return false;
        s.quitRequested = true;
        s.exitCode = exitCode;
        return true;
    });
    if (!first) return;
    Raise(OnQuitting());
    Raise(AfterQuitting());
}

bool Application::QuitRequested() {
    return Locked([](AppState& s) { return s.quitRequested; });
}
int Application::ExitCode() {
    return Locked([](AppState& s) { return s.exitCode; });
}

// The identifier file stays on disk, so the same folder gives the same identifier afterwards.
// Pause and focus return to their defaults without raising events.
void Application::Reset() {
    Locked([](AppState& s) { s = AppState{}; });
    OnPause().Clear();
    OnFocus().Clear();
    OnQuitting().Clear();
    AfterQuitting().Clear();
}

}  // namespace wf
