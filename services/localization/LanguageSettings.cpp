/*
 * Implements the font override lookup of one language's settings and the collection that holds
 * such settings by language. Add is the gate: it refuses null, blank and repeated languages, so
 * Find and Remove can read each stored pointer without a check and expect at most one match.
 * Searches are linear.
 */
#include "services/localization/LanguageSettings.h"

#include <algorithm>

#include "services/localization/LocalizationErrors.h"

namespace wf::services {
namespace {

// Folds only A to Z, so "de-DE" equals "DE-de" while other letters must match byte for byte. The
// size test comes first because std::equal reads as many characters from b as a has.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
               if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
               return x == y;
           });
}

bool IsNullOrWhiteSpace(std::string_view text) {
    // True for empty text too, as all_of holds on an empty range. The range from \t to \r covers
    // tab, line feed, vertical tab, form feed and carriage return.
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

}  // namespace

std::vector<const IFontOverride*> LanguageSettings::FontOverrides() const {
    std::vector<const IFontOverride*> out;
    out.reserve(_fontOverrides.size());
    // The pointers refer to this object's own elements, so they must not outlive the settings.
    for (const FontOverride& o : _fontOverrides) out.push_back(&o);
    return out;
}

const IFontOverride* LanguageSettings::GetFontOverride(const Font* font) const {
    for (const FontOverride& o : _fontOverrides)
        if (o.SourceFont() == font) return &o;
    return nullptr;
}

LanguageSettingsCollection::LanguageSettingsCollection(const std::vector<LanguageSettingsPtr>& settings) {
    _items.reserve(settings.size());
    // Going through Add applies its checks, so one bad or repeated item makes the construction
    // throw.
    for (const LanguageSettingsPtr& s : settings) Add(s);
}

void LanguageSettingsCollection::Add(LanguageSettingsPtr settings) {
    // The null test must come first, as the second operand reads through the pointer.
    if (!settings || IsNullOrWhiteSpace(settings->Language()))
        throw ArgumentException(kInvalidLanguageMessage);
    if (Find(settings->Language()))
        throw ArgumentException("An item with the same key has already been added. Key: " +
                                settings->Language());
    _items.push_back(std::move(settings));
}

LanguageSettingsPtr LanguageSettingsCollection::Find(std::string_view cultureName) const {
    for (const LanguageSettingsPtr& s : _items)
        if (EqualsIgnoreCase(s->Language(), cultureName)) return s;
    return nullptr;
}

bool LanguageSettingsCollection::Remove(const LanguageSettings& settings) {
    // Matches by language, not by identity: a different object with the same language name removes
    // the stored one.
    auto it = std::find_if(_items.begin(), _items.end(), [&](const LanguageSettingsPtr& s) {
        return EqualsIgnoreCase(s->Language(), settings.Language());
    });
    if (it == _items.end()) return false;
    _items.erase(it);
    return true;
}

}  // namespace wf::services
