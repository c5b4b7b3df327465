/*
 * Starts the bound kit once and lays its remote configuration over the live GameSettings whenever
 * an update is pending. SetKit has to come first, then init, which hands the kit
 * OnRemoteConfigUpdated as its callback; from there an update sets the pending flag and runs
 * ApplyRemoteConfig. The app secrets take a separate path: the first request for either one reads
 * both into a cache that lasts until ResetForTests.
 */
#include "settings/KitConfiguration.h"

#include <optional>

#include "app/core/RemoteConfigUtils.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "platform/corvkit/CorvKit.h"
#include "settings/GameSettings.h"

namespace wf::settings {

namespace {

// The pointer is borrowed: nothing here deletes it, so a bound kit has to outlive its binding.
ICorvKit* g_kit = nullptr;
bool g_initialized = false;

struct Secrets {
    std::string ios;
    std::string android;
};

std::optional<Secrets>& CachedSecrets() {
    static std::optional<Secrets> secrets;
    return secrets;
}

// A missing document, a document that is no object, an absent key and a value that is no string
// all end in the same error and "".
std::string ReadSecret(const nlohmann::json* document, const char* key) {
    if (document && document->is_object()) {
        auto it = document->find(key);
        if (it != document->end() && it->is_string()) return it->get<std::string>();
    }
    Debug::LogError(std::string("CorvKit app secret '") + key + "' is missing from the resource \"" +
                    CorvKitApp::SecretsResourceName + "\".");
    return {};
}

const Secrets& LoadSecrets() {
    std::optional<Secrets>& secrets = CachedSecrets();
    // A failed read is cached too: without the resource each of the two keys logs one error here,
    // and later calls return the empty strings without logging again.
    if (!secrets) {
        std::optional<nlohmann::json> document = Resources::LoadJson(CorvKitApp::SecretsResourceName);
        const nlohmann::json* json = document ? &*document : nullptr;
        secrets = Secrets{ReadSecret(json, "appSecretIos"), ReadSecret(json, "appSecretAndroid")};
    }
    return *secrets;
}

// The game's kit configuration handed to the local stand-in of the kit.
class StandInCorvKit final : public ICorvKit {
public:
    void Start(const CorvKitConfiguration& configuration) override {
        platform::CorvKitConfig config;
        config.automaticBanners = configuration.AutomaticBanners;
        config.bannerTimeouts = configuration.BannerTimeouts;
        config.canvasSortingOrder = configuration.CanvasSortingOrder;
        config.attributionConfigurationUpdates = configuration.AttributionConfigurationUpdates;
        config.appKey = configuration.AppKey;
        config.remoteConfigUpdated = configuration.RemoteConfigUpdated;
        platform::CorvKit::Start(std::move(config));
    }
    const CorvKitGameConfig& GameConfig() const override {
        const platform::CorvKitGameConfig& current = platform::CorvKit::GameConfig();
        // Callers get a reference to this one record, which the next call overwrites, so a value
        // that must last has to be copied.
        _config.RemoteConfigJson = current.remoteConfigJson;
        _config.CdnEndpoint = current.cdnEndpoint;
        return _config;
    }

private:
    mutable CorvKitGameConfig _config;
};

}  // namespace

ICorvKit& CorvKitApp::StandInKit() {
    static StandInCorvKit kit;
    return kit;
}

const std::string& CorvKitApp::APP_SECRET_IOS() {
    return LoadSecrets().ios;
}

const std::string& CorvKitApp::APP_SECRET_ANDROID() {
    return LoadSecrets().android;
}

void CorvKitApp::SetKit(ICorvKit* kit) {
    g_kit = kit;
}

ICorvKit* CorvKitApp::Kit() {
    return g_kit;
}

CorvKitConfiguration CorvKitApp::BuildConfiguration() {
    CorvKitConfiguration configuration;
    // The record's defaults are true, true, 0 and false, so each of these four lines changes what
    // the kit is started with.
    configuration.AutomaticBanners = false;
    configuration.BannerTimeouts = false;
    configuration.CanvasSortingOrder = 2000;
    configuration.AttributionConfigurationUpdates = true;
    // Only the re-apply runs on an update; the store refreshes its subscriptions on its own schedule.
    configuration.RemoteConfigUpdated = &CorvKitApp::OnRemoteConfigUpdated;
    configuration.AppKey = APP_KEY_ANDROID;
    return configuration;
}

void CorvKitApp::init() {
    if (g_initialized) return;
    // Checked before the flag is set, so that init can be called again with effect after SetKit.
    if (!g_kit) {
        Debug::LogError("CorvKit is not bound: the kit was not started.");
        return;
    }
    // Set before Start, so a nested init call or a callback made during Start already finds the
    // kit marked as started.
    g_initialized = true;
    g_kit->Start(BuildConfiguration());
}

bool CorvKitApp::IsInitialized() {
    return g_initialized;
}

void CorvKitApp::OnRemoteConfigUpdated() {
    SetApplyRemoteConfigRequired(true);
    ApplyRemoteConfig();
}

void CorvKitApp::ApplyRemoteConfig() {
    if (!ApplyRemoteConfigRequired()) return;
    // Cleared before the work, so a run that stops at missing settings leaves nothing pending; the
    // flag has to be set again for another attempt.
    SetApplyRemoteConfigRequired(false);
    Debug::Log(ReapplyRemoteConfigMessage);

    GameSettings* settings = GameSettings::Instance();
    if (!settings) {
        Debug::LogError("GameSettings are not loaded: the remote config was not applied.");
        return;
    }
    std::string json = g_kit ? g_kit->GameConfig().RemoteConfigJson : std::string();
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings, json);
    settings->_ReapplyUpgradeDescriptorInstances();
    RemoteConfigReapplied().Invoke();
}

// Created on first use and shared by all subscribers; ResetForTests leaves the subscriptions in
// place.
Event<>& CorvKitApp::RemoteConfigReapplied() {
    static Event<> reapplied;
    return reapplied;
}

void CorvKitApp::ResetForTests() {
    g_kit = nullptr;
    g_initialized = false;
    _applyRemoteConfigRequired = false;
    CachedSecrets().reset();
}

}  // namespace wf::settings
