#include "app/host/ServiceProviderEngine.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace wf::app {

namespace {

constexpr const char* kContainerObjectName = "IServiceContainer";
constexpr const char* kProviderObjectName = "IServiceProvider";

}  // namespace

// ---- ServiceEntity ----

ServiceEntity::ServiceEntity(const IServiceDescriptor& descriptor)
    : _lifetime(descriptor.Lifetime()),
      _bindings(descriptor.Bindings()),
      _implementationType(descriptor.ImplementationType()),
      _implementationInstance(descriptor.ImplementationInstance()),
      _implementationFactory(descriptor.ImplementationFactory()) {}

ServiceEntity::ServiceEntity(ServiceLifetime lifetime, std::vector<ServiceBinding> bindings,
                             ServiceType implementationType, ServiceInstance instance,
                             std::unique_ptr<ICallSite> callSite)
    : _lifetime(lifetime),
      _bindings(std::move(bindings)),
      _implementationType(implementationType),
      _implementationInstance(std::move(instance)),
      _ownedCallSite(std::move(callSite)) {
    _callSite.store(_ownedCallSite.get(), std::memory_order_release);
}

ServiceType ServiceEntity::ObjectType() const {
    return _implementationInstance ? _implementationInstance.Type : _implementationType;
}

ServiceObject ServiceEntity::CastTo(const ServiceObject& object, const ServiceType& abstraction) const {
    if (!object) return nullptr;
    for (const ServiceBinding& binding : _bindings) {
        if (binding.Type != abstraction) continue;
        void* converted = binding.Cast ? binding.Cast(*ObjectType().Info(), object.get()) : nullptr;
        return converted ? ServiceObject(object, converted) : nullptr;
    }
    return nullptr;
}

// ---- ServiceEntityCollection ----

std::size_t ServiceEntityCollection::Count() const {
    if (_entities) return _entities->size();
    return _entity ? 1 : 0;
}

const std::shared_ptr<ServiceEntity>& ServiceEntityCollection::operator[](std::size_t index) const {
    if (_entities) return _entities->at(index);
    if (_entity && index == 0) return _entity;
    throw std::out_of_range("index");
}

const std::shared_ptr<ServiceEntity>& ServiceEntityCollection::Last() const {
    if (_entities) return _entities->back();
    return _entity;
}

ServiceEntityCollection ServiceEntityCollection::Add(std::shared_ptr<ServiceEntity> entity,
                                                     ServiceBindingOptions options) const {
    ServiceEntityCollection result;
    result._bindingOptions = options;
    if (IsEmpty()) {
        result._entity = std::move(entity);
    } else {
        // A new list, not the shared one appended: a registration that fails on a later binding must
        // leave the collections of its earlier bindings as they were.
        auto entities = std::make_shared<std::vector<std::shared_ptr<ServiceEntity>>>();
        if (_entities)
            *entities = *_entities;
        else
            entities->push_back(_entity);
        entities->push_back(std::move(entity));
        result._entities = std::move(entities);
    }
    return result;
}

// ---- CallSiteChain ----

