#pragma once
// The source of the game's texts: a table of localized strings per culture, the cultures it supports and
// the culture it is currently reading from. The localization service asks it for every text it shows.
//
// Cultures are the engine's process-lifetime objects (`CultureInfo::GetCulture`); a provider hands out
// pointers to them, and two cultures are the same when their names match (see CultureEquals).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Culture.h"

namespace wf::services {

using CultureRef = const CultureInfo*;

// Whether two cultures are the same culture (names compared ignoring ASCII case; two absent cultures are
// equal).
inline bool CultureEquals(CultureRef a, CultureRef b) {
    if (a == b) return true;
    if (!a || !b) return false;
    const std::string& x = a->Name();
    const std::string& y = b->Name();
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
        char p = x[i], q = y[i];
        if (p >= 'A' && p <= 'Z') p = char(p - 'A' + 'a');
        if (q >= 'A' && q <= 'Z') q = char(q - 'A' + 'a');
        if (p != q) return false;
    }
    return true;
}

// A text found by a provider and the culture it is written in (the provider's default culture when it fell
// back because the current one has no text for the key).
struct LocalizedStringResult {
    std::string value;
    CultureRef culture = nullptr;
};

class ILocalizationProvider {
public:
    virtual ~ILocalizationProvider() = default;

    virtual CultureRef DefaultCulture() const = 0;
    virtual CultureRef CurrentCulture() const = 0;
    virtual std::vector<CultureRef> GetSupportedCultures() const = 0;
    // Switches the provider to the culture; false when it cannot serve it (nothing changes then).
    virtual bool TryChangeCurrentCulture(CultureRef culture) = 0;
    virtual bool HasLocalizedString(const std::string& key) const = 0;
    // None when the provider has no text for the key.
    virtual std::optional<LocalizedStringResult> GetLocalizedString(const std::string& key) const = 0;
};

}  // namespace wf::services
