#include "app/host/AppHostBuilder.h"

#include "app/host/CommonAppHost.h"
#include "app/host/ServiceContainer.h"
#include "app/host/ServiceErrors.h"

namespace wf::app {

CommonAppHostBuilder::CommonAppHostBuilder()
    : _layers(std::make_shared<AppHostLayersCollection>()),
      _configureActions(std::make_shared<AppHostActionsCollection>()),
      _runActions(std::make_shared<AppHostActionsCollection>()) {}

CommonAppHostBuilder::~CommonAppHostBuilder() = default;

IAppHostBuilder& CommonAppHostBuilder::SetApplicationSplash(std::shared_ptr<IAppSplash> splash) {
    _appSplash = std::move(splash);
    return *this;
}

IAppHostBuilder& CommonAppHostBuilder::SetBootstrapLogger(std::shared_ptr<IBootstrapLogger> logger) {
    if (_logger)
        _logger->Stop(false, std::make_exception_ptr(wf::OperationCanceledException(kLoggerCanceledMessage)));
    _logger = std::move(logger);
    if (_logger && !_logger->IsRunning()) _logger->Start();
    return *this;
}

IAppHostBuilder& CommonAppHostBuilder::AddConfigureAction(std::shared_ptr<IAppHostAction> action) {
    if (!action) return *this;
    if (_logger) Log(*_logger, "Add configure action " + action->ToString());
    _layers->Add(action->Layer());
    _configureActions->Add(std::move(action));
    return *this;
}

IAppHostBuilder& CommonAppHostBuilder::AddRunAction(std::shared_ptr<IAppHostAction> action) {
    if (!action) return *this;
    if (_logger) Log(*_logger, "Add run action " + action->ToString());
    _layers->Add(action->Layer());
    _runActions->Add(std::move(action));
    return *this;
}

IAppHostBuilder& CommonAppHostBuilder::AddModule(std::shared_ptr<IAppHostModule> module) {
    if (!module) return *this;
    if (_modules.contains(module))
        throw InvalidOperationException("Module '" + module->TypeName() + "' already exists.");
    if (_logger) Log(*_logger, "Add module " + module->ToString());
    _modules.insert(module);
    _modulesInOrder.push_back(module);
    module->AttachToAppHostBuilder(*this);
    return *this;
}

IServiceContainer& CommonAppHostBuilder::ServiceContainer() {
    if (!_serviceContainer) _serviceContainer = std::make_shared<wf::app::ServiceContainer>();
    return *_serviceContainer;
}

std::shared_ptr<IAppHost> CommonAppHostBuilder::Build() {
    // The host keeps the modules alive: their actions may point back at them.
    std::vector<std::shared_ptr<IAppHostModule>> modules(_modulesInOrder.begin(), _modulesInOrder.end());
    _modules.clear();
    _modulesInOrder.clear();
    ServiceContainer();
    return std::make_shared<CommonAppHost>(_serviceContainer, _appSplash, _logger, _layers, _configureActions,
                                           _runActions, std::move(modules));
}

}  // namespace wf::app
