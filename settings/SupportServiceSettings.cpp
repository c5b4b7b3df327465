/*
 * Reads the endpoint, the token and the staff switch on first use and keeps them until a reset.
 * The getters share one loader, which fills a cache held in a function-local static. The string
 * references they return point into that cache, so none may be kept across a reset.
 */
#include "settings/SupportServiceSettings.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/system/Log.h"
#include "engine/system/Resources.h"

namespace wf::settings {
namespace {

struct Values {
    std::string endpoint;
    std::string appToken;
    bool feedbackAdminEnabled = false;
};

std::optional<Values>& Cached() {
    static std::optional<Values> values;
    return values;
}

void LogMissing(const char* key) {
    Debug::LogError(std::string("Support service setting '") + key + "' is missing from the resource \"" +
                    SupportServiceSettings::ResourceName + "\".");
}

const Values& Load() {
    std::optional<Values>& values = Cached();
    if (values) return *values;
    // Filled before the read, so a failed load is remembered too and its errors are not logged
    // again on each call.
    values.emplace();
    std::optional<nlohmann::json> document = Resources::LoadJson(SupportServiceSettings::ResourceName);
    auto text = [&](const char* key, std::string& out) {
        if (document && document->is_object()) {
            auto it = document->find(key);
            if (it != document->end() && it->is_string()) {
                out = it->get<std::string>();
                return;
            }
        }
        // Reached when the document, the key or a string value is absent; a present but empty
        // string is accepted silently.
        LogMissing(key);
    };
    text("endpoint", values->endpoint);
    text("appToken", values->appToken);
    if (document && document->is_object()) {
        auto it = document->find("feedbackAdminEnabled");
        // Only a JSON boolean counts; 1 or "true" leaves the switch off.
        if (it != document->end() && it->is_boolean()) values->feedbackAdminEnabled = it->get<bool>();
    }
    return *values;
}

}  // namespace

const std::string& SupportServiceSettings::Endpoint() {
    return Load().endpoint;
}

const std::string& SupportServiceSettings::AppToken() {
    return Load().appToken;
}

bool SupportServiceSettings::FeedbackAdminEnabled() {
    return Load().feedbackAdminEnabled;
}

void SupportServiceSettings::ResetForTests() {
    Cached().reset();
}

}  // namespace wf::settings
