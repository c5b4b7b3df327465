/*
 * Keeps one table of texts per culture in a vector and finds entries by a linear search with
 * CultureEquals, so names differing only in ASCII case share an entry. The methods that add or
 * fill a culture go through Register, which makes the entry on first use and picks the first
 * default. Lookups try the current culture's table and then the default's; until a culture is
 * chosen, the current one is the default.
 */
#include "services/localization/InMemoryLocalizationProvider.h"

#include "services/localization/LocalizationErrors.h"

namespace wf::services {

InMemoryLocalizationProvider::Entry* InMemoryLocalizationProvider::FindEntry(CultureRef culture) {
    for (Entry& e : _cultures)
        if (CultureEquals(e.culture, culture)) return &e;
    return nullptr;
}

const InMemoryLocalizationProvider::Entry* InMemoryLocalizationProvider::FindEntry(CultureRef culture) const {
    for (const Entry& e : _cultures)
        if (CultureEquals(e.culture, culture)) return &e;
    return nullptr;
}

// Finds or adds, so registering a culture twice keeps its texts.
InMemoryLocalizationProvider::Entry& InMemoryLocalizationProvider::Register(CultureRef culture) {
    if (Entry* e = FindEntry(culture)) return *e;
    // Growing the vector can move its entries, so a table reference from GetLocalizedStrings must
    // not be used after another culture has been registered.
    _cultures.push_back({culture, {}});
    if (!_defaultCulture) _defaultCulture = culture;
    return _cultures.back();
}

void InMemoryLocalizationProvider::SetDefaultCulture(CultureRef culture) {
    // Checked before the assignment, so a throw leaves the old default in place. The null test
    // lets the message be built without a name.
    if (!FindEntry(culture))
        throw KeyNotFoundException("Culture '" + (culture ? culture->Name() : std::string()) +
                                   "' not found.");
    _defaultCulture = culture;
}

void InMemoryLocalizationProvider::AddCulture(CultureRef culture, bool isDefault) {
    // Registering first means the default set below has an entry to fall back to.
    Register(culture);
    if (isDefault) _defaultCulture = culture;
}

void InMemoryLocalizationProvider::AddCulture(std::string_view cultureName, bool isDefault) {
    AddCulture(&CultureInfo::GetCulture(cultureName), isDefault);
}

InMemoryLocalizationProvider::StringTable& InMemoryLocalizationProvider::GetLocalizedStrings(
    CultureRef culture) {
    return Register(culture).table;
}

InMemoryLocalizationProvider::StringTable& InMemoryLocalizationProvider::GetLocalizedStrings(
    std::string_view cultureName) {
    return GetLocalizedStrings(&CultureInfo::GetCulture(cultureName));
}

void InMemoryLocalizationProvider::SetLocalizedStrings(CultureRef culture, StringTable table) {
    // Replaces the whole table; texts set earlier for the culture are dropped, not merged.
    Register(culture).table = std::move(table);
}

void InMemoryLocalizationProvider::SetLocalizedStrings(std::string_view cultureName, StringTable table) {
    SetLocalizedStrings(&CultureInfo::GetCulture(cultureName), std::move(table));
}

std::vector<CultureRef> InMemoryLocalizationProvider::GetSupportedCultures() const {
    std::vector<CultureRef> out;
    out.reserve(_cultures.size());
    for (const Entry& e : _cultures) out.push_back(e.culture);
    return out;
}

bool InMemoryLocalizationProvider::TryChangeCurrentCulture(CultureRef culture) {
    if (!FindEntry(culture)) return false;
    // From here on the current culture no longer follows changes of the default.
    _currentCulture = culture;
    return true;
}

// Can be false for a key that GetLocalizedString still answers from the default culture. With no
// culture registered it is false as well.
bool InMemoryLocalizationProvider::HasLocalizedString(const std::string& key) const {
    const Entry* current = FindEntry(CurrentCulture());
    return current && current->table.contains(key);
}

std::optional<LocalizedStringResult> InMemoryLocalizationProvider::GetLocalizedString(
    const std::string& key) const {
    // Presence of the key decides, not its content: an empty string stored for the current culture
    // is returned as it is, without fallback.
    if (const Entry* current = FindEntry(CurrentCulture()))
        if (auto it = current->table.find(key); it != current->table.end())
            return LocalizedStringResult{it->second, current->culture};
    if (const Entry* fallback = FindEntry(_defaultCulture))
        if (auto it = fallback->table.find(key); it != fallback->table.end())
            return LocalizedStringResult{it->second, _defaultCulture};
    return std::nullopt;
}

}  // namespace wf::services
