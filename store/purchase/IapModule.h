#pragma once
// In-app purchases as a host module: a configure action registers the purchase service in the host's
// container (bound to its own type, one instance; and its ended purchases for the analytics below it), and a
// run action fills a new configuration through the configure action (or takes the ready one) and starts the
// service, without waiting for the store. Both run on CommonServices. The platform's purchase interface is
// handed to the service first.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/host/IAppHost.h"
#include "platform/purchasing/Purchasing.h"
#include "store/purchase/IapTypes.h"

namespace wf::services {
class IPurchaseCompletions;
}

namespace wf::store {

class IapService;

// The service's ended purchases as the analytics' island step recorders hear them; the configure action
// registers it in the host's container beside the service.
std::shared_ptr<services::IPurchaseCompletions> MakePurchaseCompletions(IapService& service);

using IapConfigure = std::function<void(IapConfig&)>;

class IapModule final : public app::IAppHostModule, public std::enable_shared_from_this<IapModule> {
public:
    static constexpr const char* kConfigureActionName = "Nimbo.Iap.IapModule.Configure";
    static constexpr const char* kRunActionName = "Nimbo.Iap.IapModule.Run";

    IapModule(IapService& service, std::shared_ptr<platform::purchasing::IPurchasing> purchasing,
              std::optional<IapConfig> config, IapConfigure configure);

    void AttachToAppHostBuilder(app::IAppHostBuilder& builder) override;
    std::string TypeName() const override { return "Nimbo.Iap.IapModule"; }

private:
    IapService& _service;
    std::shared_ptr<platform::purchasing::IPurchasing> _purchasing;
    std::optional<IapConfig> _config;
    IapConfigure _configure;
};

namespace IapModuleExtensions {

// Throws std::invalid_argument naming "action" for a missing action.
app::IAppHostBuilder& AddInAppPurchase(app::IAppHostBuilder& builder, IapConfigure action,
                                       std::shared_ptr<platform::purchasing::IPurchasing> purchasing,
                                       IapService& service);
// Throws std::invalid_argument naming "config" for a missing configuration.
app::IAppHostBuilder& AddInAppPurchase(app::IAppHostBuilder& builder, const IapConfig* config,
                                       std::shared_ptr<platform::purchasing::IPurchasing> purchasing,
                                       IapService& service);

}  // namespace IapModuleExtensions

}  // namespace wf::store
