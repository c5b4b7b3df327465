// The kit's JSON reading of its built-in resources: the simulation settings and the remote localized
// messages. A file of its own so that the JSON parser is instantiated in this unit alone.
#include <exception>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/serialization/JsonText.h"
#include "engine/system/Log.h"
#include "platform/corvkit/CorvKit.h"
#include "platform/corvkit/CorvKitInternal.h"

namespace wf::platform {

namespace {

// Copies one optional member into target. An absent key counts as success and leaves target at the
// value it had, so a document needs to name only what it changes. A value of the wrong type throws
// in the conversion, before the assignment, so target is unchanged then too; error gets the key's
// name and the result is false.
template <class T>
bool ReadMember(const nlohmann::json& document, const char* key, T& target, std::string& error) {
    auto it = document.find(key);
    if (it == document.end()) return true;
    try {
        // An int is range-checked: the library's own conversion of 1e300 or 2^40 is undefined or wraps.
        if constexpr (std::is_same_v<T, int>)
            target = ser::JsonNumber<int>(*it, key);
        else
            target = it->get<T>();
        return true;
    } catch (const std::exception&) {
        error = std::string("the member '") + key + "' has the wrong type";
        return false;
    }
}

}  // namespace

// Applies the document over the current settings, all or nothing: members are read into a copy,
// which replaces *this only once every one of them has been accepted. With {"interstitialSeconds":
// "soon", "rewardedSeconds": 9} the first member fails, and rewardedSeconds keeps its old value
// although 9 is valid.
bool CorvKitSimulation::ReadJson(std::string_view json, std::string* error) {
    nlohmann::json document;
    try {
        document = ser::ParseJsonText<nlohmann::json>(json);
    } catch (const ser::SerializationError&) {
        document = nlohmann::json::value_t::discarded;
    }
    std::string problem;
    if (document.is_discarded() || !document.is_object()) {
        problem = "the text is not a JSON object";
    } else {
        CorvKitSimulation next = *this;
        // The && chain stops at the first member that fails, so problem names that one and no
        // later call can overwrite it.
        bool ok = ReadMember(document, "initializationFrames", next.initializationFrames, problem) &&
                  ReadMember(document, "interstitialSeconds", next.interstitialSeconds, problem) &&
                  ReadMember(document, "rewardedSeconds", next.rewardedSeconds, problem) &&
                  ReadMember(document, "interstitialsAvailable", next.interstitialsAvailable, problem) &&
                  ReadMember(document, "rewardedAvailable", next.rewardedAvailable, problem) &&
                  ReadMember(document, "failInterstitials", next.failInterstitials, problem) &&
                  ReadMember(document, "failRewarded", next.failRewarded, problem) &&
                  ReadMember(document, "rewardedWatched", next.rewardedWatched, problem) &&
                  ReadMember(document, "premium", next.premium, problem) &&
                  ReadMember(document, "cdnEndpoint", next.cdnEndpoint, problem) &&
                  ReadMember(document, "supportRequestId", next.supportRequestId, problem) &&
                  ReadMember(document, "advertisingId", next.advertisingId, problem) &&
                  ReadMember(document, "customPopupInterstitials", next.customPopupInterstitials, problem);
        if (ok) {
            // This setting has three states, so ReadMember does not fit: true or false sets it,
            // null clears it to "not known", and an absent member keeps what was there.
            auto consent = document.find("privacyConsentApplicable");
            if (consent != document.end() && consent->is_boolean())
                next.privacyConsentApplicable = consent->get<bool>();
            else if (consent != document.end() && consent->is_null())
                next.privacyConsentApplicable.reset();
            else if (consent != document.end()) {
                problem = "the member 'privacyConsentApplicable' has the wrong type";
                ok = false;
            }
        }
        if (ok) {
            *this = std::move(next);
            return true;
        }
    }
    // Callers may pass null when they do not need the reason. On success error is left untouched.
    if (error) *error = problem;
    return false;
}

// Adds to messages without clearing it, which is why the map has to be empty beforehand. A text
// that is no JSON object adds nothing; one bad entry is logged and skipped, and the entries after
// it are still read.
void ReadCorvKitLocalizedMessages(const std::string& messagesJson,
                                  std::map<std::string, CorvKitLocalizedMessage, std::less<>>& messages) {
    nlohmann::json document;
    try {
        document = ser::ParseJsonText<nlohmann::json>(messagesJson);
    } catch (const ser::SerializationError&) {
        document = nlohmann::json::value_t::discarded;
    }
    if (document.is_discarded() || !document.is_object()) {
        Debug::LogError(std::string("CorvKit: the remote localized messages \"") +
                        CorvKit::LocalizedMessagesResource +
                        "\" are not a JSON object; no message is available.");
        return;
    }
    for (auto& [key, cells] : document.items()) {
        if (!cells.is_object()) {
            Debug::LogError("CorvKit: the remote localized message '" + key + "' is not an object of texts.");
            continue;
        }
        // Cells that are not texts are left out without a log line, and the message is stored even
        // if no cell remains. Empty texts are kept as cells: {"en": "Hello", "ru": "", "de": 5}
        // gives the two cells en and ru.
        CorvKitLocalizedMessage message;
        for (auto& [code, text] : cells.items())
            if (text.is_string()) message.cells[code] = text.get<std::string>();
        messages[key] = std::move(message);
    }
}

}  // namespace wf::platform
