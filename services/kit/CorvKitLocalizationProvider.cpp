/*
 * Translates between the kit's languages and the game's cultures and keeps the two in step.
 * Initialize builds the list of available cultures from a remote message, then settles on one
 * culture and tells the kit if its own language differs. Later switches go through
 * TryChangeCurrentCulture, which accepts only cultures from that list. Texts are fetched from the
 * kit on each request and tagged with the culture they are really in.
 */
#include "services/kit/CorvKitLocalizationProvider.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "engine/system/Log.h"

namespace wf::services {

using platform::CorvKit;
using platform::CorvKitLanguage;

namespace {

// The languages "_enable_lang" can enable, in the order they are listed: (cell, culture).
constexpr std::array<std::pair<const char*, const char*>, 12> kEnableCells = {{{"ru", "ru-RU"},
                                                                               {"uk", "uk-UA"},
                                                                               {"de", "de-DE"},
                                                                               {"fr", "fr-FR"},
                                                                               {"es", "es-ES"},
                                                                               {"it", "it-IT"},
                                                                               {"pt", "pt-PT"},
                                                                               {"ja", "ja-JP"},
                                                                               {"zh", "zh-CN"},
                                                                               {"ko", "ko-KR"},
                                                                               {"hi", "hi"},
                                                                               {"ar", "ar"}}};

// Hands out the address of the object GetCulture refers to. The provider stores such pointers
// without owning them, so those objects must outlive it.
CultureRef Culture(const char* name) {
    return &CultureInfo::GetCulture(name);
}

// Two cultures are the same culture when their names match, ignoring case.
bool SameCulture(CultureRef a, CultureRef b) {
    // A null culture equals only another null, and the names below are read only when both
    // pointers are set.
    if (!a || !b) return a == b;
    const std::string& x = a->Name();
    const std::string& y = b->Name();
    // The sizes are compared first because this form of std::equal reads as many characters from y
    // as x has.
    return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), [](char p, char q) {
               // std::tolower is undefined for negative values other than EOF, which a plain char
               // may hold, hence the cast.
               return std::tolower(static_cast<unsigned char>(p)) ==
                      std::tolower(static_cast<unsigned char>(q));
           });
}

}  // namespace

// Both cultures start as English so that they are never null, even before Initialize. The list of
// available cultures is still empty then.
CorvKitLocalizationProvider::CorvKitLocalizationProvider()
    : _defaultCulture(Culture(DefaultCultureName)), _currentCulture(Culture(DefaultCultureName)) {}

CultureRef CorvKitLocalizationProvider::CultureOf(CorvKitLanguage language) {
    // The three Chinese values share zh-CN, so the way back through LanguageOf gives plain Chinese
    // and not the variant that came in.
    switch (language) {
        case CorvKitLanguage::Arabic:
            return Culture("ar");
        case CorvKitLanguage::Chinese:
        case CorvKitLanguage::ChineseSimplified:
        case CorvKitLanguage::ChineseTraditional:
            return Culture("zh-CN");
        case CorvKitLanguage::English:
            return Culture("en-US");
        case CorvKitLanguage::French:
            return Culture("fr-FR");
        case CorvKitLanguage::German:
            return Culture("de-DE");
        case CorvKitLanguage::Italian:
            return Culture("it-IT");
        case CorvKitLanguage::Japanese:
            return Culture("ja-JP");
        case CorvKitLanguage::Korean:
            return Culture("ko-KR");
        case CorvKitLanguage::Portuguese:
            return Culture("pt-PT");
        case CorvKitLanguage::Russian:
            return Culture("ru-RU");
        case CorvKitLanguage::Spanish:
            return Culture("es-ES");
        case CorvKitLanguage::Ukrainian:
            return Culture("uk-UA");
        case CorvKitLanguage::Hindi:
            return Culture("hi");
        default:
            Debug::LogError("Language '" + platform::CorvKitLanguageName(language) +
                            "' not implemented in localization provider.");
            return nullptr;
    }
}

