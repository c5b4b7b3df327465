/*
 * Computes MD5 digests and writes them as hexadecimal text. ComputeDigest feeds the whole 64-byte
 * blocks of the input to ProcessBlock, then one or two padded blocks built from the tail, and all
 * of them update the same four-word state in order. The CalculateHash overloads pass that digest
 * to GetHexString. All calls work on local state only, so nothing carries over between them.
 */
#include "app/core/MD5HashUtils.h"

#include <cstring>
#include <vector>

namespace wf::app::MD5HashUtils {

namespace {

// The MD5 message digest (RFC 1321).
constexpr std::uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
// Rotation per step: each row serves 16 steps and repeats its four values.
constexpr int kShifts[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                             5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                             4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                             6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// The count must lie between 1 and 31, since a shift by 32 is undefined for a 32-bit value. The
// table above holds 4 to 23.
std::uint32_t RotateLeft(std::uint32_t x, int c) {
    return (x << c) | (x >> (32 - c));
}

// Reads exactly 64 bytes and adds the result to the state, so blocks must come in input order.
void ProcessBlock(const std::uint8_t* block, std::uint32_t state[4]) {
    std::uint32_t m[16];
    // Builds the words low byte first, whatever the machine's byte order: the bytes 61 62 63 80
    // (hex) become 0x80636261.
    for (int i = 0; i < 16; ++i)
        m[i] = std::uint32_t(block[i * 4]) | std::uint32_t(block[i * 4 + 1]) << 8 |
               std::uint32_t(block[i * 4 + 2]) << 16 | std::uint32_t(block[i * 4 + 3]) << 24;
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            // Each round visits all 16 words in its own order. This one starts 1, 6, 11, the next
            // 5, 8, 11 and the last 0, 7, 14.
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // The old d has to be saved before the four words shift along, because it becomes the next
        // a.
        std::uint32_t next = d;
        d = c;
        c = b;
        b = b + RotateLeft(a + f + kSines[i] + m[g], kShifts[i]);
        a = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

}  // namespace

std::array<std::uint8_t, 16> ComputeDigest(std::span<const std::uint8_t> data) {
    std::uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    const std::size_t whole = data.size() / 64 * 64;
    for (std::size_t offset = 0; offset < whole; offset += 64) ProcessBlock(data.data() + offset, state);

    // The tail, the 0x80 marker, zero padding and the bit length fill one or two last blocks.
    std::uint8_t tail[128] = {};
    const std::size_t rest = data.size() - whole;
    if (rest > 0) std::memcpy(tail, data.data() + whole, rest);
    tail[rest] = 0x80;
    // The marker takes one byte and the length eight, so a rest of up to 55 bytes fits one block.
    // With 56 bytes the marker ends at 57, leaving only 7, and a second block is needed.
    const std::size_t tailSize = rest < 56 ? 64 : 128;
    const std::uint64_t bits = std::uint64_t(data.size()) * 8;
    // The length goes in low byte first: 3 input bytes are 24 bits, stored as 0x18 and seven
    // zeros.
    for (int i = 0; i < 8; ++i) tail[tailSize - 8 + i] = std::uint8_t(bits >> (8 * i));
    for (std::size_t offset = 0; offset < tailSize; offset += 64) ProcessBlock(tail + offset, state);

    std::array<std::uint8_t, 16> digest{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) digest[i * 4 + j] = std::uint8_t(state[i] >> (8 * j));
    return digest;
}

std::string GetHexString(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes) {
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0f]);
    }
    return text;
}

std::string CalculateHash(std::span<const std::uint8_t> data) {
    return GetHexString(ComputeDigest(data));
}

std::string CalculateHash(std::string_view data) {
    // Returns before hashing, so an empty text differs from an empty byte sequence, which does get
    // a digest.
    if (data.empty()) return {};
    return CalculateHash(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
}

}  // namespace wf::app::MD5HashUtils
