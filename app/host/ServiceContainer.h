#pragma once
// The Cygnet dependency container: holds the application's services, each registered once (a ready
// instance or a type the container constructs) and bound to the abstractions callers ask for. Asking
// for an abstraction gives its most recent registration; asking for ServiceList<E> gives every
// registration of E in registration order. Singleton and scoped results are cached; recipes are built
// once per registration, which is where dependency cycles are found. Usable from any thread: the tables
// are guarded by re-entrant locks.
//
//   ServiceContainer container;
//   CreateService<Mailer>(container).ExclusivelyBindTo<IMailer>().AsSingleton();
//   std::shared_ptr<IMailer> mailer = GetRequiredService<IMailer>(container);

#include <cstdint>
#include <memory>

#include "app/host/ServiceDescriptor.h"
#include "app/host/ServiceErrors.h"
#include "app/host/ServiceFluentDescriptor.h"
#include "app/host/ServiceProvider.h"
#include "app/host/ServiceType.h"

namespace wf::app {

enum class ServiceContainerMode : std::int32_t { RuntimeMultiThread = 0 };

class ServiceContainerOptions {
public:
    ServiceContainerOptions() = default;
    ServiceContainerOptions(ServiceContainerMode mode, bool captureDisposableTransientServices,
                            bool allowToInjectDefaults)
        : _mode(mode),
          _captureDisposableTransientServices(captureDisposableTransientServices),
          _allowToInjectDefaults(allowToInjectDefaults) {}

    // The options every container of the program uses.
    static const ServiceContainerOptions& Default();

    ServiceContainerMode Mode() const { return _mode; }
    // Also collect disposable transient results for disposal with their scope.
    bool CaptureDisposableTransientServices() const { return _captureDisposableTransientServices; }
    // Choose constructors whose parameter services are missing too, passing null for them.
    bool AllowToInjectDefaults() const { return _allowToInjectDefaults; }

private:
    ServiceContainerMode _mode = ServiceContainerMode::RuntimeMultiThread;
    bool _captureDisposableTransientServices = false;
    bool _allowToInjectDefaults = false;
};

class ServiceProviderEngine;

class ServiceContainer final : public IServiceContainer {
public:
    // Null means ServiceContainerOptions::Default(). A mode other than RuntimeMultiThread fails with
    // NotSupportedException("Mode").
    explicit ServiceContainer(const ServiceContainerOptions* options = nullptr);
    ~ServiceContainer() override;
    ServiceContainer(const ServiceContainer&) = delete;
    ServiceContainer& operator=(const ServiceContainer&) = delete;

    bool ContainsAbstraction(const ServiceType& type) const override;
    void AddService(const IServiceDescriptor& descriptor) override;
    // Resolves in the root scope.
    ServiceObject GetService(const ServiceType& type) override;
    void Dispose() override;

    // The engine, which is what IServiceProvider, IServiceContainer and IServiceScopeFactory resolve to.
    ServiceProviderEngine& Engine() { return *_engine; }

private:
    std::unique_ptr<ServiceProviderEngine> _engine;
};

// Whether anything was ever bound to T.
template <class T>
bool ContainsAbstraction(const IServiceContainer& container) {
    return container.ContainsAbstraction(ServiceType::Of<T>());
}

// The service registered last for T, or null when nothing serves T. With T = ServiceList<E>: every
// registration of E, first registered first, or null when E has none.
template <class T>
std::shared_ptr<T> GetService(IServiceProvider& provider) {
    return std::static_pointer_cast<T>(provider.GetService(ServiceType::Of<T>()));
}

// As GetService, but fails with InvalidOperationException("There is no service of type '<T>'.") when
// the result is null.
template <class T>
std::shared_ptr<T> GetRequiredService(IServiceProvider& provider) {
    std::shared_ptr<T> service = GetService<T>(provider);
    if (!service) throw InvalidOperationException(NoServiceMessage(ServiceType::Of<T>()));
    return service;
}

}  // namespace wf::app
