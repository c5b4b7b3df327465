#include "engine/render/GrayImage.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <queue>
#include <utility>

namespace wf {

namespace {

constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Refused before allocating: a mask is at most a few thousand pixels wide.
constexpr std::uint32_t kLargestSide = 16384;

void PutU32(std::string& out, std::uint32_t value) {
    out.push_back(char((value >> 24) & 0xFF));
    out.push_back(char((value >> 16) & 0xFF));
    out.push_back(char((value >> 8) & 0xFF));
    out.push_back(char(value & 0xFF));
}

std::uint32_t GetU32(std::string_view data, std::size_t at) {
    auto byte = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(data[at + i])); };
    return (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
}

void PutChunk(std::string& out, const char* type, std::string_view body) {
    PutU32(out, std::uint32_t(body.size()));
    const std::size_t start = out.size();
    out.append(type, 4);
    out.append(body);
    const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
    PutU32(out, std::uint32_t(crc32(0L, bytes, uInt(out.size() - start))));
}

bool Fail(std::string* error, const char* text) {
    if (error) *error = text;
    return false;
}

int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// The image data is written by a small deflate coder of its own: the mask is long runs of one value
// (most of it, once each row is taken as its difference from the row above, is zeros), which a coder
// that only looks for runs packs as tightly as zlib's fastest search, at a fraction of the work per
// byte. One block with its own Huffman codes; every match repeats the byte before (distance 1).
constexpr std::uint32_t kAdlerBase = 65521;
constexpr int kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kEndOfBlock = 256;
constexpr int kLiteralLengthCodes = 286;
constexpr int kLongestMatch = 258;

// A token: a literal byte (below 256) or a run of 256 + n repeats (n from 3 to 258) of the byte before.
using Token = std::uint16_t;

// The length code (0 to 28, of symbols 257 to 285) of each match length from 3 to 258.
const std::array<std::uint8_t, 259> kLengthCodeOf = [] {
    std::array<std::uint8_t, 259> table{};
    int code = 0;
    for (int length = 3; length <= kLongestMatch; ++length) {
        while (code < 28 && kLengthBase[code + 1] <= length) ++code;
        table[std::size_t(length)] = std::uint8_t(code);
    }
    return table;
}();

int LengthCode(int length) {
    return kLengthCodeOf[std::size_t(length)];
}

// Huffman code lengths for the frequencies, none longer than limit. Two symbols at least must be used.
// Should the tree come out deeper than the limit, the frequencies are flattened and it is built again.
std::vector<int> CodeLengths(const std::vector<std::uint32_t>& frequencies, int limit) {
    const std::size_t count = frequencies.size();
    std::vector<int> lengths(count, 0);
    for (int shift = 0;; ++shift) {
        struct Node {
            std::uint64_t weight;
            int left, right;  // children, or -1 for a leaf
        };
        std::vector<Node> nodes;
        std::vector<int> symbolOf;
        using Entry = std::pair<std::uint64_t, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
        for (std::size_t s = 0; s < count; ++s) {
            if (frequencies[s] == 0) continue;
            const std::uint64_t weight = std::max<std::uint64_t>(1, frequencies[s] >> shift);
            queue.push({weight, int(nodes.size())});
            nodes.push_back({weight, -1, -1});
            symbolOf.push_back(int(s));
        }
        while (queue.size() > 1) {
            const Entry a = queue.top();
            queue.pop();
            const Entry b = queue.top();
            queue.pop();
            queue.push({a.first + b.first, int(nodes.size())});
            nodes.push_back({a.first + b.first, a.second, b.second});
        }
        std::vector<int> depth(nodes.size(), 0);
        int deepest = 0;
        for (int n = int(nodes.size()) - 1; n >= 0; --n) {
            if (nodes[std::size_t(n)].left < 0) continue;
            depth[std::size_t(nodes[std::size_t(n)].left)] = depth[std::size_t(n)] + 1;
            depth[std::size_t(nodes[std::size_t(n)].right)] = depth[std::size_t(n)] + 1;
        }
        for (std::size_t leaf = 0; leaf < symbolOf.size(); ++leaf) deepest = std::max(deepest, depth[leaf]);
        if (deepest > limit) continue;
        for (std::size_t leaf = 0; leaf < symbolOf.size(); ++leaf)
            lengths[std::size_t(symbolOf[leaf])] = depth[leaf];
        return lengths;
    }
}

// The canonical codes for the lengths, bit-reversed for writing from the lowest bit up.
std::vector<std::uint32_t> CanonicalCodes(const std::vector<int>& lengths) {
    int countOf[16] = {};
    for (int length : lengths) ++countOf[length];
    countOf[0] = 0;
    std::uint32_t next[16] = {};
    std::uint32_t code = 0;
    for (int bits = 1; bits < 16; ++bits) {
        code = (code + std::uint32_t(countOf[bits - 1])) << 1;
        next[bits] = code;
    }
    std::vector<std::uint32_t> codes(lengths.size(), 0);
    for (std::size_t s = 0; s < lengths.size(); ++s) {
        const int length = lengths[s];
        if (length == 0) continue;
        std::uint32_t value = next[length]++, reversed = 0;
        for (int bit = 0; bit < length; ++bit, value >>= 1) reversed = (reversed << 1) | (value & 1);
        codes[s] = reversed;
    }
    return codes;
}

// Writes codes from the lowest bit up into a buffer sized beforehand for the most it can take.
class BitWriter {
public:
    BitWriter(std::string& out, std::size_t most) : _out(out), _at(out.size()) { out.resize(_at + most + 8); }
    void Put(std::uint32_t value, int count) {
        _bits |= std::uint64_t(value) << _count;
        _count += count;
        if (_count >= 32) {
            const std::uint32_t low = std::uint32_t(_bits);
            for (int i = 0; i < 4; ++i) _out[_at++] = char((low >> (8 * i)) & 0xFF);
            _bits >>= 32;
            _count -= 32;
        }
    }
    void Finish() {
        for (; _count > 0; _count -= 8, _bits >>= 8) _out[_at++] = char(_bits & 0xFF);
        _count = 0;
        _out.resize(_at);
    }

private:
    std::string& _out;
    std::size_t _at;
    std::uint64_t _bits = 0;
    int _count = 0;
};

// Cuts the bytes into literals and runs, counting each symbol they take, and sums their Adler-32 (a run's
// share in one step).
std::vector<Token> Tokenize(const std::uint8_t* data, std::size_t size,
                            std::vector<std::uint32_t>& frequencies, std::uint32_t& adler) {
    std::vector<Token> tokens;
    tokens.reserve(size / 8 + 16);
    // a and b gather unreduced and are taken modulo the base once b passes 2^40 (a then stays within a
    // base of b): what one token adds, a run's length counted modulo the base, keeps both far within 64
    // bits.
    constexpr std::uint64_t kReduceAbove = std::uint64_t(1) << 40;
    std::uint64_t a = 1, b = 0;
    std::size_t at = 0;
    while (at < size) {
        const std::uint8_t value = data[at];
        tokens.push_back(value);
        ++frequencies[value];
        if (b >= kReduceAbove) {
            a %= kAdlerBase;
            b %= kAdlerBase;
        }
        a += value;
        b += a;
        std::size_t end = at + 1;
        const std::uint64_t eight = 0x0101010101010101ull * value;
        while (end + 8 <= size) {
            std::uint64_t word = 0;
            std::memcpy(&word, data + end, sizeof word);
            if (word != eight) {
                // Past the equal bytes before the first that differs (in memory order, the word's lowest
                // bytes first on this machine).
                if constexpr (std::endian::native == std::endian::little)
                    end += std::size_t(std::countr_zero(word ^ eight) / 8);
                break;
            }
            end += 8;
        }
        while (end < size && data[end] == value) ++end;
        std::size_t run = end - at - 1;
        if (run > 0) {
            // n more bytes of the value: b gains n a + value n (n + 1) / 2, a gains n value; n (n + 1) / 2
            // keeps its remainder when n is taken modulo the (odd) base.
            const std::uint64_t n = run < kAdlerBase ? run : run % kAdlerBase;
            b += n * a + value * (n * (n + 1) / 2);
            a += n * value;
        }
        while (run >= 3) {
            // A last stretch of one or two bytes goes as literals.
            const std::size_t stretch = std::min<std::size_t>(run, kLongestMatch);
            tokens.push_back(Token(256 + stretch));
            ++frequencies[257 + std::size_t(LengthCode(int(stretch)))];
            run -= stretch;
        }
        frequencies[value] += std::uint32_t(run);
        for (; run > 0; --run) tokens.push_back(value);
        at = end;
    }
    a %= kAdlerBase;
    b %= kAdlerBase;
    adler = std::uint32_t((b << 16) | a);
    return tokens;
}

// The bytes as a zlib stream (RFC 1950 around one dynamic-Huffman deflate block, RFC 1951).
std::string Deflate(const std::uint8_t* data, std::size_t size) {
    std::uint32_t adler = 1;
    std::vector<std::uint32_t> frequencies(kLiteralLengthCodes, 0);
    const std::vector<Token> tokens = Tokenize(data, size, frequencies, adler);
    frequencies[kEndOfBlock] = 1;
    // Two symbols at least, so that the code is a whole tree.
    if (tokens.empty()) frequencies[0] = 1;
    const std::vector<int> lengths = CodeLengths(frequencies, 15);
    const std::vector<std::uint32_t> codes = CanonicalCodes(lengths);
    int literalCodes = kLiteralLengthCodes;
    while (literalCodes > 257 && lengths[std::size_t(literalCodes - 1)] == 0) --literalCodes;

    // The code lengths themselves, each as its own symbol (0 to 15) of a code of at most 7 bits; the one
    // distance code (distance 1) is 1 bit long.
    std::vector<int> sent(lengths.begin(), lengths.begin() + literalCodes);
    sent.push_back(1);
    std::vector<std::uint32_t> lengthFrequencies(19, 0);
    for (int length : sent) ++lengthFrequencies[std::size_t(length)];
    int used = 0;
    for (std::uint32_t f : lengthFrequencies) used += f > 0 ? 1 : 0;
    if (used < 2) ++lengthFrequencies[lengthFrequencies[0] > 0 ? 1 : 0];
    const std::vector<int> lengthLengths = CodeLengths(lengthFrequencies, 7);
    const std::vector<std::uint32_t> lengthCodes = CanonicalCodes(lengthLengths);
    static constexpr int kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    int orderCount = 19;
    while (orderCount > 4 && lengthLengths[std::size_t(kOrder[orderCount - 1])] == 0) --orderCount;

    std::string out;
    out.push_back(char(0x78));  // deflate, 32 KB window
    out.push_back(char(0x01));  // fastest; the header's check bits
    // At most 15 bits a code, 5 more for a length and 1 for its distance; the code tables first.
    BitWriter bits(out, (tokens.size() + 1) * 21 / 8 + 256);
    bits.Put(1, 1);  // the last block
    bits.Put(2, 2);  // dynamic Huffman codes
    bits.Put(std::uint32_t(literalCodes - 257), 5);
    bits.Put(0, 5);  // one distance code
    bits.Put(std::uint32_t(orderCount - 4), 4);
    for (int i = 0; i < orderCount; ++i) bits.Put(std::uint32_t(lengthLengths[std::size_t(kOrder[i])]), 3);
    for (int length : sent) bits.Put(lengthCodes[std::size_t(length)], lengthLengths[std::size_t(length)]);
    for (Token token : tokens) {
        if (token < 256) {
            bits.Put(codes[token], lengths[token]);
            continue;
        }
        const int length = token - 256, code = LengthCode(length);
        bits.Put(codes[std::size_t(257 + code)], lengths[std::size_t(257 + code)]);
        if (kLengthExtra[code] > 0) bits.Put(std::uint32_t(length - kLengthBase[code]), kLengthExtra[code]);
        bits.Put(0, 1);  // distance 1
    }
    bits.Put(codes[kEndOfBlock], lengths[kEndOfBlock]);
    bits.Finish();
    PutU32(out, adler);
    return out;
}

// Reads bits from the lowest up. Looking past the end sees zeros; taking bits past it marks the reader
// overrun.
class BitReader {
public:
    explicit BitReader(std::string_view data) : _data(data) {}
    std::uint32_t Peek(int count) {
        while (_count < count) {
            const std::uint64_t byte = _at < _data.size() ? static_cast<unsigned char>(_data[_at]) : 0;
            ++_at;
            _bits |= byte << _count;
            _count += 8;
        }
        return std::uint32_t(_bits & ((std::uint64_t(1) << count) - 1));
    }
    void Drop(int count) {
        _bits >>= count;
        _count -= count;
        _taken += std::size_t(count);
    }
    std::uint32_t Take(int count) {
        const std::uint32_t value = Peek(count);
        Drop(count);
        return value;
    }
    bool Overrun() const { return _taken > _data.size() * 8; }
    // Bytes begun so far (the last one perhaps only in part).
    std::size_t BytesBegun() const { return (_taken + 7) / 8; }

private:
    std::string_view _data;
    std::size_t _at = 0;
    std::uint64_t _bits = 0;
    int _count = 0;
    std::size_t _taken = 0;
};

// A decoding table for a canonical code: indexed by the next `bits` bits, each entry the symbol times 16
// plus its code's length (0 for no code). False unless the lengths make a whole tree of at most 15 bits.
bool BuildTable(const int* lengths, int count, std::vector<std::uint16_t>& table, int& bits) {
    int countOf[16] = {};
    bits = 0;
    for (int s = 0; s < count; ++s) {
        if (lengths[s] < 0 || lengths[s] > 15) return false;
        ++countOf[lengths[s]];
        bits = std::max(bits, lengths[s]);
    }
    if (bits == 0) return false;
    // Whole: the codes' shares of the code space add up to exactly all of it.
    std::uint32_t space = 0;
    for (int length = 1; length <= 15; ++length) space += std::uint32_t(countOf[length]) << (15 - length);
    if (space != (1u << 15)) return false;
    std::vector<int> plain(lengths, lengths + count);
    const std::vector<std::uint32_t> codes = CanonicalCodes(plain);
    table.assign(std::size_t(1) << bits, 0);
    for (int s = 0; s < count; ++s) {
        const int length = lengths[s];
        if (length == 0) continue;
        for (std::uint32_t at = codes[std::size_t(s)]; at < table.size(); at += 1u << length)
            table[at] = std::uint16_t((s << 4) | length);
    }
    return true;
}

int Decode(BitReader& reader, const std::vector<std::uint16_t>& table, int bits) {
    const std::uint16_t entry = table[reader.Peek(bits)];
    reader.Drop(entry & 15);
    return entry >> 4;
}

}  // namespace

