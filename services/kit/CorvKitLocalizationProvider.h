#pragma once
// The game's texts from the publisher kit's remote localized messages. The enabled languages are the
// message "_enable_lang" (a "+" in a language's cell), English always first; the chosen language is
// the kit's, which the kit remembers across launches.

#include <optional>
#include <string>
#include <vector>

#include "platform/corvkit/CorvKit.h"
#include "services/localization/ILocalizationProvider.h"

namespace wf::services {

class CorvKitLocalizationProvider final : public ILocalizationProvider {
public:
    static constexpr const char* EnableLanguagesKey = "_enable_lang";
    static constexpr const char* DefaultCultureName = "en-US";

    CorvKitLocalizationProvider();

    // Run once the kit is initialised: builds the available cultures and takes the kit's current
    // language when it is available (else English, which the kit is then told to use).
    void Initialize();
    bool IsInitialized() const { return _initialized; }

    CultureRef DefaultCulture() const override { return _defaultCulture; }
    CultureRef CurrentCulture() const override { return _currentCulture; }
    std::vector<CultureRef> GetSupportedCultures() const override { return _availableCultures; }
    bool TryChangeCurrentCulture(CultureRef culture) override;
    bool HasLocalizedString(const std::string& key) const override;
    std::optional<LocalizedStringResult> GetLocalizedString(const std::string& key) const override;

    // The culture of a kit language; none (logged as an error) for a language without one.
    static CultureRef CultureOf(platform::CorvKitLanguage language);
    // The kit language of a culture, by its two-letter language name; none (logged as a warning) for
    // a language the kit's messages do not carry.
    static std::optional<platform::CorvKitLanguage> LanguageOf(CultureRef culture);

private:
    bool IsSupported(CultureRef culture) const;

    CultureRef _defaultCulture;
    CultureRef _currentCulture;
    std::vector<CultureRef> _availableCultures;
    bool _initialized = false;
};

}  // namespace wf::services
