#include "services/support/SupportModule.h"

#include <utility>

#include "app/core/Exceptions.h"
#include "app/host/AppHostBuilderExtensions.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "services/support/SupportService.h"

namespace wf::services {

SupportModule::SupportModule(std::optional<SupportServiceConfig> config, SupportServiceConfigure configure)
    : _config(std::move(config)), _configure(std::move(configure)) {}

void SupportModule::AttachToAppHostBuilder(app::IAppHostBuilder& builder) {
    std::shared_ptr<SupportModule> self = weak_from_this().lock();
    app::AddRunAction(builder, app::AppHostLayer::CommonServices,
                      app::SyncHostCallable([this, self](app::IAppHost& host) { Run(host); }),
                      kRunActionName);
}

void SupportModule::Run(app::IAppHost&) {
    if (!_config) {
        // The application's version until the configure action says otherwise; the headless engine has
        // no application identifier, so the id is the configure action's to give.
        SupportServiceConfig config;
        config.AppVersion = Application::Version();
        _config = config;
    }
    if (_configure) _configure(*_config);
    // The endpoint and token are the deployment's (the built-in "SupportService" settings); a build
    // that carries none runs without the support service rather than failing its start-up.
    try {
        SupportService::Instance().Run(*_config);
    } catch (const app::ArgumentNullException& error) {
        Debug::LogWarning("The support service is off: its setting \"" + error.ParamName() + "\" is empty.");
    }
}

namespace SupportModuleExtensions {

app::IAppHostBuilder& AddSupportService(app::IAppHostBuilder& builder, SupportServiceConfig config,
                                        SupportServiceConfigure configure) {
    return builder.AddModule(std::make_shared<SupportModule>(std::move(config), std::move(configure)));
}
app::IAppHostBuilder& AddSupportService(app::IAppHostBuilder& builder, SupportServiceConfigure configure) {
    return builder.AddModule(std::make_shared<SupportModule>(std::nullopt, std::move(configure)));
}
app::IAppHostBuilder& AddSupportService(app::IAppHostBuilder& builder, SupportServiceConfig config) {
    return builder.AddModule(std::make_shared<SupportModule>(std::move(config), nullptr));
}

}  // namespace SupportModuleExtensions

}  // namespace wf::services
