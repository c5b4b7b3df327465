#pragma once
// A text as the service resolved it: the culture it is written in, that culture's language settings (may
// be none) and the text.

#include <string>

#include "services/localization/ILocalizationProvider.h"
#include "services/localization/LanguageSettings.h"

namespace wf::services {

class LocalizedStringEntity {
public:
    LocalizedStringEntity(CultureRef culture, LanguageSettingsPtr languageSettings, std::string value)
        : _culture(culture), _languageSettings(std::move(languageSettings)), _value(std::move(value)) {}

    CultureRef Culture() const { return _culture; }
    const LanguageSettingsPtr& LanguageSettings() const { return _languageSettings; }
    const std::string& Value() const { return _value; }

    // The language's override for the font; none without language settings.
    const IFontOverride* GetFontOverride(const Font* font) const {
        return _languageSettings ? _languageSettings->GetFontOverride(font) : nullptr;
    }

private:
    CultureRef _culture;
    LanguageSettingsPtr _languageSettings;
    std::string _value;
};

// Designer data naming a text by key, with the text to show while the service is disabled.
class LocalizedStringValue {
public:
    const std::string& Key() const { return _key; }
    const std::string& InactiveServiceText() const { return _inactiveServiceText; }

private:
    std::string _key;
    std::string _inactiveServiceText;

    WF_SERIALIZABLE(LocalizedStringValue, WF_FIELD(_key), WF_FIELD(_inactiveServiceText))
};

}  // namespace wf::services
