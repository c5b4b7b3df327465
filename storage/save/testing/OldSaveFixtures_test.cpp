// Saves written by older releases, kept as files: each version band reads, migrates and writes back to the
// same member values whether the file was JSON (the cloud copy, the preferences) or BSON (the save file).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "engine/serialization/Serialization.h"
#include "engine/testing/TestSupport.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/SaveDesignerTestSupport.h"
#include "storage/service/IDataSerializer.h"
#include "storage/service/Stream.h"

namespace wf::storage {
namespace {

using settings::ItemRarity;
using settings::ResourceType;

// The fixtures lie beside the data root, not in it, hence the step up to its parent.
std::filesystem::path FixturesFolder() {
    return wf::testing::DataRoot().parent_path() / "storage" / "save" / "testing" / "oldsaves";
}

// Supplies the designer settings that the migrations run against, and reads and writes whole saves
// through either serializer. Both helpers take the serializer as a parameter, so JSON and BSON go
// through the same steps and a difference in the result comes from the format.
class OldSaveFixturesTest : public testing::DesignerSaveTest {
protected:
    std::string SettingsJson() const override {
        return R"({"_missionSettings": {"_missions": [{"_levelName": "Level"}]},
                   "_backpackSettings": {"_defaultBackpack": "bag_default"}})";
    }

    // Reads stored bytes as a provider does: the serializer, then the after-load hook.
    static std::shared_ptr<GameSaveData> Read(IDataSerializer& serializer, std::string bytes) {
        MemoryReadStream stream(std::move(bytes));
        auto save = serializer.Deserialize<GameSaveData>(stream);
        // A failed read stays null and skips the hook, so the test's own ASSERT_NE reports it
        // instead of a crash here.
        if (save) save->OnAfterLoad();
        return save;
    }
    // BSON stores times as UTC instants without the JSON text's kind marker; the values compare without it.
    static std::string WithoutTimeKinds(std::string text) {
        // Only the Z goes and the quote stays, so "08:30:00Z" becomes "08:30:00". The search
        // resumes at the same index because the text has moved left by one. Other strings that end
        // in Z lose it too, but on both sides of the comparison alike.
        for (std::size_t at = text.find("Z\""); at != std::string::npos; at = text.find("Z\"", at))
            text.erase(at, 1);
        return text;
    }
    static std::string Write(IDataSerializer& serializer, const GameSaveData& save) {
        MemoryWriteStream stream;
        serializer.Serialize(stream, save);
        return stream.Bytes();
    }
};

