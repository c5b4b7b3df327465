/*
 * Runs the actions collected by the builder, one at a time. RunAsync wraps the run and decides how
 * the start-up logger ends, RunInternalAsync attaches the host and walks the layers between
 * showing and hiding the splash, and ExecuteActionsAsync handles one list of one layer. An
 * exception at any depth, cancellation included, skips everything that remains and comes out
 * through RunAsync.
 */
#include "app/host/CommonAppHost.h"

#include <exception>
#include <vector>

#include "app/host/AppHost.h"
#include "app/host/AppHostObject.h"

namespace wf::app {

CommonAppHost::CommonAppHost(std::shared_ptr<IServiceContainer> serviceContainer,
                             std::shared_ptr<IAppSplash> appSplash,
                             std::shared_ptr<IBootstrapLogger> bootstrapLogger,
                             std::shared_ptr<AppHostLayersCollection> layers,
                             std::shared_ptr<AppHostActionsCollection> configureActions,
                             std::shared_ptr<AppHostActionsCollection> runActions,
                             std::vector<std::shared_ptr<IAppHostModule>> modules)
    : _appSplash(std::move(appSplash)),
      _layers(std::move(layers)),
      _configureActions(std::move(configureActions)),
      _runActions(std::move(runActions)),
      _serviceContainer(std::move(serviceContainer)),
      _hostObject(CommonAppHostObject::Create()),
      _bootstrapLogger(std::move(bootstrapLogger)),
      _modules(std::move(modules)) {}

IAppHostObject* CommonAppHost::HostObject() {
    return _hostObject.Get();
}

void CommonAppHost::LogLine(const std::string& message) {
    if (_bootstrapLogger) Log(*_bootstrapLogger, message);
}

wf::Task<void> CommonAppHost::RunAsync(wf::CancellationToken token) {
    auto self = shared_from_this();  // the run keeps its host alive
    std::exception_ptr failure;
    try {
        co_await RunInternalAsync(token);
    } catch (...) {
        failure = std::current_exception();
    }
    // The logger is stopped with the failure first, then the same exception is rethrown so that
    // the returned task ends with it.
    if (failure) {
        if (_bootstrapLogger) _bootstrapLogger->Stop(false, failure);
        std::rethrow_exception(failure);
    }
    if (_bootstrapLogger) {
        // Written before Stop so that the line is still part of the logger's report.
        Log(*_bootstrapLogger, "= AppHost Running Complete");
        if (_bootstrapLogger->EnableAutostop()) _bootstrapLogger->Stop(true);
    }
}

wf::Task<void> CommonAppHost::RunInternalAsync(wf::CancellationToken token) {
    // Attaching comes first: if another host is attached this throws, and neither the splash nor
    // any action has started.
    AppHost::AttachAppHost(shared_from_this());
    LogLine("= AppHost Running Started");
    if (_appSplash) {
        LogLine("== Show splash");
        co_await _appSplash->ShowAsync(token);
    }
    // A copy: an action may add layers to the shared collection while the run goes on.
    std::vector<AppHostLayer> layers = _layers->Layers();
    for (AppHostLayer layer : layers) {
        co_await ExecuteActionsAsync(*_configureActions, layer, token);
        co_await ExecuteActionsAsync(*_runActions, layer, token);
    }
    if (_appSplash) {
        LogLine("== Hide splash");
        co_await _appSplash->HideAsync(token);
    }
    // Reached only on success. Whatever the splash and the actions hold is released here, and
    // another run of this host would find no actions left.
    _appSplash.reset();
    _configureActions->Clear();
    _runActions->Clear();
}

wf::Task<void> CommonAppHost::ExecuteActionsAsync(const AppHostActionsCollection& actions, AppHostLayer layer,
                                                  wf::CancellationToken token) {
    const auto* list = actions.GetActions(layer);
    if (!list) co_return;
    // A copy, for the same reason as the layers.
    std::vector<std::shared_ptr<IAppHostAction>> snapshot = *list;
    for (auto& action : snapshot) {
        LogLine("== Execute action " + action->ToString() + " [Layer: " + AppHostLayerName(layer) + "]");
        co_await action->Execute(*this, token);
        // Checked after each action, so cancelling during the last one still ends the run as
        // cancelled, while a token cancelled beforehand lets the first action finish.
        token.ThrowIfCancellationRequested();
    }
}

}  // namespace wf::app
