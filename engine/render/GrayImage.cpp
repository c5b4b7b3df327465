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
#include <span>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The length code (0 to 28, of symbols 257 to 285) of each match length from 3 to 258.
constexpr std::array<std::uint8_t, 259> kLengthCodeOf = [] {
    std::array<std::uint8_t, 259> table{};
    int code = 0;
    for (int length = 3; length <= kLongestMatch; ++length) {
        while (code < 28 && kLengthBase[code + 1] <= length) ++code;
        table[std::size_t(length)] = std::uint8_t(code);
    }
    return table;
}();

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

// Writes codes from the lowest bit up into a buffer sized beforehand for exactly what it takes, and 8
// bytes more: each code stores the whole bit buffer and moves on by the bytes it filled, without a branch.
class BitWriter {
public:
    explicit BitWriter(char* at) : _at(at) {}
    // count: at most 56 bits (fewer than 8 wait from before, so that at most 63 are held); value has
    // no bits set above them.
    void Put(std::uint64_t value, int count) {
        _bits |= value << _count;
        _count += count;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(_at, &_bits, sizeof _bits);
        } else {
            for (int i = 0; i < 8; ++i) _at[i] = char((_bits >> (8 * i)) & 0xFF);
        }
        const int bytes = _count >> 3;
        _at += bytes;
        _bits >>= 8 * bytes;
        _count &= 7;
    }
    // Writes the last bits begun; returns the end of what was written.
    char* Finish() {
        if (_count > 0) *_at++ = char(_bits & 0xFF);
        _count = 0;
        return _at;
    }

private:
    char* _at = nullptr;
    std::uint64_t _bits = 0;
    int _count = 0;  // bits in _bits not yet passed, fewer than 8 between codes
};

// A symbol of the image data as it is written: a literal (0 to 255), or a run of 3 to 258 repeats of the
// byte before as 256 plus its length less 3 (its length code and extra bits, and the distance code of 1,
// come from the length). The code a run is written as is looked up in one table with the literals'.
using Symbol = std::uint16_t;
constexpr int kSymbols = 256 + 256;

constexpr Symbol RunSymbol(std::size_t length) {
    return Symbol(256 + length - 3);
}

// The Adler-32 sum of a stream handed over as bytes or as counts of one value (a count's share in one
// step). a and b stay below the base between calls.
class AdlerSum {
public:
    explicit AdlerSum(bool vectors) : _vectors(vectors) {}

    void Bytes(const std::uint8_t* data, std::size_t size) {
        // Taken modulo the base every 5552 bytes at most (zlib's NMAX): the vector lanes' sums of 32 bits
        // stay far from overflowing over so many.
        constexpr std::size_t kMostBetweenReductions = 5552;
        while (size > 0) {
            const std::size_t chunk = std::min(size, kMostBetweenReductions);
            std::size_t at = 0;
#if defined(__SSE2__)
            if (_vectors) at = Blocks(data, chunk);
#endif
            for (; at < chunk; ++at) {
                _a += data[at];
                _b += _a;
            }
            _a %= kAdlerBase;
            _b %= kAdlerBase;
            data += chunk;
            size -= chunk;
        }
    }

    // n more bytes of the value: b gains n a + value n (n + 1) / 2, a gains n value; n (n + 1) / 2 keeps
    // its remainder when n is taken modulo the (odd) base.
    void Repeat(std::uint8_t value, std::size_t count) {
        const std::uint64_t n = count % kAdlerBase;
        _b = (_b + n * _a + value * (n * (n + 1) / 2)) % kAdlerBase;
        _a = (_a + n * value) % kAdlerBase;
    }

