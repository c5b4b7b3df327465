#pragma once
// The framework's start-up logger: one instance, created at the engine's earliest start phase unless
// the running build's reporting mode is Disabled, handed to the application host by the start-up
// component and stopped when the host's run ends. Extensions observe it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/CommonBootstrapLogger.h"
#include "engine/serialization/Describe.h"

namespace wf::app {

// Observes the start-up logger. What an extension throws is written to the console and dropped.
class IBootstrapLoggerExtension {
public:
    virtual ~IBootstrapLoggerExtension() = default;
    virtual void LoggerStarted() = 0;
    virtual void LoggerStopped() = 0;
    virtual void MessageReceived(ConsoleMessageType type, wf::TimeSpan timestamp,
                                 const std::string& message) = 0;
    virtual void MessageLogged(const std::string& message) = 0;
};

// The reporting modes per kind of build (held by the designer settings asset).
class BootstrapLoggerSettings {
public:
    BootstrapReportingMode EditorReportingMode() const { return _editorReportingMode; }
    BootstrapReportingMode DevReportingMode() const { return _devReportingMode; }
    BootstrapReportingMode ReleaseReportingMode() const { return _releaseReportingMode; }
    void SetDevReportingMode(BootstrapReportingMode mode) { _devReportingMode = mode; }
    void SetReleaseReportingMode(BootstrapReportingMode mode) { _releaseReportingMode = mode; }

    // The development mode in a development build, the release mode otherwise (the editor mode is
    // not read by the game).
    BootstrapReportingMode ReportingMode(bool isDevelopmentBuild) const {
        return isDevelopmentBuild ? _devReportingMode : _releaseReportingMode;
    }

private:
    BootstrapReportingMode _editorReportingMode = BootstrapReportingMode::Summary;
    BootstrapReportingMode _devReportingMode = BootstrapReportingMode::Summary;
    BootstrapReportingMode _releaseReportingMode = BootstrapReportingMode::Disabled;

    WF_SERIALIZABLE(BootstrapLoggerSettings, WF_FIELD(_editorReportingMode), WF_FIELD(_devReportingMode),
                    WF_FIELD(_releaseReportingMode))
};

class BootstrapLogger final : public CommonBootstrapLogger {
public:
    explicit BootstrapLogger(const BootstrapLoggerSettings& settings, bool isDevelopmentBuild);

    // Where GetInstanceOrNull reads the settings and the development-build flag from (the designer
    // settings asset installs it). Without a source the defaults of a release build apply.
    struct SettingsSnapshot {
        BootstrapLoggerSettings settings;
        bool isDevelopmentBuild = false;
    };
    using SettingsSource = std::function<SettingsSnapshot()>;
    static void SetSettingsSource(SettingsSource source);

    // The first call creates and starts the logger, unless the build's mode is Disabled; later calls
    // never create another (also after it stopped). Returns the running logger or null.
    static std::shared_ptr<BootstrapLogger> GetInstanceOrNull();
    static const std::shared_ptr<BootstrapLogger>& Current();
    static void SetCurrent(std::shared_ptr<BootstrapLogger> logger);

    // No duplicate check; an extension added after Start gets no LoggerStarted.
    void AddExtension(std::shared_ptr<IBootstrapLoggerExtension> extension);

    // The engine's start phases, earliest first; each logs one line naming its phase, and the first to
    // run creates the logger.
    static void OnSubsystemRegistration();
    static void OnAfterAssembliesLoaded();
    static void OnBeforeSplashScreen();
    static void OnBeforeSceneLoad();

    // Tests only: forgets the current logger, the creation attempt and the settings source.
    static void ResetForTests();

protected:
    void LoggerStarted() override;
    void LoggerStopped() override;
    void MessageLogged(const std::string& message, ConsoleMessageType type) override;
    void MessageReceived(const std::string& message, ConsoleMessageType type,
                         wf::TimeSpan timestamp) override;

private:
    // Calls the operation on every extension in order, re-reading the list each turn.
    void ForEachExtension(const std::function<void(IBootstrapLoggerExtension&)>& operation);

    std::vector<std::shared_ptr<IBootstrapLoggerExtension>> _extensions;
};

}  // namespace wf::app
