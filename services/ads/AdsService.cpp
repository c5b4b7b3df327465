/*
 * Binds a default ads service into the host's container and later starts it. The two steps share
 * nothing but the container: the first binds under IAdsService, the second looks that interface up
 * again, so the binding has to come first for the default service to be started.
 */
#include "services/ads/AdsService.h"

#include "app/core/DevelopmentBuildSettings.h"
#include "app/core/NimboGameSettings.h"
#include "app/host/IAppHost.h"
#include "services/ads/CommonAdsService.h"

namespace wf::services {

bool AdsService::TryConfigureDefaultService(app::IAppHost& appHost, const AdsServiceConfig& config) {
    app::IServiceContainer& container = appHost.ServiceContainer();
    if (app::ContainsAbstraction<IAdsService>(container)) return false;
    const app::NimboGameSettings<>* settings = app::NimboGameSettings<>::NullableInstance();
    if (settings && settings->IsDevelopmentBuild()) {
        bool simulate = settings->DevelopmentBuildSettings().IsAdsSimulationEnabled();
        // The configuration is passed by address, but the service's constructor copies its
        // entries, so it need not outlive this call.
        app::CreateService<CommonAdsService_DevBuild>(
            container, std::make_shared<CommonAdsService_DevBuild>(&config, simulate))
            .ExclusivelyBindTo<IAdsService>()
            .AsSingleton();
    } else {
        // Missing settings lead here too, so ads are simulated only when a development build is
        // positively known.
        app::CreateService<CommonAdsService_Runtime>(container,
                                                     std::make_shared<CommonAdsService_Runtime>(&config))
            .ExclusivelyBindTo<IAdsService>()
            .AsSingleton();
    }
    return true;
}

void AdsService::TryRunDefaultService(app::IAppHost& appHost) {
    std::shared_ptr<IAdsService> service = app::GetService<IAdsService>(appHost.ServiceContainer());
    // The cast gives null for a missing service or one of another class, and such a service is
    // left to its owner to start.
    if (auto common = std::dynamic_pointer_cast<CommonAdsService>(service)) common->Run(appHost);
}

}  // namespace wf::services
