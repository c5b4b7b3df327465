/*
 * Answers questions about the flag catalogue by scanning short vectors in order. Lookups by type
 * walk the catalogues in _designer, while the premium checks walk separate lists of types and do
 * not consult the catalogues. The fallback lookups run the same search a second time with a stored
 * default type, so an empty catalogue gives null from them as well.
 */
#include "settings/VezoderuSettings.h"

#include <algorithm>

#include "engine/serialization/Serialization.h"

namespace wf::settings {

namespace {

// Returns the address of the element inside the vector, so the result holds until that vector is
// changed or destroyed.
template <class T, class E>
const T* FirstOfType(const std::vector<T>& catalogue, E type) {
    for (const T& entry : catalogue)
        if (entry.Type() == type) return &entry;
    return nullptr;
}

template <class E>
bool Listed(const std::vector<E>& list, E value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// A type with no catalogue entry can still count as premium, and an empty list makes every colour
// free.
bool VezoderuSettings::IsVezoderuColorPremium(VezoderuColorType type) const {
    return Listed(_premiumVezoderuColors, type);
}

bool VezoderuSettings::IsVezoderuEmblemPremium(VezoderuEmblemType type) const {
    return Listed(_premiumVezoderuEmblems, type);
}

bool VezoderuSettings::IsVezoderuPatternPremium(VezoderuPatternType type) const {
    return Listed(_premiumVezoderuPatterns, type);
}

const VezoderuColor* VezoderuSettings::GetVezoderuColor(VezoderuColorType type) const {
    return FirstOfType(_designer._vezoderuColors, type);
}

const VezoderuEmblem* VezoderuSettings::GetVezoderuEmblem(VezoderuEmblemType type) const {
    return FirstOfType(_designer._vezoderuEmblems, type);
}

const VezoderuPattern* VezoderuSettings::GetVezoderuPattern(VezoderuPatternType type) const {
    return FirstOfType(_designer._vezoderuPatterns, type);
}

const VezoderuColor* VezoderuSettings::GetVezoderuColorOrDefault(VezoderuColorType type) const {
    const VezoderuColor* colour = GetVezoderuColor(type);
    return colour ? colour : GetVezoderuColor(_defaultVezoderuColorType);
}

// Searches the same colours as GetVezoderuColorOrDefault but falls back to the emblem's own
// default, initially White where the other starts as Green.
const VezoderuColor* VezoderuSettings::GetVezoderuColorOrEmblemDefault(VezoderuColorType type) const {
    const VezoderuColor* colour = GetVezoderuColor(type);
    return colour ? colour : GetVezoderuColor(_defaultVezoderuEmblemeColorType);
}

const VezoderuColor* VezoderuSettings::GetVezoderuColorOrPatternDefault(VezoderuColorType type) const {
    const VezoderuColor* colour = GetVezoderuColor(type);
    return colour ? colour : GetVezoderuColor(_defaultVezoderuPatternColorType);
}

const VezoderuEmblem* VezoderuSettings::GetVezoderuEmblemOrDefault(VezoderuEmblemType type) const {
    const VezoderuEmblem* emblem = GetVezoderuEmblem(type);
    return emblem ? emblem : GetVezoderuEmblem(_defaultVezoderuEmblemeType);
}

const VezoderuPattern* VezoderuSettings::GetVezoderuPatternOrDefault(VezoderuPatternType type) const {
    const VezoderuPattern* pattern = GetVezoderuPattern(type);
    return pattern ? pattern : GetVezoderuPattern(_defaultVezoderuPatternType);
}

// Passes just _designer to the serializer, so the default types and premium lists keep their
// values.
void VezoderuSettings::ReadDesignerFields(const ser::Reader& section) {
    ser::Serializer<DesignerFields>::Read(section, _designer);
}

}  // namespace wf::settings
