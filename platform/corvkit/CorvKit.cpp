/*
 * Answers the game's questions about ads, language, messages, consent and rating from one
 * process-wide state, the preferences and a set of simulation settings. Start stores the
 * configuration and schedules the initialization some frames later; until that has run, no
 * interstitial or rewarded video is available. Showing one raises a shared flag, and a delayed
 * coroutine lowers it and then calls the game back. ResetForTests replaces the state and raises
 * its generation, which stops work scheduled earlier. Nothing here locks the state, so calls must
 * not overlap between threads.
 */
#include "platform/corvkit/CorvKit.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>

#include "engine/async/Task.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "engine/system/Preferences.h"
#include "engine/system/Resources.h"
#include "platform/corvkit/CorvKitInternal.h"

namespace wf::platform {

namespace {

// Indexed by the numeric value of CorvKitLanguage, in both directions, so the order must match the
// enum. The same numbers are stored in the preferences: moving an entry would change the language
// a player has chosen. "Unknown" is at 42 with "Hindi" after it at 43, so Unknown is not the end
// of the table.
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

// Everything the kit holds in memory. Only the chosen language and the rate popup's flag outlast a
// launch, and those are in the preferences.
struct KitState {
    bool started = false;
    bool initialized = false;
    CorvKitConfig config;
    CorvKitGameConfig gameConfig;
    std::map<std::string, CorvKitLocalizedMessage, std::less<>> messages;
    // Empty until the first call of Simulation() or SetSimulation().
    std::optional<CorvKitSimulation> simulation;
    // Bumped by every reset: work scheduled before it finds a different value and stops.
    std::uint64_t generation = 0;
    bool adShowing = false;
    bool bannerVisible = false;
    bool consentRevoked = false;
    int rateRequests = 0;
    // Empty until the game reports an answer, which keeps "not asked" apart from "no".
    std::optional<bool> customRate;
};

// Built on first use, so it does not depend on the initialization order of other globals. A reset
// assigns to the same object, so references to the state itself stay valid.
KitState& S() {
    static KitState state;
    return state;
}

// Sizes are compared first because std::equal reads as many characters of `b` as `a` has. The
// casts matter: std::tolower is undefined for negative values, which a plain char may hold.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Runs a callback of the game so that its failure cannot break the kit's own state.
template <class F>
void RunProtected(const char* what, F&& callback) {
    // Whatever the callback throws ends here. A std::exception is logged with its details,
    // anything else by the callback's name alone.
    try {
        callback();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("CorvKit: the ") + what + " callback failed.");
        Debug::LogException(e);
    } catch (...) {
        Debug::LogError(std::string("CorvKit: the ") + what + " callback failed.");
    }
}

// A missing resource gives an empty text and a warning. Callers store the result as it is, so the
// previous text is then replaced by an empty one.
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
    // Cleared before the load, so a missing resource leaves no messages instead of stale ones.
    s.messages.clear();
    std::optional<TextAsset> asset = Resources::Load(CorvKit::LocalizedMessagesResource);
    if (!asset) {
        Debug::LogWarning(std::string("CorvKit: no remote localized messages (built-in resource \"") +
                          CorvKit::LocalizedMessagesResource + "\" is missing).");
        return;
    }
    ReadCorvKitLocalizedMessages(asset->text, s.messages);
}

// The messages, the configuration text and the CDN endpoint are filled in before the flag is
// raised, and the callback comes last. A callback that asks the kit for any of them therefore
// finds it ready.
void Initialize() {
    KitState& s = S();
    LoadLocalizedMessages();
    s.gameConfig.remoteConfigJson = LoadRemoteConfigText();
    s.gameConfig.cdnEndpoint = CorvKit::Simulation().cdnEndpoint;
    s.initialized = true;
    if (s.config.remoteConfigUpdated) RunProtected("remote-configuration", s.config.remoteConfigUpdated);
}

Task<void> InitializeAfter(int frames, std::uint64_t generation) {
    // Waits at least one frame even for 0 or a negative count, so the game's callback does not run
    // inside Start.
    co_await YieldFrames(std::max(frames, 1));
    // A reset during the wait has changed the generation. Going on would initialize a state that
    // nobody started.
    if (generation != S().generation) co_return;
    Initialize();
}