void CallSiteChain::CheckCircularDependency(const ServiceType& type) const {
    if (!_services.contains(type)) return;
    std::vector<std::pair<int, ServiceType>> path;
    for (const auto& [service, order] : _services) path.emplace_back(order, service);
    std::sort(path.begin(), path.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string message =
        "A circular dependency was detected for the service of type '" + type.DisplayName() + "'.\n";
    for (const auto& entry : path) message += entry.second.DisplayName() + " ->\n";
    message += type.DisplayName();
    throw InvalidOperationException(message);
}

void CallSiteChain::Add(const ServiceType& type) {
    _services[type] = _order++;
}

void CallSiteChain::Remove(const ServiceType& type) {
    _services.erase(type);
}

// ---- ServiceProviderEngineScope ----

ServiceObject ServiceProviderEngineScope::GetService(const ServiceType& type) {
    if (IsDisposed()) throw ServiceObjectDisposedException(kProviderObjectName);
    return _engine->GetService(type, *this);
}

bool ServiceProviderEngineScope::IsDisposed() const {
    std::lock_guard lock(_lock);
    return _disposed;
}

void ServiceProviderEngineScope::Dispose() {
    std::lock_guard lock(_lock);
    if (_disposed) return;
    _disposed = true;
    for (auto it = _disposables.rbegin(); it != _disposables.rend(); ++it) it->second->Dispose();
    _disposables.clear();
    _resolvedServices.clear();
}

void ServiceProviderEngineScope::CaptureDisposable(const ServiceObject& object, const ServiceType& type) {
    if (!object || !type) return;
    IDisposable* disposable = type.Info()->AsDisposable(object.get());
    if (!disposable || disposable == static_cast<IDisposable*>(this)) return;
    std::lock_guard lock(_lock);
    _disposables.emplace_back(object, disposable);
}

// ---- CallSiteResolver ----

ServiceObject CallSiteResolver::VisitTransientCallSite(const TransientCallSite& site,
                                                       ServiceProviderEngineScope& scope) {
    ServiceObject result = Resolve(site.Inner(), scope);
    if (_engine->Options().CaptureDisposableTransientServices())
        scope.CaptureDisposable(result, site.ResultType());
    return result;
}

ServiceObject CallSiteResolver::VisitScopedCallSite(const ScopedCallSite& site,
                                                    ServiceProviderEngineScope& scope) {
    std::lock_guard lock(scope._lock);
    auto found = scope._resolvedServices.find(site.CacheKey());
    if (found != scope._resolvedServices.end()) return found->second;
    ServiceObject result = Resolve(site.Inner(), scope);
    scope.CaptureDisposable(result, site.CacheKey());
    scope._resolvedServices.emplace(site.CacheKey(), result);
    return result;
}

ServiceObject CallSiteResolver::VisitSingletonCallSite(const SingletonCallSite& site,
                                                       ServiceProviderEngineScope&) {
    return VisitScopedCallSite(site, _engine->RootScope());
}

ServiceObject CallSiteResolver::VisitActivatorCallSite(const ActivatorCallSite& site,
                                                       ServiceProviderEngineScope&) {
    return site.Constructor().Invoke({});
}

ServiceObject CallSiteResolver::VisitConstructorCallSite(const ConstructorCallSite& site,
                                                         ServiceProviderEngineScope& scope) {
    std::vector<ServiceObject> arguments;
    arguments.reserve(site.ParameterTypes().size());
    for (const ServiceType& parameter : site.ParameterTypes())
        arguments.push_back(_engine->GetService(parameter, scope));
    return site.Constructor().Invoke(arguments);
}

ServiceObject CallSiteResolver::VisitConstantCallSite(const ConstantCallSite& site,
                                                      ServiceProviderEngineScope&) {
    return site.Instance();
}

ServiceObject CallSiteResolver::VisitFactoryCallSite(const FactoryCallSite& site,
                                                     ServiceProviderEngineScope& scope) {
    return site.Factory()(scope);
}

// ---- CallSiteFactory ----

std::unique_ptr<ICallSite> CallSiteFactory::CreateCallSite(const ServiceEntity& entity,
                                                           CallSiteChain* chain) {
    if (entity.ImplementationInstance())
        return std::make_unique<ConstantCallSite>(entity.ImplementationInstance().Object);
    std::unique_ptr<ICallSite> inner;
    if (entity.ImplementationFactory())
        inner = std::make_unique<FactoryCallSite>(entity.ImplementationFactory());
    else if (entity.ImplementationType())
        inner = CreateConstructorCallSite(entity.ImplementationType(), chain);
    else
        throw InvalidOperationException(kInvalidServiceDescriptorMessage);

    switch (entity.Lifetime()) {
        case ServiceLifetime::Singleton:
            return std::make_unique<SingletonCallSite>(std::move(inner), entity.ImplementationType());
        case ServiceLifetime::Scoped:
            return std::make_unique<ScopedCallSite>(std::move(inner), entity.ImplementationType());
        case ServiceLifetime::Transient:
            return std::make_unique<TransientCallSite>(std::move(inner), entity.ImplementationType());
    }
    throw ArgumentOutOfRangeException("descriptorLifetime");
}

std::unique_ptr<ICallSite> CallSiteFactory::CreateConstructorCallSite(const ServiceType& type,
                                                                      CallSiteChain* chain) {
    const std::vector<ServiceConstructor>& constructors = type.Constructors();
    if (constructors.empty()) throw InvalidOperationException(NoSuitableConstructorMessage(type));
    if (constructors.size() == 1 && constructors[0].ParameterTypes.empty())
        return std::make_unique<ActivatorCallSite>(type, constructors[0]);

    std::vector<const ServiceConstructor*> sorted;
    for (const ServiceConstructor& constructor : constructors) sorted.push_back(&constructor);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ServiceConstructor* a, const ServiceConstructor* b) {
                         return a->ParameterTypes.size() > b->ParameterTypes.size();
                     });

    std::optional<CallSiteChain> ownChain;
    if (!chain) chain = &ownChain.emplace();
    chain->CheckCircularDependency(type);
    chain->Add(type);

    const bool injectDefaults = _engine->Options().AllowToInjectDefaults();
    const ServiceConstructor* best = nullptr;
    for (const ServiceConstructor* constructor : sorted) {
        bool usable = true;
        for (const ServiceType& parameter : constructor->ParameterTypes) {
            if (!CheckParameterService(parameter, *chain) && !injectDefaults) {
                usable = false;
                break;
            }
        }
        if (!usable) continue;
        if (!best) {
            best = constructor;
            continue;
        }
        for (const ServiceType& parameter : constructor->ParameterTypes) {
            if (std::find(best->ParameterTypes.begin(), best->ParameterTypes.end(), parameter) ==
                best->ParameterTypes.end()) {
                throw InvalidOperationException("Unable to activate type '" + type.DisplayName() +
                                                "'. The following constructors are ambiguous:\n" +
                                                DescribeConstructor(type, *best) + "\n" +
                                                DescribeConstructor(type, *constructor));
            }
        }
    }
    if (!best) throw InvalidOperationException(NoUsableConstructorMessage(type));

    chain->Remove(type);
    return std::make_unique<ConstructorCallSite>(type, *best);
}

