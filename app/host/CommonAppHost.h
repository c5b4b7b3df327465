#pragma once
// The built host: runs the configure and run actions of every layer once, from the highest layer to
// the lowest, one action at a time, while the splash covers the screen.

#include <memory>
#include <vector>

#include "app/host/AppHostActions.h"
#include "app/host/IAppHost.h"
#include "engine/scene/Object.h"

namespace wf::app {

class CommonAppHostObject;

class CommonAppHost final : public IAppHost, public std::enable_shared_from_this<CommonAppHost> {
public:
    // Creates the persistent scene object at once.
    CommonAppHost(std::shared_ptr<IServiceContainer> serviceContainer, std::shared_ptr<IAppSplash> appSplash,
                  std::shared_ptr<IBootstrapLogger> bootstrapLogger,
                  std::shared_ptr<AppHostLayersCollection> layers,
                  std::shared_ptr<AppHostActionsCollection> configureActions,
                  std::shared_ptr<AppHostActionsCollection> runActions,
                  std::vector<std::shared_ptr<IAppHostModule>> modules = {});

    IServiceContainer& ServiceContainer() override { return *_serviceContainer; }
    IAppHostObject* HostObject() override;
    const std::shared_ptr<IBootstrapLogger>& BootstrapLogger() const { return _bootstrapLogger; }

    // Attaches the host, then runs the layers. On completion logs "= AppHost Running Complete" and
    // stops an autostopping start-up logger; on failure (cancellation included) stops the logger with
    // the failure and ends with it. A failed action leaves the splash shown and the lists uncleared.
    wf::Task<void> RunAsync(wf::CancellationToken token) override;

private:
    wf::Task<void> RunInternalAsync(wf::CancellationToken token);
    wf::Task<void> ExecuteActionsAsync(const AppHostActionsCollection& actions, AppHostLayer layer,
                                       wf::CancellationToken token);
    void LogLine(const std::string& message);

    std::shared_ptr<IAppSplash> _appSplash;
    std::shared_ptr<AppHostLayersCollection> _layers;
    std::shared_ptr<AppHostActionsCollection> _configureActions;
    std::shared_ptr<AppHostActionsCollection> _runActions;
    std::shared_ptr<IServiceContainer> _serviceContainer;
    wf::Ref<CommonAppHostObject> _hostObject;
    std::shared_ptr<IBootstrapLogger> _bootstrapLogger;
    // The modules the builder attached: their actions may point back at them, so they live as long as
    // the host does.
    std::vector<std::shared_ptr<IAppHostModule>> _modules;
};

}  // namespace wf::app
