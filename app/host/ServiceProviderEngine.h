#pragma once
// The workings behind ServiceContainer: registrations (entities) and the abstractions bound to them,
// the recipes ("call sites") built once per registration, their resolver, and the root scope that
// caches singleton and scoped results.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/host/ServiceContainer.h"

namespace wf::app {

enum class CallSiteKind : std::int32_t {
    Transient = 0,
    Scope = 1,
    Singleton = 2,
    Activator = 3,
    Constructor = 4,
    Constant = 5,
    Factory = 6
};

class ICallSiteVisitor;
class ServiceProviderEngineScope;

// A recipe for one registration's object; the object's pointer is of the registration's object type.
class ICallSite {
public:
    virtual ~ICallSite() = default;
    virtual CallSiteKind Kind() const = 0;
    virtual ServiceObject Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const = 0;
};

class TransientCallSite;
class ScopedCallSite;
class SingletonCallSite;
class ActivatorCallSite;
class ConstructorCallSite;
class ConstantCallSite;
class FactoryCallSite;

class ICallSiteVisitor {
public:
    virtual ~ICallSiteVisitor() = default;
    virtual ServiceObject VisitTransientCallSite(const TransientCallSite& site,
                                                 ServiceProviderEngineScope& scope) = 0;
    virtual ServiceObject VisitScopedCallSite(const ScopedCallSite& site,
                                              ServiceProviderEngineScope& scope) = 0;
    virtual ServiceObject VisitSingletonCallSite(const SingletonCallSite& site,
                                                 ServiceProviderEngineScope& scope) = 0;
    virtual ServiceObject VisitActivatorCallSite(const ActivatorCallSite& site,
                                                 ServiceProviderEngineScope& scope) = 0;
    virtual ServiceObject VisitConstructorCallSite(const ConstructorCallSite& site,
                                                   ServiceProviderEngineScope& scope) = 0;
    virtual ServiceObject VisitConstantCallSite(const ConstantCallSite& site,
                                                ServiceProviderEngineScope& scope) = 0;
    virtual ServiceObject VisitFactoryCallSite(const FactoryCallSite& site,
                                               ServiceProviderEngineScope& scope) = 0;
};

// A fresh result of the inner recipe on every request.
class TransientCallSite final : public ICallSite {
public:
    TransientCallSite(std::unique_ptr<ICallSite> inner, ServiceType resultType)
        : _inner(std::move(inner)), _resultType(resultType) {}
    CallSiteKind Kind() const override { return CallSiteKind::Transient; }
    ServiceObject Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const override {
        return visitor.VisitTransientCallSite(*this, scope);
    }
    const ICallSite& Inner() const { return *_inner; }
    ServiceType ResultType() const { return _resultType; }

private:
    std::unique_ptr<ICallSite> _inner;
    ServiceType _resultType;
};

// The result cached in the requesting scope under the key (the implementation type).
class ScopedCallSite : public ICallSite {
public:
    ScopedCallSite(std::unique_ptr<ICallSite> inner, ServiceType cacheKey)
        : _inner(std::move(inner)), _cacheKey(cacheKey) {}
    CallSiteKind Kind() const override { return CallSiteKind::Scope; }
    ServiceObject Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const override {
        return visitor.VisitScopedCallSite(*this, scope);
    }
    const ICallSite& Inner() const { return *_inner; }
    ServiceType CacheKey() const { return _cacheKey; }

private:
    std::unique_ptr<ICallSite> _inner;
    ServiceType _cacheKey;
};

// The result cached in the root scope under the key.
class SingletonCallSite final : public ScopedCallSite {
public:
    using ScopedCallSite::ScopedCallSite;
    CallSiteKind Kind() const override { return CallSiteKind::Singleton; }
    ServiceObject Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const override {
        return visitor.VisitSingletonCallSite(*this, scope);
    }
};

// A new object from the type's parameterless constructor.
class ActivatorCallSite final : public ICallSite {
public:
    ActivatorCallSite(ServiceType implementationType, const ServiceConstructor& constructor)
        : _implementationType(implementationType), _constructor(&constructor) {}
    CallSiteKind Kind() const override { return CallSiteKind::Activator; }
    ServiceObject Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const override {
        return visitor.VisitActivatorCallSite(*this, scope);
    }
    ServiceType ImplementationType() const { return _implementationType; }
    const ServiceConstructor& Constructor() const { return *_constructor; }

private:
    ServiceType _implementationType;
    const ServiceConstructor* _constructor;
};

// A new object from the chosen constructor, each parameter resolved from the container.
class ConstructorCallSite final : public ICallSite {
public:
    ConstructorCallSite(ServiceType implementationType, const ServiceConstructor& constructor)
        : _implementationType(implementationType), _constructor(&constructor) {}
    CallSiteKind Kind() const override { return CallSiteKind::Constructor; }
    ServiceObject Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const override {
        return visitor.VisitConstructorCallSite(*this, scope);
    }
    ServiceType ImplementationType() const { return _implementationType; }
    const ServiceConstructor& Constructor() const { return *_constructor; }
    const std::vector<ServiceType>& ParameterTypes() const { return _constructor->ParameterTypes; }

private:
    ServiceType _implementationType;
    const ServiceConstructor* _constructor;
};

class ConstantCallSite final : public ICallSite {
public:
    explicit ConstantCallSite(ServiceObject instance) : _instance(std::move(instance)) {}
    CallSiteKind Kind() const override { return CallSiteKind::Constant; }
    ServiceObject Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const override {
        return visitor.VisitConstantCallSite(*this, scope);
    }
    const ServiceObject& Instance() const { return _instance; }

private:
    ServiceObject _instance;
};

class FactoryCallSite final : public ICallSite {
public:
    explicit FactoryCallSite(ServiceFactory factory) : _factory(std::move(factory)) {}
    CallSiteKind Kind() const override { return CallSiteKind::Factory; }
    ServiceObject Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const override {
        return visitor.VisitFactoryCallSite(*this, scope);
    }
    const ServiceFactory& Factory() const { return _factory; }

private:
    ServiceFactory _factory;
};

// One registration, copied from its descriptor, with its recipe once built.
class ServiceEntity final {
public:
    explicit ServiceEntity(const IServiceDescriptor& descriptor);
    // A registration with a recipe ready (the engine's own entries).
    ServiceEntity(ServiceLifetime lifetime, std::vector<ServiceBinding> bindings,
                  ServiceType implementationType, ServiceInstance instance,
                  std::unique_ptr<ICallSite> callSite);

