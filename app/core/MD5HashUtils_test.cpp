/*
 * Checks the MD5 functions against known digests, at the input lengths where padding changes
 * shape, and on empty input, where the text and byte overloads differ. The hexadecimal conversion
 * is also tested alone.
 */
#include "app/core/MD5HashUtils.h"

#include <gtest/gtest.h>

#include <vector>

namespace wf::app {
namespace {

TEST(MD5HashUtils, MatchesTheStandardTestSuite) {
    struct Case {
        std::string text;
        const char* digest;
    };
    // The lengths reach each path of the padding: short texts take one block, 62 bytes need two
    // padded blocks, and 80 bytes make one whole block plus a tail of 16. With exactly 64 bytes
    // the tail is empty and the last block is padding alone.
    const Case cases[] = {
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // Lengths around the padding boundary (55, 56 and 64 bytes; digests from md5sum).
        {std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72"},
        {std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"},
        {std::string(64, 'x'), "c1bb4f81d892b2d57947682aeb252456"},
        // UTF-8 bytes of the text.
        {"\xC3\xA9t\xC3\xA9", "deaf6a1e9612a4d8c221e68ee23d58d2"},
    };
    for (const Case& c : cases) EXPECT_EQ(MD5HashUtils::CalculateHash(c.text), c.digest) << c.text;
}

TEST(MD5HashUtils, EmptyTextGivesEmptyTextButEmptyBytesHashNothing) {
    EXPECT_EQ(MD5HashUtils::CalculateHash(std::string_view()), "");
    EXPECT_EQ(MD5HashUtils::CalculateHash(std::span<const std::uint8_t>()),
              "d41d8cd98f00b204e9800998ecf8427e");
    const std::vector<std::uint8_t> bytes = {'a', 'b', 'c'};
    EXPECT_EQ(MD5HashUtils::CalculateHash(bytes), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(MD5HashUtils, HexStringIsLowercaseHighHalfFirst) {
    // 0x00 and 0x0f show that leading zeros are kept, and 0xa0 that the high half comes first.
    const std::vector<std::uint8_t> bytes = {0x00, 0x0f, 0xa0, 0xff};
    EXPECT_EQ(MD5HashUtils::GetHexString(bytes), "000fa0ff");
}

}  // namespace
}  // namespace wf::app
