#include "app/host/AppHostBuilderExtensions.h"

#include "app/host/AppCancellationTokenSource.h"
#include "app/host/TaskExtensions.h"

namespace wf::app {

IAppHostBuilder& AddConfigureAction(IAppHostBuilder& builder, AppHostLayer layer, SyncHostCallable action,
                                    std::string displayName) {
    return builder.AddConfigureAction(
        std::make_shared<AppHostAction>(std::move(action), layer, std::move(displayName)));
}
IAppHostBuilder& AddConfigureAction(IAppHostBuilder& builder, AppHostLayer layer, AsyncHostCallable action,
                                    std::string displayName) {
    return builder.AddConfigureAction(
        std::make_shared<AppHostActionAsync>(std::move(action), layer, std::move(displayName)));
}
IAppHostBuilder& AddConfigureAction(IAppHostBuilder& builder, SyncHostCallable action,
                                    std::string displayName) {
    return AddConfigureAction(builder, AppHostLayer::CommonServices, std::move(action),
                              std::move(displayName));
}
IAppHostBuilder& AddConfigureAction(IAppHostBuilder& builder, AsyncHostCallable action,
                                    std::string displayName) {
    return AddConfigureAction(builder, AppHostLayer::CommonServices, std::move(action),
                              std::move(displayName));
}

IAppHostBuilder& AddRunAction(IAppHostBuilder& builder, AppHostLayer layer, SyncHostCallable action,
                              std::string displayName) {
    return builder.AddRunAction(
        std::make_shared<AppHostAction>(std::move(action), layer, std::move(displayName)));
}
IAppHostBuilder& AddRunAction(IAppHostBuilder& builder, AppHostLayer layer, AsyncHostCallable action,
                              std::string displayName) {
    return builder.AddRunAction(
        std::make_shared<AppHostActionAsync>(std::move(action), layer, std::move(displayName)));
}
IAppHostBuilder& AddRunAction(IAppHostBuilder& builder, SyncHostCallable action, std::string displayName) {
    return AddRunAction(builder, AppHostLayer::CommonServices, std::move(action), std::move(displayName));
}
IAppHostBuilder& AddRunAction(IAppHostBuilder& builder, AsyncHostCallable action, std::string displayName) {
    return AddRunAction(builder, AppHostLayer::CommonServices, std::move(action), std::move(displayName));
}

wf::Task<void> RunAsync(IAppHost& host) {
    return host.RunAsync(AppCancellationTokenSource::GlobalToken());
}

std::shared_ptr<IAppHost> Run(IAppHostBuilder& builder, std::function<void(IAppHost&)> launchAction) {
    std::shared_ptr<IAppHost> host = builder.Build();
    wf::Task<void> run = RunAsync(*host);
    if (launchAction) {
        auto launched = ContinueInContextWith<void>(run, [host, launchAction = std::move(launchAction)](
                                                             const wf::Task<void>&) { launchAction(*host); });
        // A failing launch action is written to the console rather than lost.
        ApplyTaskExceptionLogger(launched);
    }
    ApplyTaskExceptionLogger(run);
    return host;
}

}  // namespace wf::app
