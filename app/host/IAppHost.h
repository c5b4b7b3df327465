#pragma once
// The application host's interfaces: actions tagged with a layer, modules that add actions to a
// builder, the builder, the built host, its persistent scene object and the splash it shows while it
// runs. AppHost.h holds the process-wide host; AppHostBuilder.h the common builder and its helpers.

#include <cstdint>
#include <memory>
#include <string>

#include "app/core/IBootstrapLogger.h"
#include "app/host/AppHostLayer.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/scene/Routine.h"

namespace wf {
class GameObject;
}

namespace wf::app {

class IAppHost;
class IAppHostBuilder;
class IServiceContainer;

// One step of the host's run, executed once in its layer.
class IAppHostAction {
public:
    virtual ~IAppHostAction() = default;
    virtual AppHostLayer Layer() const = 0;
    // An action that throws here is treated exactly like one whose task fails.
    virtual wf::Task<void> Execute(IAppHost& appHost, wf::CancellationToken token) = 0;
    // The action's text in the host's log lines.
    virtual std::string ToString() const = 0;
};

// Covers the screen while the host runs (shown before the first layer, hidden after the last).
class IAppSplash {
public:
    virtual ~IAppSplash() = default;
    virtual wf::Task<void> ShowAsync(wf::CancellationToken token) = 0;
    virtual wf::Task<void> HideAsync(wf::CancellationToken token) = 0;
};

// A group of services: adds its configure and run actions (and may register services) when attached.
class IAppHostModule {
public:
    virtual ~IAppHostModule() = default;
    virtual void AttachToAppHostBuilder(IAppHostBuilder& builder) = 0;
    // The module's full class name, for "Module '{0}' already exists." (the demangled type by default).
    virtual std::string TypeName() const;
    // The module's text in "Add module {0}" (its class name by default).
    virtual std::string ToString() const { return TypeName(); }
};

class IAppHostBuilder {
public:
    virtual ~IAppHostBuilder() = default;
    // The first five return the builder itself so calls chain.
    virtual IAppHostBuilder& SetApplicationSplash(std::shared_ptr<IAppSplash> splash) = 0;
    virtual IAppHostBuilder& SetBootstrapLogger(std::shared_ptr<IBootstrapLogger> logger) = 0;
    virtual IAppHostBuilder& AddConfigureAction(std::shared_ptr<IAppHostAction> action) = 0;
    virtual IAppHostBuilder& AddRunAction(std::shared_ptr<IAppHostAction> action) = 0;
    virtual IAppHostBuilder& AddModule(std::shared_ptr<IAppHostModule> module) = 0;
    virtual std::shared_ptr<IAppHost> Build() = 0;
};

// Options of IAppHostObject::AddChild (flags).
enum class HostObjectOptions : std::int32_t { None = 0, AlwaysAlive = 1 };
constexpr HostObjectOptions operator|(HostObjectOptions a, HostObjectOptions b) {
    return HostObjectOptions(std::int32_t(a) | std::int32_t(b));
}
constexpr HostObjectOptions operator&(HostObjectOptions a, HostObjectOptions b) {
    return HostObjectOptions(std::int32_t(a) & std::int32_t(b));
}
constexpr bool HasFlag(HostObjectOptions value, HostObjectOptions flag) {
    return (value & flag) == flag;
}

// The host's scene object that survives scene loads: it runs routines that must outlive scenes and
// holds the program's application-event components.
class IAppHostObject {
public:
    virtual ~IAppHostObject() = default;
    virtual wf::RoutineHandle StartRoutine(wf::Routine routine) = 0;
    virtual void StopRoutine(const wf::RoutineHandle& handle) = 0;
    // Moves the object under the host object (nothing for a missing or destroyed one), keeping its local
    // placement.
    virtual void AddChild(wf::GameObject* object, HostObjectOptions options) = 0;
};

class IAppHost {
public:
    virtual ~IAppHost() = default;
    // The dependency container through which the program finds its services.
    virtual IServiceContainer& ServiceContainer() = 0;
    // The persistent scene object; null once it was destroyed (the engine was torn down).
    virtual IAppHostObject* HostObject() = 0;
    // Runs every action once, layer by layer from the highest to the lowest.
    virtual wf::Task<void> RunAsync(wf::CancellationToken token) = 0;
};

}  // namespace wf::app
