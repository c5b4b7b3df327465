#pragma once
// A provider over tables filled by code: one table of texts per culture, a default culture to fall back to.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "services/localization/ILocalizationProvider.h"

namespace wf::services {

class InMemoryLocalizationProvider final : public ILocalizationProvider {
public:
    using StringTable = std::map<std::string, std::string, std::less<>>;

    CultureRef DefaultCulture() const override { return _defaultCulture; }
    // KeyNotFoundException ("Culture '<name>' not found.") for a culture that is not registered.
    void SetDefaultCulture(CultureRef culture);
    CultureRef CurrentCulture() const override { return _currentCulture ? _currentCulture : _defaultCulture; }

    // Registers a culture with no texts yet; the first one, or one added as default, is the default.
    void AddCulture(CultureRef culture, bool isDefault = false);
    void AddCulture(std::string_view cultureName, bool isDefault = false);
    // The culture's table (an empty one is made for a culture without one).
    StringTable& GetLocalizedStrings(CultureRef culture);
    StringTable& GetLocalizedStrings(std::string_view cultureName);
    void SetLocalizedStrings(CultureRef culture, StringTable table);
    void SetLocalizedStrings(std::string_view cultureName, StringTable table);

    std::vector<CultureRef> GetSupportedCultures() const override;
    bool TryChangeCurrentCulture(CultureRef culture) override;
    // Only the current culture's table.
    bool HasLocalizedString(const std::string& key) const override;
    // The current culture's text, else the default culture's tagged with it, else none.
    std::optional<LocalizedStringResult> GetLocalizedString(const std::string& key) const override;

private:
    struct Entry {
        CultureRef culture;
        StringTable table;
    };
    Entry* FindEntry(CultureRef culture);
    const Entry* FindEntry(CultureRef culture) const;
    Entry& Register(CultureRef culture);

    std::vector<Entry> _cultures;  // registration order
    CultureRef _defaultCulture = nullptr;
    CultureRef _currentCulture = nullptr;
};

}  // namespace wf::services
