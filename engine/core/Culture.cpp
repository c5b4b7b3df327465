/*
 * Holds a fixed table of number formats, built on first use and read-only afterwards, and hands
 * out references into it. Lookup by name scans the table and falls back to the invariant culture.
 * The current culture is a per-thread pointer, so setting it on one thread leaves the others
 * alone, and the culture it points at is not copied.
 */
#include "engine/core/Culture.h"

#include <array>

namespace wf {
namespace {

// The values below are what .NET 6+ reports on Linux (ICU data) for these cultures; notably ICU gives three
// default decimal digits for "N" and "P" where the invariant culture keeps two.
CultureInfo::NumberFormat MakeIcu(std::string name, std::string decimal, std::string group,
                                  int percentPositive, int percentNegative, std::string currency,
                                  int currencyPositive, int currencyNegative, int currencyDigits = 2,
                                  std::string nan = "NaN") {
    CultureInfo::NumberFormat f;
    f.name = std::move(name);
    // The separators are copied for numbers first and moved for currency after; the other order
    // would copy moved-from strings.
    f.numberDecimalSeparator = decimal;
    f.numberGroupSeparator = group;
    f.currencyDecimalSeparator = std::move(decimal);
    f.currencyGroupSeparator = std::move(group);
    f.numberDecimalDigits = 3;
    f.percentDecimalDigits = 3;
    f.percentPositivePattern = percentPositive;
    f.percentNegativePattern = percentNegative;
    f.currencySymbol = std::move(currency);
    f.currencyPositivePattern = currencyPositive;
    f.currencyNegativePattern = currencyNegative;
    f.currencyDecimalDigits = currencyDigits;
    f.nanSymbol = std::move(nan);
    f.positiveInfinitySymbol = "\u221E";
    f.negativeInfinitySymbol = "-\u221E";
    return f;
}

// No-break spaces, so that a grouped number is not split at a line end.
constexpr const char* kNbsp = "\u00A0";
constexpr const char* kNarrowNbsp = "\u202F";

struct Cultures {
    // A default format has an empty name, which TwoLetterISOLanguageName turns into "iv".
    CultureInfo invariant{CultureInfo::NumberFormat{}};
    // CultureInfo has no default constructor, so an array size above the number of entries does
    // not compile. The numbers are pattern indexes, percent before the symbol and currency after
    // it: de-DE's 0, 0, 3, 8 give "n %", "-n %", "n $" and "-n $".
    std::array<CultureInfo, 16> named{
        CultureInfo(MakeIcu("en-US", ".", ",", 1, 1, "$", 0, 1)),
        CultureInfo(MakeIcu("ru-RU", ",", kNbsp, 0, 0, "\u20BD", 3, 8, 2,
                            "\u043D\u0435 \u0447\u0438\u0441\u043B\u043E")),
        CultureInfo(MakeIcu("de-DE", ",", ".", 0, 0, "\u20AC", 3, 8)),
        CultureInfo(MakeIcu("fr-FR", ",", kNarrowNbsp, 0, 0, "\u20AC", 3, 8)),
        CultureInfo(MakeIcu("es-ES", ",", ".", 0, 0, "\u20AC", 3, 8)),
        CultureInfo(MakeIcu("pt-BR", ",", ".", 1, 1, "R$", 2, 9)),
        CultureInfo(MakeIcu("tr-TR", ",", ".", 2, 2, "\u20BA", 0, 1)),
        CultureInfo(MakeIcu("ja-JP", ".", ",", 1, 1, "\uFFE5", 0, 1, 0)),
        CultureInfo(MakeIcu("zh-CN", ".", ",", 1, 1, "\u00A5", 0, 1)),
        CultureInfo(MakeIcu("ko-KR", ".", ",", 1, 1, "\u20A9", 0, 1, 0)),
        CultureInfo(MakeIcu("it-IT", ",", ".", 1, 1, "\u20AC", 3, 8)),
        CultureInfo(MakeIcu("pl-PL", ",", kNbsp, 1, 1, "z\u0142", 3, 8)),
        CultureInfo(MakeIcu("pt-PT", ",", kNbsp, 1, 1, "\u20AC", 3, 8)),
        CultureInfo(MakeIcu("uk-UA", ",", kNbsp, 1, 1, "\u20B4", 3, 8)),
        CultureInfo(MakeIcu("hi", ".", ",", 1, 1, "\u20B9", 0, 1)),
        // Latin digits and separators: the game's texts show western numerals in Arabic too.
        CultureInfo(MakeIcu("ar", ".", ",", 1, 1, "\u00A4", 0, 1)),
    };
};

const Cultures& All() {
    static const Cultures cultures;
    return cultures;
}

// Folds ASCII letters only and treats '_' as '-', so "EN_us" finds "en-US".
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if ((x == '_' ? '-' : x) != (y == '_' ? '-' : y)) return false;
    }
    return true;
}

thread_local const CultureInfo* tCurrent = nullptr;

}  // namespace

const CultureInfo& CultureInfo::Invariant() {
    return All().invariant;
}

const CultureInfo& CultureInfo::CurrentCulture() {
    // Null means that this thread has not set a culture.
    return tCurrent ? *tCurrent : Invariant();
}

void CultureInfo::SetCurrentCulture(const CultureInfo& culture) {
    tCurrent = &culture;
}

std::string CultureInfo::TwoLetterISOLanguageName() const {
    const std::string& name = _f.name;
    if (name.empty()) return "iv";
    // Without a '-' find gives npos and substr keeps the whole name, as for "hi".
    std::string language = name.substr(0, name.find('-'));
    for (char& c : language)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return language;
}

bool CultureInfo::IsRightToLeft() const {
    const std::string language = TwoLetterISOLanguageName();
    // Of these, the built-in table holds only "ar"; the others can come only from a CultureInfo
    // built by a caller.
    return language == "ar" || language == "he" || language == "fa" || language == "ur";
}

const CultureInfo& CultureInfo::GetCulture(std::string_view name) {
    // Iterates by reference because the returned reference must point into the table, not at a
    // loop copy. Only full names match: "en" gives invariant.
    for (const auto& c : All().named)
        if (EqualsIgnoreCase(c.Name(), name)) return c;
    return Invariant();
}

}  // namespace wf
