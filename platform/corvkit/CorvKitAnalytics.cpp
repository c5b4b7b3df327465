// The kit's recording of its calls as JSON lines of the analytics file, with the calls of events, levels
// and chunks and the other recorded calls (support page, application loaded).
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "engine/async/Task.h"
#include "engine/system/Application.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"
#include "platform/corvkit/CorvKit.h"
#include "platform/corvkit/CorvKitInternal.h"

namespace wf::platform {

namespace {

using Json = nlohmann::ordered_json;

// What the analytics part remembers in a run; ResetForTests forgets it with the rest of the kit.
struct AnalyticsState {
    // Set once a failure has been logged and cleared by the next successful append, so a run of
    // failures gives one message instead of one per call.
    bool analyticsProblemLogged = false;
    bool applicationLoaded = false;
};

// Built on first use and never locked, so callers must stay on the main thread.
AnalyticsState& S() {
    static AnalyticsState state;
    return state;
}

// Appends one call as a JSON line to the analytics file, written whole or not at all.
void Record(std::string_view call, std::string_view name, Json parameters) {
    AnalyticsState& s = S();
    std::filesystem::path path = CorvKit::AnalyticsFilePath();
    if (path.empty()) {
        // Both kinds of failure share this flag: a missing folder followed directly by a failed
        // append logs only the first. The call being recorded is dropped, not queued.
        if (!s.analyticsProblemLogged)
            Debug::LogWarning("CorvKit: no persistent data folder; analytics events are not written.");
        s.analyticsProblemLogged = true;
        return;
    }
    Json line = Json::object();
    line["time"] = DeviceClock::UtcNow().ToIsoString();
    line["call"] = std::string(call);
    line["name"] = std::string(name);
    line["params"] = std::move(parameters);
    // Indent -1 keeps the text on one line, with line breaks inside strings escaped, and the
    // one-record-per-line format rests on that. The replace handler turns invalid UTF-8 into
    // U+FFFD; the default handler would throw out of a tracking call.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    std::string error;
    if (!Files::AppendWhole(path, text, CorvKit::kAnalyticsFileRotateBytes, &error)) {
        if (!s.analyticsProblemLogged)
            Debug::LogError("CorvKit: the analytics file '" + path.string() +
                            "' cannot be written: " + error);
        s.analyticsProblemLogged = true;
        return;
    }
    s.analyticsProblemLogged = false;
}

}  // namespace

namespace corvkit_analytics {

// Each value keeps its own type: the integer 2 is written as 2, the number 2.0 as 2.0. A repeated
// name overwrites the earlier value but keeps its place, so a=1, b=2, a=3 gives {"a":3,"b":2}.
Json ToJson(const KitEventParameters& parameters) {
    Json object = Json::object();
    for (const KitEventParameter& parameter : parameters)
        std::visit([&](const auto& value) { object[parameter.name] = value; }, parameter.value);
    return object;
}

// For calls that have no event name of their own: the call's name fills both "call" and "name", so
// a line has the same four keys either way.
void RecordCall(std::string_view call, Json parameters) {
    Record(call, call, std::move(parameters));
}

}  // namespace corvkit_analytics

// Afterwards the next write failure is logged again and the application-loaded report counts
// again.
void ResetCorvKitAnalyticsForTests() {
    S() = AnalyticsState{};
}

using corvkit_analytics::RecordCall;
using corvkit_analytics::ToJson;

// ---- support ----

Task<std::string> CorvKit::OpenSupportPageAsync(const std::string& extraText) {
    RecordCall("openSupportPage", Json{{"extraText", extraText}});
    // Copied before the wait, so a simulation changed during that frame does not alter the result.
    // extraText is a reference and is likewise read only before the suspension.
    std::string id = Simulation().supportRequestId;
    auto frame = YieldFrames(1);
    co_await frame;
    co_return id;
}

// ---- application state ----

void CorvKit::ReportApplicationLoaded() {
    if (S().applicationLoaded) return;
    // Set before recording, so a report whose line could not be written still counts and is not
    // retried.
    S().applicationLoaded = true;
    RecordCall("applicationLoaded", Json::object());
}

bool CorvKit::IsApplicationLoadedReported() {
    return S().applicationLoaded;
}

// ---- analytics ----

void CorvKit::TrackEvent(const std::string& name, const KitEventParameters& parameters) {
    Record("trackEvent", name, ToJson(parameters));
}

void CorvKit::TrackTagEvent(const std::string& name, const std::string& tag, std::int64_t eventParam1,
                            std::int64_t eventParam2, const std::string& eventParam3,
                            const std::string& eventParam4) {
    Record("trackTagEvent", name,
           Json{{"tag", tag},
                {"eventParam1", eventParam1},
                {"eventParam2", eventParam2},
                {"eventParam3", eventParam3},
                {"eventParam4", eventParam4}});
}

void CorvKit::TrackTutorialStep(const std::string& tutorialName, const std::string& stepName) {
    RecordCall("trackTutorialStep", Json{{"tutorialName", tutorialName}, {"stepName", stepName}});
}

void CorvKit::TrackLevelStarted(const std::string& tag, int level) {
    RecordCall("trackLevelStarted", Json{{"tag", tag}, {"level", level}});
}

void CorvKit::TrackLevelCompleted(const std::string& tag, int level, int score) {
    RecordCall("trackLevelCompleted", Json{{"tag", tag}, {"level", level}, {"score", score}});
}

void CorvKit::TrackLevelFailed(int level, int score) {
    RecordCall("trackLevelFailed", Json{{"level", level}, {"score", score}});
}

void CorvKit::TrackChunkStarted(const std::string& name, int sequenceNumber) {
    RecordCall("trackChunkStarted", Json{{"name", name}, {"sequenceNumber", sequenceNumber}});
}

void CorvKit::TrackChunkCompleted() {
    // An empty object rather than a default-constructed Json, which is null and would change the
    // type of "params" for readers of the file.
    RecordCall("trackChunkCompleted", Json::object());
}

void CorvKit::TrackChunkFailed() {
    RecordCall("trackChunkFailed", Json::object());
}

void CorvKit::TrackLevelExtraStarted(const std::string& tag) {
    RecordCall("trackLevelExtraStarted", Json{{"tag", tag}});
}

void CorvKit::TrackLevelExtraCompleted(const std::string& tag, int score) {
    RecordCall("trackLevelExtraCompleted", Json{{"tag", tag}, {"score", score}});
}

std::filesystem::path CorvKit::AnalyticsFilePath() {
    std::filesystem::path folder = Application::PersistentDataPath();
    // An empty folder has to stay an empty path, which Record tests for. Joined with the file name
    // it would become the relative path "analytics.jsonl", and the lines would land in the working
    // directory.
    if (folder.empty()) return {};
    return folder / AnalyticsFileName;
}

}  // namespace wf::platform
