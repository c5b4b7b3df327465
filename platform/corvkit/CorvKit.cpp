#include "platform/corvkit/CorvKit.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/async/Task.h"
#include "engine/system/Application.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "engine/system/Preferences.h"
#include "engine/system/Resources.h"

namespace wf::platform {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::array<const char*, 44> kLanguageNames = {"Afrikaans",
                                                        "Arabic",
                                                        "Basque",
                                                        "Belarusian",
                                                        "Bulgarian",
                                                        "Catalan",
                                                        "Chinese",
                                                        "Czech",
                                                        "Danish",
                                                        "Dutch",
                                                        "English",
                                                        "Estonian",
                                                        "Faroese",
                                                        "Finnish",
                                                        "French",
                                                        "German",
                                                        "Greek",
                                                        "Hebrew",
                                                        "Hungarian",
                                                        "Icelandic",
                                                        "Indonesian",
                                                        "Italian",
                                                        "Japanese",
                                                        "Korean",
                                                        "Latvian",
                                                        "Lithuanian",
                                                        "Norwegian",
                                                        "Polish",
                                                        "Portuguese",
                                                        "Romanian",
                                                        "Russian",
                                                        "SerboCroatian",
                                                        "Slovak",
                                                        "Slovenian",
                                                        "Spanish",
                                                        "Swedish",
                                                        "Thai",
                                                        "Turkish",
                                                        "Ukrainian",
                                                        "Vietnamese",
                                                        "ChineseSimplified",
                                                        "ChineseTraditional",
                                                        "Unknown",
                                                        "Hindi"};

struct KitState {
    bool started = false;
    bool initialized = false;
    CorvKitConfig config;
    CorvKitGameConfig gameConfig;
    std::map<std::string, CorvKitLocalizedMessage, std::less<>> messages;
    std::optional<CorvKitSimulation> simulation;
    // Bumped by every reset: work scheduled before it finds a different value and stops.
    std::uint64_t generation = 0;
    bool adShowing = false;
    bool bannerVisible = false;
    bool consentRevoked = false;
    int rateRequests = 0;
    std::optional<bool> customRate;
    bool analyticsProblemLogged = false;
    bool applicationLoaded = false;
};

KitState& S() {
    static KitState state;
    return state;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Runs a callback of the game so that its failure cannot break the kit's own state.
template <class F>
void RunProtected(const char* what, F&& callback) {
    try {
        callback();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("CorvKit: the ") + what + " callback failed.");
        Debug::LogException(e);
    } catch (...) {
        Debug::LogError(std::string("CorvKit: the ") + what + " callback failed.");
    }
}

std::string LoadRemoteConfigText() {
    std::optional<TextAsset> asset = Resources::Load(CorvKit::RemoteConfigResource);
    if (!asset) {
        Debug::LogWarning(std::string("CorvKit: no remote configuration (built-in resource \"") +
                          CorvKit::RemoteConfigResource + "\" is missing).");
        return {};
    }
    return asset->text;
}

void LoadLocalizedMessages() {
    KitState& s = S();
    s.messages.clear();
    std::optional<TextAsset> asset = Resources::Load(CorvKit::LocalizedMessagesResource);
    if (!asset) {
        Debug::LogWarning(std::string("CorvKit: no remote localized messages (built-in resource \"") +
                          CorvKit::LocalizedMessagesResource + "\" is missing).");
        return;
    }
    nlohmann::json document = nlohmann::json::parse(asset->text, nullptr, false);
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
        CorvKitLocalizedMessage message;
        for (auto& [code, text] : cells.items())
            if (text.is_string()) message.cells[code] = text.get<std::string>();
        s.messages[key] = std::move(message);
    }
}

void Initialize() {
    KitState& s = S();
    LoadLocalizedMessages();
    s.gameConfig.remoteConfigJson = LoadRemoteConfigText();
    s.gameConfig.cdnEndpoint = CorvKit::Simulation().cdnEndpoint;
    s.initialized = true;
    if (s.config.remoteConfigUpdated) RunProtected("remote-configuration", s.config.remoteConfigUpdated);
}

Task<void> InitializeAfter(int frames, std::uint64_t generation) {
    co_await YieldFrames(std::max(frames, 1));
    if (generation != S().generation) co_return;
    Initialize();
}