    ServiceLifetime Lifetime() const { return _lifetime; }
    const std::vector<ServiceBinding>& Bindings() const { return _bindings; }
    ServiceType ImplementationType() const { return _implementationType; }
    const ServiceInstance& ImplementationInstance() const { return _implementationInstance; }
    const ServiceFactory& ImplementationFactory() const { return _implementationFactory; }
    // Null until first built; never rebuilt once set.
    const ICallSite* CallSite() const { return _callSite.load(std::memory_order_acquire); }

    // The type of the objects the recipe produces: the instance's, else the implementation type.
    ServiceType ObjectType() const;
    // The object (of ObjectType) as the abstraction; null when the entity is not bound to it.
    ServiceObject CastTo(const ServiceObject& object, const ServiceType& abstraction) const;

private:
    friend class ServiceProviderEngine;

    ServiceLifetime _lifetime;
    std::vector<ServiceBinding> _bindings;
    ServiceType _implementationType;
    ServiceInstance _implementationInstance;
    ServiceFactory _implementationFactory;
    std::atomic<const ICallSite*> _callSite{nullptr};
    std::unique_ptr<ICallSite> _ownedCallSite;
    std::recursive_mutex _lock;
};

// The registrations bound to one abstraction.
class ServiceEntityCollection {
public:
    bool IsEmpty() const { return !_entity && !_entities; }
    std::size_t Count() const;
    // Index 0 of a single entity is that entity; any other index out of range throws std::out_of_range.
    const std::shared_ptr<ServiceEntity>& operator[](std::size_t index) const;
    const std::shared_ptr<ServiceEntity>& Last() const;
    ServiceBindingOptions BindingOptions() const { return _bindingOptions; }

    // The collection with the entity added, bound with the given options.
    ServiceEntityCollection Add(std::shared_ptr<ServiceEntity> entity, ServiceBindingOptions options) const;

private:
    std::shared_ptr<ServiceEntity> _entity;
    std::shared_ptr<std::vector<std::shared_ptr<ServiceEntity>>> _entities;
    ServiceBindingOptions _bindingOptions = ServiceBindingOptions::None;
};

// Detects cycles while one recipe is built: the implementation types being built, in order of entry.
class CallSiteChain {
public:
    // Fails with the circular-dependency error when the type is already being built.
    void CheckCircularDependency(const ServiceType& type) const;
    void Add(const ServiceType& type);
    void Remove(const ServiceType& type);

private:
    int _order = 0;
    std::unordered_map<ServiceType, int> _services;
};

class ServiceProviderEngineScope final : public IServiceProvider, public IDisposable {
public:
    explicit ServiceProviderEngineScope(ServiceProviderEngine& engine) : _engine(&engine) {}
    ~ServiceProviderEngineScope() override = default;

