#pragma once
// The process-wide application host: attached as the first step of its run, from then on the holder
// of the program's dependency container and of the persistent scene object.

#include <memory>

#include "app/host/AppCancellationTokenSource.h"
#include "app/host/AppHostBuilderExtensions.h"
#include "app/host/AppHostLayer.h"
#include "app/host/IAppHost.h"

namespace wf::app {

class CommonAppHostBuilder;

inline constexpr const char* kAnotherHostAttachedMessage = "Another application host is already attached.";
inline constexpr const char* kNoHostAttachedMessage = "No application host is attached.";

class AppHost {
public:
    // The attached host; null until a host's run starts.
    static IAppHost* Instance();
    // The attached host's container; InvalidOperationException (kNoHostAttachedMessage) when none is
    // attached.
    static IServiceContainer& ServiceContainer();
    // A new builder.
    static std::shared_ptr<CommonAppHostBuilder> CreateDefault();
    // Attaches the host and registers it in its own container as the one IAppHost. Nothing when it is
    // attached already; InvalidOperationException (kAnotherHostAttachedMessage) when another one is.
    static void AttachAppHost(std::shared_ptr<IAppHost> host);

    // Tests only: detaches the host so that the next test can attach its own. The program never
    // detaches its host.
    static void ResetForTests();
};

}  // namespace wf::app
