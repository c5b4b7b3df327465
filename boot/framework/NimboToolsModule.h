#pragma once
// The framework core as a host module. On the CommonServices layer its configure action copies the
// screen-layout settings and binds the framework's default user-input, alerts, audio, ads and haptic
// services wherever the game has bound none of its own; its run action picks the screen manager, runs
// the defaults it bound (with the input-and-music controls an ad pauses), runs localization and app
// review and applies the save's sound and haptic switches.

#include <functional>
#include <memory>
#include <string>

#include "app/host/IAppHost.h"
#include "app/host/LoadSceneAction.h"
#include "boot/framework/NimboToolsConfig.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::app {

class NimboToolsModule final : public IAppHostModule, public std::enable_shared_from_this<NimboToolsModule> {
public:
    explicit NimboToolsModule(NimboToolsConfig config) : _config(std::move(config)) {}

    // Both actions on CommonServices; both complete synchronously.
    void AttachToAppHostBuilder(IAppHostBuilder& builder) override;
    // The name the start-up log and the duplicate-module check show, as its actions are named.
    std::string TypeName() const override { return "Nimbo.NimboToolsModule"; }

    wf::Task<void> ConfigureAsync(IAppHost& host, wf::CancellationToken token);
    // Reaches the services through the running host's container (the one ServiceSingleton reads once the
    // host is attached), so it also works on hosts that are never attached.
    wf::Task<void> RunAsync(IAppHost& host, wf::CancellationToken token);

    const NimboToolsConfig& Config() const { return _config; }
    // Whether the configure step bound the framework's own service (false before it ran).
    bool UsesDefaultUserInputService() const { return _useDefaultUserInputService; }
    bool UsesDefaultAdsService() const { return _useDefaultAdsService; }
    bool UsesDefaultHapticService() const { return _useDefaultHapticService; }

private:
    void Configure(IAppHost& host);
    void Run(IAppHost& host);
    // Binds what an ad pauses (input and music) unless the game bound its own, before the default ads
    // service looks it up in its run.
    static void RegisterDefaultAdsPlaybackControls(IServiceContainer& container);

    // The default ads service keeps a pointer to its section, so the configuration lives here, as long as
    // the module (which the host's actions keep alive).
    NimboToolsConfig _config;
    bool _useDefaultUserInputService = false;
    bool _useDefaultAdsService = false;
    bool _useDefaultHapticService = false;
};

namespace NimboToolsModuleExtensions {

using ConfigureNimboTools = std::function<void(NimboToolsConfig&)>;

// Adds a NimboToolsModule with the default configuration and returns the builder.
IAppHostBuilder& AddNimboTools(IAppHostBuilder& builder);
IAppHostBuilder& AddNimboTools(IAppHostBuilder& builder, NimboToolsConfig config);
// Calls configure at once with the default configuration (while the builder is filled, not when the host
// runs), then adds the module with it. This is the form the game uses. A null configure keeps the
// defaults.
IAppHostBuilder& AddNimboTools(IAppHostBuilder& builder, const ConfigureNimboTools& configure);

// Adds the scene-loading configure action for the scene of screen class TScreen (see
// LoadSceneActionExtensions::LoadScene for when it is added).
template <class TScreen>
IAppHostBuilder& LoadScene(IAppHostBuilder& builder, bool force = false) {
    return LoadSceneActionExtensions::LoadScene(builder, ui::UIScreenLayout::GetSceneName<TScreen>(), force);
}

}  // namespace NimboToolsModuleExtensions

}  // namespace wf::app
