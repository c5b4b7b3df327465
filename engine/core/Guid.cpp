/*
 * Builds, parses, prints and orders 128-bit identifiers whose stored byte order differs from the
 * order in which their digits read. kTextOrder bridges the two: the plain and dashed readers, the
 * digit writer and the comparison walk it, while the field constructor and the "X" output handle
 * the first three groups with shifts. TryParse trims the text and picks a reader by length and
 * outer brackets, and Parse adds only the exception. ToString delegates to AppendTo, which writes
 * onto the end of the caller's string.
 */
#include "engine/core/Guid.h"

#include <random>

#include "engine/core/NumberFormat.h"

namespace wf {
namespace {

// Byte indices in the order their hex digits appear in the "N" text.
constexpr int kTextOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
constexpr const char* kHex = "0123456789abcdef";

// Gives -1 for a character that is no hex digit, since 0 is a valid value; callers test the sign.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads 32 hex digits into text-order positions, skipping dashes at the given text offsets.
bool ReadHexDigits(std::string_view s, bool dashed, Guid::Bytes& b) {
    int digit = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (dashed && (i == 8 || i == 13 || i == 18 || i == 23)) {
            if (s[i] != '-') return false;
            continue;
        }
        int v = HexValue(s[i]);
        if (v < 0) return false;
        // Two digits share a byte: the even one overwrites it with the high nibble, the odd one
        // ors in the low nibble. Digits 0 and 1 of the text land in b[3]. The index stays below 16
        // because the callers pass 32 characters, or 36 of which four must be dashes.
        auto& byte = b[size_t(kTextOrder[digit / 2])];
        byte = std::uint8_t(digit % 2 == 0 ? v << 4 : byte | v);
        ++digit;
    }
    return digit == 32;
}

// "0x" and 1..maxDigits hex digits at the front of s.
bool TakeHex(std::string_view& s, int maxDigits, std::uint64_t& value) {
    if (s.size() < 3 || s[0] != '0' || (s[1] != 'x' && s[1] != 'X')) return false;
    s.remove_prefix(2);
    value = 0;
    int n = 0;
    while (!s.empty() && HexValue(s[0]) >= 0) {
        // The digit limit also bounds the value: at most 8, 4 or 2 digits are taken, so the
        // caller's narrowing casts lose nothing.
        if (++n > maxDigits) return false;
        value = value * 16 + std::uint64_t(HexValue(s[0]));
        s.remove_prefix(1);
    }
    return n > 0;
}

bool Take(std::string_view& s, std::string_view token) {
    if (s.substr(0, token.size()) != token) return false;
    s.remove_prefix(token.size());
    return true;
}

// Drops white space everywhere first, even inside numbers, then consumes tokens from the front.
// out is assigned only once the closing braces match and nothing follows them, so a failed read
// leaves it unchanged.
bool ReadHexForm(std::string_view text, Guid& out) {
    std::string compact;
    for (char c : text)
        if (!(c == ' ' || (c >= '\t' && c <= '\r'))) compact += c;
    std::string_view s = compact;
    std::uint64_t a = 0, b = 0, c = 0, v = 0;
    std::array<std::uint8_t, 8> d{};
    if (!Take(s, "{") || !TakeHex(s, 8, a) || !Take(s, ",") || !TakeHex(s, 4, b) || !Take(s, ",") ||
        !TakeHex(s, 4, c) || !Take(s, ",{"))
        return false;
    for (size_t i = 0; i < 8; ++i) {
        if ((i > 0 && !Take(s, ",")) || !TakeHex(s, 2, v)) return false;
        d[i] = std::uint8_t(v);
    }
    if (!Take(s, "}}") || !s.empty()) return false;
    out = Guid(std::uint32_t(a), std::uint16_t(b), std::uint16_t(c), d);
    return true;
}

void AppendHex(std::string& out, std::uint64_t v, int digits) {
    for (int i = digits - 1; i >= 0; --i) out += kHex[(v >> (4 * i)) & 0xF];
}

}  // namespace

// The shifts put the low byte first whatever the machine's own byte order: a = 0x00112233 is
// stored as 33 22 11 00.
Guid::Guid(std::uint32_t a, std::uint16_t b, std::uint16_t c, const std::array<std::uint8_t, 8>& d) {
    for (int i = 0; i < 4; ++i) _b[size_t(i)] = std::uint8_t(a >> (8 * i));
    _b[4] = std::uint8_t(b);
    _b[5] = std::uint8_t(b >> 8);
    _b[6] = std::uint8_t(c);
    _b[7] = std::uint8_t(c >> 8);
    for (size_t i = 0; i < 8; ++i) _b[8 + i] = d[i];
}

