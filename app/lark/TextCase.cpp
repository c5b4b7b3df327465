/*
 * Changes the case of UTF-8 text by splitting it into code points, mapping them one at a time and
 * encoding the results. Decode marks bytes it can't read as invalid, and these are copied through
 * as they came. ToUpper and ToLower share MapEach, while ToTitle walks the decoded list itself
 * because it has to find whole words first. ASCII and the Turkic i are handled in code; other
 * characters go through a Unicode locale shared by all calls.
 */
#include "app/lark/TextCase.h"
#include "engine/core/Utf8.h"

#include <locale.h>
#include <clocale>
#include <cstdint>
#include <cwctype>
#include <vector>

namespace wf::lark::TextCase {
namespace {

// Unicode classes and case maps, whatever the process's own locale is.
locale_t UnicodeLocale() {
    // Created on first use and kept for the life of the process. newlocale returns null on
    // failure; then non-ASCII characters keep their case and don't count as letters.
    static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    return locale;
}

struct CodePoint {
    char32_t value;  // meaningful when valid
    // A view into the text given to Decode, so that text must outlive the list.
    std::string_view bytes;
    bool valid;
};

std::vector<CodePoint> Decode(std::string_view text) {
    std::vector<CodePoint> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = std::uint8_t(text[i]);
        // The lead byte gives the sequence length; 0 means it can't start one, as with a lone
        // continuation byte. For example 0xC4 0xB0 has length 2 and yields (0x04 << 6) | 0x30 =
        // 0x130.
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
        // The length test comes before the loop so that a sequence cut off at the end of the text
        // is never read past it.
        bool valid = length > 0 && i + length <= text.size();
        char32_t value = length == 1   ? lead
                         : length == 2 ? (lead & 0x1F)
                         : length == 3 ? (lead & 0x0F)
                                       : (lead & 0x07);
        for (std::size_t k = 1; valid && k < length; ++k) {
            auto b = std::uint8_t(text[i + k]);
            if ((b & 0xC0) != 0x80) valid = false;
            value = (value << 6) | (b & 0x3F);
        }
        // Only the lead byte is given up, so decoding resumes at the next one: 0xC4 followed by
        // 'a' gives one invalid byte and then a normal 'a'.
        if (!valid) length = 1;
        out.push_back({value, text.substr(i, length), valid});
        i += length;
    }
    return out;
}

void Encode(std::string& out, char32_t c) {
    utf8::Append(out, c);
}

bool IsTurkic(const CultureInfo& culture) {
    std::string language = culture.TwoLetterISOLanguageName();
    return language == "tr" || language == "az";
}

char32_t Upper(char32_t c, bool turkic) {
    // Must precede the ASCII branch, which would turn 'i' into a dotless 'I'.
    if (turkic && c == U'i') return 0x130;
    if (c < 0x80) return c >= U'a' && c <= U'z' ? c - 0x20 : c;
    locale_t locale = UnicodeLocale();
    return locale ? char32_t(towupper_l(wint_t(c), locale)) : c;
}

char32_t Lower(char32_t c, bool turkic) {
    if (turkic && c == U'I') return 0x131;
    if (turkic && c == 0x130) return U'i';
    if (c < 0x80) return c >= U'A' && c <= U'Z' ? c + 0x20 : c;
    locale_t locale = UnicodeLocale();
    return locale ? char32_t(towlower_l(wint_t(c), locale)) : c;
}

bool IsLetter(char32_t c) {
    if (c < 0x80) return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    locale_t locale = UnicodeLocale();
    return locale && iswalpha_l(wint_t(c), locale);
}

// Combining marks (the main blocks) stay inside the word they follow.
bool IsMark(char32_t c) {
    return (c >= 0x300 && c <= 0x36F) || (c >= 0x483 && c <= 0x489) || (c >= 0x591 && c <= 0x5BD) ||
           (c >= 0x610 && c <= 0x61A) || (c >= 0x64B && c <= 0x65F) || (c >= 0x900 && c <= 0x903) ||
           (c >= 0x93A && c <= 0x94F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x20D0 && c <= 0x20FF);
}

template <class Map>
std::string MapEach(std::string_view text, Map map) {
    std::string out;
    // Only a starting size: the result can be longer, as when a one-byte 'i' becomes the two-byte
    // U+0130.
    out.reserve(text.size());
    for (const CodePoint& cp : Decode(text)) {
        if (cp.valid)
            Encode(out, map(cp.value));
        else
            out += cp.bytes;
    }
    return out;
}

}  // namespace

std::string ToUpper(std::string_view text, const CultureInfo& culture) {
    const bool turkic = IsTurkic(culture);
    return MapEach(text, [&](char32_t c) { return Upper(c, turkic); });
}

std::string ToLower(std::string_view text, const CultureInfo& culture) {
    const bool turkic = IsTurkic(culture);
    return MapEach(text, [&](char32_t c) { return Lower(c, turkic); });
}

std::string ToTitle(std::string_view text, const CultureInfo& culture) {
    const bool turkic = IsTurkic(culture);
    std::vector<CodePoint> cps = Decode(text);
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < cps.size()) {
        // Anything but a letter ends a word, digits included, so "a1b" becomes "A1B".
        if (!cps[i].valid || !IsLetter(cps[i].value)) {
            out += cps[i].bytes;
            ++i;
            continue;
        }
        // One word: letters, with marks and inner apostrophes.
        std::size_t end = i + 1;
        // An apostrophe joins the word only if a letter follows: "moon's" is one word and its s
        // stays small, while a closing quote ends the word.
        while (end < cps.size() && cps[end].valid &&
               (IsLetter(cps[end].value) || IsMark(cps[end].value) ||
                (cps[end].value == U'\'' && end + 1 < cps.size() && cps[end + 1].valid &&
                 IsLetter(cps[end + 1].value))))
            ++end;
        // Letters with no separate upper form pass this test too, so words in scripts without case
        // are copied as they are.
        bool allUpper = true;
        for (std::size_t k = i; k < end && allUpper; ++k)
            if (IsLetter(cps[k].value) && Upper(cps[k].value, turkic) != cps[k].value) allUpper = false;
        for (std::size_t k = i; k < end; ++k) {
            if (allUpper)
                out += cps[k].bytes;
            else
                Encode(out, k == i ? Upper(cps[k].value, turkic) : Lower(cps[k].value, turkic));
        }
        i = end;
    }
    return out;
}

}  // namespace wf::lark::TextCase
