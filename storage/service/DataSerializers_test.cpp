#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "storage/service/IDataSerializer.h"
#include "storage/service/Stream.h"

// A JSON document may name a member with a NUL character, which BSON cannot store: the reader drops each
// such member with a logged error, so that whatever it read can be written in either format.

namespace wf::storage {
namespace {

struct Record {
    std::map<std::string, int> counts;
    std::map<std::string, std::map<std::string, int>> nested;
    WF_SERIALIZABLE(Record, WF_MEMBER("counts", counts), WF_MEMBER("nested", nested))
};

TEST(JsonDataSerializerTest, MembersWhoseKeyHoldsANulAreDroppedWithALoggedErrorAtAnyDepth) {
    LogCapture log;
    JsonDataSerializer json;
    MemoryReadStream in(R"({"counts": {"a\u0000b": 1, "kept": 2},
                            "nested": {"outer": {"\u0000": 3, "in": 4}, "x\u0000": {"y": 5}}})");
    auto record = json.Deserialize<Record>(in);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->counts, (std::map<std::string, int>{{"kept", 2}}));
    EXPECT_EQ(record->nested, (std::map<std::string, std::map<std::string, int>>{{"outer", {{"in", 4}}}}));
    EXPECT_TRUE(log.Contains("Dropped the stored member \"a\\u0000b\" of 'counts'"));
    EXPECT_TRUE(log.Contains("Dropped the stored member \"\\u0000\" of 'nested.outer'"));
    EXPECT_EQ(log.Messages(LogType::Error).size(), 3u);

    BsonDataSerializer bson;
    MemoryWriteStream out;
    EXPECT_NO_THROW(bson.Serialize(out, *record));
}

TEST(BsonDataSerializerTest, AKeyHoldingANulIsRefusedNamingTheCause) {
    Record record;
    record.counts[std::string("a\0b", 3)] = 1;
    BsonDataSerializer bson;
    MemoryWriteStream out;
    try {
        bson.Serialize(out, record);
        ADD_FAILURE() << "written";
    } catch (const ser::SerializationError& e) {
        EXPECT_STREQ(e.what(), "A BSON key cannot hold a NUL character: \"a\\u0000b\"");
    }
    EXPECT_FALSE(out.IsClosed());
}

}  // namespace
}  // namespace wf::storage
