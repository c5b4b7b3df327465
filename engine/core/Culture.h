#pragma once
// The number-formatting conventions of a culture (separators, signs, percent and currency patterns), as
// .NET's CultureInfo/NumberFormatInfo expose them. Cultures are immutable; the built-in ones live for the
// whole process.

#include <string>
#include <string_view>

namespace wf {

class CultureInfo {
public:
    // Every member of a culture's number format; the built-in cultures fill these from their tables.
    struct NumberFormat {
        std::string name;
        std::string numberDecimalSeparator = ".";
        std::string numberGroupSeparator = ",";
        int numberGroupSize = 3;
        int numberDecimalDigits = 2;
        int numberNegativePattern = 1;  // .NET's index: 0 "(n)", 1 "-n", 2 "- n", 3 "n-", 4 "n -"
        std::string negativeSign = "-";
        std::string positiveSign = "+";
        std::string percentSymbol = "%";
        std::string perMilleSymbol = "\u2030";
        int percentDecimalDigits = 2;
        int percentPositivePattern = 0;  // 0 "n %", 1 "n%", 2 "%n", 3 "% n"
        int percentNegativePattern = 0;  // 0 "-n %", 1 "-n%", 2 "-%n", ... as .NET numbers them
        std::string currencySymbol = "\u00A4";
        std::string currencyDecimalSeparator = ".";
        std::string currencyGroupSeparator = ",";
        int currencyDecimalDigits = 2;
        int currencyPositivePattern = 0;  // 0 "$n", 1 "n$", 2 "$ n", 3 "n $"
        int currencyNegativePattern = 0;  // 0 "($n)", 1 "-$n", ... 16 "$- n"
        std::string nanSymbol = "NaN";
        std::string positiveInfinitySymbol = "Infinity";
        std::string negativeInfinitySymbol = "-Infinity";
    };

    explicit CultureInfo(NumberFormat format) : _f(std::move(format)) {}

    // The invariant culture: "." and ",", groups of three, "-", percent "n %", currency "¤".
    static const CultureInfo& Invariant();
    // The culture of the calling thread (every thread starts invariant). The culture must outlive its use
    // as current culture; the built-in cultures live forever.
    static const CultureInfo& CurrentCulture();
    static void SetCurrentCulture(const CultureInfo& culture);
    // A built-in culture by name ("en-US", "ru-RU", "de-DE", "fr-FR", "es-ES", "pt-BR", "tr-TR", "ja-JP",
    // "zh-CN", "ko-KR", "it-IT", "pl-PL", "pt-PT", "uk-UA", "hi", "ar", case-insensitive; "" is invariant);
    // unknown names give invariant.
    static const CultureInfo& GetCulture(std::string_view name);

    const std::string& Name() const { return _f.name; }
    // The language part of the name ("de" for "de-DE"); "iv" for the invariant culture, as .NET says.
    std::string TwoLetterISOLanguageName() const;
    // Whether the culture's script is written right to left (Arabic, Hebrew, Persian, Urdu).
    bool IsRightToLeft() const;
    const std::string& NumberDecimalSeparator() const { return _f.numberDecimalSeparator; }
    const std::string& NumberGroupSeparator() const { return _f.numberGroupSeparator; }
    const std::string& NegativeSign() const { return _f.negativeSign; }
    const std::string& PositiveSign() const { return _f.positiveSign; }
    int NumberDecimalDigits() const { return _f.numberDecimalDigits; }
    const NumberFormat& Format() const { return _f; }

private:
    NumberFormat _f;
};

}  // namespace wf
