#pragma once
// The publisher's advertising and analytics kit, as the game calls it: a local stand-in with the kit's
// calls. It starts with a configuration and initialises on a later frame; its remote-configuration text,
// remote localized messages and ads simulation are files of the built-in resources ("CorvKit/..."), so
// a user can change them; ads close after a simulated duration of engine time, or fail on request; the
// chosen language and the rate popup are remembered in the preferences; every tracked call is appended
// as one JSON line to "analytics.jsonl" in the persistent data folder, so a run's analytics can be read
// afterwards. Main thread.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/async/Task.h"

namespace wf::platform {

// One parameter of a tracked event: an integer, a number or a text.
struct KitEventParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};
using KitEventParameters = std::vector<KitEventParameter>;

// The kit's languages (the device-language list of the engine, same numbers).
enum class CorvKitLanguage : std::int32_t {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
    Hindi = 43,
};
// The member name ("German"); "Unknown" for a value outside the list.
std::string CorvKitLanguageName(CorvKitLanguage language);
// The language of a member name, compared ignoring case; Unknown when no member has it.
CorvKitLanguage CorvKitLanguageFromName(std::string_view name);
// The cell code of a remote localized message for the language ("de"; "zh" for every Chinese), or ""
// when the messages hold no cell for it.
std::string CorvKitLanguageCode(CorvKitLanguage language);

// Where an item came from, for item reports.
enum class CorvKitItemSource : std::int32_t {
    Free = 1,
    Ads = 2,
    SoftCurrency = 3,
    HardCurrency = 4,
    IAP = 5
};

// What the kit reads of a product bought through the platform's purchase service: the game's short
// product id and the id the store knows it by.
struct CorvKitPurchasedProduct {
    std::string id;
    std::string storeSpecificId;

    bool operator==(const CorvKitPurchasedProduct&) const = default;
};

// What the game sets when it starts the kit; the defaults are the kit's own.
struct CorvKitConfig {
    bool automaticBanners = true;
    bool bannerTimeouts = true;
    int canvasSortingOrder = 0;
    bool attributionConfigurationUpdates = false;
    std::string appKey;
    // Called on the main thread whenever the kit has a new remote configuration.
    std::function<void()> remoteConfigUpdated;
};

// The game configuration the kit delivers.
struct CorvKitGameConfig {
    std::string remoteConfigJson;
    std::string cdnEndpoint;
};

// One remote localized message: a text per language cell ("en", "ru", "de", ...).
struct CorvKitLocalizedMessage {
    std::map<std::string, std::string> cells;
    // The cell's text, "" when the message has none.
    const std::string& Cell(std::string_view code) const;
};

struct CorvKitLocalizedText {
    std::string text;
    // True when the text is the default-language (English) text because the current language has none.
    bool isDefault = false;
};

// How the stand-in behaves: the built-in resource "CorvKit/Simulation" (keys as the members), or set by
// tests and the developer console.
struct CorvKitSimulation {
    int initializationFrames = 1;      // frames from Start to the initialised state (at least 1)
    double interstitialSeconds = 2.0;  // engine seconds an interstitial stays on screen
    double rewardedSeconds = 5.0;      // engine seconds a rewarded video plays
    bool interstitialsAvailable = true;
    bool rewardedAvailable = true;
    bool failInterstitials = false;                // every interstitial show is refused
    bool failRewarded = false;                     // every rewarded show is refused
    bool rewardedWatched = true;                   // false: the player closes every video before its end
    std::optional<bool> privacyConsentApplicable;  // absent: the kit has no consent information
    bool premium = false;
    // The expiry of the player's store subscription as a Unix timestamp; 0: the kit knows none.
    std::int64_t subscriptionExpirationTimestamp = 0;
    std::string cdnEndpoint;
    // The id of the support request the player opens on the kit's support page ("" : none opened).
    std::string supportRequestId;
    // The device's advertising id in the kit's runtime information.
    std::string advertisingId;
    // The interstitial placements the publisher gives a popup of the game's own before the ad.
    std::vector<std::string> customPopupInterstitials;

    // Reads the members present in the JSON object; the others keep their values. False (nothing
    // changed) when the text is not a JSON object or a member has the wrong type.
    bool ReadJson(std::string_view json, std::string* error = nullptr);
};

class CorvKit {
public:
    // The kit's own version number, which the game's tools report beside the build's.
    static constexpr int VersionNumber = 1;
    static constexpr const char* AnalyticsFileName = "analytics.jsonl";
    static constexpr const char* RemoteConfigResource = "CorvKit/RemoteConfig";
    static constexpr const char* LocalizedMessagesResource = "CorvKit/LocalizedMessages";
    static constexpr const char* SimulationResource = "CorvKit/Simulation";
    static constexpr const char* LanguagePreferenceKey = "CorvKit.Language";
    static constexpr const char* RatePopupShownPreferenceKey = "CorvKit.RateAppPopupShown";

    // ---- start and configuration ----
    // Starts the kit once (a second start is ignored with a warning). It initialises on a later frame:
    // reads its remote configuration and localized messages, becomes initialised and calls the
    // configuration's remote-configuration callback.
    static void Start(CorvKitConfig config);
    static bool IsStarted();
    // True once the kit has started and finished its initialisation.
    static bool IsInitialized();
    // The configuration the kit was started with.
    static const CorvKitConfig& Config();
    // Empty until the kit is initialised.
    static const CorvKitGameConfig& GameConfig();
    // Reads the remote-configuration text again and, when the kit is initialised, reports it as a new
    // remote configuration through the callback (a later update from the publisher's servers).
    static void RefreshRemoteConfig();

