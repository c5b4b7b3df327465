/*
 * Runs both cloud save clients against a loopback test server and checks what they send, what the
 * server ends up storing and what the caller gets back. A typical test starts a game client,
 * builds a cloud client with a small block size so that short texts split, uploads, moves the
 * clocks and then lists, purges or deletes. Results are checked from two sides: the value or
 * failure of the task, and the server's recorded requests and stored objects. The clocks matter
 * because newest-save and leaked-block decisions rest on creation times, so saves that must be
 * ordered are uploaded with a clock step between them. Recorded requests are cleared just before
 * the step whose traffic is counted.
 */
#include "online/cloudsave/CloudSaveClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/Exceptions.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Serialization.h"
#include "online/cloudsave/CloudSaveClients.h"
#include "online/connection/StorageErrors.h"
#include "online/testing/CloudSaveTestSupport.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/testing/PopulatedGameSave.h"

namespace wf::online {
namespace {

using testing::ErrorMessage;
using testing::Finish;

// Builds a valid JSON document whose one string is made of escape sequences, long enough to span
// several blocks of the given payload. The backslashes are doubled in the C++ source, so the text
// holds the two characters \n and not a line feed.
std::string EscapeEverywhere(std::size_t blockPayload) {
    // Every escape the JSON text of a save can hold, one after another, again and again, so that each
    // lands on every offset of a block boundary.
    const std::string escapes = "\\\"\\\\\\n\\r\\t\\b\\f\\u0001\\u001f\\/caf\\u00e9";
    // The escapes are 37 characters and the added x makes 38. For a payload of 502 the loop runs
    // until 1506 characters are reached, which takes 40 rounds and gives 1520.
    std::string body;
    while (body.size() < 3 * blockPayload) body += escapes + "x";
    return "{\"text\":\"" + body + "\"}";
}

// Metadata type for the typed calls. The member is required, so metadata without IslandLevel fails
// to read as this type, which is what the typed listing test depends on.
struct SaveLevel {
    int IslandLevel = 0;
    WF_SERIALIZABLE(SaveLevel, WF_MEMBER("IslandLevel", IslandLevel, ser::Required()))
};

class CloudSaveClientTest : public testing::CloudSaveLoopbackTest {
protected:
    // Builds either client variant with the same arguments, so that tests differ just in the
    // template argument. The null argument before the logger is the purge filter.
    template <class Client = NakamaCloudSaveClient>
    std::shared_ptr<Client> Make(std::shared_ptr<INakamaClient> game, std::int32_t blockSize,
                                 CompressionMethod compression = CompressionMethod::Uncompressed,
                                 bool purgeAfterSave = false) {
        // The branch has to be constexpr: the publisher client takes the derived interface, and a
        // pointer to the base interface would not compile there. The cast gives null if the game
        // client is not a publisher one, so that variant needs a client from StartPublisher.
        if constexpr (std::is_same_v<Client, CGSCloudSaveClient>)
            return std::make_shared<Client>(std::dynamic_pointer_cast<ICorvGamesServicesClient>(game),
                                            blockSize, compression, purgeAfterSave, nullptr, logger);
        else
            return std::make_shared<Client>(game, blockSize, compression, purgeAfterSave, nullptr, logger);
    }

    // Uploads and waits for the outcome. The result is the new save's id, or empty when there was
    // no save to upload; metadata left out goes up as JSON null.
    std::optional<std::string> Upload(CloudSaveClientBase& cloud, const std::string& text,
                                      nlohmann::json metadata = nullptr) {
        return Await(cloud.UploadCloudSaveAsync(text, std::move(metadata)));
    }

    // Writes an object of the collection as the player.
    void Store(INakamaClient& game, const std::string& key, const std::string& value) {
        Await(game.WriteStorageObjectAsync(kGameSavesCollection, key, value));
    }