Task<void> CloseAdAfter(double seconds, std::uint64_t generation, std::function<void()> close) {
    int milliseconds = seconds > 0 ? static_cast<int>(seconds * 1000.0 + 0.5) : 0;
    if (milliseconds > 0)
        co_await Delay(milliseconds);
    else
        co_await Yield();
    if (generation != S().generation) co_return;
    S().adShowing = false;
    RunProtected("ad close", close);
}

// Writes what the kit remembers across launches at once, not only when the application quits.
void SavePreferences() {
    if (!Application::PersistentDataPath().empty()) Preferences::Save();
}

Json ToJson(const KitEventParameters& parameters) {
    Json object = Json::object();
    for (const KitEventParameter& parameter : parameters)
        std::visit([&](const auto& value) { object[parameter.name] = value; }, parameter.value);
    return object;
}

// Appends one call as a JSON line to the analytics file, flushed at once.
void Record(std::string_view call, std::string_view name, Json parameters) {
    KitState& s = S();
    std::filesystem::path path = CorvKit::AnalyticsFilePath();
    if (path.empty()) {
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
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
        if (!s.analyticsProblemLogged)
            Debug::LogError("CorvKit: the analytics file '" + path.string() + "' cannot be written.");
        s.analyticsProblemLogged = true;
        return;
    }
    s.analyticsProblemLogged = false;
}

void RecordCall(std::string_view call, Json parameters) {
    Record(call, call, std::move(parameters));
}

Json ItemParameters(const std::string& item, int ownedItems, CorvKitItemSource sourceId,
                    const KitEventParameters& customData) {
    return Json{{"item", item},
                {"ownedItems", ownedItems},
                {"sourceId", static_cast<int>(sourceId)},
                {"customData", ToJson(customData)}};
}

Json CurrencyParameters(int amount, int total, const std::string& place) {
    return Json{{"amount", amount}, {"total", total}, {"place", place}};
}

template <class T>
bool ReadMember(const nlohmann::json& document, const char* key, T& target, std::string& error) {
    auto it = document.find(key);
    if (it == document.end()) return true;
    try {
        target = it->get<T>();
        return true;
    } catch (const std::exception&) {
        error = std::string("the member '") + key + "' has the wrong type";
        return false;
    }
}

}  // namespace

std::string CorvKitLanguageName(CorvKitLanguage language) {
    auto index = static_cast<std::size_t>(language);
    if (static_cast<std::int32_t>(language) < 0 || index >= kLanguageNames.size()) return "Unknown";
    return kLanguageNames[index];
}

CorvKitLanguage CorvKitLanguageFromName(std::string_view name) {
    for (std::size_t i = 0; i < kLanguageNames.size(); ++i)
        if (EqualsIgnoreCase(kLanguageNames[i], name)) return static_cast<CorvKitLanguage>(i);
    return CorvKitLanguage::Unknown;
}

std::string CorvKitLanguageCode(CorvKitLanguage language) {
    switch (language) {
        case CorvKitLanguage::Arabic:
            return "ar";
        case CorvKitLanguage::Chinese:
        case CorvKitLanguage::ChineseSimplified:
        case CorvKitLanguage::ChineseTraditional:
            return "zh";
        case CorvKitLanguage::English:
            return "en";
        case CorvKitLanguage::French:
            return "fr";
        case CorvKitLanguage::German:
            return "de";
        case CorvKitLanguage::Italian:
            return "it";
        case CorvKitLanguage::Japanese:
            return "ja";
        case CorvKitLanguage::Korean:
            return "ko";
        case CorvKitLanguage::Portuguese:
            return "pt";
        case CorvKitLanguage::Russian:
            return "ru";
        case CorvKitLanguage::Spanish:
            return "es";
        case CorvKitLanguage::Ukrainian:
            return "uk";
        case CorvKitLanguage::Hindi:
            return "hi";
        default:
            return "";
    }
}

const std::string& CorvKitLocalizedMessage::Cell(std::string_view code) const {
    static const std::string empty;
    auto it = cells.find(std::string(code));
    return it == cells.end() ? empty : it->second;
}

