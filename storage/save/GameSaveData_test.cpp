/*
 * Pins down the save's stored form, which files already on players' devices depend on. The JSON
 * tests check the member order, the defaults and the handling of unknown members. The last test
 * saves through the real provider, then reads the file with libbson, so a mistake shared by the
 * project's own writer and reader would still show.
 */
#include "storage/save/GameSaveDataProvider.h"

#include <bson/bson.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serialization/JsonText.h"
#include "engine/serialization/LibbsonTestSupport.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/DeviceClock.h"
#include "engine/testing/TestSupport.h"
#include "storage/save/FilledSaveTestSupport.h"
#include "storage/save/GameSaveDataTestSupport.h"

namespace wf::storage {
namespace {

using testing::GameSaveDataTest;
using testing::Populate;
using wf::testing::ReadFile;

// ---- the stored form ----

TEST_F(GameSaveDataTest, ANewSaveHasTheConstructionDefaults) {
    GameSaveData save;
    EXPECT_TRUE(save.IsFirstLaunch());
    const auto document = ser::ParseJsonText(ser::ToJsonText(save));

    // The framework base's members come first.
    std::vector<std::string> firstKeys;
    // Stops at five keys: the four of the base, then PlayerName as the first of the save's own.
    // This relies on the parsed document keeping the text's order.
    for (auto it = document.begin(); it != document.end() && firstKeys.size() < 5; ++it)
        firstKeys.push_back(it.key());
    EXPECT_EQ(firstKeys, (std::vector<std::string>{"MuteMusic", "MuteSfx", "IsHapticEnabled", "_currencies",
                                                   "PlayerName"}));

    // A selection, not the whole save: members missing from this list are not compared.
    const auto defaults = ser::ParseJsonText(R"({
        "IsHapticEnabled": true,
        "_currencies": [],
        "PlayerName": "",
        "_levelIndex": 0,
        "sbts": 0,
        "IsRateAppShown": false,
        "_cloudSaveInstanceId": null,
        "IsCloudSaveFirstSyncRequired": true,
        "_purchasesJournal": null,
        "_successfulIAPs": {},
        "_localionOnlineTimes": {},
        "DataVersion": 17,
        "OriginalDataVersion": 17,
        "SpecialMineDataVersion": 17,
        "_lastIslandLocation": "Level",
        "_currentTutorial": "",
        "_portProduction": {"_levelIndex": 0},
        "_firstHomeEntering": true,
        "HomeLevel": 0,
        "_resourceMinesGradesLevel": -1,
        "_fisherLevel": 1,
        "_specialMineCapacity": {"_levels": {}}
    })");
    for (const auto& [key, value] : defaults.items()) {
        // Asserted before the lookup, so an absent key ends the test with its name.
        ASSERT_TRUE(document.contains(key)) << key;
        EXPECT_EQ(document[key], value) << key;
    }
    // None of these names may appear as a key. LevelIndex, for one, is stored as _levelIndex, so
    // finding the former would mean a member was written under the wrong name.
    for (const char* absent : {"dtts", "IsFirstLaunch", "LevelIndex", "CloudSaveInstanceId",
                               "PurchasesJournal", "_animalCounts", "HomeProductMissionActive"})
        EXPECT_FALSE(document.contains(absent)) << absent;
}

TEST_F(GameSaveDataTest, UnknownMembersAreIgnoredAndDroppedAtTheNextWrite) {
    GameSaveData save;
    // The unknown array stands before the known members, so the reader must skip it whole to reach
    // PlayerName and sbts.
    ser::FromJsonText(R"({"NoSuchMember":[1,2],"PlayerName":"Ann","sbts":5})", save);
    EXPECT_EQ(save.PlayerName(), "Ann");
    EXPECT_EQ(save.SubscriptionTimestamp(), 5);
    EXPECT_FALSE(ser::ToJson(save).contains("NoSuchMember"));
}

TEST_F(GameSaveDataTest, TheRunningGamesSaveFileIsBsonThatAStandardReaderReads) {
    auto provider = GameSaveData::CreateDataProvider();
    EXPECT_EQ(provider->Path(), "gamesave.json");
    EXPECT_FALSE(provider->UsesGzip());
    // Registered before Populate, because Instance() and SaveSafely() work on the registered
    // provider.
    app::NimboGameSaveData::SetDataProvider(provider);
    Populate(*GameSaveData::Instance());
    ASSERT_TRUE(GameSaveData::SaveSafely());

    const std::string bytes = ReadFile(File("gamesave.json"));
    // libbson copies the bytes and returns null when the length in the document's header does not
    // match the size given.
    bson_t* document = bson_new_from_data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ASSERT_NE(document, nullptr) << "not a BSON document";
    // A failed ASSERT returns from the test at once; the destructor frees the document on that
    // path too.
    struct Owner {
        bson_t* document;
        ~Owner() { bson_destroy(document); }
    } owner{document};
    EXPECT_TRUE(bson_validate(document, BSON_VALIDATE_UTF8, nullptr));

    bson_iter_t it;
    ASSERT_TRUE(bson_iter_init_find(&it, document, "CloudSaveTime"));
    // The type is checked first, since the iterator's getters expect a matching element. The 789
    // milliseconds below show that the fraction of a second is kept.
    ASSERT_EQ(bson_iter_type(&it), BSON_TYPE_DATE_TIME);
    EXPECT_EQ(bson_iter_date_time(&it),
              DateTime(2026, 2, 3, 4, 5, 6, 789, DateTimeKind::Utc).ToUnixTimeMilliseconds());

    bson_iter_t root, online;
    ASSERT_TRUE(bson_iter_init(&root, document));
    // The dotted path steps into the embedded document _localionOnlineTimes and finds its Level
    // entry.
    ASSERT_TRUE(bson_iter_find_descendant(&root, "_localionOnlineTimes.Level", &online));
    ASSERT_EQ(bson_iter_type(&online), BSON_TYPE_DATE_TIME);
    // An exact match is possible because the fixture starts the device clock on a whole
    // millisecond, the finest step a BSON date-time holds.
    EXPECT_EQ(bson_iter_date_time(&online), DeviceClock::UtcNow().ToUnixTimeMilliseconds());

    ASSERT_TRUE(bson_iter_init_find(&it, document, "PlayerName"));
    EXPECT_STREQ(bson_iter_utf8(&it, nullptr), "Wren");
    ASSERT_TRUE(bson_iter_init_find(&it, document, "IsCloudSaveFirstSyncRequired"));
    // False differs from the construction default, true, so this value must come from the filled
    // save.
    EXPECT_FALSE(bson_iter_bool(&it));
    EXPECT_FALSE(bson_iter_init_find(&it, document, "IsFirstLaunch"));

    // Byte for byte the document libbson's own appends make of the saved values.
    const std::vector<std::uint8_t> appended = wf::testing::WriteWithLibbson(
        [](ser::Writer& writer) { ser::Write(writer, *GameSaveData::Instance()); });
    // A plain bool check keeps a mismatch from printing both binary strings.
    EXPECT_TRUE(bytes == std::string(appended.begin(), appended.end()));
    // Keeps the comparison above from passing on a nearly empty save.
    EXPECT_GT(bytes.size(), 4000u) << "a filled save";
}

}  // namespace
}  // namespace wf::storage