    // Looks into the server's own store and not through the client, so a deletion is confirmed
    // independently of the listing code under test.
    bool Exists(const std::string& key) {
        return server->Stored(UserId(), kGameSavesCollection, key).has_value();
    }
};

// Uploaded and downloaded again, every sample save comes back byte for byte: the built-in saves, the
// largest populated save, and saves whose JSON holds every escape at every block boundary, with both
// codings, at small and at the default block size, while the server answers reads in reverse order.
TEST_F(CloudSaveClientTest, SavesRoundTripByteForByte) {
    std::vector<std::pair<std::string, std::string>> saves;
    for (const auto& entry :
         std::filesystem::directory_iterator(testing::DataRoot() / "builtin" / "Saves" / "Main"))
        saves.emplace_back(entry.path().filename().string(), testing::ReadFile(entry.path()));
    // Without this check an empty folder would let the test pass while covering none of the
    // built-in saves.
    ASSERT_GE(saves.size(), 2u);
    saves.emplace_back("populated save", ser::ToJsonText(*storage::testing::MakePopulatedGameSave()));
    saves.emplace_back("escapes at every boundary", EscapeEverywhere(502));
    // The name holds UTF-8 sequences of two, three and four bytes, so a coding that handled
    // characters instead of bytes would show up in the comparison.
    saves.emplace_back("a save with non-ASCII text",
                       "{\"name\":\"Wren\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xA6\"}");

    auto game = StartPure();
    // Reversed answers make the round trip depend on the client ordering the blocks itself.
    server->AnswerReadsInReverse(true);
    for (const CompressionMethod compression :
         {CompressionMethod::Uncompressed, CompressionMethod::GzipBase64}) {
        for (const auto& [name, text] : saves) {
            // Small blocks split even the small saves; the largest takes a block size that keeps it to a
            // few dozen writes.
            const std::int32_t blockSize =
                std::max<std::int32_t>(1026, static_cast<std::int32_t>(2 * text.size() / 24 + 2));
            // Each text goes up twice, once with the computed size and once with the default. A
            // text of 240000 bytes gives 2 * 240000 / 24 + 2 = 20002, while one of 12000 bytes
            // gives 1002 and is raised to the floor of 1026.
            for (const std::int32_t size : {blockSize, kDefaultCloudSaveBlockSize}) {
                SCOPED_TRACE(name + (compression == CompressionMethod::GzipBase64 ? " gz" : " plain") +
                             " block size " + std::to_string(size));
                auto cloud = Make(game, size, compression);
                const std::optional<std::string> id = Upload(*cloud, text);
                ASSERT_TRUE(id);
                EXPECT_EQ(Await(cloud->DownloadCloudSaveAsync(*id)), text);
            }
        }
    }
}

// The order of the blocks the server answers with does not decide the order they are joined in.
TEST_F(CloudSaveClientTest, BlocksAreJoinedByTheirIndexWhateverOrderTheServerAnswersIn) {
    auto game = StartPure();
    // The numbers 0 to 399 differ from one another, so blocks joined in the wrong order give a
    // different text. The result is 1502 characters long: 9 for the opening, 1490 for the numbers
    // with their commas and 3 for the end.
    std::string text = "{\"list\":[";
    for (int i = 0; i < 400; ++i) text += std::to_string(i) + ",";
    text += "0]}";
    server->AnswerReadsInReverse(true);
    for (const CompressionMethod compression :
         {CompressionMethod::Uncompressed, CompressionMethod::GzipBase64}) {
        auto cloud = Make(game, 1026, compression);
        // The padding is trailing white space, which leaves the document valid JSON. It must come
        // back too, so the comparison below includes it.
        const auto id = Upload(
            *cloud, compression == CompressionMethod::GzipBase64 ? text + std::string(3000, ' ') : text);
        ASSERT_TRUE(id);
        const auto header = server->Stored(UserId(), kGameSavesCollection, *id + "-header");
        ASSERT_TRUE(header);
        // A save of one block would pass whatever the order, so the test insists on several before
        // it trusts the comparison.
        EXPECT_GE(nlohmann::json::parse(header->value)["BlocksCount"].get<int>(), 3);
        auto download = cloud->DownloadCloudSaveAsync(*id);
        // The task is finished by hand and not through Await so that a failed download is reported
        // with its own message.
        ASSERT_TRUE(Finish(download));
        ASSERT_FALSE(download.IsFaulted()) << ErrorMessage(download.Exception());
        EXPECT_EQ(download.Result(),
                  compression == CompressionMethod::GzipBase64 ? text + std::string(3000, ' ') : text);
    }
}

// Blocks 0 to n-1 are written one at a time, the header last, all owner-only.
TEST_F(CloudSaveClientTest, WriteOrderAndHeader) {
    auto game = StartPure();
    for (const CompressionMethod compression :
         {CompressionMethod::Uncompressed, CompressionMethod::GzipBase64}) {
        SCOPED_TRACE(static_cast<int>(compression));
        auto cloud = Make(game, 1026, compression);
        // Drops the requests of the previous round; otherwise the keys collected below would mix
        // two saves.
        server->ClearRequests();
        std::string text = "{\"v\":\"";
        // A fixed seed gives the same letters on each run, and their near-random order keeps gzip
        // from shrinking the text into a single block. Repeated text would compress too well for
        // the count of keys checked below.
        std::uint32_t seed = 12345;
        for (int i = 0; i < 2000; ++i) {
            // Unsigned arithmetic wraps modulo 2^32 by definition. The first step gives
            // 3554416254; shifted right by 16 that is 54236, which is divisible by 26, so the
            // first letter is 'a'. The upper bits are used because the low bits of such a
            // generator repeat quickly.
            seed = seed * 1103515245u + 12345u;
            text += static_cast<char>('a' + (seed >> 16) % 26);
        }
        text += "\"}";
        const nlohmann::json metadata = {{"IslandLevel", 3}};
        // Metadata goes along with the compressed save and is left null for the plain one, so the
        // two rounds cover both forms of the header.
        const auto id =
            Upload(*cloud, text, compression == CompressionMethod::GzipBase64 ? metadata : nullptr);
        ASSERT_TRUE(id);
        std::vector<std::string> keys;
        for (const auto& request : RequestsTo("PUT", "/v2/storage")) {
            const auto body = nlohmann::json::parse(request.body);
            // One object per request is what makes the order of the requests the order of the
            // writes.
            ASSERT_EQ(body["objects"].size(), 1u);
            const auto& object = body["objects"][0];
            EXPECT_EQ(object["collection"], "Game Saves");
            EXPECT_EQ(object["permission_read"], 1);
            EXPECT_EQ(object["permission_write"], 1);
            // An absent version and an empty one both pass. A non-empty version would make the
            // write conditional on what is already stored.
            EXPECT_FALSE(object.contains("version") && !object["version"].get<std::string>().empty());
            keys.push_back(object["key"].get<std::string>());
        }
        ASSERT_GE(keys.size(), 3u);
        // The last key is left out of the loop since it belongs to the header. Writing i + 1 on
        // the left avoids subtracting from an unsigned size.
        for (std::size_t i = 0; i + 1 < keys.size(); ++i)
            EXPECT_EQ(keys[i], *id + "-block-" + std::to_string(i));
        EXPECT_EQ(keys.back(), *id + "-header");
        const auto header =
            nlohmann::json::parse(server->Stored(UserId(), kGameSavesCollection, keys.back())->value);
        EXPECT_EQ(header["Id"], *id);
        // The header counts blocks and not itself: with four writes the count is 3 and the blocks
        // are numbered 0 to 2.
        EXPECT_EQ(header["BlocksCount"], static_cast<int>(keys.size() - 1));
        if (compression == CompressionMethod::GzipBase64) {
            EXPECT_EQ(header["Compression"], "gz.base64");
            EXPECT_EQ(header["Metadata"], metadata);
        } else {
            // For a plain save the compression field is left out altogether, whereas the metadata
            // field is present and null.
            EXPECT_FALSE(header.contains("Compression"));
            EXPECT_TRUE(header["Metadata"].is_null());
        }
    }
    // No save: no id, nothing written, even without a connection check.
    auto cloud = Make(game, 1026);
    server->ClearRequests();
    EXPECT_FALSE(Await(cloud->UploadCloudSaveAsync(std::nullopt)));
    EXPECT_TRUE(server->Requests().empty());
}

// Stores hand-made headers and blocks to reach each failure of a download, then checks the exact
// message. The last case leaves nothing stored under the id, and the checks after the loop depend
// on that, so a new case belongs before it.
TEST_F(CloudSaveClientTest, DownloadErrors) {
    auto game = StartPure();
    auto cloud = Make(game, 1026);
    const std::string id = "0f8fad5b-d9cb-469f-a165-70867728950e";
    struct Case {
        const char* name;
        std::string header;  // empty: none stored
        int blocks;
        std::string message;
    };
    // Each header carries the placeholder ID, which is swapped for the real id before storing. The
    // case with the unknown compression does have its one block, so the failure can't come from a
    // missing block.
    const std::vector<Case> cases{
        {"two of three blocks", R"({"Id":"ID","BlocksCount":3,"Metadata":null})", 2,
         "Save '" + id + "' is missing or broken."},
        {"an unknown compression", R"({"Id":"ID","BlocksCount":1,"Compression":"zip","Metadata":null})", 1,
         "Compression 'zip' not supported."},
        // A corrupt header is not followed into a read of two billion keys.
        {"a block count no save has", R"({"Id":"ID","BlocksCount":2147483647,"Metadata":null})", 1,
         "Save '" + id + "' is missing or broken."},
        {"no header", "", 0, "There is no object with key '" + id + "-header' in collection 'Game Saves'."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Clears what the previous case stored. A header left behind would keep the "no header"
        // case from being reached.
        Await(game->DeleteStorageObjectsAsync(
            kGameSavesCollection, {id + "-header", id + "-block-0", id + "-block-1", id + "-block-2"}));
        for (int i = 0; i < test.blocks; ++i)
            Store(*game, id + "-block-" + std::to_string(i), R"({"raw": "x"})");
        if (!test.header.empty()) {
            std::string header = test.header;
            // The search is case-sensitive, so it passes over the field name Id and finds the
            // value ID. A header without the placeholder would make replace throw, because find
            // would return npos.
            header.replace(header.find("ID"), 2, id);
            Store(*game, id + "-header", header);
        }
        auto download = cloud->DownloadCloudSaveAsync(id);
        ASSERT_TRUE(Finish(download));
        EXPECT_EQ(ErrorMessage(download.Exception()), test.message);
    }
    // The message was checked in the loop; here it is the exception type that callers can catch.
    auto missing = cloud->DownloadCloudSaveAsync(id);
    ASSERT_TRUE(Finish(missing));
    EXPECT_TRUE(testing::FailureOf<StorageObjectNotFoundException>(missing));
    // An empty id is treated differently by the two calls: a download fails with an argument
    // error, while a delete reports false, the same answer it gives for an id with nothing stored.
    auto empty = cloud->DownloadCloudSaveAsync("");
    ASSERT_TRUE(Finish(empty));
    EXPECT_TRUE(testing::FailureOf<app::ArgumentNullException>(empty));
    EXPECT_FALSE(Await(cloud->DeleteCloudSaveAsync("")));
    EXPECT_FALSE(Await(cloud->DeleteCloudSaveAsync(id)));
}

// Checks the limit on the block size, then that ProcessedSaveId names a save for just as long as
// its upload runs. The publisher client's delete-all uses that id to spare a running upload, so a
// stale value would keep a save from being deleted.
TEST_F(CloudSaveClientTest, BlockSizeFloorAndProcessedSaveId) {
    auto game = StartPure();
    // The limit itself is refused: 1024 falls back to 204800 with a warning, and 1025 is the
    // smallest size taken as given.
    EXPECT_EQ(Make(game, 1024)->BlockSize(), 204800);
    EXPECT_TRUE(logger->Has(app::LogLevel::Warning, "Block size cannot be less than 1024 bytes."));
    // The warning of the first client has to go, or the check that the second one logs none would
    // fail.
    logger->lines.clear();
    EXPECT_EQ(Make(game, 1025)->BlockSize(), 1025);
    EXPECT_FALSE(logger->Has(app::LogLevel::Warning, "Block size cannot be less than 1024 bytes."));

    auto cloud = Make(game, 1026);
    // Holding the server's answers freezes the upload midway, which gives the test a moment to
    // read the id before it is cleared.
    server->Hold();
    auto upload = cloud->UploadCloudSaveAsync(std::string(2000, 'a'));
    ASSERT_TRUE(TickUntil([&] { return server->Held() > 0; }));
    const std::string during = cloud->ProcessedSaveId();
    // A GUID in text form has 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(during.size(), 36u);
    server->Release();
    ASSERT_TRUE(Finish(upload));
    EXPECT_EQ(upload.Result(), during);
    EXPECT_TRUE(cloud->ProcessedSaveId().empty());

    // The failing path needs its own check, since the id must be cleared there just as after a
    // success.
    server->FailNext(1, 400, 3, "Value must be a JSON object.");
    auto failed = cloud->UploadCloudSaveAsync(std::string(2000, 'a'));
    ASSERT_TRUE(Finish(failed));
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_TRUE(cloud->ProcessedSaveId().empty());
}

// Follows the storage-object client through listing, purge and delete-all in one sequence. The
// order of steps matters, as the later ages add up from the clock moves before them.
TEST_F(CloudSaveClientTest, StorageObjectVariantListsAndPurges) {
    auto game = StartPure();
    auto cloud = Make(game, 1026);
    std::vector<std::string> ids;
    for (int i = 0; i < 3; ++i) {
        // At this block size 600 characters take two blocks, so each save is three objects with
        // its header.
        ids.push_back(*Upload(*cloud, std::string(600, static_cast<char>('a' + i))));
        // The step gives each save a later creation time, without which "oldest first" and
        // "newest" would not be settled.
        AdvanceClocks(60);
    }
    server->ClearRequests();
    auto headers = Await(cloud->ListCloudSaveHeadersAsync());
    ASSERT_EQ(headers.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(headers[i]->Id(), ids[i]);
    // Nine objects and pages of five: two pages.
    const auto pages = RequestsTo("GET", "/v2/storage/Game%20Saves");
    ASSERT_EQ(pages.size(), 2u);
    for (const auto& page : pages) EXPECT_NE(page.query.find("limit=5"), std::string::npos) << page.query;
    // This lists the collection again, so it has to come after the pages of the first listing were
    // counted.
    EXPECT_EQ(Await(cloud->GetLastCloudSaveHeaderAsync())->Id(), ids[2]);

    // Blocks without a header: one set 15 minutes old, one 5 minutes old; a header that cannot be read.
    const std::string old = "11111111-1111-1111-1111-111111111111";
    const std::string young = "22222222-2222-2222-2222-222222222222";
    const std::string broken = "33333333-3333-3333-3333-333333333333";
    Store(*game, old + "-block-0", R"({"raw": "x"})");
    // Ten minutes here and five more below leave the first block 15 minutes old and the second 5.
    // The leak limit of 10 minutes falls between them.
    AdvanceClocks(10 * 60);
    Store(*game, young + "-block-0", R"({"raw": "x"})");
    // A number stands where the id's text is expected, so the key looks like a header but its
    // value can't be built into one.
    Store(*game, broken + "-header", R"({"Id": 5})");
    Store(*game, "not-a-cloud-save-key", R"({})");
    AdvanceClocks(5 * 60);

    Await(cloud->PurgeCloudSavesAsync());
    // A purge called without a filter of its own removes the two older saves whole, blocks as well
    // as headers.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(Exists(ids[i] + "-header"));
        EXPECT_FALSE(Exists(ids[i] + "-block-0"));
        EXPECT_FALSE(Exists(ids[i] + "-block-1"));
    }
    EXPECT_TRUE(Exists(ids[2] + "-header"));
    EXPECT_TRUE(Exists(ids[2] + "-block-1"));
    EXPECT_FALSE(Exists(old + "-block-0"));
    // A young block without a header may belong to an upload that is still running, because the
    // header is written last. Hence it stays.
    EXPECT_TRUE(Exists(young + "-block-0"));
    // The unreadable header was skipped in the listing, so the purge never had it to select.
    EXPECT_TRUE(Exists(broken + "-header"));
    EXPECT_TRUE(logger->Has(
        app::LogLevel::Error,
        "Failed to deserialize GameSaveHeader (storage object key: '" + broken + "-header'). Skipped.\n"));
    EXPECT_TRUE(logger->Has(app::LogLevel::Information, "Skipped object with key = 'not-a-cloud-save-key'"));

    Await(cloud->DeleteAllCloudSavesAsync());
    EXPECT_FALSE(Exists(ids[2] + "-header"));
    EXPECT_FALSE(Exists(ids[2] + "-block-1"));
    // Delete-all keeps to the same age limit for blocks that have no header.
    EXPECT_TRUE(Exists(young + "-block-0"));
    // The unreadable header is still stored at this point, but the listing skips it and comes back
    // empty.
    EXPECT_TRUE(Await(cloud->ListCloudSaveHeadersAsync()).empty());
}

// With purging after save turned on, the upload returns its id without the purge being part of the
// result. The test therefore waits for the log line before looking at the store.
TEST_F(CloudSaveClientTest, AnUploadPurgesInTheBackground) {
    auto game = StartPure();
    auto cloud = Make(game, 1026, CompressionMethod::Uncompressed, true);
    const auto first = Upload(*cloud, "{\"a\":1}");
    ASSERT_TRUE(
        TickUntil([&] { return logger->Has(app::LogLevel::Information, "Purge cloud saves completed."); }));
    AdvanceClocks(1);
    const auto second = Upload(*cloud, "{\"a\":2}");
    // Waiting for the count to reach two is needed since the line from the first purge is already
    // in the log.
    ASSERT_TRUE(TickUntil([&] { return logger->Count("Purge cloud saves completed.") == 2; }));
    EXPECT_FALSE(Exists(*first + "-header"));
    EXPECT_TRUE(Exists(*second + "-header"));
    EXPECT_EQ(logger->Count("Start purging cloud saves."), 2);
}

// Checks that the publisher client finds saves through the listing of keys, and that its purge
// goes by age and newest save and sends one deletion.
TEST_F(CloudSaveClientTest, PublisherVariantListsByStorageKeysAndPurgesInOneRequest) {
    auto game = StartPublisher();
    auto cloud = Make<CGSCloudSaveClient>(game, 1026);
    std::vector<std::string> ids;
    for (int i = 0; i < 2; ++i) {
        // 1200 characters take three blocks here, numbered 0 to 2, which is where the expected
        // keys below come from.
        ids.push_back(*Upload(*cloud, std::string(1200, static_cast<char>('a' + i))));
        AdvanceClocks(60);
    }
    // The key looks like a save header but sits in another collection. Neither the listing nor the
    // purge may touch it.
    Await(game->WriteStorageObjectAsync("Other", ids[0] + "-header", R"({"Id":"x"})"));
    server->ClearRequests();
    auto headers = Await(cloud->ListCloudSaveHeadersAsync());
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[0]->Id(), ids[0]);
    const auto listings = RequestsTo("POST", "/api/APPKEY/v1/storage/keys");
    ASSERT_EQ(listings.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(listings[0].body)["limit"], 100);
    EXPECT_EQ(Await(cloud->GetLastCloudSaveHeaderAsync())->Id(), ids[1]);

    // Too young: nothing is purged yet.
    server->ClearRequests();
    // The saves are two minutes and one minute old, so no key passes the age limit and no deletion
    // request goes out.
    Await(cloud->PurgeCloudSavesAsync());
    EXPECT_TRUE(RequestsTo("PUT", "/v2/storage/delete").empty());
    EXPECT_TRUE(Exists(ids[0] + "-header"));

    const std::string leaked = "11111111-1111-1111-1111-111111111111";
    Store(*game, leaked + "-block-0", R"({"raw": "x"})");
    // The ages are now 13 and 12 minutes for the two saves and 11 for the leaked block. All are
    // past the limit, so the second save survives for being the newest and not for being young.
    AdvanceClocks(11 * 60);
    server->ClearRequests();
    Await(cloud->PurgeCloudSavesAsync());
    const auto deletes = RequestsTo("PUT", "/v2/storage/delete");
    ASSERT_EQ(deletes.size(), 1u);
    // A set is compared because the order of the keys in the request carries no meaning.
    std::set<std::string> deleted;
    const auto body = nlohmann::json::parse(deletes[0].body);
    for (const auto& object : body["object_ids"]) deleted.insert(object["key"].get<std::string>());
    const std::set<std::string> expected{ids[0] + "-header", ids[0] + "-block-0", ids[0] + "-block-1",
                                         ids[0] + "-block-2", leaked + "-block-0"};
    EXPECT_EQ(deleted, expected) << deletes[0].body;
    EXPECT_TRUE(Exists(ids[1] + "-header"));
    EXPECT_TRUE(server->Stored(UserId(), "Other", ids[0] + "-header"));
}

// A newest header that does not build fails the read with its own failure, naming the key, so that a
// caller can tell an unusable cloud save from a request that failed.
TEST_F(CloudSaveClientTest, PublisherVariantTellsAnUnreadableNewestHeaderApart) {
    auto game = StartPublisher();
    auto cloud = Make<CGSCloudSaveClient>(game, 1026);
    Upload(*cloud, "{}");
    // Makes the broken header the newest. The readable older save must not be returned in its
    // place.
    AdvanceClocks(60);
    const std::string broken = "22222222-2222-2222-2222-222222222222";
    Store(*game, broken + "-header", R"({"Id": 5})");
    auto last = cloud->GetLastCloudSaveHeaderAsync();
    ASSERT_TRUE(Finish(last));
    ASSERT_TRUE(last.IsFaulted());
    try {
        // Rethrowing lets the catch clauses tell the types apart. They are tried in order, so the
        // specific one has to come before std::exception.
        std::rethrow_exception(last.Exception());
    } catch (const CloudSaveHeaderUnreadableException& e) {
        EXPECT_NE(std::string(e.what()).find(broken + "-header"), std::string::npos) << e.what();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "another failure: " << e.what();
    }
}

// Delete-all spares every key of the upload still running.
TEST_F(CloudSaveClientTest, PublisherDeleteAllSparesTheUploadInProgress) {
    auto game = StartPublisher();
    auto cloud = Make<CGSCloudSaveClient>(game, 1026);
    const auto done = Upload(*cloud, std::string(1200, 'a'));
    // Just the write of block 1 is held, so block 0 is already stored when delete-all runs. The
    // closing quote in the pattern keeps it from matching block 10 and above.
    server->Hold([](const testing::NakamaTestServer::Request& request) {
        return request.method == "PUT" && request.path == "/v2/storage" &&
               request.body.find("-block-1\"") != std::string::npos;
    });
    auto running = cloud->UploadCloudSaveAsync(std::string(1200, 'b'));
    ASSERT_TRUE(TickUntil([&] { return server->Held() > 0; }));
    const std::string processed = cloud->ProcessedSaveId();
    ASSERT_TRUE(Exists(processed + "-block-0"));
    server->ClearRequests();
    Await(cloud->DeleteAllCloudSavesAsync());
    const auto deletes = RequestsTo("PUT", "/v2/storage/delete");
    ASSERT_EQ(deletes.size(), 1u);
    // The request itself is searched as well as the store, so no key of the running save may even
    // be asked for.
    EXPECT_EQ(deletes[0].body.find(processed), std::string::npos);
    EXPECT_NE(deletes[0].body.find(*done + "-header"), std::string::npos);
    EXPECT_TRUE(Exists(processed + "-block-0"));
    EXPECT_FALSE(Exists(*done + "-header"));
    // Once released, the upload must still complete with its header, which shows that the deletion
    // did not disturb it.
    server->Release();
    ASSERT_TRUE(Finish(running));
    EXPECT_TRUE(Exists(processed + "-header"));
}

// The typed forms: a save object goes up as its JSON and comes back as an equal object; headers whose
// metadata does not read as the caller's type are left out of the typed listing.
TEST_F(CloudSaveClientTest, TypedFormsReadTheSaveAndItsMetadata) {
    auto game = StartPure();
    std::shared_ptr<NakamaCloudSaveClient> cloud = Make(game, 4096, CompressionMethod::GzipBase64);
    const auto save = storage::testing::MakePopulatedGameSave();
    const SaveLevel level{7};
    const auto id = Await(UploadCloudSaveObjectAsync(*cloud, *save, &level));
    ASSERT_TRUE(id);
    // This metadata is valid JSON but has no IslandLevel, so the plain listing shows the save and
    // the typed one leaves it out.
    Await(cloud->UploadCloudSaveAsync(std::string("{}"), nlohmann::json{{"Other", true}}));
    auto read = Await(DownloadCloudSaveObjectAsync<storage::GameSaveData>(cloud, *id));
    ASSERT_TRUE(read);
    // The two objects are compared through their JSON text, which covers what serialization
    // writes.
    EXPECT_EQ(ser::ToJsonText(*read), ser::ToJsonText(*save));
    EXPECT_EQ(Await(cloud->ListCloudSaveHeadersAsync()).size(), 2u);
    const auto typed = Await(cloud->ListCloudSaveHeadersAsync({}, MetadataReadsAs<SaveLevel>()));
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(MetadataOf<SaveLevel>(*typed[0]).IslandLevel, 7);
}

// A failed deletion does not stop the others; one failure is raised as itself, two as one aggregate.
TEST_F(CloudSaveClientTest, FailedDeletionsAreCollected) {
    auto game = StartPure();
    auto cloud = Make(game, 1026);
    // Four saves are uploaded per round and the newest is kept, so three deletions are tried. With
    // one refused, saves 1 and 2 must go; with two refused, save 2 must.
    for (int failing : {1, 2}) {
        SCOPED_TRACE(failing);
        std::vector<std::string> ids;
        for (int i = 0; i < 4; ++i) {
            ids.push_back(*Upload(*cloud, std::string(600, 'a')));
            AdvanceClocks(1);
        }
        server->FailMatching(
            [refused = std::vector<std::string>(ids.begin(), ids.begin() + failing)](
                const testing::NakamaTestServer::Request& request) {
                // Other requests pass, so the listing that opens the purge is not hit by the rule.
                if (request.path != "/v2/storage/delete") return false;
                for (const auto& id : refused)
                    if (request.body.find(id) != std::string::npos) return true;
                return false;
            },
            400, 3, "Refused.");
        auto purge = cloud->PurgeCloudSavesAsync();
        ASSERT_TRUE(Finish(purge));
        ASSERT_TRUE(purge.IsFaulted());
        if (failing == 1)
            EXPECT_EQ(ErrorMessage(purge.Exception()), "Refused.");
        else
            EXPECT_TRUE(testing::FailureOf<AggregateException>(purge));
        // The rule has to be lifted before the clean-up at the end of the round, whose deletions
        // name the same ids.
        server->FailMatching(nullptr);
        for (int i = 0; i < failing; ++i) EXPECT_TRUE(Exists(ids[i] + "-header"));
        for (int i = failing; i < 3; ++i) EXPECT_FALSE(Exists(ids[i] + "-header"));
        EXPECT_TRUE(Exists(ids[3] + "-header"));
        // Empties the collection so that the next round starts with its own four saves alone.
        Await(cloud->DeleteAllCloudSavesAsync());
    }
}

// A server whose listing cursor leads back to a page already listed fails the listing; it does not list
// for ever.
TEST_F(CloudSaveClientTest, AListingThatComesBackToAPageFails) {
    for (bool publisher : {false, true}) {
        SCOPED_TRACE(publisher ? "storage keys" : "storage objects");
        storage::StorageService::ResetForTests();
        std::shared_ptr<INakamaClient> game;
        if (publisher)
            game = StartPublisher();
        else
            game = StartPure();
        // Held by the base type, so the steps below are the same for both variants.
        std::shared_ptr<CloudSaveClientBase> cloud;
        if (publisher)
            cloud = Make<CGSCloudSaveClient>(game, 1026);
        else
            cloud = Make(game, 1026);
        // Three saves make nine objects, which is more than one page for the storage-object
        // listing.
        for (int i = 0; i < 3; ++i) Upload(*cloud, std::string(600, 'a'));
        server->RepeatListingCursor(true);
        auto listing = cloud->ListCloudSaveHeadersAsync();
        ASSERT_TRUE(Finish(listing, 10));
        EXPECT_TRUE(testing::FailureOf<DataConsistencyException>(listing));
        // The listing is put right and the client closed before the next round starts a new one.
        server->RepeatListingCursor(false);
        Await(game->CloseAsync());
    }
}

}  // namespace
}  // namespace wf::online
