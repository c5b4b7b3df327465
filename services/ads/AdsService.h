#pragma once
// The static door to the ads service: Instance() is the container's IAdsService, or null. The framework
// core binds the default service in its configure action and runs it in its run action.

#include "app/core/ServiceSingleton.h"
#include "services/ads/IAdsService.h"

namespace wf::app {
class IAppHost;
}

namespace wf::services {

class AdsService : public app::ServiceNullableSingleton<IAdsService> {
public:
    // False when the container already has an IAdsService. Otherwise binds, exclusively and as a
    // singleton, CommonAdsService_DevBuild in a development build (simulating ads when the development
    // settings say so) or CommonAdsService_Runtime, both built from the configuration; true.
    static bool TryConfigureDefaultService(app::IAppHost& appHost, const AdsServiceConfig& config);
    // Runs the container's IAdsService when it is a CommonAdsService.
    static void TryRunDefaultService(app::IAppHost& appHost);
};

}  // namespace wf::services
