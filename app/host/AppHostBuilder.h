#pragma once
// The common host builder: collects the splash, the start-up logger, modules and actions, and builds
// the host over them. Modules attach as they are added, so their actions enter each layer's lists in
// the order the modules were added.

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/host/AppHostActions.h"
#include "app/host/AppHostBuilderExtensions.h"
#include "app/host/IAppHost.h"

namespace wf::app {

inline constexpr const char* kLoggerCanceledMessage = "Logger canceled.";
// "Module '{0}' already exists." with the module's class name.
inline constexpr const char* kModuleAlreadyExistsFormat = "Module '{0}' already exists.";

class CommonAppHostBuilder final : public IAppHostBuilder {
public:
    CommonAppHostBuilder();
    ~CommonAppHostBuilder() override;

    // Stores the splash (replacing an earlier one; null allowed).
    IAppHostBuilder& SetApplicationSplash(std::shared_ptr<IAppSplash> splash) override;
    // Stops an earlier logger ("Logger canceled."), stores this one and starts it unless it runs.
    IAppHostBuilder& SetBootstrapLogger(std::shared_ptr<IBootstrapLogger> logger) override;
    // Null is ignored; logs "Add configure action {0}" / "Add run action {0}".
    IAppHostBuilder& AddConfigureAction(std::shared_ptr<IAppHostAction> action) override;
    IAppHostBuilder& AddRunAction(std::shared_ptr<IAppHostAction> action) override;
    // Null is ignored; the same module object twice is InvalidOperationException "Module '{0}' already
    // exists.". Logs "Add module {0}" and attaches the module at once.
    IAppHostBuilder& AddModule(std::shared_ptr<IAppHostModule> module) override;
    // A new host over this builder's parts (the action and layer collections are shared with it). The
    // host's persistent scene object exists from here on.
    std::shared_ptr<IAppHost> Build() override;

    // The dependency container, created with default options on first use.
    IServiceContainer& ServiceContainer();

    const std::shared_ptr<IAppSplash>& ApplicationSplash() const { return _appSplash; }
    const std::shared_ptr<IBootstrapLogger>& BootstrapLogger() const { return _logger; }

private:
    std::shared_ptr<IServiceContainer> _serviceContainer;
    std::shared_ptr<IAppSplash> _appSplash;
    std::shared_ptr<IBootstrapLogger> _logger;
    std::unordered_set<std::shared_ptr<IAppHostModule>> _modules;  // by identity
    std::vector<std::shared_ptr<IAppHostModule>> _modulesInOrder;
    std::shared_ptr<AppHostLayersCollection> _layers;
    std::shared_ptr<AppHostActionsCollection> _configureActions;
    std::shared_ptr<AppHostActionsCollection> _runActions;
};

}  // namespace wf::app