namespace gray_image_detail {

// Only the shape the coder above writes: a zlib header of 78 01, one last dynamic-Huffman block whose code
// lengths are sent one symbol each (no repeat codes), a single distance code of one bit that every match
// uses (distance 1), whole codes, exactly `size` bytes out, the Adler-32 right and nothing after it. Runs
// become fills. Anything else, or anything that does not check out, returns false with `out` in no
// particular state, and the caller asks zlib, which then finds the same bytes or the same fault.
bool InflateOwnStream(std::string_view stream, std::uint8_t* out, std::size_t size) {
    if (stream.size() < 6 || static_cast<unsigned char>(stream[0]) != 0x78 ||
        static_cast<unsigned char>(stream[1]) != 0x01)
        return false;
    BitReader reader(stream.substr(2, stream.size() - 6));
    if (reader.Take(1) != 1 || reader.Take(2) != 2) return false;
    const int literalCodes = int(reader.Take(5)) + 257;
    if (literalCodes > kLiteralLengthCodes || reader.Take(5) != 0) return false;
    static constexpr int kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    const int orderCount = int(reader.Take(4)) + 4;
    int lengthLengths[19] = {};
    for (int i = 0; i < orderCount; ++i) lengthLengths[kOrder[i]] = int(reader.Take(3));
    std::vector<std::uint16_t> lengthTable;
    int lengthBits = 0;
    if (!BuildTable(lengthLengths, 19, lengthTable, lengthBits)) return false;
    int lengths[kLiteralLengthCodes] = {};
    for (int s = 0; s < literalCodes; ++s) {
        const int symbol = Decode(reader, lengthTable, lengthBits);
        if (symbol > 15) return false;
        lengths[s] = symbol;
    }
    if (Decode(reader, lengthTable, lengthBits) != 1) return false;  // the distance code's length
    if (lengths[kEndOfBlock] == 0) return false;
    std::vector<std::uint16_t> table;
    int bits = 0;
    if (!BuildTable(lengths, literalCodes, table, bits) || reader.Overrun()) return false;

    constexpr std::uint64_t kReduceAbove = std::uint64_t(1) << 40;
    std::uint64_t a = 1, b = 0;
    std::size_t at = 0;
    for (;;) {
        const int symbol = Decode(reader, table, bits);
        if (reader.Overrun()) return false;
        if (b >= kReduceAbove) {
            a %= kAdlerBase;
            b %= kAdlerBase;
        }
        if (symbol < 256) {
            if (at == size) return false;
            out[at++] = std::uint8_t(symbol);
            a += std::uint64_t(symbol);
            b += a;
            continue;
        }
        if (symbol == kEndOfBlock) break;
        const int code = symbol - 257;
        const int length = kLengthBase[code] + int(reader.Take(kLengthExtra[code]));
        if (reader.Take(1) != 0 || at == 0 || std::size_t(length) > size - at) return false;
        const std::uint8_t value = out[at - 1];
        std::memset(out + at, value, std::size_t(length));
        at += std::size_t(length);
        const std::uint64_t n = std::uint64_t(length);
        b += n * a + value * (n * (n + 1) / 2);
        a += n * value;
    }
    if (at != size || reader.Overrun() || reader.BytesBegun() != stream.size() - 6) return false;
    a %= kAdlerBase;
    b %= kAdlerBase;
    return std::uint32_t((b << 16) | a) == GetU32(stream, stream.size() - 4);
}

}  // namespace gray_image_detail