Task<void> CloseAdAfter(double seconds, std::uint64_t generation, std::function<void()> close) {
    // Rounds to the nearest millisecond: 1.2346 s becomes 1235. Lengths below half a millisecond,
    // zero and negative ones give 0 and take the Yield branch, so they too close through the
    // scheduler.
    int milliseconds = seconds > 0 ? static_cast<int>(seconds * 1000.0 + 0.5) : 0;
    if (milliseconds > 0)
        co_await Delay(milliseconds);
    else
        co_await Yield();
    if (generation != S().generation) co_return;
    // Lowered before the callback, because the game may want to show the next ad from it and would
    // be refused while the flag is up.
    S().adShowing = false;
    RunProtected("ad close", close);
}

// Writes what the kit remembers across launches at once, not only when the application quits.
void SavePreferences() {
    // Without a persistent data path the immediate save is skipped, and the value has only been
    // set in the preferences.
    if (!Application::PersistentDataPath().empty()) Preferences::Save();
}

}  // namespace

std::string CorvKitLanguageName(CorvKitLanguage language) {
    auto index = static_cast<std::size_t>(language);
    // Covers values cast from outside the enum: negative ones and those past the table give
    // "Unknown" instead of reading out of bounds.
    if (static_cast<std::int32_t>(language) < 0 || index >= kLanguageNames.size()) return "Unknown";
    return kLanguageNames[index];
}

// The reverse of CorvKitLanguageName, ignoring case: "hindi" is found at index 43. A name that is
// not in the table gives Unknown.
CorvKitLanguage CorvKitLanguageFromName(std::string_view name) {
    for (std::size_t i = 0; i < kLanguageNames.size(); ++i)
        if (EqualsIgnoreCase(kLanguageNames[i], name)) return static_cast<CorvKitLanguage>(i);
    return CorvKitLanguage::Unknown;
}

// Gives the column of the message table to read. The three Chinese values share "zh". A language
// without a code, such as Polish, gives an empty string, which GetLocalizedText takes as a sign to
// use English.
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
    // Static so that a reference can be returned for a missing column as well. Callers cannot tell
    // a missing cell from an empty one, and both lead to the fallback.
    static const std::string empty;
    auto it = cells.find(std::string(code));
    return it == cells.end() ? empty : it->second;
}

// ---- start and configuration ----

void CorvKit::Start(CorvKitConfig config) {
    KitState& s = S();
    // The first configuration stays in force; the one passed to a second start is dropped.
    if (s.started) {
        Debug::LogWarning("CorvKit: the kit was already started; the second start is ignored.");
        return;
    }
    s.started = true;
    s.config = std::move(config);
    // Not awaited: the routine runs on its own and carries the current generation. The number of
    // frames is read here, so simulation settings made later no longer change it.
    InitializeAfter(Simulation().initializationFrames, s.generation);
}

bool CorvKit::IsStarted() {
    return S().started;
}

// Becomes true some frames after IsStarted, once the messages and the configuration are loaded.
bool CorvKit::IsInitialized() {
    return S().initialized;
}

const CorvKitConfig& CorvKit::Config() {
    return S().config;
}

// Refers to the live state: the contents are replaced by Initialize and RefreshRemoteConfig, and
// until one of them has run the text is not loaded.
const CorvKitGameConfig& CorvKit::GameConfig() {
    return S().gameConfig;
}

void CorvKit::RefreshRemoteConfig() {
    KitState& s = S();
    s.gameConfig.remoteConfigJson = LoadRemoteConfigText();
    // Before initialization the text is loaded but the callback is held back. Initialize loads it
    // again and makes the call then.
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

// Takes the text in the current language, falls back to English and then fills in {0} to {4}. An
// unknown key gives an empty text marked as default.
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
    // An empty cell counts as untranslated. For Polish the code is empty, so the English text is
    // used and marked as default; for English itself the cell read again is the proper one and is
    // not marked.
    if (result.text.empty()) {
        result.text = it->second.Cell("en");
        result.isDefault = code != "en";
    }
    const std::array<const std::string*, 5> placeholders = {&p0, &p1, &p2, &p3, &p4};
    for (std::size_t i = 0; i < placeholders.size(); ++i) {
        // An empty argument leaves its token in the text, so "{1}" stays visible if p1 is not
        // given.
        if (placeholders[i]->empty()) continue;
        std::string token = "{" + std::to_string(i) + "}";
        // The search goes on behind the inserted value, so a value containing its own token cannot
        // loop forever. With "Hi {0}" and "Ann" the token is at 3, the text becomes "Hi Ann" and
        // the search resumes at 6.
        for (std::size_t at = result.text.find(token); at != std::string::npos;
             at = result.text.find(token, at + placeholders[i]->size()))
            result.text.replace(at, token.size(), *placeholders[i]);
    }
    return result;
}

