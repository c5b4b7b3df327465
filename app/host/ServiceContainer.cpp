#include "app/host/ServiceContainer.h"

#include "app/host/ServiceProviderEngine.h"

namespace wf::app {

const ServiceContainerOptions& ServiceContainerOptions::Default() {
    static const ServiceContainerOptions options;
    return options;
}

namespace {

const ServiceContainerOptions& CheckedOptions(const ServiceContainerOptions* options) {
    const ServiceContainerOptions& chosen = options ? *options : ServiceContainerOptions::Default();
    if (chosen.Mode() != ServiceContainerMode::RuntimeMultiThread) throw NotSupportedException("Mode");
    return chosen;
}

}  // namespace

ServiceContainer::ServiceContainer(const ServiceContainerOptions* options)
    : _engine(std::make_unique<ServiceProviderEngine>(CheckedOptions(options))) {}

ServiceContainer::~ServiceContainer() = default;

bool ServiceContainer::ContainsAbstraction(const ServiceType& type) const {
    return _engine->ContainsAbstraction(type);
}

void ServiceContainer::AddService(const IServiceDescriptor& descriptor) {
    _engine->AddService(descriptor);
}

ServiceObject ServiceContainer::GetService(const ServiceType& type) {
    return _engine->GetService(type);
}

void ServiceContainer::Dispose() {
    _engine->Dispose();
}

}  // namespace wf::app
