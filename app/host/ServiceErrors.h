#pragma once
// The dependency container's failures and their texts (the general error kinds are in app/core/Exceptions.h).

#include <stdexcept>
#include <string>

#include "app/core/Exceptions.h"
#include "engine/async/Cancellation.h"

namespace wf::app {

class ServiceType;

// Use of a container or scope after disposal. what(): "Cannot access a disposed object.\nObject name:
// '<name>'."; ObjectName() is the name alone ("IServiceContainer", "IServiceProvider").
class ServiceObjectDisposedException : public ObjectDisposedException {
public:
    explicit ServiceObjectDisposedException(const std::string& objectName);
    const std::string& ObjectName() const noexcept { return _objectName; }

private:
    std::string _objectName;
};

// The container's failure texts, with the display names filled in.
std::string NoServiceMessage(const ServiceType& type);
std::string DuplicateImplementationMessage(const ServiceType& implementation);
std::string ExclusiveAbstractionTakenMessage(const ServiceType& implementation,
                                             const ServiceType& abstraction);
std::string AbstractionAlreadyBoundMessage(const ServiceType& implementation, const ServiceType& abstraction);
std::string NotDerivedFromAbstractionMessage(const ServiceType& implementation,
                                             const ServiceType& abstraction);
std::string NoSuitableConstructorMessage(const ServiceType& type);
std::string NoUsableConstructorMessage(const ServiceType& type);
inline constexpr const char* kInvalidServiceDescriptorMessage = "Invalid service descriptor.";

}  // namespace wf::app
