#pragma once
// UTF-8: encoding one code point, and telling well-formed sequences from ill-formed bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace wf::utf8 {

// U+FFFD, which stands for each ill-formed sequence.
inline constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Appends the code point's UTF-8 bytes (1 to 4).
inline void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

struct Sequence {
    std::size_t length;  // at least 1
    bool wellFormed;
};

// The sequence starting at text[at]. Well formed means the shortest form of a code point up to U+10FFFF
// that is not a surrogate; an ill-formed sequence is its longest prefix that could have begun a
// well-formed one (at least one byte), each to be replaced by one U+FFFD.
inline Sequence Scan(std::string_view text, std::size_t at) {
    auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {1, true};
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {1, false};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (at + i >= text.size()) return {i, false};
        auto byte = static_cast<unsigned char>(text[at + i]);
        if (i == 1 ? (byte < low || byte > high) : (byte < 0x80 || byte > 0xBF)) return {i, false};
    }
    return {length, true};
}

// The text's code points; each ill-formed sequence becomes one U+FFFD.
inline std::u32string Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Sequence sequence = Scan(text, i);
        if (!sequence.wellFormed) {
            out += U'\uFFFD';
            i += sequence.length;
            continue;
        }
        const auto lead = static_cast<unsigned char>(text[i]);
        char32_t c = sequence.length == 1   ? lead
                     : sequence.length == 2 ? (lead & 0x1F)
                     : sequence.length == 3 ? (lead & 0x0F)
                                            : (lead & 0x07);
        for (std::size_t k = 1; k < sequence.length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += c;
        i += sequence.length;
    }
    return out;
}

}  // namespace wf::utf8