TEST_F(OldSaveFixturesTest, EachVersionBandMigratesTheSameFromJsonAndBsonAndStaysSo) {
    const struct {
        const char* file;
        // The expected OriginalDataVersion, which need not match the number in the file's name:
        // v10.json expects 8 and v16.json expects 7.
        int original;
        std::function<void(GameSaveData&)> check;
    } rows[] = {
        {"v05.json", 5,
         [](GameSaveData& s) {
             EXPECT_EQ(s.GetInventory().at(0)->Rarity(), ItemRarity::Legendary);
             EXPECT_EQ(s.GetInventory().at(1)->Rarity(), ItemRarity::Rare);
             EXPECT_TRUE(s.LocationPositions().empty());
             EXPECT_TRUE(s.Missions().at("DI_01_Start").Completed());
             EXPECT_EQ(s.GetActivePlayerBackpack(), "bag_panda");
             EXPECT_EQ(s.GetResource("PlayerStorage", ResourceType::Fish), 2);
             EXPECT_EQ(s.GetResource("PlayerStorage", ResourceType::Fish2), 0);
             EXPECT_EQ(s.GetResource("PlayerStorage", ResourceType::Wood), 7);
             EXPECT_EQ(s.GetMoney(), 120);
             EXPECT_EQ(s.SpecialMineDataVersion(), 5);
         }},
        {"v10.json", 8,
         [](GameSaveData& s) {
             // The largest int32 must come through migration and both formats without wrapping or
             // being cut.
             EXPECT_EQ(s.GetMoney(), std::numeric_limits<std::int32_t>::max());
             EXPECT_TRUE(s.Missions().at("DI_05_Build").Tracked());
             EXPECT_EQ(s.Missions().at("DI_05_Build").State(), 2);
             EXPECT_TRUE(s.Missions().at("DI_07_Chop").Tracked());
             // The entry must now be found under the key without its level prefix, and the
             // prefixed key must be gone. The v13 row checks the opposite, that its prefixed key
             // stays.
             EXPECT_FALSE(s.Missions().contains("Level_012_DI_07_Chop"));
             EXPECT_EQ(s.SpecialMineProduction().GetLevelIndex(ResourceType::Ruby), 1);
             EXPECT_EQ(s.GetBackpacksInventory(), (std::vector<std::string>{"bag_default", "bag_kitty",
                                                                            "bag_forester", "bag_kitty_02"}));
         }},
        {"v13.json", 11,
         [](GameSaveData& s) {
             EXPECT_EQ(s.GetResource("PlayerStorage", ResourceType::Fish), 1);
             EXPECT_EQ(s.GetResource("PlayerStorage", ResourceType::Fish3), 0);
             EXPECT_EQ(s.GetResource("PlayerStorage", ResourceType::Stone), 5);
             EXPECT_TRUE(s.Missions().contains("Level_013_DI_09_Mine"))
                 << "only version 12 and older merge keys";
             EXPECT_TRUE(s.ShowNew55IslandVersionMigrationScreen());
         }},
        {"v16.json", 7,
         [](GameSaveData& s) {
             EXPECT_EQ(s.SpecialMineDataVersion(), 12);
             EXPECT_EQ(s.GetMoney(), std::numeric_limits<std::int32_t>::max());
             // Compares the whole map, so an extra entry, even one with a count of 0, fails as
             // well as a wrong count.
             EXPECT_EQ(s.GetResources("PlayerStorage"),
                       (std::map<ResourceType, int>{{ResourceType::Fish2, 3}}))
                 << "the fish conversion had run already";
             EXPECT_FALSE(s.LocationPositions().empty());
             EXPECT_FALSE(s.ShowNew55IslandVersionMigrationScreen());
         }},
    };
    JsonDataSerializer json;
    BsonDataSerializer bson;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        const std::string text = wf::testing::ReadFile(FixturesFolder() / row.file);
        // The same old document as the save file holds it: BSON, written before any migration.
        GameSaveData unmigrated;
        // Fills the object without calling OnAfterLoad, so the members keep their old values and
        // the BSON made from them is a document still to be migrated.
        ser::FromJsonText(text, unmigrated);
        // Guards the test itself: a fixture already at the current version would give the
        // migrations nothing to do.
        ASSERT_NE(unmigrated.DataVersion(), SaveCoreMembers::StructureVersion);
        const std::string bsonBytes = Write(bson, unmigrated);

        auto fromJson = Read(json, text);
        auto fromBson = Read(bson, bsonBytes);
        ASSERT_NE(fromJson, nullptr);
        ASSERT_NE(fromBson, nullptr);
        // The final version is a literal, not StructureVersion, so the expected number has to be
        // changed by hand when the version goes up.
        EXPECT_EQ(fromJson->DataVersion(), 17);
        EXPECT_EQ(fromJson->OriginalDataVersion(), row.original);
        row.check(*fromJson);
        row.check(*fromBson);
        // Compares with == inside EXPECT_TRUE, so a failure prints the short message and not two
        // whole save documents.
        EXPECT_TRUE(WithoutTimeKinds(ser::ToJsonText(*fromBson)) ==
                    WithoutTimeKinds(ser::ToJsonText(*fromJson)))
            << "the BSON copy migrated to other member values";

        // Written and read again: the same values, and no step runs a second time.
        auto reread = Read(bson, Write(bson, *fromBson));
        ASSERT_NE(reread, nullptr);
        // No time markers are stripped here, since both saves were read from BSON and must give
        // exactly the same text.
        EXPECT_TRUE(ser::ToJsonText(*reread) == ser::ToJsonText(*fromBson))
            << "the migrated save changed on reading";
    }
}

}  // namespace
}  // namespace wf::storage
