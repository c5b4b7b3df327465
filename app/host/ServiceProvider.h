#pragma once
// The roles of the dependency container: a provider that resolves services by type, the scope-factory
// marker, and the container that also takes registrations.

#include "app/host/ServiceDescriptor.h"
#include "app/host/ServiceType.h"

namespace wf::app {

class IServiceProvider {
public:
    virtual ~IServiceProvider() = default;
    // The service registered last for the type (a ServiceList<E> gives every registration of E); null
    // when nothing serves it. The pointer is of the type asked for.
    virtual ServiceObject GetService(const ServiceType& type) = 0;
};

// Marks a provider that owns scopes; no operation opens another scope, so scoped services live in the
// root scope like singletons.
class IServiceScopeFactory {
public:
    virtual ~IServiceScopeFactory() = default;
};

class IServiceContainer : public IServiceProvider, public IServiceScopeFactory, public IDisposable {
public:
    // Whether anything was ever bound to the abstraction.
    virtual bool ContainsAbstraction(const ServiceType& type) const = 0;
    virtual void AddService(const IServiceDescriptor& descriptor) = 0;
};

}  // namespace wf::app
