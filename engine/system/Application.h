#pragma once
// What the game reads about the application and the device it runs on (data folder, version, platform,
// screen, network reachability, language) and the application's life events. The executable sets the
// values at start-up; tests set them and call Reset() afterwards. Main thread, except the plain getters.

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace wf {

enum class RuntimePlatform {
    OSXEditor,
    OSXPlayer,
    WindowsPlayer,
    WindowsEditor,
    IPhonePlayer,
    Android,
    LinuxPlayer,
    EditorLinux,
    LinuxEditor = EditorLinux,
    WebGLPlayer,
};

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

// A rectangle in screen pixels, from the bottom-left corner.
struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool operator==(const ScreenRect&) const = default;
};

class Application {
public:
    // The device's persistent data folder (empty until set). Setting it creates the folder; false (and
    // an error logged) when that fails, the path being kept all the same.
    static std::filesystem::path PersistentDataPath();
    static bool SetPersistentDataPath(const std::filesystem::path& path);

    static std::string Version();
    static void SetVersion(std::string version);

    // The application's identifier (its package name).
    static std::string Identifier();
    static void SetIdentifier(std::string identifier);

    // Asks the platform for the advertising identifier; the callback gets it (empty when the request
    // failed), whether tracking is enabled, and an error text. False, and no call, when the platform
    // cannot answer such a request (a headless device cannot).
    using AdvertisingIdentifierCallback =
        std::function<void(const std::string& identifier, bool trackingEnabled, const std::string& error)>;
    static bool RequestAdvertisingIdentifierAsync(const AdvertisingIdentifierCallback& callback);

    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    // Whether the platform is one of the editor platforms (never, unless a test sets one).
    static bool IsEditor();
    static bool IsMobilePlatform();

    static std::string SystemLanguage();
    static void SetSystemLanguage(std::string language);

    // 32 lowercase hexadecimal digits, made once per data folder and kept in its "device-id" file
    // (in memory only while no data folder is set).
    static std::string DeviceUniqueIdentifier();

    // -1: the platform's default frame rate.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int frameRate);

    static double RefreshRate();
    static void SetRefreshRate(double hertz);
    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenWidth(int width);
    static void SetScreenHeight(int height);
    static void SetScreenSize(int width, int height);
    // The area free of notches and rounded corners: the whole screen unless set.
    static ScreenRect SafeArea();
    static void SetSafeArea(ScreenRect area);
    static void ClearSafeArea();

    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    static bool IsFocused();
    static bool IsPaused();

    // true when the application goes to the background, false when it returns.
    static Event<bool>& OnPause();
    static Event<bool>& OnFocus();
    static Event<>& OnQuitting();
    // Raised right after OnQuitting's handlers, for the engine's stores that must write what those
    // handlers changed (preferences).
    static Event<>& AfterQuitting();

    // Raise OnPause / OnFocus when the state changes (a repeated state raises nothing). An exception
    // from a handler is logged and ends that raise.
    static void SimulatePause(bool paused);
    static void SimulateFocus(bool focused);
    // Records the quit request and raises OnQuitting then AfterQuitting, the first time only; the
    // executable ends its frame loop once QuitRequested() is set.
    static void Quit(int exitCode = 0);
    static bool QuitRequested();
    static int ExitCode();

    // Tests: restores every default and removes every event handler.
    static void Reset();
};

}  // namespace wf