    std::uint32_t Value() const {
        return std::uint32_t((_b << 16) | _a);
    }

private:
#if defined(__SSE2__)
    // The whole blocks of 16 bytes of at most 5552 bytes; returns how many bytes they took.
    // Over a block of bytes d0 to d15, b gains 16 a (a as it stood before it) and 16 d0 + 15 d1 + ... +
    // d15; a gains their sum. Each lane gathers its bytes' sums, the sums before each block (16 a's
    // share) and the weighted sums.
    std::size_t Blocks(const std::uint8_t* data, std::size_t size) {
        const std::size_t blocks = size / 16;
        const __m128i zero = _mm_setzero_si128();
        const __m128i firstWeights = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
        const __m128i lastWeights = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
        __m128i sums = zero, sumsBefore = zero, weighted = zero;
        for (std::size_t i = 0; i < blocks; ++i) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * i));
            sumsBefore = _mm_add_epi32(sumsBefore, sums);
            sums = _mm_add_epi32(sums, _mm_sad_epu8(bytes, zero));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(bytes, zero), firstWeights));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(bytes, zero), lastWeights));
        }
        _b += 16 * blocks * _a + 16 * std::uint64_t(LaneSum(sumsBefore)) + LaneSum(weighted);
        _a += LaneSum(sums);
        return blocks * 16;
    }

    static std::uint32_t LaneSum(__m128i lanes) {
        lanes = _mm_add_epi32(lanes, _mm_shuffle_epi32(lanes, _MM_SHUFFLE(1, 0, 3, 2)));
        lanes = _mm_add_epi32(lanes, _mm_shuffle_epi32(lanes, _MM_SHUFFLE(2, 3, 0, 1)));
        return std::uint32_t(_mm_cvtsi128_si32(lanes));
    }
#endif

    [[maybe_unused]] bool _vectors;
    std::uint64_t _a = 1, _b = 0;
};

// The first index from `at` on whose byte is not the value (size when they all are).
std::size_t EqualUpTo(const std::uint8_t* data, std::size_t at, std::size_t size, std::uint8_t value) {
    const std::uint64_t eight = 0x0101010101010101ull * value;
    while (at + 8 <= size) {
        std::uint64_t word = 0;
        std::memcpy(&word, data + at, sizeof word);
        if (word != eight) {
            // The first byte that differs, in memory order the word's lowest on this machine.
            if constexpr (std::endian::native == std::endian::little)
                return at + std::size_t(std::countr_zero(word ^ eight) / 8);
            break;
        }
        at += 8;
    }
    while (at < size && data[at] == value) ++at;
    return at;
}

// Cuts a byte stream, handed over in several calls (bytes, or a count of one value), into its stretches
// (where one value repeats), cut wherever the bytes change however the calls split it, and writes down the
// symbols each stretch goes as: the value's literal, then runs of at most 258 repeats, a last one or two
// repeats as literals. It sums the stream's Adler-32 on the way.
class StretchCutter {
public:
    explicit StretchCutter(bool vectors) : _adler(vectors), _vectors(vectors) { NewBlock(); }

    void Bytes(const std::uint8_t* data, std::size_t size) {
        if (size == 0) return;
        _adler.Bytes(data, size);
        std::uint8_t value = _value;
        std::size_t length = _length;
        // The first stretch here may go on from the one under way, only the last into the next call.
        if (length != 0 && data[0] != value) {
            Close(value, length);
            length = 0;
        }
        value = data[0];
        // start: where the stretch under way begins in data (length: its bytes before data).
        std::size_t start = 0, at = 1;
#if defined(__SSE2__)
        if (_vectors) {
            // 16 bytes at a time, each compared with the byte before it: a stretch ends before each byte
            // that differs.
            for (; at + 16 <= size; at += 16) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
                const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at - 1));
                unsigned changes = ~unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, before))) & 0xFFFFu;
                while (changes != 0) {
                    const std::size_t next = at + std::size_t(std::countr_zero(changes));
                    changes &= changes - 1;
                    Close(value, length + next - start);
                    length = 0;
                    start = next;
                    value = data[next];
                }
            }
            for (; at < size; ++at) {
                if (data[at] == value) continue;
                Close(value, length + at - start);
                length = 0;
                start = at;
                value = data[at];
            }
        }
#endif
        if (!_vectors) {
            for (;;) {
                const std::size_t end = EqualUpTo(data, at, size, value);
                if (end == size) break;
                Close(value, length + end - start);
                length = 0;
                start = end;
                value = data[end];
                at = end + 1;
            }
        }
        _value = value;
        _length = length + size - start;
    }

    void Repeat(std::uint8_t value, std::size_t count) {
        if (count == 0) return;
        _adler.Repeat(value, count);
        if (_length != 0 && value != _value) {
            Close(_value, _length);
            _length = 0;
        }
        _value = value;
        _length += count;
    }

    // Ends the stream.
    void Finish() {
        if (_length == 0) return;
        Close(_value, _length);
        _length = 0;
    }

    // The stream's symbols in order, block by block, and its Adler-32; once finished.
    std::vector<std::span<const Symbol>> Symbols() const {
        std::vector<std::span<const Symbol>> symbols;
        for (std::size_t block = 0; block < _blocks.size(); ++block) {
            const Symbol* begin = _blocks[block].get();
            const Symbol* end = block + 1 < _blocks.size() ? begin + _blockCounts[block] : _end;
            symbols.emplace_back(begin, end);
        }
        return symbols;
    }
    std::uint32_t Adler() const {
        return _adler.Value();
    }

