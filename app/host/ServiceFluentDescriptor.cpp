#include "app/host/ServiceFluentDescriptor.h"

namespace wf::app {

void ServiceFluentDescriptor<void>::Build() {
    if (!_implementationType && _implementationInstance) _implementationType = _implementationInstance.Type;
    ServiceType objectType = _implementationInstance ? _implementationInstance.Type : _implementationType;
    if (!objectType) return;  // the container refuses a registration without a type
    for (std::size_t i = 0; i < _abstractions.size(); ++i) {
        if (!_bindingChecks[i](*objectType.Info()))
            throw InvalidOperationException(
                NotDerivedFromAbstractionMessage(objectType, _abstractions[i].Type));
    }
}

ServiceFluentDescriptor<> CreateService(IServiceContainer& container) {
    return ServiceFluentDescriptor<>(container);
}

}  // namespace wf::app
