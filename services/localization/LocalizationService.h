#pragma once
// The one localization service of the process: owns the current culture (and keeps the main thread's
// culture on it, so numbers and dates follow the chosen language), asks its provider for every text and
// decides what a missing text becomes. Made on first use; `Run` (once, by the framework core) makes it
// ready. Every query but CurrentCulture throws InvalidOperationException(kNotReadyMessage) before that.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Format.h"
#include "services/localization/ILocalizationProvider.h"
#include "services/localization/LocalizationServiceConfig.h"
#include "services/localization/LocalizedStringEntity.h"

namespace wf::app {
class IAppHostBuilder;
}

namespace wf::services {

using LocalizationServiceConfigure = std::function<void(ILocalizationServiceConfig&)>;

class LocalizationService final {
public:
    static constexpr const char* kNotReadyMessage = "LocalizationService is not yet ready.";
    static constexpr const char* kDefaultCultureName = "en-US";

    static LocalizationService& Instance();

    void SetConfig(std::shared_ptr<ILocalizationServiceConfig> config,
                   LocalizationServiceConfigure configAction);
    void Run();

    Event<> Ready;
    Event<> ChangedCurrentCulture;

    bool IsReady() const { return _isReady; }
    bool IsEnabled() const { return _isEnabled; }

    // The current culture; also puts the calling thread back on it when the thread's culture differs.
    CultureRef CurrentCulture();
    std::string CurrentCultureName();
    CultureRef DefaultCulture() const { return _defaultCulture; }
    std::string DefaultCultureName() const {
        return _defaultCulture ? _defaultCulture->Name() : std::string();
    }
    LanguageSettingsPtr DefaultLanguageSettings() const { return _defaultLanguageSettings; }
    LanguageSettingsPtr CurrentLanguageSettings() const { return _currentLanguageSettings; }

    std::vector<CultureRef> GetSupportedCultures() const;
    bool SetCurrentCulture(CultureRef culture);
    bool SetCurrentCulture(std::string_view cultureName);
    // None while the service is disabled.
    LanguageSettingsPtr GetLanguageSettings(CultureRef culture) const;
    LanguageSettingsPtr GetLanguageSettings(std::string_view cultureName) const;

    bool HasLocalizedString(const std::string& key) const;
    // KeyNotFoundException ("Failed to resolve localization key '<key>'.") when there is no usable text and
    // key return is off.
    LocalizedStringEntity GetLocalizedStringEntity(const std::string& key) const;
    std::string GetLocalizedString(const std::string& key) const;
    // The text used as a composite format in the text's culture. A text that is not a valid composite
    // format (a translation with a stray brace, a hole past the arguments) is logged and shown unformatted.
    std::string GetLocalizedString(const std::string& key, const FormatArg& argument) const;
    std::string GetLocalizedString(const std::string& key, std::span<const FormatArg> arguments) const;

    // Tests only: back to the state of a fresh process.
    static void ResetForTests();

private:
    LocalizationService() = default;

    void ThrowIfNotReady() const;
    void ApplyCurrentCulture(CultureRef culture);
    LanguageSettingsPtr FindLanguageSettings(CultureRef culture) const;
    LanguageSettingsPtr FindLanguageSettings(std::string_view cultureName) const;

    std::shared_ptr<ILocalizationServiceConfig> _config;
    LocalizationServiceConfigure _configAction;
    std::shared_ptr<ILocalizationProvider> _provider;
    CultureRef _currentCulture = nullptr;
    CultureRef _defaultCulture = nullptr;
    LanguageSettingsPtr _defaultLanguageSettings;
    LanguageSettingsPtr _currentLanguageSettings;
    bool _isReady = false;
    bool _isEnabled = false;
};

// A provider with no texts: serves its one culture (the thread's at construction) and refuses all others.
class LocalizationProviderStub final : public ILocalizationProvider {
public:
    LocalizationProviderStub() : _defaultCulture(&CultureInfo::CurrentCulture()) {}

    CultureRef DefaultCulture() const override { return _defaultCulture; }
    CultureRef CurrentCulture() const override { return _defaultCulture; }
    std::vector<CultureRef> GetSupportedCultures() const override { return {_defaultCulture}; }
    bool TryChangeCurrentCulture(CultureRef) override { return false; }
    bool HasLocalizedString(const std::string&) const override { return false; }
    std::optional<LocalizedStringResult> GetLocalizedString(const std::string&) const override { return {}; }

private:
    CultureRef _defaultCulture;
};

namespace LocalizationServiceExtensions {

// Hands the configuration to the service; the service runs from the framework core's run action.
app::IAppHostBuilder& AddLocalizationService(app::IAppHostBuilder& builder,
                                             std::shared_ptr<ILocalizationServiceConfig> config,
                                             LocalizationServiceConfigure configAction);
app::IAppHostBuilder& AddLocalizationService(app::IAppHostBuilder& builder,
                                             std::shared_ptr<ILocalizationServiceConfig> config);
// A plain configuration with fallback and key return on.
app::IAppHostBuilder& AddLocalizationService(app::IAppHostBuilder& builder,
                                             LocalizationServiceConfigure configAction);

}  // namespace LocalizationServiceExtensions

}  // namespace wf::services
