#include "services/text/BidirectionalTextUtils.h"

#include <cstdint>

#include "services/text/UnicodeTable.h"

namespace wf::services::BidirectionalTextUtils {
namespace {

// The length of the UTF-8 sequence at `i` and its code point; a malformed byte is a code point of its own
// with no category (-1).
std::size_t DecodeAt(std::string_view text, std::size_t i, std::int32_t& code) {
    auto byte = [&](std::size_t k) { return std::uint8_t(text[k]); };
    std::uint8_t lead = byte(i);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    if (length == 0 || i + length > text.size()) {
        code = lead < 0x80 ? lead : -1;
        return 1;
    }
    std::int32_t value = length == 1   ? lead
                         : length == 2 ? (lead & 0x1F)
                         : length == 3 ? (lead & 0x0F)
                                       : (lead & 0x07);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            code = -1;
            return 1;
        }
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    code = value;
    return length;
}

bool IsRtl(std::int32_t code) {
    return code >= 0 && UnicodeTable::IsRtlChar(code);
}

}  // namespace

void ConvertToLtr(std::string_view text, std::string& out) {
    const std::size_t n = text.size();
    out.resize(n);
    if (n == 0) return;
    std::size_t i = 0;
    while (i < n) {
        // One maximal run of right-to-left code points, or of anything else.
        std::int32_t code = 0;
        std::size_t length = DecodeAt(text, i, code);
        const bool rtl = IsRtl(code);
        const std::size_t runStart = i;
        std::size_t j = i;
        while (true) {
            if (rtl) {
                // Each code point mirrored on its own, its bytes kept in order.
                out.replace(n - j - length, length, text.substr(j, length));
            }
            j += length;
            if (j >= n) break;
            length = DecodeAt(text, j, code);
            if (IsRtl(code) != rtl) break;
        }
        if (!rtl) out.replace(n - j, j - runStart, text.substr(runStart, j - runStart));
        i = j;
    }
}

std::string ConvertToLtr(std::string_view text) {
    std::string out;
    if (!text.empty()) out.reserve(text.size());
    ConvertToLtr(text, out);
    return out;
}

}  // namespace wf::services::BidirectionalTextUtils