    // Fails with the object-disposed error naming "IServiceProvider" once disposed.
    ServiceObject GetService(const ServiceType& type) override;
    // The first time only: disposes the captured results, last created first, and forgets the cache.
    void Dispose() override;

    bool IsDisposed() const;
    ServiceProviderEngine& Engine() const { return *_engine; }

    // Keeps a disposable result (of the given type) for disposal with the scope.
    void CaptureDisposable(const ServiceObject& object, const ServiceType& type);

private:
    friend class CallSiteResolver;

    bool _disposed = false;
    std::vector<std::pair<ServiceObject, IDisposable*>> _disposables;
    std::unordered_map<ServiceType, ServiceObject> _resolvedServices;
    mutable std::recursive_mutex _lock;  // guards the cache and the disposal list
    ServiceProviderEngine* _engine;
};

class CallSiteResolver final : public ICallSiteVisitor {
public:
    explicit CallSiteResolver(ServiceProviderEngine& engine) : _engine(&engine) {}
    ServiceObject Resolve(const ICallSite& site, ServiceProviderEngineScope& scope) {
        return site.Accept(*this, scope);
    }

    ServiceObject VisitTransientCallSite(const TransientCallSite& site,
                                         ServiceProviderEngineScope& scope) override;
    ServiceObject VisitScopedCallSite(const ScopedCallSite& site, ServiceProviderEngineScope& scope) override;
    ServiceObject VisitSingletonCallSite(const SingletonCallSite& site,
                                         ServiceProviderEngineScope& scope) override;
    ServiceObject VisitActivatorCallSite(const ActivatorCallSite& site,
                                         ServiceProviderEngineScope& scope) override;
    ServiceObject VisitConstructorCallSite(const ConstructorCallSite& site,
                                           ServiceProviderEngineScope& scope) override;
    ServiceObject VisitConstantCallSite(const ConstantCallSite& site,
                                        ServiceProviderEngineScope& scope) override;
    ServiceObject VisitFactoryCallSite(const FactoryCallSite& site,
                                       ServiceProviderEngineScope& scope) override;

private:
    ServiceProviderEngine* _engine;
};

class CallSiteFactory final {
public:
    explicit CallSiteFactory(ServiceProviderEngine& engine) : _engine(&engine) {}
    std::unique_ptr<ICallSite> CreateCallSite(const ServiceEntity& entity, CallSiteChain* chain);
    std::unique_ptr<ICallSite> CreateConstructorCallSite(const ServiceType& type, CallSiteChain* chain);

private:
    // Builds the recipes a parameter would use; false when nothing serves it.
    bool CheckParameterService(const ServiceType& parameterType, CallSiteChain& chain);

    ServiceProviderEngine* _engine;
};

class ServiceProviderEngine final : public IServiceContainer {
public:
    explicit ServiceProviderEngine(const ServiceContainerOptions& options);
    ~ServiceProviderEngine() override;

    bool ContainsAbstraction(const ServiceType& type) const override;
    void AddService(const IServiceDescriptor& descriptor) override;
    ServiceObject GetService(const ServiceType& type) override;
    void Dispose() override;

    ServiceObject GetService(const ServiceType& type, ServiceProviderEngineScope& scope);
    // The entity's recipe, built under the entity's lock on first need.
    const ICallSite& GetCallSite(ServiceEntity& entity, CallSiteChain* chain);
    // The abstraction's registrations (empty when none).
    ServiceEntityCollection GetCollection(const ServiceType& abstraction) const;

    const ServiceContainerOptions& Options() const { return _options; }
    ServiceProviderEngineScope& RootScope() { return *_rootScope; }
    bool IsDisposed() const { return _disposed.load(); }

private:
    void AddEntity(std::shared_ptr<ServiceEntity> entity);
    template <class TAbstraction>
    void AddSelf(TAbstraction* self);

    CallSiteFactory _callSiteFactory;
    CallSiteResolver _callSiteResolver;
    // Registration lock: guards both maps, during registration and each lookup of a collection.
    mutable std::recursive_mutex _registrationLock;
    std::unordered_map<ServiceType, std::shared_ptr<ServiceEntity>> _implementations;
    std::unordered_map<ServiceType, ServiceEntityCollection> _bindings;
    std::atomic<bool> _disposed{false};
    ServiceContainerOptions _options;
    std::unique_ptr<ServiceProviderEngineScope> _rootScope;
};

}  // namespace wf::app
