#pragma once
// The developer console as a host module. It works on two layers: on Core (before any other service is
// configured) it starts capturing the log, on CommonServices it registers the console class in the
// dependency container under IDevConsole and then initialises it, handing the captured log over to the
// console. The whole module is off when its predicate says so: no capture, no registration, no console.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/host/IAppHost.h"
#include "app/host/ServiceContainer.h"
#include "devconsole/shell/DevConsole.h"
#include "devconsole/shell/DevConsoleConfig.h"
#include "devconsole/shell/log/LogRecordsCache.h"

namespace wf::devconsole {

using DevConsoleConfigure = std::function<void(DevConsoleConfig&)>;
using DevConsolePredicate = std::function<bool()>;

class DevConsoleModule final : public app::IAppHostModule,
                               public std::enable_shared_from_this<DevConsoleModule> {
public:
    // Registers the console class in a container, exclusively under IDevConsole, as a singleton.
    using ConsoleRegistration = void (*)(app::IServiceContainer& container);

    // A module for the console class T (a DevConsole the container can construct). A null configuration
    // becomes a new default one; no predicate means enabled.
    template <class T>
    static std::shared_ptr<DevConsoleModule> Create(std::shared_ptr<DevConsoleConfig> config,
                                                    DevConsolePredicate predicate) {
        static_assert(std::is_base_of_v<DevConsole, T>, "the console class derives from DevConsole");
        return std::make_shared<DevConsoleModule>(&RegisterConsole<T>, std::move(config),
                                                  std::move(predicate));
    }

    DevConsoleModule(ConsoleRegistration registration, std::shared_ptr<DevConsoleConfig> config,
                     DevConsolePredicate predicate);

    // Adds, in this order: the log capture (configure, Core), the registration (configure,
    // CommonServices) and the initialisation (run, CommonServices).
    void AttachToAppHostBuilder(app::IAppHostBuilder& builder) override;
    std::string TypeName() const override { return "Cygnet.DevConsole.DevConsoleModule"; }

    // The predicate's answer, asked on the first call only (true without a predicate).
    bool IsEnabled();
    const std::shared_ptr<DevConsoleConfig>& Config() const { return _config; }
    // True once the console is registered in the container.
    bool IsBinded() const { return _binded; }

    void ConfigureLogCapture(app::IAppHost& host);
    void ConfigureConsole(app::IAppHost& host);
    void RunConsole(app::IAppHost& host);

private:
    template <class T>
    static void RegisterConsole(app::IServiceContainer& container) {
        app::CreateService<T>(container).template ExclusivelyBindTo<IDevConsole>().AsSingleton();
    }

    ConsoleRegistration _registration;
    std::shared_ptr<DevConsoleConfig> _config;
    DevConsolePredicate _predicate;
    std::optional<bool> _enabled;
    bool _binded = false;
    // The cache whose first reference this module took and hands over at initialisation.
    std::shared_ptr<LogRecordsCache> _logsCache;
};

namespace DevConsoleModuleExtension {

// Each form adds a DevConsoleModule for the console class T and returns the builder.
template <class T>
app::IAppHostBuilder& AddDevConsole(app::IAppHostBuilder& builder, std::shared_ptr<DevConsoleConfig> config,
                                    DevConsolePredicate predicate) {
    if (!config) config = std::make_shared<DevConsoleConfig>();
    return builder.AddModule(DevConsoleModule::Create<T>(std::move(config), std::move(predicate)));
}

template <class T>
app::IAppHostBuilder& AddDevConsole(app::IAppHostBuilder& builder, std::shared_ptr<DevConsoleConfig> config) {
    return AddDevConsole<T>(builder, std::move(config), DevConsolePredicate{});
}

// The configure action runs at once, during this call, on a new configuration.
template <class T>
app::IAppHostBuilder& AddDevConsole(app::IAppHostBuilder& builder, const DevConsoleConfigure& configure,
                                    DevConsolePredicate predicate) {
    auto config = std::make_shared<DevConsoleConfig>();
    if (configure) configure(*config);
    return AddDevConsole<T>(builder, std::move(config), std::move(predicate));
}

template <class T>
app::IAppHostBuilder& AddDevConsole(app::IAppHostBuilder& builder, const DevConsoleConfigure& configure) {
    return AddDevConsole<T>(builder, configure, DevConsolePredicate{});
}

template <class T>
app::IAppHostBuilder& AddDevConsole(app::IAppHostBuilder& builder, DevConsolePredicate predicate) {
    return AddDevConsole<T>(builder, std::make_shared<DevConsoleConfig>(), std::move(predicate));
}

template <class T>
app::IAppHostBuilder& AddDevConsole(app::IAppHostBuilder& builder) {
    return AddDevConsole<T>(builder, std::make_shared<DevConsoleConfig>(), DevConsolePredicate{});
}

}  // namespace DevConsoleModuleExtension

}  // namespace wf::devconsole
