#pragma once
// Static facades over the application host's container, one cache per T: ServiceSingleton<T> for a
// service that must be registered, ServiceNullableSingleton<T> for one that may be missing. A facade
// class may derive one (`class AlertsService : public ServiceSingleton<IAlertsService>`). The cache is
// never cleared, so a later registration for T does not replace an instance already handed out. Main
// thread only.

#include <memory>

#include "app/core/SingletonSlot.h"
#include "app/host/AppHost.h"
#include "app/host/ServiceContainer.h"

namespace wf::app {

template <class T>
class ServiceSingleton : public SingletonSlot<ServiceSingleton<T>, T> {
    using Slot = SingletonSlot<ServiceSingleton<T>, T>;
    using Slot::_instance;

public:
    // The cached service, resolved when the cache is empty; fails (InvalidOperationException) while no
    // host is attached or T is not registered.
    static const std::shared_ptr<T>& Instance() {
        if (!_instance) _instance = GetRequiredService<T>(AppHost::ServiceContainer());
        return _instance;
    }
};

template <class T>
class ServiceNullableSingleton : public SingletonSlot<ServiceNullableSingleton<T>, T> {
    using Slot = SingletonSlot<ServiceNullableSingleton<T>, T>;
    using Slot::_instance;

public:
    // The cached service, resolved when the cache is empty; null while T is not registered (asked again
    // on the next call). Fails (InvalidOperationException) while no host is attached.
    static const std::shared_ptr<T>& Instance() {
        if (!_instance) _instance = GetService<T>(AppHost::ServiceContainer());
        return _instance;
    }
};

}  // namespace wf::app
