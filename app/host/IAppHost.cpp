/*
 * Names a module after its most derived class, because typeid(*this) sees the dynamic type.
 */
#include "app/host/IAppHost.h"

#include <typeinfo>

#include "app/host/ServiceType.h"

namespace wf::app {

std::string IAppHostModule::TypeName() const {
    return ServiceDisplayNameFromTypeInfo(typeid(*this));
}

}  // namespace wf::app
