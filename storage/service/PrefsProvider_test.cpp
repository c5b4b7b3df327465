/*
 * Tests the preferences provider and the two document serializers. The provider cases run on a
 * fixture with a temporary data folder and a fixed clock; they plant raw text under the key or let
 * a provider save it, then check the object, its hook counters and the keys left behind. The
 * serializer cases need no fixture because they work on memory streams alone.
 */
#include "storage/service/PrefsProvider.h"

#include <gtest/gtest.h>

#include "engine/system/Application.h"
#include "engine/system/Preferences.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "storage/service/StorageTestSupport.h"

namespace wf::storage {
namespace {

using testing::TestSave;

class PrefsProviderTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Application::SetPersistentDataPath(_dir.Path());
        // The corrupt-copy key contains a time stamp, so the clock is fixed to let a test name
        // that key exactly.
        DeviceClock::SetFixedStart(DateTime(2026, 12, 25, 23, 1, 2, 0, DateTimeKind::Utc).Ticks());
    }
    // Each call gives a provider without data on the same key, so a second one can stand for a
    // later run of the game.
    static PrefsProvider<TestSave> Provider() {
        return {"GameSaveData", std::make_unique<JsonDataSerializer>()};
    }

    wf::testing::TempDir _dir;
};

TEST_F(PrefsProviderTest, ReadsTheKeysTextAndRunsTheAfterLoadHook) {
    Preferences::SetString("GameSaveData", R"({"name":"legacy","coins":9})");
    auto provider = Provider();
    EXPECT_TRUE(provider.Exists());
    provider.Load();
    EXPECT_EQ(provider.TypedData()->Name, "legacy");
    EXPECT_EQ(provider.TypedData()->Coins, 9);
    EXPECT_EQ(provider.TypedData()->AfterLoadCalls, 1);

    provider.Delete();
    EXPECT_FALSE(Preferences::HasKey("GameSaveData"));
    EXPECT_TRUE(provider.HasData());
}

TEST_F(PrefsProviderTest, AMissingOrEmptyKeyIsInvalidData) {
    auto provider = Provider();
    try {
        // With no key, Load gets an empty text, the serializer returns null for it, and Load turns
        // that null into the exception.
        provider.Load();
        FAIL() << "no exception";
    } catch (const InvalidDataException& e) {
        EXPECT_STREQ(e.what(), "Key 'GameSaveData' has invalid data.");
    }
    // LoadOrCreate checks Exists first, so a missing key goes straight to Create, which runs no
    // after-load hook.
    provider.LoadOrCreate();
    EXPECT_EQ(provider.TypedData()->Name, "new");
    EXPECT_EQ(provider.TypedData()->AfterLoadCalls, 0);
}

TEST_F(PrefsProviderTest, SaveStoresTheTextAndWritesThePreferencesOut) {
    auto provider = Provider();
    provider.Save();
    EXPECT_FALSE(Preferences::HasKey("GameSaveData")) << "nothing without data";
    provider.Create();
    provider.TypedData()->Name = "kept";
    provider.Save();
    // The count is one after two saves: the first returned before the hook because no object was
    // held.
    EXPECT_EQ(provider.TypedData()->BeforeSaveCalls, 1);

    Preferences::Reset();  // forget what is in memory: the value must come from the file
    auto reader = Provider();
    reader.LoadOrCreate();
    EXPECT_EQ(reader.TypedData()->Name, "kept");
}

TEST_F(PrefsProviderTest, AnUnreadableValueIsKeptUnderAKeyOfItsOwn) {
    // A text where a number belongs makes Deserialize throw, which sends LoadOrCreate down its
    // set-aside path.
    Preferences::SetString("GameSaveData", R"({"coins": "lots"})");
    LogCapture log;
    auto provider = Provider();
    provider.LoadOrCreate();
    EXPECT_EQ(provider.TypedData()->Name, "new");
    EXPECT_TRUE(log.Contains("Failed to load data from key 'GameSaveData'. Create new instead."));
    EXPECT_EQ(log.Messages(LogType::Error).size(), 1u);

    // LoadOrCreate has already copied the bad text aside; this save is what replaces it under the
    // original key.
    provider.Save();
    EXPECT_EQ(Preferences::GetString("GameSaveData.corrupt-20261225T230102"), R"({"coins": "lots"})");
    EXPECT_NE(Preferences::GetString("GameSaveData"), R"({"coins": "lots"})");
}

// Both encodings read "nothing" as no document and fail loudly on broken bytes.
TEST(DataSerializers, EmptyDocumentsReadAsNothing) {
    JsonDataSerializer json;
    // The last text starts with a UTF-8 byte order mark, which must not count as content.
    for (const char* text : {"", "  \r\n", "null", "\xEF\xBB\xBF  null"}) {
        MemoryReadStream stream(text);
        EXPECT_EQ(json.Deserialize<TestSave>(stream), nullptr) << text;
    }
    MemoryReadStream withBom("\xEF\xBB\xBF{\"name\":\"bom\"}");
    EXPECT_EQ(json.Deserialize<TestSave>(withBom)->Name, "bom");
    MemoryReadStream broken("{\"name\":");
    EXPECT_THROW(json.Deserialize<TestSave>(broken), ser::ParseError);

    BsonDataSerializer bson;
    MemoryReadStream empty("");
    EXPECT_EQ(bson.Deserialize<TestSave>(empty), nullptr);
    MemoryReadStream garbage("\x05\x00\x00\x00\x01 not bson");
    EXPECT_THROW(bson.Deserialize<TestSave>(garbage), ser::ParseError);
}

// The first member writes normally and the second throws from its getter, so serializing fails
// when part of the object has already been handled.
struct HalfWritable {
    int Value = 1;
    int Broken() const { throw std::runtime_error("no"); }
    void SetBroken(int) {}
    WF_SERIALIZABLE(HalfWritable, WF_MEMBER("value", Value), WF_PROPERTY("broken", Broken, SetBroken))
};

TEST(DataSerializers, SerializeClosesTheStreamOnlyWhenTheDocumentIsComplete) {
    TestSave save;
    save.Name = "x";
    for (bool bson : {false, true}) {
        std::unique_ptr<IDataSerializer> serializer;
        if (bson)
            serializer = std::make_unique<BsonDataSerializer>();
        else
            serializer = std::make_unique<JsonDataSerializer>();
        MemoryWriteStream complete;
        serializer->Serialize(complete, save);
        EXPECT_TRUE(complete.IsClosed());
        MemoryReadStream back(complete.Bytes());
        EXPECT_EQ(serializer->Deserialize<TestSave>(back)->Name, "x");

        MemoryWriteStream failed;
        EXPECT_THROW(serializer->Serialize(failed, HalfWritable{}), std::runtime_error);
        EXPECT_FALSE(failed.IsClosed());
        EXPECT_TRUE(failed.Bytes().empty()) << "nothing of a half-written document reaches the stream";
    }
}

}  // namespace
}  // namespace wf::storage
