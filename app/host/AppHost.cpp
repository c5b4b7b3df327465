#include "app/host/AppHost.h"

#include "app/host/AppHostBuilder.h"
#include "app/host/ServiceContainer.h"
#include "app/host/ServiceErrors.h"

namespace wf::app {
namespace {

std::shared_ptr<IAppHost>& Attached() {
    static std::shared_ptr<IAppHost> attached;
    return attached;
}

// The host in its own container, as the one IAppHost. The container only points at the host (which
// owns the container), so no ownership cycle forms.
void RegisterInOwnContainer(IAppHost& host) {
    CreateService<IAppHost>(host.ServiceContainer(), &host).ExclusivelyBindTo<IAppHost>().AsSingleton();
}

}  // namespace

IAppHost* AppHost::Instance() {
    return Attached().get();
}

IServiceContainer& AppHost::ServiceContainer() {
    if (!Attached()) throw InvalidOperationException(kNoHostAttachedMessage);
    return Attached()->ServiceContainer();
}

std::shared_ptr<CommonAppHostBuilder> AppHost::CreateDefault() {
    return std::make_shared<CommonAppHostBuilder>();
}

void AppHost::AttachAppHost(std::shared_ptr<IAppHost> host) {
    auto& attached = Attached();
    if (host == attached) return;
    if (attached && host) throw InvalidOperationException(kAnotherHostAttachedMessage);
    attached = host;
    if (host) RegisterInOwnContainer(*host);
}

void AppHost::ResetForTests() {
    Attached().reset();
}

}  // namespace wf::app
