#pragma once
// A host for tests that need a service container and nothing else: no host object, and a run that ends at
// once.

#include "app/host/IAppHost.h"
#include "app/host/ServiceContainer.h"
#include "engine/async/Task.h"

namespace wf::app::testing {

class ContainerOnlyHost : public IAppHost {
public:
    IServiceContainer& ServiceContainer() override { return container; }
    IAppHostObject* HostObject() override { return nullptr; }
    wf::Task<void> RunAsync(wf::CancellationToken) override { return wf::CompletedTask(); }

    app::ServiceContainer container;
};

}  // namespace wf::app::testing
