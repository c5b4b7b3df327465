#pragma once
// The host's splash: finds or makes a splash component when the run starts, shows it, and hides it
// when the run is over, never before the configured minimum time of real time has passed.

#include <functional>
#include <memory>
#include <string>

#include "app/host/IAppHost.h"
#include "boot/splash/NimboAppSplash.h"

namespace wf::app {

class NimboAppSplashController final : public IAppSplash {
public:
    static constexpr const char* DefaultSplashResourcePath = "AppSplash/DefaultNimboAppSplash";
    static constexpr const char* TemporarySplashResourcePath = "AppSplash/TemporaryNimboAppSplash";
    static constexpr const char* FailedToCreateMessage = "Failed to create application splash";

    // Null: a new configuration with the default minimum time.
    explicit NimboAppSplashController(std::shared_ptr<NimboAppSplashConfig> config = nullptr);

    wf::Task<void> ShowAsync(wf::CancellationToken token) override;
    wf::Task<void> HideAsync(wf::CancellationToken token) override;

    const NimboAppSplashConfig& Config() const { return *_config; }
    // The splash on screen (null before showing, after hiding, or when none could be made).
    NimboAppSplash* Splash() const { return _splash.Get(); }

private:
    NimboAppSplash* FindOrCreateSplash() const;

    std::shared_ptr<NimboAppSplashConfig> _config;
    Ref<NimboAppSplash> _splash;
    float _timestamp = 0;
};

// Sets a splash controller as the builder's splash; each form builds its own configuration.
IAppHostBuilder& SetNimboApplicationSplash(IAppHostBuilder& builder);
IAppHostBuilder& SetNimboApplicationSplash(IAppHostBuilder& builder,
                                           std::shared_ptr<NimboAppSplashConfig> config);
IAppHostBuilder& SetNimboApplicationSplash(IAppHostBuilder& builder,
                                           const std::function<void(NimboAppSplashConfig&)>& configure);
IAppHostBuilder& SetNimboApplicationSplash(IAppHostBuilder& builder, NimboAppSplash* reference);
IAppHostBuilder& SetNimboApplicationSplash(IAppHostBuilder& builder, NimboAppSplash* reference,
                                           std::shared_ptr<Sprite> sprite);
IAppHostBuilder& SetNimboApplicationSplash(IAppHostBuilder& builder, std::shared_ptr<Sprite> sprite);
IAppHostBuilder& SetNimboApplicationSplash(IAppHostBuilder& builder, const std::string& pathToSplashResource);

}  // namespace wf::app