// Only the language part counts, so the region is ignored: de-DE is looked up as "de" and gives
// German.
std::optional<CorvKitLanguage> CorvKitLocalizationProvider::LanguageOf(CultureRef culture) {
    static const std::array<std::pair<const char*, CorvKitLanguage>, 13> kLanguages = {{
        {"en", CorvKitLanguage::English},
        {"ko", CorvKitLanguage::Korean},
        {"zh", CorvKitLanguage::Chinese},
        {"es", CorvKitLanguage::Spanish},
        {"it", CorvKitLanguage::Italian},
        {"ru", CorvKitLanguage::Russian},
        {"fr", CorvKitLanguage::French},
        {"de", CorvKitLanguage::German},
        {"ar", CorvKitLanguage::Arabic},
        {"pt", CorvKitLanguage::Portuguese},
        {"uk", CorvKitLanguage::Ukrainian},
        {"hi", CorvKitLanguage::Hindi},
        {"ja", CorvKitLanguage::Japanese},
    }};
    // A null culture becomes an empty name, which matches no code and ends in the warning below.
    std::string name = culture ? culture->TwoLetterISOLanguageName() : std::string();
    for (const auto& [code, language] : kLanguages)
        if (name == code) return language;
    Debug::LogWarning("Language '" + name + "' not supported or not implemented in localization provider.");
    return std::nullopt;
}

void CorvKitLocalizationProvider::Initialize() {
    // Starting from an empty list keeps a second call from adding cultures twice.
    _availableCultures.clear();
    _availableCultures.push_back(_defaultCulture);
    // Without the message English stays the only available culture.
    if (std::optional<platform::CorvKitLocalizedMessage> enabled =
            CorvKit::GetRemoteLocalizedMessage(EnableLanguagesKey)) {
        // The order of the result follows kEnableCells, not the message. Only a cell that is
        // exactly "+" counts, so " +" leaves its language off. English has no row because it is
        // already in the list.
        for (const auto& [cell, culture] : kEnableCells)
            if (enabled->Cell(cell) == "+") _availableCultures.push_back(Culture(culture));
    }

    CorvKitLanguage kitLanguage = CorvKit::CurrentLanguage();
    CultureRef chosen = CultureOf(kitLanguage);
    // Covers both a kit language without a culture and one that is not enabled. With the kit on
    // German and no "+" for "de", chosen goes from de-DE to en-US.
    if (!chosen || !IsSupported(chosen)) chosen = _defaultCulture;
    CorvKitLanguage chosenLanguage = LanguageOf(chosen).value_or(CorvKitLanguage::English);
    // The kit must use the language the provider reports, or texts would carry the wrong culture.
    // This also applies when the culture was accepted: ChineseSimplified gives zh-CN, which maps
    // back to Chinese, so the kit is switched to Chinese.
    if (chosenLanguage != kitLanguage) CorvKit::OverrideLanguage(chosenLanguage);
    _currentCulture = chosen;
    _initialized = true;
}

// Compares by name, ignoring case, and not by pointer. Before Initialize the list is empty and
// even English is not supported.
bool CorvKitLocalizationProvider::IsSupported(CultureRef culture) const {
    for (CultureRef available : _availableCultures)
        if (SameCulture(available, culture)) return true;
    return false;
}

bool CorvKitLocalizationProvider::TryChangeCurrentCulture(CultureRef culture) {
    // Asking for the current culture succeeds without a look at the list and without a call to the
    // kit. It therefore works for en-US before Initialize as well.
    if (SameCulture(culture, _currentCulture)) return true;
    if (!IsSupported(culture)) return false;
    std::optional<CorvKitLanguage> language = LanguageOf(culture);
    // Both refusals return before anything is changed, so the kit and _currentCulture still agree
    // after a false.
    if (!language) return false;
    if (CorvKit::CurrentLanguage() != *language) CorvKit::OverrideLanguage(*language);
    _currentCulture = culture;
    return true;
}

bool CorvKitLocalizationProvider::HasLocalizedString(const std::string& key) const {
    return CorvKit::HasLocalizedMessage(key);
}

std::optional<LocalizedStringResult> CorvKitLocalizationProvider::GetLocalizedString(
    const std::string& key) const {
    if (!CorvKit::HasLocalizedMessage(key)) return std::nullopt;
    platform::CorvKitLocalizedText text = CorvKit::GetLocalizedText(key, "", "", "", "", "");
    // The kit falls back to its default text when a key lacks the current language. Such a text is
    // tagged with the default culture: with German chosen, a key that has only English text comes
    // back as en-US.
    return LocalizedStringResult{std::move(text.text), text.isDefault ? _defaultCulture : _currentCulture};
}

}  // namespace wf::services
