/*
 * Checks gzip by round trips, by fixed bytes and by damaging a good stream, and Base64 against
 * known pairs and malformed text. The decoders report failure as an empty optional, so comparing a
 * result with a string also fails when decoding does. Data holding zero bytes is built from a byte
 * list or with an explicit length, as a plain literal would stop at the first zero.
 */
#include "engine/system/Compression.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace wf {
namespace {

std::string Bytes(std::initializer_list<unsigned char> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Deterministic, poorly compressible bytes.
std::string Noise(std::size_t size, std::uint32_t seed) {
    std::string out(size, '\0');
    for (auto& c : out) {
        // Unsigned arithmetic wraps, so a seed gives the same bytes on each run. The top byte is
        // used because the low bits of such a generator repeat quickly.
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    return out;
}

// "hello\n" as written by the gzip tool.
const std::string kGzipHello =
    Bytes({0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0xcb, 0x48, 0xcd,
           0xc9, 0xc9, 0xe7, 0x02, 0x00, 0x20, 0x30, 0x3a, 0x36, 0x06, 0x00, 0x00, 0x00});

TEST(Compression, GzipRoundTripsSmallBinaryAndMultiMegabyteInput) {
    std::string repetitive;
    for (int i = 0; i < 200000; ++i) repetitive += "{\"key\":" + std::to_string(i % 97) + "},";
    // The length 12 keeps the bytes after the zero; without it the string would end at "nul".
    const std::string inputs[] = {"", "a", std::string("nul\0inside\xff\x80", 12),
                                  Noise(3 * 1024 * 1024 + 17, 7), repetitive};
    for (const auto& input : inputs) {
        for (int level : {0, 1, 6, 9}) {
            auto packed = Compression::GzipCompress(input, level);
            // A gzip member has at least a 10-byte header and an 8-byte trailer.
            ASSERT_GE(packed.size(), 18u);
            EXPECT_EQ(packed.substr(0, 2), "\x1f\x8b") << "gzip magic";
            auto unpacked = Compression::GzipDecompress(packed);
            ASSERT_TRUE(unpacked.has_value()) << "size " << input.size() << " level " << level;
            // Compared as a bool, so a mismatch prints the size and level and not megabytes of
            // data.
            EXPECT_TRUE(*unpacked == input) << "size " << input.size() << " level " << level;
        }
    }
    // At under a tenth of its size, this input also makes GzipDecompress outgrow its first buffer
    // of four times the packed size.
    EXPECT_LT(Compression::GzipCompress(repetitive, 9).size(), repetitive.size() / 10);
    // Level 0 stores without compressing, so the wrapper makes the result longer.
    EXPECT_GT(Compression::GzipCompress(repetitive, 0).size(), repetitive.size());
}

TEST(Compression, GzipReadsWhatTheGzipToolWritesAndConcatenatedMembers) {
    EXPECT_EQ(Compression::GzipDecompress(kGzipHello), "hello\n");
    auto both = kGzipHello + Compression::GzipCompress("world");
    EXPECT_EQ(Compression::GzipDecompress(both), "hello\nworld");
}

TEST(Compression, GzipRejectsTruncatedAndCorruptInput) {
    auto packed = Compression::GzipCompress("The quick brown fox jumps over the lazy dog, again and again.");
    // Starts at 0 to cover empty input; the longest prefix lacks just the last trailer byte and
    // must still fail.
    for (std::size_t n = 0; n < packed.size(); ++n) {
        EXPECT_FALSE(Compression::GzipDecompress(packed.substr(0, n)).has_value()) << "prefix of " << n;
    }
    struct Case {
        const char* what;
        std::string input;
    };
    auto flipped = [&](std::size_t at) {
        auto copy = packed;
        copy[at] = static_cast<char>(copy[at] ^ 0x55);
        return copy;
    };
    // Offset 12 lies past the 10-byte header. The trailer is four bytes of checksum, then four of
    // length, so size - 6 hits the first and size - 1 the second.
    const Case cases[] = {
        {"bad magic", flipped(0)},
        {"damaged data", flipped(12)},
        {"damaged checksum", flipped(packed.size() - 6)},
        {"damaged length", flipped(packed.size() - 1)},
        {"trailing garbage", packed + "junk"},
        {"zlib wrapper, not gzip", Bytes({0x78, 0x9c, 0x4b, 0x04, 0x00, 0x00, 0x62, 0x00, 0x62})},
        {"plain text", "hello"},
    };
    for (const auto& c : cases) EXPECT_FALSE(Compression::GzipDecompress(c.input).has_value()) << c.what;
}

TEST(Compression, Base64MatchesTheStandardVectors) {
    struct Case {
        std::string plain;
        std::string encoded;
    };
    // The row with 0xfb 0xff reaches the alphabet's last two symbols: its bits split into 62, 63
    // and 60.
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {Bytes({0xfb, 0xff}), "+/8="},
        {Bytes({0x00, 0x00, 0x00}), "AAAA"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Compression::Base64Encode(c.plain), c.encoded);
        EXPECT_EQ(Compression::Base64Decode(c.encoded), c.plain) << c.encoded;
    }
    std::string all;
    // 256 bytes are 85 groups of three and one byte over, so a padded ending is covered along with
    // each byte value.
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(Compression::Base64Decode(Compression::Base64Encode(all)), all);
    EXPECT_EQ(Compression::Base64Decode("Zm9v\r\nYmFy Zg=="), "foobarf");
}

TEST(Compression, Base64RejectsInvalidText) {
    const char* cases[] = {
        "Zg",        // missing padding
        "Zg=",       // short padding
        "Z===",      // too much padding
        "=Zg=",      // padding first
        "Zg=a",      // data after padding
        "Zg==Zg==",  // a group after the padded one
        "Zg===",     // padding beyond the group
        "Zm9v!",     // not in the alphabet
        "Zm-9",      // URL-safe alphabet
        "Zm_9",     "Zm9\x80",
    };
    for (const char* text : cases) EXPECT_FALSE(Compression::Base64Decode(text).has_value()) << text;
    // Passed with its length so that the zero byte reaches the decoder; as a row above, the text
    // would end at "Zm".
    EXPECT_FALSE(Compression::Base64Decode(std::string("Zm\0v", 4)).has_value());
}

}  // namespace
}  // namespace wf