bool CallSiteFactory::CheckParameterService(const ServiceType& parameterType, CallSiteChain& chain) {
    ServiceEntityCollection collection = _engine->GetCollection(parameterType);
    if (!collection.IsEmpty()) {
        _engine->GetCallSite(*collection.Last(), &chain);
        return true;
    }
    if (parameterType.IsSequence()) {
        ServiceEntityCollection elements = _engine->GetCollection(parameterType.ElementType());
        if (!elements.IsEmpty()) {
            for (std::size_t i = 0; i < elements.Count(); ++i) _engine->GetCallSite(*elements[i], &chain);
            return true;
        }
    }
    return false;
}

// ---- ServiceProviderEngine ----

ServiceProviderEngine::ServiceProviderEngine(const ServiceContainerOptions& options)
    : _callSiteFactory(*this),
      _callSiteResolver(*this),
      _options(options),
      _rootScope(std::make_unique<ServiceProviderEngineScope>(*this)) {
    AddSelf<IServiceProvider>(this);
    AddSelf<IServiceContainer>(this);
    AddSelf<IServiceScopeFactory>(this);
}

ServiceProviderEngine::~ServiceProviderEngine() = default;

template <class TAbstraction>
void ServiceProviderEngine::AddSelf(TAbstraction* self) {
    // Points at the engine without owning it: the container owns the engine.
    ServiceObject object(std::shared_ptr<void>(), static_cast<void*>(self));
    ServiceType type = ServiceType::Of<TAbstraction>();
    std::vector<ServiceBinding> bindings{
        {type, ServiceBindingOptions::None, &detail::StaticServiceCast<TAbstraction, TAbstraction>}};
    AddEntity(std::make_shared<ServiceEntity>(ServiceLifetime::Singleton, std::move(bindings), type,
                                              ServiceInstance{object, type},
                                              std::make_unique<ConstantCallSite>(object)));
}

bool ServiceProviderEngine::ContainsAbstraction(const ServiceType& type) const {
    std::lock_guard lock(_registrationLock);
    return _bindings.contains(type);
}

void ServiceProviderEngine::AddService(const IServiceDescriptor& descriptor) {
    if (IsDisposed()) throw ServiceObjectDisposedException(kContainerObjectName);
    auto entity = std::make_shared<ServiceEntity>(descriptor);
    // Without a type there is nothing to key the registration by.
    if (!entity->ImplementationType()) throw InvalidOperationException(kInvalidServiceDescriptorMessage);
    AddEntity(std::move(entity));
}