Guid Guid::NewGuid() {
    // Each thread seeds its own engine on its first call, so threads share no generator state and
    // later calls need no further reads from the device.
    thread_local std::mt19937_64 engine = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    Bytes b;
    std::uint64_t lo = engine(), hi = engine();
    for (size_t i = 0; i < 8; ++i) {
        b[i] = std::uint8_t(lo >> (8 * i));
        b[8 + i] = std::uint8_t(hi >> (8 * i));
    }
    b[7] = std::uint8_t((b[7] & 0x0F) | 0x40);  // version 4: the high nibble of the third group
    b[8] = std::uint8_t((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Guid(b);
}

std::optional<Guid> Guid::TryParse(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || (s.front() >= '\t' && s.front() <= '\r'))) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || (s.back() >= '\t' && s.back() <= '\r'))) s.remove_suffix(1);
    Bytes b{};
    bool ok = false;
    // The fixed lengths cannot swallow an "X" text: even with one digit per number and no white
    // space it has 47 characters.
    if (s.size() == 32) {
        ok = ReadHexDigits(s, false, b);
    } else if (s.size() == 36) {
        ok = ReadHexDigits(s, true, b);
    } else if (s.size() == 38 &&
               ((s.front() == '{' && s.back() == '}') || (s.front() == '(' && s.back() == ')'))) {
        ok = ReadHexDigits(s.substr(1, 36), true, b);
    } else if (!s.empty() && s.front() == '{') {
        Guid g;
        if (ReadHexForm(s, g)) return g;
    }
    if (!ok) return std::nullopt;
    return Guid(b);
}

Guid Guid::Parse(std::string_view text) {
    if (auto g = TryParse(text)) return *g;
    throw FormatException("Unrecognized Guid format.");
}

std::string Guid::ToString(std::string_view format) const {
    std::string out;
    // 38 characters hold the "B" and "P" forms; "X" needs 68 and makes the string grow.
    out.reserve(38);
    AppendTo(out, format);
    return out;
}

void Guid::AppendTo(std::string& out, std::string_view format) const {
    // A format longer than one character becomes '\0', which falls to the default case and throws
    // before anything is appended to out.
    char f = format.empty() ? 'D' : format.size() == 1 ? format[0] : '\0';
    auto digits = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            std::uint8_t v = _b[size_t(kTextOrder[i])];
            out += kHex[v >> 4];
            out += kHex[v & 0xF];
        }
    };
    auto dashed = [&] {
        digits(0, 4);
        out += '-';
        digits(4, 6);
        out += '-';
        digits(6, 8);
        out += '-';
        digits(8, 10);
        out += '-';
        digits(10, 16);
    };
    switch (f) {
        case 'N':
        case 'n':
            digits(0, 16);
            return;
        case 'D':
        case 'd':
            dashed();
            return;
        case 'B':
        case 'b':
            out += '{';
            dashed();
            out += '}';
            return;
        case 'P':
        case 'p':
            out += '(';
            dashed();
            out += ')';
            return;
        case 'X':
        case 'x': {
            std::uint32_t a = std::uint32_t(_b[0]) | std::uint32_t(_b[1]) << 8 | std::uint32_t(_b[2]) << 16 |
                              std::uint32_t(_b[3]) << 24;
            out += "{0x";
            AppendHex(out, a, 8);
            out += ",0x";
            AppendHex(out, std::uint32_t(_b[4]) | std::uint32_t(_b[5]) << 8, 4);
            out += ",0x";
            AppendHex(out, std::uint32_t(_b[6]) | std::uint32_t(_b[7]) << 8, 4);
            out += ",{";
            for (size_t i = 8; i < 16; ++i) {
                if (i > 8) out += ',';
                out += "0x";
                AppendHex(out, _b[i], 2);
            }
            out += "}}";
            return;
        }
        default:
            throw FormatException(
                "Format string can be only \"D\", \"d\", \"N\", \"n\", \"P\", \"p\", \"B\", \"b\", \"X\" or "
                "\"x\".");
    }
}

std::strong_ordering operator<=>(const Guid& x, const Guid& y) {
    for (int i = 0; i < 16; ++i) {
        // For 00000001 against 01000000 the first bytes compared are those at index 3, 0 and 1, so
        // the first is less; plain storage order would start with 1 against 0 and reverse the
        // result.
        auto a = x._b[size_t(kTextOrder[i])], b = y._b[size_t(kTextOrder[i])];
        if (a != b) return a <=> b;
    }
    return std::strong_ordering::equal;
}

}  // namespace wf
