#pragma once
// Fluent registration with the dependency container. Every registration of the game reads one of:
//
//   CreateService<Impl>(container, instance).ExclusivelyBindTo<IFoo>().AsSingleton();   // ready instance
//   CreateService<Impl>(container).ExclusivelyBindTo<IFoo>().AsSingleton();             // built on first use
//   CreateService(container).SetImplementationType<Impl>().BindTo<IFoo>().AsSingleton();
//
// The typed form (ServiceFluentDescriptor<T>) always registers T; the untyped form
// (ServiceFluentDescriptor<>) takes its implementation type or instance at run time.

#include <memory>
#include <type_traits>
#include <vector>

#include "app/host/ServiceDescriptor.h"
#include "app/host/ServiceErrors.h"
#include "app/host/ServiceProvider.h"

namespace wf::app {

class FluentDescriptorBase : public IServiceDescriptor {
public:
    ServiceLifetime Lifetime() const override { return _lifetime; }
    ServiceType ImplementationType() const override { return _implementationType; }
    std::vector<ServiceBinding> Bindings() const override { return _abstractions; }
    ServiceInstance ImplementationInstance() const override { return _implementationInstance; }
    ServiceFactory ImplementationFactory() const override { return _implementationFactory; }

    // Completes the descriptor before it is handed to the container.
    virtual void Build() = 0;
    // Build, then register with the container.
    virtual void Apply() {
        Build();
        _container->AddService(*this);
    }

protected:
    explicit FluentDescriptorBase(IServiceContainer& container) : _container(&container) {}

    IServiceContainer* _container;
    std::vector<ServiceBinding> _abstractions;
    ServiceLifetime _lifetime = ServiceLifetime::Singleton;
    ServiceType _implementationType;
    ServiceInstance _implementationInstance;
    ServiceFactory _implementationFactory;
};

// The operations both forms share; each returns the descriptor itself.
template <class TSelf>
class FluentGeneral : public FluentDescriptorBase {
public:
    TSelf& SetLifetime(ServiceLifetime lifetime) {
        _lifetime = lifetime;
        return Self();
    }
    template <class TAbstraction>
    TSelf& ExclusivelyBindTo() {
        return Self().template BindTo<TAbstraction>(ServiceBindingOptions::Exclusive);
    }
    // SetLifetime(Singleton), then Apply(): how every registration of the program ends.
    void AsSingleton() {
        SetLifetime(ServiceLifetime::Singleton);
        this->Apply();
    }

protected:
    using FluentDescriptorBase::FluentDescriptorBase;
    TSelf& Self() { return static_cast<TSelf&>(*this); }
};

template <class T = void>
class ServiceFluentDescriptor : public FluentGeneral<ServiceFluentDescriptor<T>> {
public:
    explicit ServiceFluentDescriptor(IServiceContainer& container)
        : FluentGeneral<ServiceFluentDescriptor<T>>(container) {}

    template <class TAbstraction>
    ServiceFluentDescriptor& BindTo(ServiceBindingOptions options = ServiceBindingOptions::None) {
        static_assert(std::is_base_of_v<TAbstraction, T> || std::is_same_v<TAbstraction, T>,
                      "a service can only be bound to itself or to one of its bases");
        this->_abstractions.push_back(
            {ServiceType::Of<TAbstraction>(), options, &detail::StaticServiceCast<T, TAbstraction>});
        return *this;
    }

    // An owned or shared instance; the container keeps it alive.
    ServiceFluentDescriptor& SetImplementationInstance(std::shared_ptr<T> instance) {
        this->_implementationInstance = {std::move(instance), ServiceType::Of<T>()};
        return *this;
    }

    void Build() override {
        if (!this->_implementationType) this->_implementationType = ServiceType::Of<T>();
    }
};

template <>
class ServiceFluentDescriptor<void> : public FluentGeneral<ServiceFluentDescriptor<void>> {
public:
    explicit ServiceFluentDescriptor(IServiceContainer& container) : FluentGeneral(container) {}

    template <class TAbstraction>
    ServiceFluentDescriptor& BindTo(ServiceBindingOptions options = ServiceBindingOptions::None) {
        _abstractions.push_back(
            {ServiceType::Of<TAbstraction>(), options, &detail::DynamicServiceCast<TAbstraction>});
        _bindingChecks.push_back(&detail::DerivesFrom<TAbstraction>);
        return *this;
    }

    ServiceFluentDescriptor& SetImplementationType(ServiceType type) {
        _implementationType = type;
        return *this;
    }
    template <class TImplementation>
    ServiceFluentDescriptor& SetImplementationType() {
        return SetImplementationType(ServiceType::Of<TImplementation>());
    }
    // The instance's type is the static type of the pointer given.
    template <class U>
    ServiceFluentDescriptor& SetImplementationInstance(std::shared_ptr<U> instance) {
        _implementationInstance = {std::move(instance), ServiceType::Of<U>()};
        return *this;
    }

    // Without an implementation type, the instance's type becomes it. Fails with an invalid-operation
    // error when the objects the registration makes cannot serve one of its abstractions.
    void Build() override;

private:
    std::vector<bool (*)(const ServiceTypeInfo&)> _bindingChecks;
};

// A new untyped registration in the container.
ServiceFluentDescriptor<> CreateService(IServiceContainer& container);

// A new registration of T, constructed by the container on first request unless an instance is set.
template <class T>
ServiceFluentDescriptor<T> CreateService(IServiceContainer& container) {
    return ServiceFluentDescriptor<T>(container);
}

// A registration of a ready instance of T, which the container keeps alive.
template <class T>
ServiceFluentDescriptor<T> CreateService(IServiceContainer& container, std::shared_ptr<T> instance) {
    ServiceFluentDescriptor<T> descriptor(container);
    descriptor.SetImplementationInstance(std::move(instance));
    return descriptor;
}

// A registration of an instance owned elsewhere (an engine object, the host itself): the container
// only points at it, so the owner must outlive every use through the container.
template <class T>
ServiceFluentDescriptor<T> CreateService(IServiceContainer& container, T* instance) {
    return CreateService<T>(container, std::shared_ptr<T>(std::shared_ptr<T>(), instance));
}

template <class TSelf>
void AsSingleton(FluentGeneral<TSelf>& descriptor) {
    descriptor.AsSingleton();
}

}  // namespace wf::app
