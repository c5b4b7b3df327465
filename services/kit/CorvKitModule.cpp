/*
 * Hooks the kit into the host's start-up in two steps. Configure creates and registers the
 * services, and RunAsync waits for the kit and then initialises the localization provider that
 * Configure made. The provider is shared between the container and this module, so services can
 * resolve it before it is ready.
 */
#include "services/kit/CorvKitModule.h"

#include "app/host/AppHostBuilderExtensions.h"
#include "app/host/ServiceContainer.h"
#include "platform/corvkit/CorvKit.h"
#include "services/kit/CorvKitAdsServiceModule.h"
#include "services/review/AppReviewServiceModule.h"
#include "settings/KitConfiguration.h"

namespace wf::services {

// The module must already be owned by a shared_ptr, as AddCorvKit arranges. Otherwise the lock
// gives null and the actions hold nothing that keeps the module alive.
void CorvKitModule::AttachToAppHostBuilder(app::IAppHostBuilder& builder) {
    // The builder lets go of its modules when it builds the host; the actions keep this one alive.
    std::shared_ptr<CorvKitModule> self = weak_from_this().lock();
    app::AddConfigureAction(builder, app::AppHostLayer::CommonServiceModules,
                            app::SyncHostCallable([this, self](app::IAppHost& host) { Configure(host); }),
                            "Nimbo.CorvKit.CorvKitModule.Configure");
    app::AddRunAction(builder, app::AppHostLayer::CommonServiceModules,
                      app::AsyncHostCallable([this, self](app::IAppHost& host, wf::CancellationToken token) {
                          return RunAsync(host, std::move(token));
                      }),
                      "Nimbo.CorvKit.CorvKitModule.RunAsync");
}

void CorvKitModule::Configure(app::IAppHost& host) {
    app::IServiceContainer& container = host.ServiceContainer();
    app::CreateService<CorvKitAdsServiceModule>(container, std::make_shared<CorvKitAdsServiceModule>())
        .ExclusivelyBindTo<IInterstitialAdsServiceModule>()
        .ExclusivelyBindTo<IRewardedVideoAdsServiceModule>()
        .ExclusivelyBindTo<IBannerAdsServiceModule>()
        .AsSingleton();
    // Kept in the member because RunAsync must initialise the very object the container hands out.
    _localizationProvider = std::make_shared<CorvKitLocalizationProvider>();
    app::CreateService<CorvKitLocalizationProvider>(container, _localizationProvider)
        .BindTo<ILocalizationProvider>()
        .AsSingleton();
    app::CreateService<AppReviewServiceModule>(container).BindTo<IAppReviewServiceModule>().AsSingleton();
}

wf::Task<void> CorvKitModule::RunAsync(app::IAppHost&, wf::CancellationToken token) {
    // The token is looked at only while the kit is not ready. Once the kit is initialised, the
    // provider is set up even if the token has been cancelled in the meantime.
    while (!platform::CorvKit::IsInitialized()) {
        token.ThrowIfCancellationRequested();
        co_await wf::Yield();
    }
    // The provider is null when RunAsync runs without Configure before it.
    if (_localizationProvider) _localizationProvider->Initialize();
}

namespace CorvKitModuleExtensions {

app::IAppHostBuilder& AddCorvKit(app::IAppHostBuilder& builder) {
    if (!settings::CorvKitApp::Kit()) settings::CorvKitApp::SetKit(&settings::CorvKitApp::StandInKit());
    return builder.AddModule(std::make_shared<CorvKitModule>());
}

}  // namespace CorvKitModuleExtensions

}  // namespace wf::services
