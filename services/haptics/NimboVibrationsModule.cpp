#include "services/haptics/NimboVibrationsModule.h"

#include "app/host/AppHostBuilderExtensions.h"
#include "app/host/ServiceContainer.h"
#include "services/haptics/NimboVibrationsService_Android.h"

namespace wf::services {

void NimboVibrationsModule::AttachToAppHostBuilder(app::IAppHostBuilder& builder) {
    // The builder lets go of its modules when it builds the host; the actions keep this one alive.
    std::shared_ptr<NimboVibrationsModule> self = weak_from_this().lock();
    app::AddConfigureAction(builder, app::AppHostLayer::CommonServiceModules,
                            app::SyncHostCallable([this, self](app::IAppHost& host) { Configure(host); }),
                            "Nimbo.Vibrations.NimboVibrationsModule.Configure");
    app::AddRunAction(builder, app::AppHostLayer::CommonServiceModules,
                      app::SyncHostCallable([this, self](app::IAppHost& host) { Run(host); }),
                      "Nimbo.Vibrations.NimboVibrationsModule.Run");
}

void NimboVibrationsModule::Configure(app::IAppHost& host) {
    app::CreateService<NimboVibrationsService_Android>(host.ServiceContainer())
        .ExclusivelyBindTo<NimboVibrationsService>()
        .ExclusivelyBindTo<IHapticServiceModule>()
        .AsSingleton();
}

void NimboVibrationsModule::Run(app::IAppHost& host) {
    std::shared_ptr<IHapticServiceModule> module =
        app::GetService<IHapticServiceModule>(host.ServiceContainer());
    if (auto vibrations = std::dynamic_pointer_cast<NimboVibrationsService>(module)) vibrations->Run();
}

namespace NimboVibrationsModuleExtensions {

app::IAppHostBuilder& AddNimboVibrations(app::IAppHostBuilder& builder) {
    return builder.AddModule(std::make_shared<NimboVibrationsModule>());
}

}  // namespace NimboVibrationsModuleExtensions

}  // namespace wf::services
