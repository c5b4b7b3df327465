/*
 * Plugs the purchase service into the app host in two steps: a configure action registers it in
 * the service container, and a run action prepares the configuration and starts it. The
 * AddInAppPurchase overloads build the module either from a callback that fills the configuration
 * or from a ready one. Two small adapters let the analytics layer hear completed purchases through
 * its own interfaces instead of the store's types. The service is held by reference throughout, so
 * it must outlive the module, the host's use of it and the adapters.
 */
#include "store/purchase/IapModule.h"

#include <stdexcept>
#include <utility>

#include "app/host/AppHostBuilderExtensions.h"
#include "app/host/ServiceContainer.h"
#include "services/analytics/IslandStepDataRecorder.h"
#include "store/purchase/IapService.h"

namespace wf::store {

namespace {

// Holds only a reference to the result, so a handler must copy what it needs and not keep the view
// after it returns.
class ResultView final : public services::IPurchaseProductResult {
public:
    explicit ResultView(const PurchaseProductResult& result) : _result(result) {}
    bool IsSucceeded() const override { return _result.IsSucceeded(); }
    const std::string& ProductId() const override { return _result.ProductId; }

private:
    const PurchaseProductResult& _result;
};

class PurchaseCompletions final : public services::IPurchaseCompletions {
public:
    explicit PurchaseCompletions(IapService& service) : _service(service) {}
    EventConnection ConnectPurchaseProductComplete(
        std::function<void(const services::IPurchaseProductResult&)> handler) override {
        // The handler is moved into the wrapping lambda, so it lives as long as the connected slot
        // does. The caller gets the service's own connection back.
        return _service.PurchaseProductComplete.Connect(
            [handler = std::move(handler)](const PurchaseProductResult& result) {
                handler(ResultView(result));
            });
    }

private:
    IapService& _service;
};

}  // namespace

std::shared_ptr<services::IPurchaseCompletions> MakePurchaseCompletions(IapService& service) {
    return std::make_shared<PurchaseCompletions>(service);
}

IapModule::IapModule(IapService& service, std::shared_ptr<platform::purchasing::IPurchasing> purchasing,
                     std::optional<IapConfig> config, IapConfigure configure)
    : _service(service),
      _purchasing(std::move(purchasing)),
      _config(std::move(config)),
      _configure(std::move(configure)) {}

void IapModule::AttachToAppHostBuilder(app::IAppHostBuilder& builder) {
    // The builder lets go of its modules when it builds the host; the actions keep this one alive.
    std::shared_ptr<IapModule> self = weak_from_this().lock();
    app::AddConfigureAction(builder, app::AppHostLayer::CommonServices,
                            app::SyncHostCallable([this, self](app::IAppHost& host) {
                                app::CreateService<IapService>(host.ServiceContainer(), &_service)
                                    .ExclusivelyBindTo<IapService>()
                                    .AsSingleton();
                                app::CreateService<services::IPurchaseCompletions>(
                                    host.ServiceContainer(), MakePurchaseCompletions(_service))
                                    .ExclusivelyBindTo<services::IPurchaseCompletions>()
                                    .AsSingleton();
                            }),
                            kConfigureActionName);
    app::AddRunAction(builder, app::AppHostLayer::CommonServices,
                      app::SyncHostCallable([this, self](app::IAppHost&) {
                          // The order matters: the configuration must exist before the callback
                          // fills it, and both the filled configuration and the purchasing
                          // interface must be in place before Run. A ready configuration skips the
                          // first step.
                          if (!_config) _config.emplace();
                          if (_configure) _configure(*_config);
                          if (_purchasing) _service.SetPurchasing(_purchasing);
                          _service.Run(*_config);
                      }),
                      kRunActionName);
}

namespace IapModuleExtensions {

app::IAppHostBuilder& AddInAppPurchase(app::IAppHostBuilder& builder, IapConfigure action,
                                       std::shared_ptr<platform::purchasing::IPurchasing> purchasing,
                                       IapService& service) {
    // Checked while the host is being set up, so a missing callback shows at the call and not
    // later, when the run action would skip it silently.
    if (!action) throw std::invalid_argument("action");
    return builder.AddModule(
        std::make_shared<IapModule>(service, std::move(purchasing), std::nullopt, std::move(action)));
}

app::IAppHostBuilder& AddInAppPurchase(app::IAppHostBuilder& builder, const IapConfig* config,
                                       std::shared_ptr<platform::purchasing::IPurchasing> purchasing,
                                       IapService& service) {
    if (!config) throw std::invalid_argument("config");
    // The configuration is copied into the module, so the caller's object need not live until the
    // host runs.
    return builder.AddModule(std::make_shared<IapModule>(service, std::move(purchasing), *config, nullptr));
}

}  // namespace IapModuleExtensions

}  // namespace wf::store
