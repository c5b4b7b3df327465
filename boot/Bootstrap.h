#pragma once
// The first scene's start-up component. When the engine creates it, it builds the application host with
// the start-up logger, the splash and every service module of the game in a fixed order, adds the game's
// own initialisation as the host's last action, starts the host and destroys its own object. What it
// configures runs later, inside the host run, layer by layer; the splash stays up until the game's
// initialisation has finished.

#include <functional>
#include <memory>
#include <string>

#include "app/host/IAppHost.h"
#include "boot/framework/NimboToolsConfig.h"
#include "boot/splash/AppSplash.h"
#include "engine/async/Task.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf::devconsole {
class DevConsoleConfig;
}
namespace wf::session {
class GameManager;
}

namespace wf::app {

class Bootstrap : public Component {
public:
    static constexpr const char* kCreatedLine = "Bootstrap created";
    static constexpr const char* kInvokeDeferredEventsLine = "Invoke deferred events";
    static constexpr const char* kGameManagerBeginInitLine = "GameManager Begin Init.";
    static constexpr const char* kGameManagerInitCompletedLine = "GameManager Init Completed.";
    static constexpr const char* kGameManagerMissingMessage =
        "Bootstrap: no game manager is set; the start-up loads no level.";
    static constexpr const char* kShowSupportButtonActionName = "Bootstrap.ShowSupportButton";
    static constexpr const char* kAppInitializeActionName = "Bootstrap.OnAppInitializeAsync";

    // The host run the last start-up component started in this process (invalid before any); the
    // executable reads its outcome.
    static const Task<void>& HostRun();

    // What the framework core's configure callback sets: the ads filters, the haptic lock and app review.
    // The filters read the save, the designer settings and the kit whenever the services ask.
    static void ConfigureNimboTools(NimboToolsConfig& config, const std::string& appleAppId);
    // The developer console's openers: Ctrl+D, a three-finger tap, the overlay button.
    static void ConfigureDevConsole(devconsole::DevConsoleConfig& config);
    // Whether the developer console exists in this build: a development build whose development
    // settings enable it.
    static bool IsDevConsoleAllowed();

    // Tests: a step run on the builder after every module and action was added, just before the host
    // starts (to add a failing action, say), and the state at process start.
    static void SetBeforeRunForTests(std::function<void(IAppHostBuilder&)> step);
    static void ResetForTests();

protected:
    void Awake() override;

private:
    void BuildAndRunHost();
    static Task<void> OnAppInitializeAsync(Ref<session::GameManager> gameManager, CancellationToken token);

    Ref<AppSplash> _splash;
    std::shared_ptr<Sprite> _splashImage;
    // The localization settings asset, by its resource name.
    std::string _localizationServiceConfig;
    // The application's id in the other mobile platform's store, for app review there.
    std::string _appleAppId;
    // The game manager whose initialisation (it loads the first level) the start-up awaits.
    Ref<session::GameManager> _gameManager;

public:
    WF_SERIALIZABLE(Bootstrap, WF_FIELD(_splash), WF_FIELD(_splashImage), WF_FIELD(_gameManager),
                    WF_FIELD(_localizationServiceConfig), WF_FIELD(_appleAppId))
};

}  // namespace wf::app
