#pragma once
// The services a button and its modules call, through their static doors, or null when the host has
// none to give: a button pressed before the host is up, or in a scene without one, plays nothing
// instead of failing.

#include <memory>

#include "app/core/ServiceSingleton.h"
#include "app/host/AppHost.h"
#include "app/host/ServiceContainer.h"

namespace wf::ui::detail {

template <class Facade, class Service>
std::shared_ptr<Service> ServiceOrNull() {
    if (!app::AppHost::Instance()) return nullptr;
    if (!app::ContainsAbstraction<Service>(app::AppHost::ServiceContainer())) return nullptr;
    return Facade::Instance();
}

}  // namespace wf::ui::detail
