#pragma once
// What the localization service is configured with: the culture to start in, the per-language settings,
// the text provider and the rules for missing texts. The plain object is filled by code; the asset is
// designer data (flags and language settings) whose culture and provider exist only while the program runs.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/Describe.h"
#include "services/localization/ILocalizationProvider.h"
#include "services/localization/LanguageSettings.h"

namespace wf::services {

// The designer configuration among the built-in resources.
inline constexpr const char* kLocalizationServiceConfigResource = "LocalizationServiceConfig";

class ILocalizationServiceConfig {
public:
    virtual ~ILocalizationServiceConfig() = default;

    virtual CultureRef CurrentCulture() = 0;
    virtual void SetCurrentCulture(CultureRef culture) = 0;
    virtual LanguageSettingsCollection& LanguageSettings() = 0;
    virtual void SetLanguageSettings(LanguageSettingsCollection settings) = 0;
    virtual std::shared_ptr<ILocalizationProvider> LocalizationProvider() const = 0;
    virtual void SetLocalizationProvider(std::shared_ptr<ILocalizationProvider> provider) = 0;
    virtual bool AllowCultureFallback() const = 0;
    virtual void SetAllowCultureFallback(bool value) = 0;
    virtual bool AllowKeyReturn() const = 0;
    virtual void SetAllowKeyReturn(bool value) = 0;
};

// The behaviour both configurations share. The culture follows its name: setting the culture stores its
// name; setting the name drops the culture, which is looked up again from the name on the next read.
class LocalizationServiceConfigBase : public ILocalizationServiceConfig {
public:
    CultureRef CurrentCulture() override;
    void SetCurrentCulture(CultureRef culture) override;
    const std::optional<std::string>& CurrentCultureName() const { return _currentCultureName; }
    void SetCurrentCultureName(std::optional<std::string> name);

    LanguageSettingsCollection& LanguageSettings() override;
    void SetLanguageSettings(LanguageSettingsCollection settings) override;
    std::shared_ptr<ILocalizationProvider> LocalizationProvider() const override { return _provider; }
    void SetLocalizationProvider(std::shared_ptr<ILocalizationProvider> provider) override {
        _provider = std::move(provider);
    }

protected:
    // The collection to start from on its first read.
    virtual LanguageSettingsCollection CreateLanguageSettings() const { return {}; }

private:
    CultureRef _currentCulture = nullptr;
    std::optional<std::string> _currentCultureName;
    std::optional<LanguageSettingsCollection> _languageSettings;
    std::shared_ptr<ILocalizationProvider> _provider;
};

class LocalizationServiceConfig final : public LocalizationServiceConfigBase {
public:
    bool AllowCultureFallback() const override { return _allowCultureFallback; }
    void SetAllowCultureFallback(bool value) override { _allowCultureFallback = value; }
    bool AllowKeyReturn() const override { return _allowKeyReturn; }
    void SetAllowKeyReturn(bool value) override { _allowKeyReturn = value; }

private:
    bool _allowCultureFallback = true;
    bool _allowKeyReturn = true;
};

// Designer data: the flags and the language settings. Its collection is built from the array on first read.
class LocalizationServiceConfigAsset final : public LocalizationServiceConfigBase {
public:
    // The built-in resource of that name; a missing or malformed one is logged and gives none.
    static std::shared_ptr<LocalizationServiceConfigAsset> Load(std::string_view resourceName);

    bool AllowCultureFallback() const override { return _allowCultureFallback; }
    void SetAllowCultureFallback(bool value) override { _allowCultureFallback = value; }
    bool AllowKeyReturn() const override { return _allowKeyReturn; }
    void SetAllowKeyReturn(bool value) override { _allowKeyReturn = value; }

protected:
    LanguageSettingsCollection CreateLanguageSettings() const override;

private:
    bool _allowCultureFallback = true;
    bool _allowKeyReturn = true;
    std::vector<services::LanguageSettings> _languageSettings;

    WF_SERIALIZABLE(LocalizationServiceConfigAsset, WF_FIELD(_allowCultureFallback),
                    WF_FIELD(_allowKeyReturn), WF_FIELD(_languageSettings))
};

}  // namespace wf::services
