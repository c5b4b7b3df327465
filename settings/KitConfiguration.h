#pragma once
// The game's glue to the publisher's advertising and analytics kit (CorvKit) as far as configuration
// goes: the configuration the kit is started with, the game configuration it delivers, and CorvKitApp,
// which starts the kit once and re-applies the remote configuration whenever the kit reports a new one.
//
// The kit itself lies outside the game: it is reached through ICorvKit, which the kit's binding registers
// with CorvKitApp::SetKit before the application starts (AddCorvKit binds the local stand-in when
// nothing else was bound).

#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace wf::settings {

// The game configuration record the kit delivers.
struct CorvKitGameConfig {
    // The remote-configuration text laid over GameSettings.
    std::string RemoteConfigJson;
    // The base address of the content-delivery network that remote content downloads from.
    std::string CdnEndpoint;
};

// What the game sets when it starts the kit; the defaults stand for the kit's own.
struct CorvKitConfiguration {
    bool AutomaticBanners = true;
    bool BannerTimeouts = true;
    int CanvasSortingOrder = 0;
    bool AttributionConfigurationUpdates = false;
    // Called on the main thread whenever the kit has a new remote configuration.
    std::function<void()> RemoteConfigUpdated;
    std::string AppKey;
};

class ICorvKit {
public:
    virtual ~ICorvKit() = default;
    virtual void Start(const CorvKitConfiguration& configuration) = 0;
    // The game configuration the kit holds now.
    virtual const CorvKitGameConfig& GameConfig() const = 0;
};

class CorvKitApp {
public:
    static constexpr bool notificationsEnabled = true;

    // Kit configuration of the editions on the other platform and in the second Android store.
    static constexpr const char* APP_NAME_CHINA_IOS = "Wrenfall: Island Saga";
    static constexpr const char* APP_NAME_IOS = "Wrenfall";
    static constexpr const char* APP_BUNDLE_CHINA_IOS = "com.nimbostar.wrenfall.cn";
    static constexpr const char* APP_BUNDLE_IOS = "com.nimbostar.wrenfall";
    static constexpr const char* APP_BUNDLE_AMAZON = "com.nimbostar.wrenfall4amazon";
    static constexpr const char* APP_ID_KEY_IOS = "1584213907";
    static constexpr const char* PROMO_KEY_IOS = "";

    // The keys that identify the game to the kit, per platform.
    static constexpr const char* APP_KEY_IOS = "plorvex";
    static constexpr const char* APP_KEY_ANDROID = "tramsiq";

    // The kit's app secrets are credentials: they are kept in the built-in resource "CorvKitSecrets"
    // ({"appSecretIos": "...", "appSecretAndroid": "..."}), not in the program. Read once; a missing
    // resource or key is logged as an error and gives "".
    static const std::string& APP_SECRET_IOS();
    static const std::string& APP_SECRET_ANDROID();
    static constexpr const char* SecretsResourceName = "CorvKitSecrets";

    // Placement names of the adverts.
    static constexpr const char* AD_INTERSTITIAL = "ad_interstitial";
    static constexpr const char* AD_REWARDED = "ad_rewarded";

    static constexpr const char* ReapplyRemoteConfigMessage = "[DEBUG] Re-apply remote config...";

    // The gate of every store entry point: purchase parts show only while it is true. Never cleared.
    static inline bool purchasesEnabled = true;

    // Registers the kit's binding (null unbinds it).
    static void SetKit(ICorvKit* kit);
    static ICorvKit* Kit();
    // The binding over the local stand-in of the kit (platform::CorvKit), for builds without the real kit.
    static ICorvKit& StandInKit();

    // The configuration init starts the kit with: automatic banners and banner time-outs off, canvas
    // sorting order 2000, attribution configuration updates on, OnRemoteConfigUpdated as the
    // remote-configuration callback and the Android app key.
    static CorvKitConfiguration BuildConfiguration();

    // Starts the kit once, at application start after the first scene's components were created.
    // Without a bound kit this logs an error and does nothing.
    static void init();
    static bool IsInitialized();

    // The kit's callback for a new remote configuration: marks a re-apply as pending and runs it.
    static void OnRemoteConfigUpdated();
    // Only while a re-apply is pending: clears the flag, logs "[DEBUG] Re-apply remote config...", lays
    // the kit's current remote-configuration text over GameSettings, re-applies the upgrade descriptors
    // and raises RemoteConfigReapplied. A failing overlay is logged by the overlay and the rest still runs.
    static void ApplyRemoteConfig();

    // Raised at the end of every re-apply, after the upgrade descriptors: the live gameplay values that
    // derive from settings and upgrades recompute themselves on it.
    static Event<>& RemoteConfigReapplied();

    static bool ApplyRemoteConfigRequired() { return _applyRemoteConfigRequired; }
    static void SetApplyRemoteConfigRequired(bool value) { _applyRemoteConfigRequired = value; }

    // Tests only: unbinds the kit, forgets the start and the pending flag, and reads the secrets again.
    static void ResetForTests();

private:
    static inline bool _applyRemoteConfigRequired = false;
};

}  // namespace wf::settings