bool CorvKitSimulation::ReadJson(std::string_view json, std::string* error) {
    nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    std::string problem;
    if (document.is_discarded() || !document.is_object()) {
        problem = "the text is not a JSON object";
    } else {
        CorvKitSimulation next = *this;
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
                  ReadMember(document, "advertisingId", next.advertisingId, problem);
        if (ok) {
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
    if (error) *error = problem;
    return false;
}

// ---- start and configuration ----

void CorvKit::Start(CorvKitConfig config) {
    KitState& s = S();
    if (s.started) {
        Debug::LogWarning("CorvKit: the kit was already started; the second start is ignored.");
        return;
    }
    s.started = true;
    s.config = std::move(config);
    InitializeAfter(Simulation().initializationFrames, s.generation);
}

bool CorvKit::IsStarted() {
    return S().started;
}

bool CorvKit::IsInitialized() {
    return S().initialized;
}

const CorvKitConfig& CorvKit::Config() {
    return S().config;
}

const CorvKitGameConfig& CorvKit::GameConfig() {
    return S().gameConfig;
}

void CorvKit::RefreshRemoteConfig() {
    KitState& s = S();
    s.gameConfig.remoteConfigJson = LoadRemoteConfigText();
    if (s.initialized && s.config.remoteConfigUpdated)
        RunProtected("remote-configuration", s.config.remoteConfigUpdated);
}

// ---- localized messages and language ----

std::optional<CorvKitLocalizedMessage> CorvKit::GetRemoteLocalizedMessage(const std::string& key) {
    auto it = S().messages.find(key);
    if (it == S().messages.end()) return std::nullopt;
    return it->second;
}

bool CorvKit::HasLocalizedMessage(const std::string& key) {
    return S().messages.find(key) != S().messages.end();
}

CorvKitLocalizedText CorvKit::GetLocalizedText(const std::string& key, const std::string& p0,
                                               const std::string& p1, const std::string& p2,
                                               const std::string& p3, const std::string& p4) {
    CorvKitLocalizedText result;
    auto it = S().messages.find(key);
    if (it == S().messages.end()) {
        result.isDefault = true;
        return result;
    }
    std::string code = CorvKitLanguageCode(CurrentLanguage());
    result.text = code.empty() ? std::string() : it->second.Cell(code);
    if (result.text.empty()) {
        result.text = it->second.Cell("en");
        result.isDefault = code != "en";
    }
    const std::array<const std::string*, 5> placeholders = {&p0, &p1, &p2, &p3, &p4};
    for (std::size_t i = 0; i < placeholders.size(); ++i) {
        if (placeholders[i]->empty()) continue;
        std::string token = "{" + std::to_string(i) + "}";
        for (std::size_t at = result.text.find(token); at != std::string::npos;
             at = result.text.find(token, at + placeholders[i]->size()))
            result.text.replace(at, token.size(), *placeholders[i]);
    }
    return result;
}

CorvKitLanguage CorvKit::CurrentLanguage() {
    std::int32_t stored = Preferences::GetInt(LanguagePreferenceKey, -1);
    if (stored >= 0 && static_cast<std::size_t>(stored) < kLanguageNames.size())
        return static_cast<CorvKitLanguage>(stored);
    return CorvKitLanguageFromName(Application::SystemLanguage());
}

void CorvKit::OverrideLanguage(CorvKitLanguage language) {
    Preferences::SetInt(LanguagePreferenceKey, static_cast<std::int32_t>(language));
    SavePreferences();
}

// ---- ads ----

bool CorvKit::IsInterstitialAvailable(const std::string& placement, bool) {
    const CorvKitSimulation& simulation = Simulation();
    return S().initialized && !placement.empty() && simulation.interstitialsAvailable &&
           !simulation.failInterstitials && !S().adShowing;
}

bool CorvKit::ShowInterstitial(const std::string& placement, std::function<void()> onClosed, bool countdown) {
    if (!IsInterstitialAvailable(placement, countdown)) return false;
    KitState& s = S();
    s.adShowing = true;
    CloseAdAfter(Simulation().interstitialSeconds, s.generation, [onClosed = std::move(onClosed)] {
        if (onClosed) onClosed();
    });
    return true;
}

bool CorvKit::IsRewardedAvailable(const std::string& placement) {
    const CorvKitSimulation& simulation = Simulation();
    return S().initialized && !placement.empty() && simulation.rewardedAvailable &&
           !simulation.failRewarded && !S().adShowing;
}

bool CorvKit::ShowRewarded(const std::string& placement, std::function<void(bool watched)> onClosed) {
    if (!IsRewardedAvailable(placement)) return false;
    KitState& s = S();
    s.adShowing = true;
    // Whether it counts as watched is decided by the simulation in force when the video started.
    bool watched = Simulation().rewardedWatched;
    CloseAdAfter(Simulation().rewardedSeconds, s.generation, [onClosed = std::move(onClosed), watched] {
        if (onClosed) onClosed(watched);
    });
    return true;
}

void CorvKit::ShowBanner() {
    S().bannerVisible = true;
}

void CorvKit::HideBanner() {
    S().bannerVisible = false;
}

bool CorvKit::IsBannerVisible() {
    return S().bannerVisible;
}

bool CorvKit::IsAdShowing() {
    return S().adShowing;
}

// ---- consent, rate popup, premium ----

std::optional<bool> CorvKit::IsPrivacyConsentApplicable() {
    if (S().consentRevoked) return false;
    return Simulation().privacyConsentApplicable;
}

void CorvKit::RevokePrivacyConsent() {
    S().consentRevoked = true;
}

bool CorvKit::IsPrivacyConsentRevoked() {
    return S().consentRevoked;
}

bool CorvKit::IsRateAppPopupShown() {
    return Preferences::GetInt(RatePopupShownPreferenceKey, 0) != 0;
}

void CorvKit::ShowRateAppPopup() {
    ++S().rateRequests;
    Preferences::SetInt(RatePopupShownPreferenceKey, 1);
    SavePreferences();
}

int CorvKit::RateAppPopupRequests() {
    return S().rateRequests;
}

void CorvKit::SetCustomRateAppPopup(bool rate) {
    S().customRate = rate;
}

std::optional<bool> CorvKit::CustomRateAppPopup() {
    return S().customRate;
}

Task<std::string> CorvKit::OpenSupportPageAsync(const std::string& extraText) {
    RecordCall("openSupportPage", Json{{"extraText", extraText}});
    std::string id = Simulation().supportRequestId;
    auto frame = YieldFrames(1);
    co_await frame;
    co_return id;
}

std::string CorvKit::AdvertisingId() {
    return Simulation().advertisingId;
}

bool CorvKit::IsPremium() {
    return Simulation().premium;
}

void CorvKit::SetPremium(bool premium) {
    Simulation().premium = premium;
}

void CorvKit::ReportApplicationLoaded() {
    if (S().applicationLoaded) return;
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

void CorvKit::TrackItem(const std::string& item) {
    RecordCall("trackItem", Json{{"item", item}});
}

void CorvKit::TrackItem(const std::string& item, int ownedItems, CorvKitItemSource sourceId,
                        const KitEventParameters& customData) {
    RecordCall("trackItem", ItemParameters(item, ownedItems, sourceId, customData));
}

void CorvKit::TrackItemLoss(const std::string& item, int ownedItems, CorvKitItemSource sourceId,
                            const KitEventParameters& customData) {
    RecordCall("trackItemLoss", ItemParameters(item, ownedItems, sourceId, customData));
}

void CorvKit::TrackSoftIncome(int amount, int total, const std::string& place) {
    RecordCall("trackSoftIncome", CurrencyParameters(amount, total, place));
}

void CorvKit::TrackSoftOutcome(int amount, int total, const std::string& place) {
    RecordCall("trackSoftOutcome", CurrencyParameters(amount, total, place));
}

void CorvKit::TrackHardIncome(int amount, int total, const std::string& place) {
    RecordCall("trackHardIncome", CurrencyParameters(amount, total, place));
}

void CorvKit::TrackHardOutcome(int amount, int total, const std::string& place) {
    RecordCall("trackHardOutcome", CurrencyParameters(amount, total, place));
}

void CorvKit::TrackRewardedOffer(const std::string& place, const std::string& extra) {
    RecordCall("trackRewardedOffer", Json{{"place", place}, {"extra", extra}});
}

std::filesystem::path CorvKit::AnalyticsFilePath() {
    std::filesystem::path folder = Application::PersistentDataPath();
    if (folder.empty()) return {};
    return folder / AnalyticsFileName;
}

// ---- stand-in controls ----

CorvKitSimulation& CorvKit::Simulation() {
    KitState& s = S();
    if (!s.simulation) {
        s.simulation.emplace();
        if (std::optional<TextAsset> asset = Resources::Load(SimulationResource)) {
            std::string error;
            if (!s.simulation->ReadJson(asset->text, &error))
                Debug::LogError(std::string("CorvKit: the simulation settings \"") + SimulationResource +
                                "\" were not read (" + error + "); the defaults are used.");
        }
    }
    return *s.simulation;
}

void CorvKit::SetSimulation(CorvKitSimulation simulation) {
    S().simulation = std::move(simulation);
}

void CorvKit::ResetForTests() {
    std::uint64_t generation = S().generation + 1;
    S() = KitState{};
    S().generation = generation;
}

}  // namespace wf::platform
