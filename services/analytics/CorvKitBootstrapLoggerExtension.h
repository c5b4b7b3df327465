#pragma once
// Turns the start-up log into publisher-kit events: each start-up line goes out as "bootstrap" while the
// kit is initialised, and when start-up ends one "services_time" report gives the run time of each
// service's host actions together with launch counters kept in the preferences. Main thread.

#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "app/core/RealtimeStopwatch.h"

#include "app/core/BootstrapLogger.h"

namespace wf::services {

class CorvKitBootstrapLoggerExtension : public app::IBootstrapLoggerExtension {
public:
    // The launch record kept in the preferences under DataKey as JSON {"lv", "lvc", "alc"}.
    struct LoggerData {
        static constexpr const char* DataKey = "CK_BootstrapData";

        std::optional<std::string> LastVersion;  // major.minor.build of the last counted launch
        int LastVersionLaunchCounter = 0;
        int AppLaunchCounter = 0;

        bool IsFirstLaunchAfterInstall() const { return AppLaunchCounter < 2; }
        bool IsFirstLaunchAfterUpdate() const { return LastVersionLaunchCounter < 2; }

        // The stored record, or a new one when none is stored or it cannot be read.
        static LoggerData LoadOrCreate();
        // Counts a launch of the running application version.
        void IncrementLaunchCounter();
        void Save() const;
    };

    using Stopwatch = app::RealtimeStopwatch;

    explicit CorvKitBootstrapLoggerExtension(bool logServicesTime);

    void LoggerStarted() override {}
    // Sends "services_time" once the kit is initialised and at least one service was timed.
    void LoggerStopped() override;
    // Starts the timer of the service whose action the message announces, stopping the previous one.
    void MessageReceived(app::ConsoleMessageType type, wf::TimeSpan timestamp,
                         const std::string& message) override;
    // Sends the line as "bootstrap" when the kit is initialised; dropped otherwise.
    void MessageLogged(const std::string& message) override;

    // The service whose host action a start-up line announces: the type that declares the action's
    // method ("Some.Module" for "== Execute action Some.Module.RunAsync [Layer: Core]"), else none.
    static std::optional<std::string> ExtractServiceName(const std::string& message);
    // {"Service":seconds,...} in the order the services were first seen; none when timing is off or
    // no service was seen. Names are written as they are.
    std::optional<std::string> CreateServicesTimeReport() const;

    const std::optional<std::string>& CurrentService() const { return _currentService; }

private:
    bool _logServicesTime;
    std::vector<std::pair<std::string, Stopwatch>> _services;  // first-seen order
    std::optional<std::string> _currentService;

    Stopwatch* FindService(const std::string& name);
};

}  // namespace wf::services