GrayImage::GrayImage(int width, int height, std::uint8_t fill)
    : _width(width < 0 ? 0 : width),
      _height(height < 0 ? 0 : height),
      _pixels(std::size_t(_width) * std::size_t(_height), fill) {}

void GrayImage::Fill(std::uint8_t value) {
    std::memset(_pixels.data(), value, _pixels.size());
}

std::string GrayImage::EncodePng() const {
    std::string out(reinterpret_cast<const char*>(kSignature.data()), kSignature.size());
    std::string header;
    PutU32(header, std::uint32_t(_width));
    PutU32(header, std::uint32_t(_height));
    header += std::string("\x08\x00\x00\x00\x00", 5);  // depth 8, grey, deflate, filter set 0, no interlace
    PutChunk(out, "IHDR", header);

    // Each row behind filter byte 2 (up: its difference from the row above): the mask changes only where
    // the hero walked, so most rows come out as zeros, and the rest as runs broken where a blot's rim
    // crosses.
    const std::size_t width = std::size_t(_width), stride = width + 1;
    const std::size_t rawSize = std::size_t(_height) * stride;
    std::unique_ptr<std::uint8_t[]> raw(new std::uint8_t[rawSize]);
    for (int y = 0; y < _height; ++y) {
        std::uint8_t* filtered = raw.get() + std::size_t(y) * stride;
        filtered[0] = 2;
        const std::uint8_t* row = Row(y);
        if (y == 0) {
            std::memcpy(filtered + 1, row, width);
            continue;
        }
        const std::uint8_t* above = Row(y - 1);
        // Most rows of a mask repeat the one above (fog, or a clearing's middle): those are zeros.
        if (std::memcmp(row, above, width) == 0) {
            std::memset(filtered + 1, 0, width);
            continue;
        }
        for (std::size_t x = 0; x < width; ++x) filtered[1 + x] = std::uint8_t(row[x] - above[x]);
    }
    const std::string packed = Deflate(raw.get(), rawSize);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

std::optional<GrayImage> GrayImage::DecodePng(std::string_view png, std::string* error) {
    return DecodePng(png, -1, -1, error);
}

std::optional<GrayImage> GrayImage::DecodePng(std::string_view png, int expectedWidth, int expectedHeight,
                                              std::string* error) {
    if (png.size() < kSignature.size() ||
        std::memcmp(png.data(), kSignature.data(), kSignature.size()) != 0) {
        Fail(error, "not a PNG file");
        return std::nullopt;
    }
    std::size_t at = kSignature.size();
    std::uint32_t width = 0, height = 0;
    bool haveHeader = false, ended = false;
    std::string packed;
    while (at + 12 <= png.size()) {
        const std::uint32_t length = GetU32(png, at);
        if (length > png.size() - at - 12) break;
        const std::string_view type = png.substr(at + 4, 4);
        const std::string_view body = png.substr(at + 8, length);
        const auto* typed = reinterpret_cast<const Bytef*>(png.data() + at + 4);
        if (std::uint32_t(crc32(0L, typed, uInt(length + 4))) != GetU32(png, at + 8 + length)) {
            Fail(error, "a chunk's checksum does not match");
            return std::nullopt;
        }
        at += 12 + std::size_t(length);
        if (type == "IHDR") {
            if (length != 13) break;
            width = GetU32(body, 0);
            height = GetU32(body, 4);
            if (body[8] != 8 || body[9] != 0 || body[10] != 0 || body[11] != 0 || body[12] != 0) {
                Fail(error, "not an 8-bit single-channel, non-interlaced PNG");
                return std::nullopt;
            }
            if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) {
                Fail(error, "the image size is out of range");
                return std::nullopt;
            }
            if (expectedWidth >= 0 &&
                (width != std::uint32_t(expectedWidth) || height != std::uint32_t(expectedHeight))) {
                if (error)
                    *error = "the image is " + std::to_string(width) + " x " + std::to_string(height) +
                             ", not the expected " + std::to_string(expectedWidth) + " x " +
                             std::to_string(expectedHeight);
                return std::nullopt;
            }
            haveHeader = true;
        } else if (type == "IDAT") {
            packed.append(body);
        } else if (type == "IEND") {
            ended = true;
            break;
        }
    }
    if (!haveHeader || !ended) {
        Fail(error, "the file is cut short");
        return std::nullopt;
    }
    const std::size_t stride = std::size_t(width) + 1;
    // Deflate turns one byte into at most 1032 (runs of 258 bytes in two bits or so, plus a header).
    constexpr std::size_t kMostDeflateRatio = 1032;
    if (stride * height > packed.size() * kMostDeflateRatio + 64) {
        Fail(error, "the image data is too short for the image's size");
        return std::nullopt;
    }
    // Left unset: the image data must fill all of it, or the file is refused.
    const std::size_t expectedSize = stride * height;
    std::unique_ptr<unsigned char[]> raw(new unsigned char[expectedSize]);
    if (!gray_image_detail::InflateOwnStream(packed, raw.get(), expectedSize)) {
        uLongf rawSize = uLongf(expectedSize);
        const int status = uncompress(raw.get(), &rawSize, reinterpret_cast<const Bytef*>(packed.data()),
                                      uLong(packed.size()));
        if (status != Z_OK || rawSize != expectedSize) {
            Fail(error, "the image data is damaged or short");
            return std::nullopt;
        }
    }
    GrayImage image(static_cast<int>(width), static_cast<int>(height));
    for (std::uint32_t y = 0; y < height; ++y) {
        const unsigned char* row = raw.get() + y * stride + 1;
        const int filter = row[-1];
        if (filter > 4) {
            Fail(error, "unknown row filter");
            return std::nullopt;
        }
        std::uint8_t* out = image.Row(int(y));
        const std::uint8_t* above = y > 0 ? image.Row(int(y - 1)) : nullptr;
        // One loop per filter: a mask of a million pixels is decoded at every start.
        switch (filter) {
            case 0:
                std::memcpy(out, row, width);
                break;
            case 1: {
                int a = 0;
                for (std::uint32_t x = 0; x < width; ++x) out[x] = std::uint8_t(a = (row[x] + a) & 0xFF);
                break;
            }
            case 2:
                if (above)
                    for (std::uint32_t x = 0; x < width; ++x) out[x] = std::uint8_t(row[x] + above[x]);
                else
                    std::memcpy(out, row, width);
                break;
            default:
                for (std::uint32_t x = 0; x < width; ++x) {
                    const int a = x > 0 ? out[x - 1] : 0;
                    const int b = above ? above[x] : 0;
                    const int c = x > 0 && above ? above[x - 1] : 0;
                    const int predictor = filter == 3 ? (a + b) / 2 : Paeth(a, b, c);
                    out[x] = std::uint8_t((row[x] + predictor) & 0xFF);
                }
                break;
        }
    }
    return image;
}

}  // namespace wf
