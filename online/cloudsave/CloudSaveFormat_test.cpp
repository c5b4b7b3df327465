/*
 * Checks the storage format with a block size small enough that texts of about 500 characters
 * reach its edges. The split tests place text on both sides of each limit, or an escape across a
 * cut, then look at the stored values and mostly join them again to compare with the input. The
 * rest cover the gzip and Base64 coding, both direct and on the worker pool, the storage keys and
 * the header JSON. Several expectations are exact strings or sizes, so a change to the stored
 * format shows up here.
 */
#include "online/cloudsave/CloudSaveFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/NumberFormat.h"
#include "online/testing/OnlineTestSupport.h"

namespace wf::online {
namespace {

// 1026 / 2 - 11 = 502. The same size lets 513 plain characters or 524 Base64 characters stay in
// one block.
constexpr std::int32_t kB = 1026;  // payload 502 characters

// Needed only by the test that waits for pooled work; the others call functions that finish before
// they return.
class CloudSaveCodingTest : public testing::EngineTest {};

// Sizes without the wrapper, so that they add up to the length of the text that was split.
std::vector<std::size_t> PayloadSizes(const std::vector<std::string>& blocks) {
    std::vector<std::size_t> sizes;
    for (const auto& block : blocks) sizes.push_back(CloudSaveRawBlock::GetPayload(block).size());
    return sizes;
}

// The uncompressed and gz.base64 split rules at the edges of one block.
TEST(CloudSaveFormat, SplitTable) {
    struct Case {
        const char* name;
        std::size_t length;
        bool compressed;
        std::vector<std::size_t> raw;  // empty: one plain block
    };
    // The lengths sit on either side of a limit. 1004 is exactly 2 x 502 and shows that a full
    // last slice is not followed by an empty block.
    const std::vector<Case> cases{
        {"513 characters fit one plain block", 513, false, {}},
        {"514 characters make raw blocks of 502 and 12", 514, false, {502, 12}},
        {"1004 characters make two full raw blocks", 1004, false, {502, 502}},
        {"502 Base64 characters fit one raw block", 502, true, {502}},
        // Two bytes a character less the wrapping: 2 x 524 - 22 = 1026; the stored value is 535 bytes.
        {"524 Base64 characters fit one raw block", 524, true, {524}},
        {"525 Base64 characters make blocks of 502 and 23", 525, true, {502, 23}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::string text(test.length, 'a');
        std::optional<std::vector<std::string>> blocks;
        // Single first, as the splitters require: 513 plain or 524 Base64 characters would also be
        // accepted by the multi-block form and come back as two blocks.
        if (test.compressed) {
            blocks = SplitGzBase64AsSingleBlock(text, kB);
            if (!blocks) blocks = SplitGzBase64AsMultiBlock(text, kB);
        } else {
            blocks = SplitAsSingleBlock(text, kB);
            if (!blocks) blocks = SplitAsMultiBlock(text, kB);
        }
        ASSERT_TRUE(blocks);
        // A plain block has no wrapper, so PayloadSizes would cut 11 characters of real text from
        // it. It is compared whole instead.
        if (test.raw.empty()) {
            ASSERT_EQ(blocks->size(), 1u);
            EXPECT_EQ((*blocks)[0], text);
        } else {
            EXPECT_EQ(PayloadSizes(*blocks), test.raw);
        }
        // No stored value exceeds the block size as stored (one byte a character here).
        for (const auto& block : *blocks) EXPECT_LE(block.size(), static_cast<std::size_t>(kB));
    }
    // The methods that do not apply say so before anything is written.
    EXPECT_FALSE(SplitAsSingleBlock(std::string(514, 'a'), kB));
    // 400 characters need one raw block and 502 fill one exactly. The multi-block splitters refuse
    // both, because a single block is left to the other method.
    EXPECT_FALSE(SplitAsMultiBlock(std::string(400, 'a'), kB));
    EXPECT_FALSE(SplitGzBase64AsMultiBlock(std::string(502, 'a'), kB));
}

// Every raw block must be a JSON object whose "raw" member joins back into the escaped text: a cut never
// leaves a backslash, a \u escape or a UTF-8 sequence split between two blocks.
TEST(CloudSaveFormat, CutsNeverSplitAnEscape) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t firstPayload;
    };
    // Leaves one free place in a slice of 502, so a unit of two bytes that follows starts at 501
    // and lies across the cut.
    const std::string pad(501, 'a');
    const std::vector<Case> cases{
        // The escaped quote would start at 501: its backslash moves to the next slice.
        {"quote at the cut", pad + "\"" + std::string(600, 'b'), 501},
        {"\\u escape at the cut", std::string(499, 'a') + "\x01" + std::string(600, 'b'), 499},
        {"two-byte character at the cut", pad + "\xC3\xA9" + std::string(600, 'b'), 501},
        {"escaped backslash ending a slice", std::string(500, 'a') + "\\" + std::string(600, 'b'), 500},
        {"only backslashes", std::string(1200, '\\'), 502},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto blocks = SplitAsMultiBlock(test.text, kB);
        ASSERT_TRUE(blocks);
        ASSERT_GE(blocks->size(), 2u);
        // Pins where the first cut falls. For the run of backslashes it stays at 502: stepping
        // back finds no other character to end on, so the full slice is kept.
        EXPECT_EQ(CloudSaveRawBlock::GetPayload((*blocks)[0]).size(), test.firstPayload);
        for (const auto& block : *blocks) {
            // With exceptions turned off a parse error gives a discarded value, which is not an
            // object, so the next line reports it together with the end of the block.
            const auto json = nlohmann::json::parse(block, nullptr, false);
            ASSERT_TRUE(json.is_object()) << block.substr(block.size() - 20);
            EXPECT_FALSE(CloudSaveRawBlock::GetPayload(block).empty());
            // Counted at two bytes a character: a full slice is 502 + 11 = 513 characters, and
            // twice that is exactly 1026.
            EXPECT_LE(2 * block.size(), static_cast<std::size_t>(kB));
        }
        EXPECT_EQ(JoinUncompressed(*blocks), test.text);
    }
}

// Every character that needs escaping, placed at every offset around the first cut.
TEST(CloudSaveFormat, EveryEscapeAtEveryBoundaryRoundTrips) {
    // Covers each length of unit the splitter must keep whole: escapes of two and six characters,
    // and UTF-8 sequences of two, three and four bytes. The slash is copied unescaped and acts as
    // a plain character.
    const std::vector<std::string> specials{"\"",   "\\",       "\n",           "\r",
                                            "\t",   "\b",       "\f",           "\x01",
                                            "\x1f", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x90\xA6",
                                            "/"};
    for (const auto& special : specials) {
        // The opening six characters become nine once their quotes are escaped, so the run of
        // specials starts between 499 and 514 in the escaped text, while the first cut falls at
        // 502 or a little before.
        for (std::size_t offset = 490; offset <= 505; ++offset) {
            std::string text = "{\"k\":\"" + std::string(offset, 'x');
            for (int i = 0; i < 8; ++i) text += special;
            // The long tail keeps the text well over one payload, so the multi-block splitter
            // applies at every offset.
            text += std::string(700, 'y') + "\"}";
            auto blocks = SplitAsMultiBlock(text, kB);
            ASSERT_TRUE(blocks);
            for (const auto& block : *blocks)
                ASSERT_TRUE(nlohmann::json::parse(block, nullptr, false).is_object());
            // Compared with the text before escaping, so a lost, doubled or damaged escape fails
            // here even if each block parses.
            ASSERT_EQ(JoinUncompressed(*blocks), text) << "offset " << offset;
        }
    }
}

TEST(CloudSaveFormat, GzipBase64RoundTripsByteForByte) {
    std::string text = "{\"name\":\"caf\xC3\xA9\",\"list\":[";
    for (int i = 0; i < 5000; ++i) text += std::to_string(i * 7919 % 10007) + ",";
    text += "0]}";
    const std::string coded = EncodeGzBase64(text);
    // A line break would be a bare control character inside the raw block's JSON string, since
    // Base64 text is wrapped without escaping.
    EXPECT_EQ(coded.find('\n'), std::string::npos);
    EXPECT_EQ(coded.size() % 4, 0u);
    EXPECT_EQ(DecodeGzBase64(coded), text);
    // A byte-order mark written by another encoder is not part of the save.
    EXPECT_EQ(DecodeGzBase64(EncodeGzBase64("\xEF\xBB\xBF{}")), "{}");
    // The first text has a character outside the Base64 alphabet. The second is well-formed Base64
    // but not gzip data. Callers see the same exception type for both.
    EXPECT_THROW(DecodeGzBase64("not base64!"), FormatException);
    EXPECT_THROW(DecodeGzBase64("AAAA"), FormatException);
}

// The coding runs on the worker pool; a token already cancelled cancels it unrun.
TEST_F(CloudSaveCodingTest, CodingRunsOnThePoolAndHonoursCancellation) {
    auto encoded = EncodeGzBase64Async("{\"a\":1}");
    // The call returns before the result exists, so Result may be read only after the wait.
    EXPECT_FALSE(encoded.IsCompleted());
    ASSERT_TRUE(testing::Finish(encoded));
    auto decoded = DecodeGzBase64Async(encoded.Result());
    ASSERT_TRUE(testing::Finish(decoded));
    EXPECT_EQ(decoded.Result(), "{\"a\":1}");
    CancellationTokenSource source;
    source.Cancel();
    // No wait is needed: with a cancelled token the task comes back already cancelled and nothing
    // is queued.
    EXPECT_TRUE(EncodeGzBase64Async("{}", source.Token()).IsCanceled());
    EXPECT_TRUE(DecodeGzBase64Async(encoded.Result(), source.Token()).IsCanceled());
}

TEST(CloudSaveFormat, StorageKeys) {
    // Has 36 characters and four hyphens of its own, which the parser must step over to reach the
    // name.
    const std::string id = "0f8fad5b-d9cb-469f-a165-70867728950e";
    EXPECT_EQ(CloudSaveServiceUtils::GetHeaderStorageKey(id), id + "-header");
    EXPECT_EQ(CloudSaveServiceUtils::GetBlockStorageKey(id, 7), id + "-block-7");
    struct Case {
        std::string key;
        bool ok;
        std::string name;
        int index;
        bool header;
        bool block;
    };
    // The index -1 row parses, since a minus sign is a valid number, yet is not a block key. The
    // bare id fails for having nothing after position 36, and "short-header" for its length,
    // despite its hyphen.
    const std::vector<Case> cases{
        {id + "-header", true, "header", -1, true, false},
        {id + "-block-7", true, "block", 7, false, true},
        {id + "-block-x", false, "block", -1, false, false},
        {id + "-block--1", true, "block", -1, false, false},
        {id, false, "", -1, false, false},
        {"short-header", false, "", -1, false, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.key);
        const ParsedStorageKey parsed = CloudSaveServiceUtils::ParseStorageKey(test.key);
        EXPECT_EQ(parsed.ok, test.ok);
        EXPECT_EQ(parsed.name, test.name);
        EXPECT_EQ(parsed.index, test.index);
        // The id is checked only for keys that parse. After a failure it may be filled, as for
        // "-block-x", or empty, as for short keys.
        if (test.ok) {
            EXPECT_EQ(parsed.id, id);
        }
        EXPECT_EQ(CloudSaveServiceUtils::IsHeaderStorageKey(test.key), test.header);
        EXPECT_EQ(CloudSaveServiceUtils::IsBlockStorageKey(test.key), test.block);
    }
    const std::string generated = CloudSaveServiceUtils::GenerateId();
    // ParseStorageKey starts looking at position 36, so a shorter id could not be read back from
    // its own keys.
    ASSERT_EQ(generated.size(), 36u);
    EXPECT_EQ(generated.find_first_of("ABCDEF"), std::string::npos);
    EXPECT_NE(generated, CloudSaveServiceUtils::GenerateId());
}

TEST(CloudSaveFormat, HeaderJson) {
    CloudSaveHeader header;
    header.id = "id";
    header.blocksCount = 2;
    // Default metadata is a JSON null and is still written, while the empty compression is left
    // out. The comparison also fixes the order of the members.
    EXPECT_EQ(header.ToJson(), R"({"Id":"id","BlocksCount":2,"Metadata":null})");
    header.compression = kGzBase64Tag;
    header.metadata = {{"IslandLevel", 4}};
    EXPECT_EQ(header.ToJson(),
              R"({"Id":"id","BlocksCount":2,"Compression":"gz.base64","Metadata":{"IslandLevel":4}})");

    nakama::ApiStorageObject object;
    // Too short for ParseStorageKey, which does no harm: the header takes its id from the value
    // and never reads the key.
    object.Key = "id-header";
    object.Value = R"({"Metadata":{"IslandLevel":4},"Compression":"gz.base64","BlocksCount":2,"Id":"id"})";
    object.CreateTime = "2026-12-30T10:00:00Z";
    const CloudSaveHeader read = CloudSaveHeader::Create(object);
    EXPECT_EQ(read.id, "id");
    EXPECT_EQ(read.blocksCount, 2);
    EXPECT_EQ(read.compression, "gz.base64");
    EXPECT_EQ(read.metadata["IslandLevel"], 4);
    EXPECT_EQ(read.createTime, DateTime(2026, 12, 30, 10, 0, 0, 0, DateTimeKind::Utc));
    // Each value fails at a different step: the parse, the object test, the missing id and the
    // count that is not a number.
    for (const char* broken : {"not json", "[]", R"({"BlocksCount":1})", R"({"Id":"i","BlocksCount":"x"})"}) {
        object.Value = broken;
        EXPECT_ANY_THROW(CloudSaveHeader::Create(object)) << broken;
    }
    // Fixes the wrapper to the character, including the space after the colon, because payloads
    // are cut out by position.
    EXPECT_EQ(CloudSaveRawBlock::ToJson("abc"), R"({"raw": "abc"})");
    EXPECT_EQ(CloudSaveRawBlock::GetPayload(R"({"raw": "abc"})"), "abc");
}

}  // namespace
}  // namespace wf::online