CorvKitLanguage CorvKit::CurrentLanguage() {
    // -1 means nothing stored, since 0 is already a language. A stored number outside the table is
    // ignored as well, and the system language is then looked up by name.
    std::int32_t stored = Preferences::GetInt(LanguagePreferenceKey, -1);
    if (stored >= 0 && static_cast<std::size_t>(stored) < kLanguageNames.size())
        return static_cast<CorvKitLanguage>(stored);
    return CorvKitLanguageFromName(Application::SystemLanguage());
}

// Saved at once, so the choice survives even if the application is killed. Storing Unknown does
// not return to the system language, because its number lies within the table.
void CorvKit::OverrideLanguage(CorvKitLanguage language) {
    Preferences::SetInt(LanguagePreferenceKey, static_cast<std::int32_t>(language));
    SavePreferences();
}

// ---- ads ----

bool CorvKit::IsInterstitialAvailable(const std::string& placement, bool) {
    const CorvKitSimulation& simulation = Simulation();
    // The showing flag is shared with rewarded videos, so one ad of either kind blocks both. The
    // unnamed second parameter has no influence on the answer.
    return S().initialized && !placement.empty() && simulation.interstitialsAvailable &&
           !simulation.failInterstitials && !S().adShowing;
}

// False means that nothing was shown and `onClosed` will not be called. True means that the call
// comes later, from CloseAdAfter, unless a reset happens first.
bool CorvKit::ShowInterstitial(const std::string& placement, std::function<void()> onClosed, bool countdown) {
    if (!IsInterstitialAvailable(placement, countdown)) return false;
    KitState& s = S();
    s.adShowing = true;
    CloseAdAfter(Simulation().interstitialSeconds, s.generation, [onClosed = std::move(onClosed)] {
        // The callback is optional; calling an empty std::function would throw and be logged as a
        // failed callback.
        if (onClosed) onClosed();
    });
    return true;
}

bool CorvKit::IsRewardedAvailable(const std::string& placement) {
    const CorvKitSimulation& simulation = Simulation();
    return S().initialized && !placement.empty() && simulation.rewardedAvailable &&
           !simulation.failRewarded && !S().adShowing;
}

// The callback also runs when the video was not watched, with false, so the game must check the
// argument before giving a reward.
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

// A plain flag: it depends on neither the initialization nor a running ad.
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
    // A revocation overrides the simulation's answer. It is kept in memory only, so a new launch
    // starts without it.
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

// The request is counted for this launch, while the flag behind IsRateAppPopupShown is saved and
// stays set in later launches.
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

std::string CorvKit::AdvertisingId() {
    return Simulation().advertisingId;
}

bool CorvKit::isInterstitialWithCustomPopup(const std::string& placement) {
    // Compared exactly, including case.
    const std::vector<std::string>& placements = Simulation().customPopupInterstitials;
    return std::find(placements.begin(), placements.end(), placement) != placements.end();
}

bool CorvKit::IsPremium() {
    return Simulation().premium;
}

// Premium is part of the simulation settings, so a later SetSimulation replaces what was set here.
void CorvKit::SetPremium(bool premium) {
    Simulation().premium = premium;
}

std::int64_t CorvKit::GetSubscriptionExpirationTimestamp() {
    return Simulation().subscriptionExpirationTimestamp;
}

// ---- stand-in controls ----

CorvKitSimulation& CorvKit::Simulation() {
    KitState& s = S();
    // Loaded on first use. The defaults are put in place before the resource is read, and a
    // missing resource leaves them without a message.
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
    // Called before the first use of Simulation(), this fills the optional, and the resource is
    // then not read at all.
    S().simulation = std::move(simulation);
}

void CorvKit::ResetForTests() {
    // Taken before the assignment, which would set the counter back to 0. With generation 3 the
    // new state gets 4, so an ad or an initialization scheduled under 3 stops when it wakes. The
    // preferences are not touched by the reset here.
    std::uint64_t generation = S().generation + 1;
    S() = KitState{};
    S().generation = generation;
    ResetCorvKitAnalyticsForTests();
}

}  // namespace wf::platform