    // ---- localized messages and language ----
    static std::optional<CorvKitLocalizedMessage> GetRemoteLocalizedMessage(const std::string& key);
    static bool HasLocalizedMessage(const std::string& key);
    // The message's text in the current language, else its English text flagged as default. Placeholders
    // that are not empty replace "{0}" to "{4}"; empty ones leave the text as it is.
    static CorvKitLocalizedText GetLocalizedText(const std::string& key, const std::string& p0 = {},
                                                 const std::string& p1 = {}, const std::string& p2 = {},
                                                 const std::string& p3 = {}, const std::string& p4 = {});
    // The language last set by OverrideLanguage (kept across launches), else the device's language.
    static CorvKitLanguage CurrentLanguage();
    static void OverrideLanguage(CorvKitLanguage language);

    // ---- ads ----
    static bool IsInterstitialAvailable(const std::string& placement, bool countdown = false);
    // False when it cannot show now (failing on request, unavailable, another ad on screen); otherwise
    // the close action (may be empty) is called once when the ad closes.
    static bool ShowInterstitial(const std::string& placement, std::function<void()> onClosed,
                                 bool countdown = false);
    static bool IsRewardedAvailable(const std::string& placement);
    // As ShowInterstitial; the close action gets whether the video was watched to its end.
    static bool ShowRewarded(const std::string& placement, std::function<void(bool watched)> onClosed);
    static void ShowBanner();
    static void HideBanner();
    static bool IsBannerVisible();
    static bool IsAdShowing();

    // ---- consent, rate popup, premium ----
    static std::optional<bool> IsPrivacyConsentApplicable();
    static void RevokePrivacyConsent();
    static bool IsPrivacyConsentRevoked();
    // Whether the rate popup was ever shown (kept across launches).
    static bool IsRateAppPopupShown();
    static void ShowRateAppPopup();
    static int RateAppPopupRequests();  // shows asked for in this run
    static void SetCustomRateAppPopup(bool rate);
    static std::optional<bool> CustomRateAppPopup();
    static bool IsPremium();
    static void SetPremium(bool premium);
    // Whether the publisher shows the game's own popup before an interstitial of this placement.
    static bool isInterstitialWithCustomPopup(const std::string& placement);
    // Turns the premium flag on (a bought pack that removes the ads).
    static void enablePremium() { SetPremium(true); }
    // The subscription expiry the store reported to the kit (Unix seconds); below 1 when it knows none.
    static std::int64_t GetSubscriptionExpirationTimestamp();

    // ---- support ----
    // Shows the kit's support page; completes on a later frame with the id of the support request the
    // player opened there ("" when none). Recorded as the call "openSupportPage".
    static Task<std::string> OpenSupportPageAsync(const std::string& extraText);
    // The advertising id of the kit's runtime information.
    static std::string AdvertisingId();

    // ---- application state ----
    // The game reports that it has finished loading (recorded as the call "applicationLoaded"); only
    // the first report of a run counts.
    static void ReportApplicationLoaded();
    static bool IsApplicationLoadedReported();

    // ---- analytics ----
    // Tracks a named analytics event.
    static void TrackEvent(const std::string& name, const KitEventParameters& parameters = {});
    static void TrackTagEvent(const std::string& name, const std::string& tag, std::int64_t eventParam1,
                              std::int64_t eventParam2, const std::string& eventParam3,
                              const std::string& eventParam4);
    // A step of a tutorial funnel.
    static void TrackTutorialStep(const std::string& tutorialName, const std::string& stepName);
    static void TrackLevelStarted(const std::string& tag, int level);
    static void TrackLevelCompleted(const std::string& tag, int level, int score);
    static void TrackLevelFailed(int level, int score);
    static void TrackChunkStarted(const std::string& name, int sequenceNumber);
    static void TrackChunkCompleted();
    static void TrackChunkFailed();
    // An extra level (a location other than the main island) started / completed.
    static void TrackLevelExtraStarted(const std::string& tag);
    static void TrackLevelExtraCompleted(const std::string& tag, int score);
    // An item gained.
    static void TrackItem(const std::string& item);
    static void TrackItem(const std::string& item, int ownedItems, CorvKitItemSource sourceId,
                          const KitEventParameters& customData);
    static void TrackItemLoss(const std::string& item, int ownedItems, CorvKitItemSource sourceId,
                              const KitEventParameters& customData);
    static void TrackSoftIncome(int amount, int total, const std::string& place);
    static void TrackSoftOutcome(int amount, int total, const std::string& place);
    static void TrackHardIncome(int amount, int total, const std::string& place);
    static void TrackHardOutcome(int amount, int total, const std::string& place);
    static void TrackRewardedOffer(const std::string& place, const std::string& extra);
    // A purchase ended (whatever its outcome), with the product it was for.
    static void TrackPurchase(const CorvKitPurchasedProduct& product);
    // A remote offer of the publisher was bought; offer: the offer's tracking payload.
    static void TrackPurchaseOffer(const CorvKitPurchasedProduct& product, const std::string& offer);
    // The analytics file of the current data folder (empty while none is set). Each call is one whole
    // line; past kAnalyticsFileRotateBytes the file moves to "analytics.1.jsonl" (replacing the one
    // before) and a new one begins, so the two stay within about twice that size.
    static std::filesystem::path AnalyticsFilePath();
    static constexpr std::size_t kAnalyticsFileRotateBytes = std::size_t{1} << 20;

    // ---- stand-in controls ----
    // The simulation in use: read from "CorvKit/Simulation" on first use unless set.
    static CorvKitSimulation& Simulation();
    static void SetSimulation(CorvKitSimulation simulation);
    // Tests: forgets the start, the state and the ads in flight (files and preferences stay).
    static void ResetForTests();
};

}  // namespace wf::platform
