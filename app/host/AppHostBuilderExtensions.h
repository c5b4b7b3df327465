#pragma once
// Helpers on any host builder: configure and run actions from plain callables (synchronous, or
// returning a task), with an explicit layer or on CommonServices, each with the display name the host's
// log lines show; and Run, which builds the host and starts its run without waiting for it.

#include <functional>
#include <memory>
#include <string>

#include "app/host/AppHostActions.h"
#include "app/host/IAppHost.h"

namespace wf::app {

using SyncHostCallable = std::function<void(IAppHost&)>;
using AsyncHostCallable = std::function<wf::Task<void>(IAppHost&, wf::CancellationToken)>;

IAppHostBuilder& AddConfigureAction(IAppHostBuilder& builder, AppHostLayer layer, SyncHostCallable action,
                                    std::string displayName);
IAppHostBuilder& AddConfigureAction(IAppHostBuilder& builder, AppHostLayer layer, AsyncHostCallable action,
                                    std::string displayName);
IAppHostBuilder& AddConfigureAction(IAppHostBuilder& builder, SyncHostCallable action,
                                    std::string displayName);
IAppHostBuilder& AddConfigureAction(IAppHostBuilder& builder, AsyncHostCallable action,
                                    std::string displayName);

IAppHostBuilder& AddRunAction(IAppHostBuilder& builder, AppHostLayer layer, SyncHostCallable action,
                              std::string displayName);
IAppHostBuilder& AddRunAction(IAppHostBuilder& builder, AppHostLayer layer, AsyncHostCallable action,
                              std::string displayName);
IAppHostBuilder& AddRunAction(IAppHostBuilder& builder, SyncHostCallable action, std::string displayName);
IAppHostBuilder& AddRunAction(IAppHostBuilder& builder, AsyncHostCallable action, std::string displayName);

// AppHostExtensions.RunAsync: the host's run on the global token.
wf::Task<void> RunAsync(IAppHost& host);

// Builds the host and starts its run on the global token; returns the host at once. A failed run is
// written to the engine console (a cancelled one is not). The launch action, when given, is called
// with the host on the main-thread context when the run ends, whatever the outcome.
std::shared_ptr<IAppHost> Run(IAppHostBuilder& builder, std::function<void(IAppHost&)> launchAction = {});

}  // namespace wf::app
