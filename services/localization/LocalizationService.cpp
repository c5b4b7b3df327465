/*
 * Turns text keys into localized strings and keeps one culture in step between service, provider
 * and thread. SetConfig only stores what Run later reads; Run settles on a provider (configured,
 * from the host's container, or the stub), then on a starting culture, and only then opens the
 * queries. From there each lookup goes through GetLocalizedStringEntity, where the fallback and
 * key-return flags decide what a missing text becomes. A change of culture must be accepted by the
 * provider before the service, the thread and the event's subscribers see it.
 */
#include "services/localization/LocalizationService.h"

#include "app/core/Exceptions.h"
#include "app/host/AppHost.h"
#include "app/host/ServiceContainer.h"
#include "engine/core/NumberFormat.h"
#include "engine/system/Log.h"
#include "services/localization/LocalizationErrors.h"

namespace wf::services {
namespace {

// A function-local static exists from the first call on, whatever the order of static
// initialization. Callers get the pointer itself, so ResetForTests can empty it and Instance fill
// it again.
std::unique_ptr<LocalizationService>& Holder() {
    static std::unique_ptr<LocalizationService> instance;
    return instance;
}

// Null without a host; Run then takes the stub.
std::shared_ptr<ILocalizationProvider> ProviderFromContainer() {
    if (!app::AppHost::Instance()) return nullptr;
    return app::GetService<ILocalizationProvider>(app::AppHost::ServiceContainer());
}

}  // namespace

// Uses new because the constructor is private and std::make_unique could not reach it.
LocalizationService& LocalizationService::Instance() {
    auto& holder = Holder();
    if (!holder) holder.reset(new LocalizationService());
    return *holder;
}

// Destroys the service, so references from an earlier Instance call dangle; fetch a new one
// afterwards.
void LocalizationService::ResetForTests() {
    Holder().reset();
}

void LocalizationService::SetConfig(std::shared_ptr<ILocalizationServiceConfig> config,
                                    LocalizationServiceConfigure configAction) {
    _config = std::move(config);
    _configAction = std::move(configAction);
}

void LocalizationService::Run() {
    if (_config) {
        if (_configAction) {
            // Moved out and cleared before the call, so the action runs once per SetConfig even if
            // Run is called again.
            LocalizationServiceConfigure action = std::move(_configAction);
            _configAction = nullptr;
            action(*_config);
        }
        // Read after the action, which may have set the provider.
        _provider = _config->LocalizationProvider();
        if (!_provider) _provider = ProviderFromContainer();
        _isEnabled = _provider != nullptr;
    }
    // Reached without a configuration, or when neither it nor the container gave a provider. The
    // service still becomes ready, but disabled.
    if (!_provider) {
        _provider = std::make_shared<LocalizationProviderStub>();
        _isEnabled = false;
    }

    _defaultCulture = _provider->DefaultCulture();
    if (!_defaultCulture) _defaultCulture = &CultureInfo::GetCulture(kDefaultCultureName);
    _defaultLanguageSettings = FindLanguageSettings(_defaultCulture);

    // Without a culture of its own the service starts in the thread's, which is the invariant culture on
    // the main thread: a provider that remembers the player's choice refuses it and keeps that choice.
    CultureRef candidate = _config ? _config->CurrentCulture() : nullptr;
    if (!candidate) candidate = &CultureInfo::CurrentCulture();
    // The provider is asked only when the candidate differs from its culture, and its own wins if
    // it refuses. Over the stub, a configured de-DE therefore gives way to the thread's culture.
    if (!CultureEquals(candidate, _provider->CurrentCulture()) &&
        !_provider->TryChangeCurrentCulture(candidate))
        candidate = _provider->CurrentCulture();
    if (!candidate) candidate = _defaultCulture;

    ApplyCurrentCulture(candidate);
    // FindLanguageSettings rather than GetLanguageSettings, which would throw here because
    // _isReady is still false.
    _currentLanguageSettings = FindLanguageSettings(candidate);

    // Set before the event, so that Ready handlers can already query the service.
    _isReady = true;
    Ready.Invoke();
}

// The first read before Run adopts the thread's culture; later reads treat the stored one as the
// master and correct the thread.
CultureRef LocalizationService::CurrentCulture() {
    const CultureInfo& thread = CultureInfo::CurrentCulture();
    if (!_currentCulture)
        _currentCulture = &thread;
    else if (!CultureEquals(_currentCulture, &thread))
        CultureInfo::SetCurrentCulture(*_currentCulture);
    return _currentCulture;
}

std::string LocalizationService::CurrentCultureName() {
    CultureRef culture = CurrentCulture();
    return culture ? culture->Name() : std::string();
}

void LocalizationService::ThrowIfNotReady() const {
    if (!_isReady) throw app::InvalidOperationException(kNotReadyMessage);
}

// Null clears the stored culture but leaves the thread's alone. Provider, language settings and
// event are left to the callers.
void LocalizationService::ApplyCurrentCulture(CultureRef culture) {
    _currentCulture = culture;
    if (culture) CultureInfo::SetCurrentCulture(*culture);
}

std::vector<CultureRef> LocalizationService::GetSupportedCultures() const {
    ThrowIfNotReady();
    // The stub would report its one culture; a disabled service reports none.
    if (!_isEnabled) return {};
    return _provider->GetSupportedCultures();
}

bool LocalizationService::SetCurrentCulture(CultureRef culture) {
    ThrowIfNotReady();
    // Choosing the current culture again succeeds without asking the provider or raising the
    // event.
    if (CultureEquals(culture, _currentCulture)) return true;
    if (!culture || !_provider->TryChangeCurrentCulture(culture)) return false;
    ApplyCurrentCulture(culture);
    // Updated before the event, so handlers see the new culture together with its settings.
    _currentLanguageSettings = GetLanguageSettings(culture);
    ChangedCurrentCulture.Invoke();
    return true;
}

bool LocalizationService::SetCurrentCulture(std::string_view cultureName) {
    ThrowIfNotReady();
    return SetCurrentCulture(&CultureInfo::GetCulture(cultureName));
}

LanguageSettingsPtr LocalizationService::GetLanguageSettings(CultureRef culture) const {
    ThrowIfNotReady();
    return _isEnabled ? FindLanguageSettings(culture) : nullptr;
}

LanguageSettingsPtr LocalizationService::GetLanguageSettings(std::string_view cultureName) const {
    ThrowIfNotReady();
    return _isEnabled ? FindLanguageSettings(cultureName) : nullptr;
}

// The full name wins over the bare language: de-AT takes an entry "de" only if there is none for
// "de-AT".
LanguageSettingsPtr LocalizationService::FindLanguageSettings(CultureRef culture) const {
    if (!_config || !culture) return nullptr;
    LanguageSettingsCollection& collection = _config->LanguageSettings();
    if (LanguageSettingsPtr found = collection.Find(culture->Name())) return found;
    return collection.Find(culture->TwoLetterISOLanguageName());
}

LanguageSettingsPtr LocalizationService::FindLanguageSettings(std::string_view cultureName) const {
    if (!_config) return nullptr;
    LanguageSettingsCollection& collection = _config->LanguageSettings();
    if (LanguageSettingsPtr found = collection.Find(cultureName)) return found;
    // Cuts at the first dash, so "zh-CN" falls back to "zh". An entry "en-US" does not serve
    // "en-GB", since only "en" is tried next.
    std::size_t dash = cultureName.find('-');
    if (dash == std::string_view::npos) return nullptr;
    return collection.Find(cultureName.substr(0, dash));
}

// The flags play no part: a key reported absent here can still yield its own name as text.
bool LocalizationService::HasLocalizedString(const std::string& key) const {
    ThrowIfNotReady();
    return _provider->HasLocalizedString(key);
}

LocalizedStringEntity LocalizationService::GetLocalizedStringEntity(const std::string& key) const {
    ThrowIfNotReady();
    // Without a configuration both flags count as on.
    const bool allowFallback = !_config || _config->AllowCultureFallback();
    const bool allowKeyReturn = !_config || _config->AllowKeyReturn();

    if (std::optional<LocalizedStringResult> result = _provider->GetLocalizedString(key)) {
        // A text in the current culture is taken even with fallback off; one from another culture
        // needs the flag and carries that culture's settings.
        if (CultureEquals(result->culture, _currentCulture))
            return LocalizedStringEntity(_currentCulture, _currentLanguageSettings, std::move(result->value));
        if (allowFallback)
            return LocalizedStringEntity(result->culture, FindLanguageSettings(result->culture),
                                         std::move(result->value));
    }
    // Reached both when the provider has no text and when fallback was not allowed.
    if (!allowKeyReturn) throw KeyNotFoundException("Failed to resolve localization key '" + key + "'.");
    return LocalizedStringEntity(_currentCulture, _currentLanguageSettings, key);
}

std::string LocalizationService::GetLocalizedString(const std::string& key) const {
    return GetLocalizedStringEntity(key).Value();
}

std::string LocalizationService::GetLocalizedString(const std::string& key, const FormatArg& argument) const {
    return GetLocalizedString(key, std::span<const FormatArg>(&argument, 1));
}

std::string LocalizationService::GetLocalizedString(const std::string& key,
                                                    std::span<const FormatArg> arguments) const {
    LocalizedStringEntity entity = GetLocalizedStringEntity(key);
    // Numbers follow the text's culture, not the service's: 2.5 in an English fallback text keeps
    // its point while the service is in German.
    const CultureInfo& culture = entity.Culture() ? *entity.Culture() : CultureInfo::CurrentCulture();
    std::string out;
    try {
        AppendFormat(out, culture, entity.Value(), arguments);
    } catch (const FormatException& e) {
        // A translation with a stray brace must not take the screen that shows it down with it.
        Debug::LogError("Localized text of key '" + key + "' is not a valid format (" + e.what() +
                        "); shown unformatted.");
        // Returns the raw text, dropping whatever was already appended to out.
        return entity.Value();
    }
    return out;
}

namespace LocalizationServiceExtensions {

// The builder is only passed through for chaining; the service stays not ready until Run.
app::IAppHostBuilder& AddLocalizationService(app::IAppHostBuilder& builder,
                                             std::shared_ptr<ILocalizationServiceConfig> config,
                                             LocalizationServiceConfigure configAction) {
    LocalizationService::Instance().SetConfig(std::move(config), std::move(configAction));
    return builder;
}

app::IAppHostBuilder& AddLocalizationService(app::IAppHostBuilder& builder,
                                             std::shared_ptr<ILocalizationServiceConfig> config) {
    return AddLocalizationService(builder, std::move(config), nullptr);
}

// The new configuration has no provider, so unless the action sets one, Run looks in the host's
// container.
app::IAppHostBuilder& AddLocalizationService(app::IAppHostBuilder& builder,
                                             LocalizationServiceConfigure configAction) {
    return AddLocalizationService(builder, std::make_shared<LocalizationServiceConfig>(),
                                  std::move(configAction));
}

}  // namespace LocalizationServiceExtensions

}  // namespace wf::services
