#include "app/lark/StringExtensions.h"

#include <locale.h>
#include <wctype.h>
#include <clocale>
#include <cwctype>
#include <limits>
#include <optional>

#include "engine/core/NumberFormat.h"
#include "engine/core/Utf8.h"

namespace wf::lark {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length in bytes of the UTF-8 sequence that starts at `at` (1 for a stray byte).
std::size_t SequenceLength(std::string_view text, std::size_t at) {
    auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 1;
    if (at + length > text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i)
        if (!IsContinuation(static_cast<unsigned char>(text[at + i]))) return 1;
    return length;
}

char32_t Decode(std::string_view sequence) {
    auto byte = [&](std::size_t i) { return char32_t(static_cast<unsigned char>(sequence[i])); };
    switch (sequence.size()) {
        case 1:
            return byte(0) < 0x80 ? byte(0) : kReplacement;
        case 2:
            return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
        case 3:
            return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
        default:
            return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
    }
}

void Encode(std::string& out, char32_t c) {
    utf8::Append(out, c);
}

// Unicode character classes and case mappings, whatever the process's own locale is.
locale_t UnicodeLocale() {
    static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    return locale;
}

bool IsWhiteSpace(char32_t c) {
    if (c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0x85 || c == 0xA0) return true;
    locale_t locale = UnicodeLocale();
    return locale && c >= 0x80 && iswspace_l(wint_t(c), locale);
}

char32_t ToUpper(char32_t c, const CultureInfo& culture) {
    // Turkic cultures have a dotted capital I.
    const std::string& name = culture.Name();
    if (c == U'i' && (name.starts_with("tr") || name.starts_with("az"))) return 0x130;
    if (c < 0x80) return c >= U'a' && c <= U'z' ? c - 0x20 : c;
    locale_t locale = UnicodeLocale();
    return locale ? char32_t(towupper_l(wint_t(c), locale)) : c;
}

}  // namespace

std::string ColorizeRich(std::string_view text, Color colour) {
    std::string out = "<color=";
    out += ToHex(colour);
    out += '>';
    out += text;
    out += "</color>";
    return out;
}

std::string FormatColored(std::string_view format, std::span<const std::pair<std::string, Color>> args) {
    if (args.empty()) return std::string(format);
    std::vector<std::string> texts;
    texts.reserve(args.size());
    for (const auto& [text, colour] : args) texts.push_back(ColorizeRich(text, colour));
    std::vector<FormatArg> holes(texts.begin(), texts.end());
    std::string out;
    AppendFormat(out, CultureInfo::CurrentCulture(), format, holes);
    return out;
}

std::string GetCountedString(int count, std::string_view one, std::string_view many, std::string_view more) {
    int lastTwo = count % 100;
    if (lastTwo >= 11 && lastTwo <= 19) return std::string(more);
    int last = count % 10;
    if (last == 1) return std::string(one);
    if (last >= 2 && last <= 4) return std::string(many);
    return std::string(more);
}

float ParseFloat(std::string_view text, float defaultValue) {
    std::optional<double> value = ParseDouble(text, CultureInfo::CurrentCulture());
    return value ? float(*value) : defaultValue;
}

int ParseInt(std::string_view text, int defaultValue) {
    std::optional<std::int64_t> value = wf::ParseInt(text, CultureInfo::CurrentCulture());
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return defaultValue;
    return int(*value);
}

std::uint16_t ParseUShort(std::string_view text, std::uint16_t defaultValue) {
    std::optional<std::int64_t> value = wf::ParseInt(text, CultureInfo::CurrentCulture());
    if (!value || *value < 0 || *value > std::numeric_limits<std::uint16_t>::max()) return defaultValue;
    return std::uint16_t(*value);
}

std::string Reverse(std::string_view text) {
    std::string out(text.size(), '\0');
    std::size_t end = text.size();
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = SequenceLength(text, at);
        end -= length;
        text.copy(out.data() + end, length, at);
        at += length;
    }
    return out;
}

std::string ToUpperFirst(std::string_view text) {
    bool blank = true;
    for (std::size_t at = 0; at < text.size() && blank;) {
        std::size_t length = SequenceLength(text, at);
        if (!IsWhiteSpace(Decode(text.substr(at, length)))) blank = false;
        at += length;
    }
    if (blank) return std::string(text);
    std::size_t length = SequenceLength(text, 0);
    std::string_view first = text.substr(0, length);
    if (length == 1 && static_cast<unsigned char>(first[0]) >= 0x80) return std::string(text);  // stray byte
    std::string out;
    out.reserve(text.size() + 2);
    Encode(out, ToUpper(Decode(first), CultureInfo::CurrentCulture()));
    out += text.substr(length);
    return out;
}

std::string RemoveLastPathComponent(std::string_view path) {
    if (path.size() < 2) return {};
    std::size_t slash = path.rfind('/', path.size() - 2);
    if (slash == std::string_view::npos || slash == 0) return {};
    return std::string(path.substr(0, slash));
}

}  // namespace wf::lark
