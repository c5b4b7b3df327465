/*
 * Holds the state behind both configurations and loads the designer one from a resource. Culture
 * and language settings are worked out on first read and then kept, so an asset has to be filled
 * by Load before its settings are read.
 */
#include "services/localization/LocalizationServiceConfig.h"

#include <exception>

#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"

namespace wf::services {

CultureRef LocalizationServiceConfigBase::CurrentCulture() {
    // A missing or empty name gives null, which lets the service start in the thread's culture.
    if (!_currentCulture && _currentCultureName && !_currentCultureName->empty())
        _currentCulture = &CultureInfo::GetCulture(*_currentCultureName);
    return _currentCulture;
}

void LocalizationServiceConfigBase::SetCurrentCulture(CultureRef culture) {
    _currentCulture = culture;
    _currentCultureName = culture ? std::optional<std::string>(culture->Name()) : std::nullopt;
}

void LocalizationServiceConfigBase::SetCurrentCultureName(std::optional<std::string> name) {
    _currentCultureName = std::move(name);
    _currentCulture = nullptr;
}

LanguageSettingsCollection& LocalizationServiceConfigBase::LanguageSettings() {
    // Built once; later calls return the same collection, so entries added through the reference
    // stay.
    if (!_languageSettings) _languageSettings = CreateLanguageSettings();
    return *_languageSettings;
}

void LocalizationServiceConfigBase::SetLanguageSettings(LanguageSettingsCollection settings) {
    _languageSettings = std::move(settings);
}

LanguageSettingsCollection LocalizationServiceConfigAsset::CreateLanguageSettings() const {
    LanguageSettingsCollection collection(_languageSettings.size());
    // The type is qualified because inside the class the plain name means the LanguageSettings
    // method.
    for (const services::LanguageSettings& settings : _languageSettings) {
        // Designer data with a blank or repeated language loses only that entry.
        try {
            // Stores a copy, independent of the array. Add throws for a blank or repeated
            // language, so the first of two equal entries stays.
            collection.Add(std::make_shared<const services::LanguageSettings>(settings));
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Language settings skipped: ") + e.what());
        }
    }
    return collection;
}

std::shared_ptr<LocalizationServiceConfigAsset> LocalizationServiceConfigAsset::Load(
    std::string_view resourceName) {
    if (!Resources::Exists(resourceName)) {
        Debug::LogError("Localization configuration '" + std::string(resourceName) + "' not found.");
        return nullptr;
    }
    std::optional<nlohmann::json> json = Resources::LoadJson(resourceName);  // a malformed text is logged
    if (!json) return nullptr;
    auto asset = std::make_shared<LocalizationServiceConfigAsset>();
    try {
        // If this throws, the partly filled asset is discarded and the caller gets null.
        ser::FromJson(*json, *asset);
    } catch (const std::exception& e) {
        Debug::LogError("Localization configuration '" + std::string(resourceName) +
                        "' is malformed: " + e.what());
        return nullptr;
    }
    return asset;
}

}  // namespace wf::services