private:
    // Writes a stretch's symbols. A stretch shorter than 259 bytes writes all 3 slots and keeps 1 to 3 of
    // them, chosen without a branch, as most stretches of an explored mask's rims are one byte, the others
    // a byte or two more, in no order to foresee.
    void Close(std::uint8_t value, std::size_t length) {
        const std::size_t more = length - 1;
        if (more >= std::size_t(kLongestMatch)) {
            CloseLong(value, more);
            return;
        }
        if (_blockEnd - _end < 3) NewBlock();
        const bool run = more >= 3;
        Symbol* at = _end;
        at[0] = value;
        at[1] = run ? RunSymbol(more) : Symbol(value);
        at[2] = value;
        _end = at + 1 + (run ? 1 : more);
    }

    // A stretch of 259 bytes or more: full runs of 258, then what is left: a run of its own from 3
    // repeats, else literals.
    void CloseLong(std::uint8_t value, std::size_t more) {
        const std::size_t runs = more / std::size_t(kLongestMatch), left = more % std::size_t(kLongestMatch);
        Put(value);
        for (std::size_t i = 0; i < runs; ++i) Put(RunSymbol(kLongestMatch));
        if (left >= 3) {
            Put(RunSymbol(left));
        } else {
            for (std::size_t i = 0; i < left; ++i) Put(value);
        }
    }

    void Put(Symbol symbol) {
        if (_end == _blockEnd) NewBlock();
        *_end++ = symbol;
    }

    // Ends the block under way (what its last slots hold is not kept) and starts another.
    void NewBlock() {
        if (!_blocks.empty()) _blockCounts.push_back(std::size_t(_end - _blocks.back().get()));
        _blocks.emplace_back(new Symbol[kBlockSymbols]);
        _end = _blocks.back().get();
        _blockEnd = _end + kBlockSymbols;
    }

    // The symbols are kept in blocks of 16 KB: the allocator hands out blocks of that size from memory
    // freed before, its pages already in use, where one large buffer takes fresh pages from the system, a
    // page fault each (18 for the 73 KB of symbols of an explored island's mask).
    static constexpr std::size_t kBlockSymbols = 8192;

    AdlerSum _adler;
    bool _vectors;
    std::vector<std::unique_ptr<Symbol[]>> _blocks;
    std::vector<std::size_t> _blockCounts;  // of each block before the last
    Symbol* _end = nullptr;
    Symbol* _blockEnd = nullptr;
    std::uint8_t _value = 0;
    std::size_t _length = 0;  // of the stretch under way (0: none)
};

// Eight bytes as one word, in the machine's order.
std::uint64_t LoadWord(const std::uint8_t* at) {
    std::uint64_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// Where two rows that are not equal differ: from their first differing byte to just past their last.
std::pair<std::size_t, std::size_t> DifferingSpan(const std::uint8_t* row, const std::uint8_t* above,
                                                  std::size_t width, bool vectors) {
    std::size_t first = 0, last = width;
#if defined(__SSE2__)
    if (vectors) {
        // 16 bytes at a time from either end: a block's lowest unequal byte is its first, its highest
        // its last.
        auto equal = [&](std::size_t at) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + at));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + at));
            return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b)));
        };
        for (; first + 16 <= width; first += 16) {
            if (const unsigned same = equal(first); same != 0xFFFFu) {
                first += std::size_t(std::countr_one(same));
                break;
            }
        }
        for (; last >= first + 16; last -= 16) {
            if (const unsigned same = equal(last - 16); same != 0xFFFFu) {
                last -= std::size_t(std::countl_one(same << 16));
                break;
            }
        }
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        if (!vectors) {
            // A word's lowest differing byte is its first in memory order, its highest its last.
            while (first + 32 <= width && std::memcmp(row + first, above + first, 32) == 0) first += 32;
            while (first + 8 <= width && LoadWord(row + first) == LoadWord(above + first)) first += 8;
            while (last >= first + 32 && std::memcmp(row + last - 32, above + last - 32, 32) == 0) last -= 32;
            while (last >= first + 8 && LoadWord(row + last - 8) == LoadWord(above + last - 8)) last -= 8;
            if (first + 8 <= last) {
                first += std::size_t(std::countr_zero(LoadWord(row + first) ^ LoadWord(above + first)) / 8);
                last -=
                    std::size_t(std::countl_zero(LoadWord(row + last - 8) ^ LoadWord(above + last - 8)) / 8);
                return {first, last};
            }
        }
    }
    while (row[first] == above[first]) ++first;
    while (row[last - 1] == above[last - 1]) --last;
    return {first, last};
}

