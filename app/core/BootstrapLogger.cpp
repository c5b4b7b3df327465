/*
 * Keeps the one start-up logger in a function-local static record and passes its events on to
 * extensions. Each engine phase asks GetInstanceOrNull for the logger; the first request reads the
 * settings source, then creates and starts the logger unless its mode is Disabled. From then on
 * the overridden hooks run the base class first and the extensions after it. Stopping empties the
 * slot, and the record of the attempt prevents a second logger.
 */
#include "app/core/BootstrapLogger.h"

#include <exception>

#include "app/core/Logging.h"
#include "engine/system/Log.h"

namespace wf::app {
namespace {

// The flag is separate because a null current has several meanings: nothing tried yet, disabled,
// or already stopped.
struct BootstrapLoggerStatics {
    std::shared_ptr<BootstrapLogger> current;
    bool creationAttempted = false;
    BootstrapLogger::SettingsSource source;
};

// Built on first use, so an early caller does not depend on the initialization order of globals.
BootstrapLoggerStatics& Statics() {
    static BootstrapLoggerStatics statics;
    return statics;
}

void LogPhase(const char* phase) {
    if (auto logger = BootstrapLogger::GetInstanceOrNull())
        Log(*logger, std::string("Engine phase: ") + phase);
}

}  // namespace

// The mode is read once here; later changes to the settings do not reach this logger.
BootstrapLogger::BootstrapLogger(const BootstrapLoggerSettings& settings, bool isDevelopmentBuild)
    : CommonBootstrapLogger(settings.ReportingMode(isDevelopmentBuild), true) {}

// Has no effect on creation once GetInstanceOrNull has made its attempt.
void BootstrapLogger::SetSettingsSource(SettingsSource source) {
    Statics().source = std::move(source);
}

std::shared_ptr<BootstrapLogger> BootstrapLogger::GetInstanceOrNull() {
    auto& statics = Statics();
    if (!statics.current && !statics.creationAttempted) {
        // Set before the source and Start run, so a nested call cannot create a second logger, and
        // a source that throws is not asked again.
        statics.creationAttempted = true;
        SettingsSnapshot snapshot = statics.source ? statics.source() : SettingsSnapshot{};
        if (snapshot.settings.ReportingMode(snapshot.isDevelopmentBuild) !=
            BootstrapReportingMode::Disabled) {
            // Stored before Start, so code that runs during the start already finds the logger
            // through Current.
            statics.current =
                std::make_shared<BootstrapLogger>(snapshot.settings, snapshot.isDevelopmentBuild);
            // Keep the logger alive while it starts, whatever its extensions do to Current.
            auto logger = statics.current;
            logger->Start();
        }
    }
    // Read afresh: if the logger was stopped during its start, this is null.
    return statics.current;
}

// The reference follows the slot and turns null when the logger stops; copy the pointer to keep
// the logger.
const std::shared_ptr<BootstrapLogger>& BootstrapLogger::Current() {
    return Statics().current;
}

// Neither starts nor stops a logger and leaves the attempt flag alone, so setting null does not
// allow a new creation.
void BootstrapLogger::SetCurrent(std::shared_ptr<BootstrapLogger> logger) {
    Statics().current = std::move(logger);
}

void BootstrapLogger::ResetForTests() {
    Statics() = BootstrapLoggerStatics{};
}

void BootstrapLogger::AddExtension(std::shared_ptr<IBootstrapLoggerExtension> extension) {
    _extensions.push_back(std::move(extension));
}

void BootstrapLogger::OnSubsystemRegistration() {
    LogPhase("SubsystemRegistration");
}
void BootstrapLogger::OnAfterAssembliesLoaded() {
    LogPhase("AfterAssembliesLoaded");
}
void BootstrapLogger::OnBeforeSplashScreen() {
    LogPhase("BeforeSplashScreen");
}
void BootstrapLogger::OnBeforeSceneLoad() {
    LogPhase("BeforeSceneLoad");
}

void BootstrapLogger::ForEachExtension(const std::function<void(IBootstrapLoggerExtension&)>& operation) {
    // By index: an extension may add another while the loop runs, and that one is reached too.
    for (std::size_t i = 0; i < _extensions.size(); ++i) {
        // A copy of the pointer, because an added extension may reallocate the vector during the
        // call.
        auto extension = _extensions[i];
        if (!extension) continue;
        try {
            // Caught per extension, so those after a failing one are still called.
            operation(*extension);
        } catch (...) {
            // Straight to the console: logging through this logger could fail again.
            wf::Debug::LogError(ExceptionText(std::current_exception()));
        }
    }
}

void BootstrapLogger::LoggerStarted() {
    CommonBootstrapLogger::LoggerStarted();
    ForEachExtension([](IBootstrapLoggerExtension& e) { e.LoggerStarted(); });
}

void BootstrapLogger::LoggerStopped() {
    CommonBootstrapLogger::LoggerStopped();
    ForEachExtension([](IBootstrapLoggerExtension& e) { e.LoggerStopped(); });
    // Extensions have been told by now, with the slot still filled. A logger that is not the
    // current one leaves the slot as it is.
    auto& statics = Statics();
    // The last owner may be Current: nothing of this object is touched after the reset.
    if (statics.current.get() == this) auto last = std::move(statics.current);
}

void BootstrapLogger::MessageLogged(const std::string& message, ConsoleMessageType type) {
    CommonBootstrapLogger::MessageLogged(message, type);
    ForEachExtension([&](IBootstrapLoggerExtension& e) { e.MessageLogged(message); });
}

void BootstrapLogger::MessageReceived(const std::string& message, ConsoleMessageType type,
                                      wf::TimeSpan timestamp) {
    CommonBootstrapLogger::MessageReceived(message, type, timestamp);
    ForEachExtension([&](IBootstrapLoggerExtension& e) { e.MessageReceived(type, timestamp, message); });
}

}  // namespace wf::app
