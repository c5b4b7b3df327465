#include "app/host/ServiceErrors.h"

#include "app/host/ServiceType.h"

namespace wf::app {

ServiceObjectDisposedException::ServiceObjectDisposedException(const std::string& objectName)
    : ObjectDisposedException("Cannot access a disposed object.\nObject name: '" + objectName + "'."),
      _objectName(objectName) {}

std::string NoServiceMessage(const ServiceType& type) {
    return "There is no service of type '" + type.DisplayName() + "'.";
}

std::string DuplicateImplementationMessage(const ServiceType& implementation) {
    return "Unable to add a new service of type '" + implementation.DisplayName() +
           "'. The service container already contains a service with the same type.";
}

std::string ExclusiveAbstractionTakenMessage(const ServiceType& implementation,
                                             const ServiceType& abstraction) {
    return "Unable to make a binding between a service of type '" + implementation.DisplayName() +
           "' and a service abstraction of type '" + abstraction.DisplayName() +
           "' because the abstraction is already reserved by another service and marked as exclusive.";
}

std::string AbstractionAlreadyBoundMessage(const ServiceType& implementation,
                                           const ServiceType& abstraction) {
    return "Unable to make an exclusive binding between a service of type '" + implementation.DisplayName() +
           "' and a service abstraction of type '" + abstraction.DisplayName() +
           "' because the abstraction is already reserved by other services.";
}

std::string NotDerivedFromAbstractionMessage(const ServiceType& implementation,
                                             const ServiceType& abstraction) {
    return "Unable to make a binding between a service of type '" + implementation.DisplayName() +
           "' and a service abstraction of type '" + abstraction.DisplayName() +
           "' because the service does not derive from the abstraction.";
}

std::string NoSuitableConstructorMessage(const ServiceType& type) {
    return "A suitable constructor for type '" + type.DisplayName() +
           "' could not be located. Ensure the type is concrete and services are registered for all "
           "parameters of "
           "a public constructor.";
}

std::string NoUsableConstructorMessage(const ServiceType& type) {
    return "No constructor for type '" + type.DisplayName() +
           "' can be instantiated using services from the service container and default values.";
}

}  // namespace wf::app
