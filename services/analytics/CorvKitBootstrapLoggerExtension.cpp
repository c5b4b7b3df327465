/*
 * Times the services of a start-up from its log messages and reports the times to the kit together
 * with launch counts. MessageReceived recognises action messages and switches the stopwatch from
 * one service to the next; MessageLogged separately forwards lines as "bootstrap" events. At the
 * end LoggerStopped turns the collected times into JSON text, advances the launch record kept in
 * Preferences and sends both as one "services_time" event. Nothing is sent while the kit is not
 * initialised, and a launch is counted only when there is a report to send.
 */
#include "services/analytics/CorvKitBootstrapLoggerExtension.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <regex>
#include <string_view>

#include "engine/core/Time.h"
#include "engine/serialization/JsonText.h"
#include "engine/system/Application.h"
#include "engine/system/Preferences.h"
#include "platform/corvkit/CorvKit.h"

namespace wf::services {

namespace {

constexpr std::string_view ExecuteActionPrefix = "== Execute action";

// The application version with exactly three components, major.minor.build: missing components
// count as 0 and a fourth one is dropped, so "1.2" and "1.2.0.7" both count as version 1.2.0.
std::string ThreeComponentVersion(const std::string& version) {
    // Starting from zeros supplies the missing components: "2.0" fills the first two and gives
    // "2.0.0".
    int components[3] = {0, 0, 0};
    std::string_view rest = version;
    for (int i = 0; i < 3 && !rest.empty(); ++i) {
        const auto dot = rest.find('.');
        const std::string_view part = rest.substr(0, dot);
        int value = 0;
        // from_chars stops at the first character that is no digit and reports overflow, so
        // comparing the end pointer catches parts such as "2b", and an empty part is an error too.
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // Not a plain version number: count launches under the text as it is.
        if (error != std::errc() || end != part.data() + part.size() || value < 0) return version;
        components[i] = value;
        // After the last component the rest becomes empty, which ends the loop early for short
        // versions.
        rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
    }
    return std::to_string(components[0]) + "." + std::to_string(components[1]) + "." +
           std::to_string(components[2]);
}

// The shortest text that reads back as the same number, always with a point.
std::string InvariantNumber(double value) {
    char buffer[64];
    // to_chars ignores the locale, so the decimal sign is never a comma, and it writes no
    // terminating zero; the length comes from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

// ---- launch record ----

CorvKitBootstrapLoggerExtension::LoggerData CorvKitBootstrapLoggerExtension::LoggerData::LoadOrCreate() {
    // Missing members keep their defaults, and a null "lv" leaves the version unset, as Save
    // writes it when there is none.
    LoggerData data;
    const std::string text = Preferences::GetString(DataKey);
    if (text.empty()) return data;
    // A record that cannot be read starts the counting afresh: a counter that is no int, or is negative (no
    // count of launches), among them.
    try {
        const nlohmann::json json = ser::ParseJsonText<nlohmann::json>(text);
        if (!json.is_object()) return data;
        if (auto it = json.find("lv"); it != json.end() && !it->is_null())
            data.LastVersion = it->get<std::string>();
        if (auto it = json.find("lvc"); it != json.end())
            data.LastVersionLaunchCounter = ser::JsonNumber<int>(*it, "lvc");
        if (auto it = json.find("alc"); it != json.end())
            data.AppLaunchCounter = ser::JsonNumber<int>(*it, "alc");
    } catch (const ser::SerializationError&) {
        // Returns a new record, not data, which may be half filled: with "lvc" at 1.5 the version
        // has already been taken over when the counter fails.
        return LoggerData{};
    } catch (const nlohmann::json::exception&) {
        return LoggerData{};
    }
    if (data.LastVersionLaunchCounter < 0 || data.AppLaunchCounter < 0) return LoggerData{};
    return data;
}

void CorvKitBootstrapLoggerExtension::LoggerData::IncrementLaunchCounter() {
    const std::string version = ThreeComponentVersion(Application::Version());
    // An unset version differs from any text, so a fresh record also starts its version count at
    // 1. A record of 1.4.1 with both counters at 6, started as 1.4.2, becomes 1 for the version
    // and 7 in all.
    if (LastVersion != version) {
        LastVersion = version;
        LastVersionLaunchCounter = 1;
    } else if (LastVersionLaunchCounter < std::numeric_limits<int>::max()) {
        ++LastVersionLaunchCounter;
    }
    // The counters stop at the largest int: a launch that many times over is still not a first one.
    if (AppLaunchCounter < std::numeric_limits<int>::max()) ++AppLaunchCounter;
}

void CorvKitBootstrapLoggerExtension::LoggerData::Save() const {
    nlohmann::json json = nlohmann::json::object();
    json["lv"] = LastVersion ? nlohmann::json(*LastVersion) : nlohmann::json(nullptr);
    json["lvc"] = LastVersionLaunchCounter;
    json["alc"] = AppLaunchCounter;
    Preferences::SetString(DataKey, json.dump());
}

// ---- stopwatch ----

// ---- extension ----

CorvKitBootstrapLoggerExtension::CorvKitBootstrapLoggerExtension(bool logServicesTime)
    : _logServicesTime(logServicesTime) {}

std::optional<std::string> CorvKitBootstrapLoggerExtension::ExtractServiceName(const std::string& message) {
    // regex_search would find an action anywhere in the text, so the prefix test is what ties it
    // to the start of the message. It also spares ordinary lines the regular expression.
    if (!std::string_view(message).starts_with(ExecuteActionPrefix)) return std::nullopt;
    static const std::regex pattern(R"(== Execute action (\S+) \[Layer: \S+\])");
    std::smatch match;
    if (!std::regex_search(message, match, pattern)) return std::nullopt;
    std::string action = match[1].str();
    // The action's display name is the declaring type's full name, ".", and the method's name.
    if (const auto dot = action.rfind('.'); dot != std::string::npos) action.erase(dot);
    return action;
}

// Returns a pointer into _services, or null for an unknown name. Use it at once and do not keep
// it, as adding a service may move the entries.
CorvKitBootstrapLoggerExtension::Stopwatch* CorvKitBootstrapLoggerExtension::FindService(
    const std::string& name) {
    for (auto& [service, stopwatch] : _services)
        if (service == name) return &stopwatch;
    return nullptr;
}

void CorvKitBootstrapLoggerExtension::MessageReceived(app::ConsoleMessageType, wf::TimeSpan,
                                                      const std::string& message) {
    if (!_logServicesTime) return;
    std::optional<std::string> service = ExtractServiceName(message);
    // A repeated action of the running service leaves its stopwatch alone, and so does a plain
    // line when nothing is running.
    if (service == _currentService) return;
    // Any other message ends the running service, even one that names no action; the time until
    // the next action then belongs to no service. The old stopwatch is stopped before a new entry
    // is added, while the pointer to it is still good.
    if (_currentService)
        if (Stopwatch* current = FindService(*_currentService)) current->Stop();
    if (service) {
        Stopwatch* next = FindService(*service);
        // A service seen before gets its old stopwatch back, so its times add up in one entry.
        if (!next) next = &_services.emplace_back(*service, Stopwatch{}).second;
        next->Start();
    }
    _currentService = std::move(service);
}

// Works whether or not service timing is on. Lines logged before the kit is up are dropped, not
// held back for later.
void CorvKitBootstrapLoggerExtension::MessageLogged(const std::string& message) {
    if (!platform::CorvKit::IsInitialized()) return;
    platform::CorvKit::TrackEvent("bootstrap", {{"eventParam", message}});
}

// Builds the JSON by hand to keep the services in the order first seen; nlohmann's default object
// would sort them by name. Gives nothing when timing is off or no service was seen, and
// LoggerStopped then sends nothing.
std::optional<std::string> CorvKitBootstrapLoggerExtension::CreateServicesTimeReport() const {
    if (!_logServicesTime || _services.empty()) return std::nullopt;
    std::string report;
    report.reserve(256);
    report += '{';
    bool first = true;
    for (const auto& [service, stopwatch] : _services) {
        if (!first) report += ',';
        first = false;
        report += '"';
        report += service;
        report += "\":";
        report += InvariantNumber(stopwatch.ElapsedSeconds());
    }
    report += '}';
    return report;
}

// Both checks come before the record is loaded, so a launch without a report stays uncounted. Each
// call that passes them counts one launch, hence one call per start-up.
void CorvKitBootstrapLoggerExtension::LoggerStopped() {
    if (!platform::CorvKit::IsInitialized()) return;
    const std::optional<std::string> report = CreateServicesTimeReport();
    if (!report) return;
    LoggerData data = LoggerData::LoadOrCreate();
    data.IncrementLaunchCounter();
    data.Save();
    // The install case is asked first because a first launch after an install also has a version
    // count of 1. Later launches of a known version give 0.
    const std::int64_t launchKind = data.IsFirstLaunchAfterInstall()  ? 1
                                    : data.IsFirstLaunchAfterUpdate() ? 2
                                                                      : 0;
    platform::CorvKit::TrackEvent("services_time",
                                  {{"eventParam1", std::int64_t{data.AppLaunchCounter}},
                                   {"eventParam2", std::int64_t{data.LastVersionLaunchCounter}},
                                   {"eventParam3", launchKind},
                                   {"eventParam", *report}});
}

}  // namespace wf::services
