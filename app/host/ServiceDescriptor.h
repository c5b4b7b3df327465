#pragma once
// What a registration hands to the dependency container: lifetime, implementation type, the
// abstractions it is bound to, and a ready instance or a factory.

#include <cstdint>
#include <functional>
#include <vector>

#include "app/host/ServiceType.h"

namespace wf::app {

class IServiceProvider;

enum class ServiceLifetime : std::int32_t { Singleton = 0, Scoped = 1, Transient = 2 };

enum class ServiceBindingOptions : std::int32_t { None = 0, Default = 0, Exclusive = 1 };

inline bool HasFlag(ServiceBindingOptions options, ServiceBindingOptions flag) {
    return (static_cast<std::int32_t>(options) & static_cast<std::int32_t>(flag)) ==
           static_cast<std::int32_t>(flag);
}

// Converts an object whose pointer is of `objectType` into a pointer to the binding's abstraction.
using ServiceCast = void* (*)(const ServiceTypeInfo& objectType, void* object);

// One abstraction a registration is served under.
struct ServiceBinding {
    ServiceType Type;
    ServiceBindingOptions Options = ServiceBindingOptions::None;
    // How the registration's objects become the abstraction; set by BindTo.
    ServiceCast Cast = nullptr;
};

// A ready object with the type its pointer has.
struct ServiceInstance {
    ServiceObject Object;
    ServiceType Type;
    explicit operator bool() const { return Object != nullptr; }
};

// Makes the registration's object for the requesting provider; the pointer is of the implementation type.
using ServiceFactory = std::function<ServiceObject(IServiceProvider&)>;

class IServiceDescriptor {
public:
    virtual ~IServiceDescriptor() = default;
    virtual ServiceLifetime Lifetime() const = 0;
    virtual ServiceType ImplementationType() const = 0;
    virtual std::vector<ServiceBinding> Bindings() const = 0;
    virtual ServiceInstance ImplementationInstance() const = 0;
    virtual ServiceFactory ImplementationFactory() const = 0;
};

namespace detail {

// The abstraction's pointer from an object of the statically known type Impl.
template <class Impl, class A>
void* StaticServiceCast(const ServiceTypeInfo&, void* object) {
    return static_cast<A*>(static_cast<Impl*>(object));
}

// The abstraction's pointer from an object whose type is known only at run time: the object's type
// throws its pointer and the abstraction catches it, which applies the language's own derived-to-base
// conversion. Null when the object's type does not derive from A.
template <class A>
void* DynamicServiceCast(const ServiceTypeInfo& objectType, void* object) {
    if (!objectType.ThrowPointer) return nullptr;
    try {
        objectType.ThrowPointer(object);
    } catch (A* converted) {
        return converted;
    } catch (...) {
    }
    return nullptr;
}

// Whether objects of the run-time type convert to A.
template <class A>
bool DerivesFrom(const ServiceTypeInfo& objectType) {
    if (!objectType.ThrowPointer) return false;
    try {
        objectType.ThrowPointer(nullptr);
    } catch (A*) {
        return true;
    } catch (...) {
    }
    return false;
}

}  // namespace detail

}  // namespace wf::app