// The stream the cutter took as a zlib stream (RFC 1950 around one dynamic-Huffman deflate block, RFC
// 1951), appended to out with room made for `trailing` bytes more after it.
void Deflate(const StretchCutter& cutter, std::string& out, std::size_t trailing) {
    const std::vector<std::span<const Symbol>> blocks = cutter.Symbols();
    std::size_t count = 0;
    // How often each symbol is used, counted in four tables so that a symbol repeated does not wait for
    // its own count, then as the codes they are written as.
    constexpr std::size_t kTables = 4;
    std::array<std::uint32_t, kTables * kSymbols> counted{};
    for (const std::span<const Symbol> symbols : blocks) {
        std::size_t i = 0;
        for (; i + kTables <= symbols.size(); i += kTables)
            for (std::size_t table = 0; table < kTables; ++table)
                ++counted[table * kSymbols + symbols[i + table]];
        for (; i < symbols.size(); ++i) ++counted[symbols[i]];
        count += symbols.size();
    }
    std::vector<std::uint32_t> frequencies(kLiteralLengthCodes, 0);
    for (int s = 0; s < kSymbols; ++s) {
        const int code = s < 256 ? s : 257 + kLengthCodeOf[std::size_t(s - 256 + 3)];
        for (std::size_t table = 0; table < kTables; ++table)
            frequencies[std::size_t(code)] += counted[table * kSymbols + std::size_t(s)];
    }
    const std::vector<std::uint32_t> used = frequencies;
    frequencies[kEndOfBlock] = 1;
    // Two symbols at least, so that the code is a whole tree.
    if (count == 0) frequencies[0] = 1;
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
    int usedLengths = 0;
    for (std::uint32_t f : lengthFrequencies) usedLengths += f > 0 ? 1 : 0;
    if (usedLengths < 2) ++lengthFrequencies[lengthFrequencies[0] > 0 ? 1 : 0];
    const std::vector<int> lengthLengths = CodeLengths(lengthFrequencies, 7);
    const std::vector<std::uint32_t> lengthCodes = CanonicalCodes(lengthLengths);
    static constexpr int kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    int orderCount = 19;
    while (orderCount > 4 && lengthLengths[std::size_t(kOrder[orderCount - 1])] == 0) --orderCount;

    // The stream's length in bits, worked out beforehand so that the buffer is made once, to size: the
    // block's header and code tables, then every code's bits (for a length its extra bits and the distance
    // code's 0 bit too).
    std::uint64_t bitCount = 17 + 3 * std::uint64_t(orderCount) + std::uint64_t(lengths[kEndOfBlock]);
    for (int length : sent) bitCount += std::uint64_t(lengthLengths[std::size_t(length)]);
    for (int code = 0; code < kLiteralLengthCodes; ++code)
        bitCount += std::uint64_t(used[std::size_t(code)]) *
                    std::uint64_t(lengths[std::size_t(code)] +
                                  (code > kEndOfBlock ? kLengthExtra[code - 257] + 1 : 0));
    // Each symbol's bits (at most 21) and, from bit 24 on, how many they are.
    std::array<std::uint32_t, kSymbols> written{};
    for (int s = 0; s < kSymbols; ++s) {
        if (s < 256) {
            written[std::size_t(s)] = codes[std::size_t(s)] | std::uint32_t(lengths[std::size_t(s)]) << 24;
            continue;
        }
        const int length = s - 256 + 3, code = kLengthCodeOf[std::size_t(length)];
        const std::size_t symbol = std::size_t(257 + code);
        const int bits = lengths[symbol] + kLengthExtra[code] + 1;
        written[std::size_t(s)] =
            (codes[symbol] | std::uint32_t(length - kLengthBase[code]) << lengths[symbol]) |
            std::uint32_t(bits) << 24;
    }

    const std::size_t start = out.size();
    // 8 bytes more for the bit writer's last stores, which the Adler-32 sum and what trails take after.
    out.resize(start + 2 + std::size_t((bitCount + 7) / 8) + std::max<std::size_t>(8, 4 + trailing));
    out[start] = char(0x78);      // deflate, 32 KB window
    out[start + 1] = char(0x01);  // fastest; the header's check bits
    BitWriter bits(out.data() + start + 2);
    bits.Put(1, 1);  // the last block
    bits.Put(2, 2);  // dynamic Huffman codes
    bits.Put(std::uint32_t(literalCodes - 257), 5);
    bits.Put(0, 5);  // one distance code
    bits.Put(std::uint32_t(orderCount - 4), 4);
    for (int k = 0; k < orderCount; ++k) bits.Put(std::uint32_t(lengthLengths[std::size_t(kOrder[k])]), 3);
    for (int length : sent) bits.Put(lengthCodes[std::size_t(length)], lengthLengths[std::size_t(length)]);
    // Two symbols a store: at most 21 bits each.
    constexpr std::uint32_t kBitsMask = (1u << 24) - 1;
    for (const std::span<const Symbol> symbols : blocks) {
        std::size_t k = 0;
        for (; k + 2 <= symbols.size(); k += 2) {
            const std::uint32_t first = written[symbols[k]], second = written[symbols[k + 1]];
            const int firstCount = int(first >> 24);
            bits.Put(std::uint64_t(first & kBitsMask) | std::uint64_t(second & kBitsMask) << firstCount,
                     firstCount + int(second >> 24));
        }
        if (k < symbols.size()) bits.Put(written[symbols[k]] & kBitsMask, int(written[symbols[k]] >> 24));
    }
    bits.Put(codes[kEndOfBlock], lengths[kEndOfBlock]);
    char* end = bits.Finish();
    out.resize(std::size_t(end - out.data()));
    PutU32(out, cutter.Adler());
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
    return gray_image_detail::EncodePng(*this, true);
}

