/*
 * Packs and unpacks gzip through zlib's streaming calls, and converts Base64 directly. Both gzip
 * methods feed input in pieces of at most 1 GiB and append to a string that doubles when full;
 * outPos marks the end of the output, and the output pointer is set again on each pass because a
 * resize may move the buffer. The Base64 pair shares one alphabet, from which the decode table is
 * built at compile time. Malformed input to a decoder gives nullopt, while a failed zlib start
 * throws bad_alloc.
 */
#include "engine/system/Compression.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <new>

namespace wf {
namespace {

// 15 is zlib's largest window; adding 16 selects the gzip wrapper instead of zlib's own.
constexpr int kGzipWindowBits = 15 + 16;
// zlib counts in uInt; larger inputs go through it in chunks.
constexpr std::size_t kMaxChunk = 1u << 30;

uInt ChunkOf(std::size_t remaining) {
    return static_cast<uInt>(std::min(remaining, kMaxChunk));
}

}  // namespace

std::string Compression::GzipCompress(std::string_view data, int level) {
    level = std::clamp(level, -1, 9);
    z_stream zs{};
    if (deflateInit2(&zs, level, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::bad_alloc();
    }
    std::string out;
    out.resize(deflateBound(&zs, static_cast<uLong>(std::min(data.size(), kMaxChunk))) + 64);
    std::size_t inPos = 0, outPos = 0;
    int rc = Z_OK;
    do {
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + inPos));
        uInt chunk = ChunkOf(data.size() - inPos);
        zs.avail_in = chunk;
        // True at once for empty input, which still yields a complete gzip member.
        bool last = inPos + chunk == data.size();
        // A full output buffer may mean that more is pending, so deflate runs again until it
        // leaves room. The last piece goes on until Z_STREAM_END, when the trailer is out. If
        // nothing was pending after all, deflate returns Z_BUF_ERROR and the next piece follows.
        do {
            if (outPos == out.size()) out.resize(out.size() * 2);
            zs.next_out = reinterpret_cast<Bytef*>(out.data() + outPos);
            zs.avail_out = ChunkOf(out.size() - outPos);
            uInt before = zs.avail_out;
            rc = deflate(&zs, last ? Z_FINISH : Z_NO_FLUSH);
            outPos += before - zs.avail_out;
            if (rc == Z_STREAM_ERROR) {
                deflateEnd(&zs);
                throw std::bad_alloc();
            }
        } while (rc != Z_STREAM_END && (zs.avail_out == 0 || last));
        inPos += chunk;
    } while (rc != Z_STREAM_END);
    deflateEnd(&zs);
    out.resize(outPos);
    return out;
}

std::optional<std::string> Compression::GzipDecompress(std::string_view data) {
    if (data.empty()) return std::nullopt;
    z_stream zs{};
    if (inflateInit2(&zs, kGzipWindowBits) != Z_OK) throw std::bad_alloc();
    std::string out;
    // Starts at four times the input, held between 4 KiB and 64 MiB: 100 bytes get 4096, 1 MiB
    // gets 4 MiB.
    out.resize(std::clamp<std::size_t>(data.size() * 4, 4096, std::size_t{64} << 20));
    std::size_t inPos = 0, outPos = 0;
    bool ok = false;
    for (;;) {
        // Once the data is used up this leaves avail_in at 0. inflate may still have output to
        // hand over; when it has none it returns Z_BUF_ERROR, and the input counts as truncated.
        if (zs.avail_in == 0) {
            zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + inPos));
            zs.avail_in = ChunkOf(data.size() - inPos);
            inPos += zs.avail_in;
        }
        if (outPos == out.size()) out.resize(out.size() * 2);
        zs.next_out = reinterpret_cast<Bytef*>(out.data() + outPos);
        zs.avail_out = ChunkOf(out.size() - outPos);
        uInt before = zs.avail_out;
        int rc = inflate(&zs, Z_NO_FLUSH);
        outPos += before - zs.avail_out;
        if (rc == Z_STREAM_END) {
            if (zs.avail_in == 0 && inPos == data.size()) {
                ok = true;
                break;
            }
            // Another gzip member follows (concatenated files decompress to the concatenation).
            if (inflateReset(&zs) != Z_OK) break;
            // The reset leaves next_in and avail_in alone, so the next member is read from the
            // byte after this one and its output lands at outPos.
            continue;
        }
        // With room to write, no progress means the input ended early; anything else is corrupt data.
        if (rc != Z_OK) break;
    }
    inflateEnd(&zs);
    if (!ok) return std::nullopt;
    out.resize(outPos);
    return out;
}

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps a byte to its six-bit value, 'A' to 0 and '/' to 63, or to -1 outside the alphabet.
constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}
constexpr auto kDecode = MakeDecodeTable();

bool IsSkippedSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string Compression::Base64Encode(std::string_view data) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 symbols.
    out.reserve((data.size() + 2) / 3 * 4);
    // Goes through unsigned char, as a negative char would spread its sign bits over the whole
    // group.
    auto byte = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(data[i]));
    };
    std::size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        std::uint32_t v = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += kAlphabet[v & 63];
    }
    std::size_t rest = data.size() - i;
    // For "f", v is 0x660000: its top six bits are 25, 'Z', the next six are 32, 'g', and the
    // result is "Zg==".
    if (rest == 1) {
        std::uint32_t v = byte(i) << 16;
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += "==";
    } else if (rest == 2) {
        std::uint32_t v = byte(i) << 16 | byte(i + 1) << 8;
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += '=';
    }
    return out;
}

std::optional<std::string> Compression::Base64Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int inGroup = 0;  // symbols of the current group of four, padding included
    int padding = 0;  // '=' seen: nothing but the rest of this group's padding may follow
    for (char c : text) {
        if (IsSkippedSpace(c)) continue;
        if (c == '=') {
            // Padding may only fill the third and fourth places of the final group.
            if (inGroup < 2) return std::nullopt;
            ++padding;
            ++inGroup;
            // Padding counts as six zero bits, so the byte positions below hold for padded groups
            // too.
            group <<= 6;
        } else {
            int v = kDecode[static_cast<unsigned char>(c)];
            // padding is not cleared when a group ends, so "Zg==Zg==" fails at its second 'Z'.
            if (v < 0 || padding > 0) return std::nullopt;
            group = group << 6 | static_cast<std::uint32_t>(v);
            ++inGroup;
        }
        if (inGroup == 4) {
            out += static_cast<char>(group >> 16 & 0xFF);
            // "Zg==" arrives here as 0x660000 with padding 2, so just 'f' comes out; with one '='
            // two bytes do.
            if (padding < 2) out += static_cast<char>(group >> 8 & 0xFF);
            if (padding < 1) out += static_cast<char>(group & 0xFF);
            group = 0;
            inGroup = 0;
        }
    }
    // Leftover symbols mean that padding is missing or short, as in "Zg" or "Zg=".
    if (inGroup != 0) return std::nullopt;
    return out;
}

}  // namespace wf
