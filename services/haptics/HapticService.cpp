#include <string>

#include "app/host/IAppHost.h"
#include "app/host/ServiceContainer.h"
#include "services/haptics/CommonHapticService.h"
#include "services/haptics/IHapticService.h"

namespace wf::services {

std::string ToString(HapticFeedbackType type) {
    switch (type) {
        case HapticFeedbackType::None:
            return "None";
        case HapticFeedbackType::SoftLightImpact:
            return "SoftLightImpact";
        case HapticFeedbackType::LightImpact:
            return "LightImpact";
        case HapticFeedbackType::MediumImpact:
            return "MediumImpact";
        case HapticFeedbackType::HeavyImpact:
            return "HeavyImpact";
        case HapticFeedbackType::RigidImpact:
            return "RigidImpact";
        case HapticFeedbackType::Success:
            return "Success";
        case HapticFeedbackType::Failure:
            return "Failure";
        case HapticFeedbackType::Warning:
            return "Warning";
        case HapticFeedbackType::Selection:
            return "Selection";
        case HapticFeedbackType::SoftNoneImpact:
            return "SoftNoneImpact";
    }
    return std::to_string(static_cast<int>(type));
}

bool HapticService::TryConfigureDefaultService(app::IAppHost& appHost) {
    app::IServiceContainer& container = appHost.ServiceContainer();
    if (app::ContainsAbstraction<IHapticService>(container)) return false;
    app::CreateService<CommonHapticService>(container).ExclusivelyBindTo<IHapticService>().AsSingleton();
    return true;
}

void HapticService::TryRunDefaultService(app::IAppHost& appHost, const HapticServiceConfig& config) {
    std::shared_ptr<IHapticService> service = app::GetService<IHapticService>(appHost.ServiceContainer());
    if (auto common = std::dynamic_pointer_cast<CommonHapticService>(service)) common->Run(appHost, config);
}

}  // namespace wf::services