namespace gray_image_detail {

std::string EncodePng(const GrayImage& image, bool vectors) {
#if !defined(__SSE2__)
    vectors = false;
#endif
    const int height = image.Height();
    const std::size_t width = std::size_t(image.Width());
    std::string out(reinterpret_cast<const char*>(kSignature.data()), kSignature.size());
    std::string header;
    PutU32(header, std::uint32_t(width));
    PutU32(header, std::uint32_t(height));
    header += std::string("\x08\x00\x00\x00\x00", 5);  // depth 8, grey, deflate, filter set 0, no interlace
    PutChunk(out, "IHDR", header);

    // Each row behind filter byte 2 (up: its difference from the row above): the mask changes only where
    // the hero walked, so most rows come out as zeros, and the rest as runs broken where a blot's rim
    // crosses. The filtered rows go to the coder as they are worked out, never gathered: a row equal to
    // the one above as a count of zeros, another as zeros up to its first and from past its last
    // differing byte, the differences between worked out in a buffer of one row.
    StretchCutter cutter(vectors);
    std::vector<std::uint8_t> difference(width);
    for (int y = 0; y < height; ++y) {
        cutter.Repeat(2, 1);
        if (width == 0) continue;
        const std::uint8_t* row = image.Row(y);
        if (y == 0) {
            cutter.Bytes(row, width);
            continue;
        }
        const std::uint8_t* above = image.Row(y - 1);
        // Most rows of a mask repeat the one above (fog, or a clearing's middle).
        if (std::memcmp(row, above, width) == 0) {
            cutter.Repeat(0, width);
            continue;
        }
        const auto [first, last] = DifferingSpan(row, above, width, vectors);
        cutter.Repeat(0, first);
        std::uint8_t* differences = difference.data();
        for (std::size_t x = first; x < last; ++x) differences[x - first] = std::uint8_t(row[x] - above[x]);
        cutter.Bytes(differences, last - first);
        cutter.Repeat(0, width - last);
    }
    cutter.Finish();

    // The image data goes straight into the file, its chunk's length and checksum set around it.
    const std::size_t chunkAt = out.size();
    PutU32(out, 0);
    out.append("IDAT", 4);
    Deflate(cutter, out, 4 + 12);
    const std::size_t dataSize = out.size() - chunkAt - 8;
    for (int i = 0; i < 4; ++i) out[chunkAt + std::size_t(i)] = char((dataSize >> (24 - 8 * i)) & 0xFF);
    const auto* typed = reinterpret_cast<const Bytef*>(out.data() + chunkAt + 4);
    PutU32(out, std::uint32_t(crc32(0L, typed, uInt(dataSize + 4))));
    PutChunk(out, "IEND", {});
    return out;
}

}  // namespace gray_image_detail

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