void ServiceProviderEngine::AddEntity(std::shared_ptr<ServiceEntity> entity) {
    const ServiceType implementation = entity->ImplementationType();
    std::lock_guard lock(_registrationLock);
    if (_implementations.contains(implementation))
        throw InvalidOperationException(DuplicateImplementationMessage(implementation));

    // Every binding is checked before anything is stored, so a refused registration changes nothing.
    std::vector<std::pair<ServiceType, ServiceEntityCollection>> updates;
    for (const ServiceBinding& binding : entity->Bindings()) {
        auto found = _bindings.find(binding.Type);
        const ServiceEntityCollection current =
            found != _bindings.end() ? found->second : ServiceEntityCollection{};
        if (HasFlag(current.BindingOptions(), ServiceBindingOptions::Exclusive))
            throw InvalidOperationException(ExclusiveAbstractionTakenMessage(implementation, binding.Type));
        if (HasFlag(binding.Options, ServiceBindingOptions::Exclusive) && !current.IsEmpty())
            throw InvalidOperationException(AbstractionAlreadyBoundMessage(implementation, binding.Type));
        ServiceEntityCollection updated = current.Add(entity, binding.Options);
        // The same abstraction twice in one registration binds it once, with the options given last.
        auto same = std::find_if(updates.begin(), updates.end(),
                                 [&](const auto& u) { return u.first == binding.Type; });
        if (same != updates.end())
            same->second = std::move(updated);
        else
            updates.emplace_back(binding.Type, std::move(updated));
    }
    for (auto& [abstraction, collection] : updates) _bindings[abstraction] = std::move(collection);
    _implementations.emplace(implementation, std::move(entity));
}

ServiceObject ServiceProviderEngine::GetService(const ServiceType& type) {
    return GetService(type, *_rootScope);
}

ServiceObject ServiceProviderEngine::GetService(const ServiceType& type, ServiceProviderEngineScope& scope) {
    if (IsDisposed()) throw ServiceObjectDisposedException(kContainerObjectName);
    ServiceEntityCollection collection = GetCollection(type);
    if (!collection.IsEmpty()) {
        const std::shared_ptr<ServiceEntity>& entity = collection.Last();
        ServiceObject object = _callSiteResolver.Resolve(GetCallSite(*entity, nullptr), scope);
        return entity->CastTo(object, type);
    }
    if (type.IsSequence()) {
        const ServiceType elementType = type.ElementType();
        ServiceEntityCollection elements = GetCollection(elementType);
        if (elements.IsEmpty()) return nullptr;
        std::vector<ServiceObject> resolved;
        resolved.reserve(elements.Count());
        for (std::size_t i = 0; i < elements.Count(); ++i) {
            const std::shared_ptr<ServiceEntity>& entity = elements[i];
            ServiceObject object = _callSiteResolver.Resolve(GetCallSite(*entity, nullptr), scope);
            resolved.push_back(entity->CastTo(object, elementType));
        }
        return type.Info()->MakeSequence(std::move(resolved));
    }
    return nullptr;
}

const ICallSite& ServiceProviderEngine::GetCallSite(ServiceEntity& entity, CallSiteChain* chain) {
    if (const ICallSite* built = entity.CallSite()) return *built;
    std::lock_guard lock(entity._lock);
    if (const ICallSite* built = entity.CallSite()) return *built;
    // A failed build stores nothing, so the next request tries again.
    std::unique_ptr<ICallSite> created = _callSiteFactory.CreateCallSite(entity, chain);
    const ICallSite* site = created.get();
    entity._ownedCallSite = std::move(created);
    entity._callSite.store(site, std::memory_order_release);
    return *site;
}

ServiceEntityCollection ServiceProviderEngine::GetCollection(const ServiceType& abstraction) const {
    std::lock_guard lock(_registrationLock);
    auto found = _bindings.find(abstraction);
    return found != _bindings.end() ? found->second : ServiceEntityCollection{};
}

void ServiceProviderEngine::Dispose() {
    _disposed.store(true);
    _rootScope->Dispose();
}

}  // namespace wf::app
