
/*
 * Checks how reading a document fills an object that already holds values, and what is left in it
 * when reading fails. Each test builds a target, reads JSON text or a DOM into it and then
 * compares members, exception messages or the order of setter calls. Targets are given values
 * beforehand where the point is that something survives.
 */
#include "engine/serialization/Serialization.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/serialization/TestTypes.h"

namespace wf::ser::test {
namespace {

using nlohmann::json;

// ---- populate ----

TEST(SerializationPopulate, KeepsAbsentMembersAndIgnoresUnknownKeys) {
    Reward reward;
    reward.SetAmount(4);
    reward.SetType("gems");
    // Limit holds a value before the read, so a 9 afterwards shows that the missing key neither
    // emptied nor reset it.
    reward.Limit() = 9;
    FromJsonText(R"({"amount": 10, "unknown": {"deep": [1, 2]}, "alsoUnknown": 3})", reward);
    EXPECT_EQ(reward.Amount(), 10);
    EXPECT_EQ(reward.Type(), "gems");
    EXPECT_EQ(reward.Limit(), 9);
}

TEST(SerializationPopulate, MatchesKeysIgnoringCaseWhenNoExactKey) {
    Reward reward;
    FromJsonText(R"({"AMOUNT": 3, "Type": "gold"})", reward);
    EXPECT_EQ(reward.Amount(), 3);
    EXPECT_EQ(reward.Type(), "gold");
}

// Records the order in which its setters run.
class SetterLog {
public:
    int Zed() const { return 0; }
    void SetZed(int) { Log.push_back("zed"); }
    int Alpha() const { return 0; }
    void SetAlpha(int) { Log.push_back("alpha"); }
    std::vector<std::string> Log;

private:
    // Alpha is described before zed, so a log of zed, alpha cannot come from the order of the
    // description.
    WF_SERIALIZABLE(SetterLog, WF_PROPERTY("alpha", Alpha, SetAlpha), WF_PROPERTY("zed", Zed, SetZed))
};

TEST(SerializationPopulate, AppliesKeysInDocumentOrder) {
    SetterLog log;
    FromJsonText(R"({"zed": 1, "alpha": 2})", log);
    EXPECT_EQ(log.Log, (std::vector<std::string>{"zed", "alpha"}));
    SetterLog sorted;  // a plain nlohmann DOM keeps its keys sorted: that is its document order
    FromJson(json::parse(R"({"zed": 1, "alpha": 2})"), sorted);
    EXPECT_EQ(sorted.Log, (std::vector<std::string>{"alpha", "zed"}));
}

TEST(SerializationPopulate, TypeErrorNamesKeyPathAndKeepsEarlierMembers) {
    Chest chest;
    // One reward with amount 77 makes the old collection distinguishable from both an empty one
    // and the partly read new one.
    chest.Rewards.resize(1);
    chest.Rewards[0].SetAmount(77);
    const char* text = R"({
        "gold": 12,
        "rewards": [{"amount": 1}, {"amount": 2}, {"amount": "lots"}],
        "label": "never applied"
    })";
    try {
        FromJsonText(text, chest);
        FAIL() << "expected a TypeError";
    } catch (const TypeError& e) {
        // The index in the path counts from 0, so the third reward is rewards[2].
        EXPECT_STREQ(e.what(), "Error reading key 'rewards[2].amount': expected integer, got string");
        EXPECT_EQ(e.Path(), "rewards[2].amount");
    }
    EXPECT_EQ(chest.Gold, 12);
    // The collection was being replaced when the error struck: the old one stays.
    ASSERT_EQ(chest.Rewards.size(), 1u);
    EXPECT_EQ(chest.Rewards[0].Amount(), 77);
    EXPECT_EQ(chest.Label, "");
}

TEST(SerializationPopulate, TypeErrorInsideNestedObjectKeepsItsEarlierMembers) {
    struct Box {
        Item Thing;
        WF_SERIALIZABLE(Box, WF_MEMBER("thing", Thing))
    } box;
    // A described object is filled in place, unlike a collection: id was stored before count
    // failed, and it stays. The value true fails because a bool is not taken as an integer.
    EXPECT_THROW(FromJsonText(R"({"thing": {"id": "sword", "count": true}})", box), TypeError);
    EXPECT_EQ(box.Thing.Id, "sword");
}

TEST(SerializationPopulate, TopLevelMustBeAnObject) {
    Reward reward;
    try {
        FromJson(json::array(), reward);
        FAIL();
    } catch (const TypeError& e) {
        // At the top level there is no key to name, so the message says document instead of a key
        // path.
        EXPECT_STREQ(e.what(), "Error reading document: expected object, got array");
    }
}

TEST(SerializationPopulate, SyntaxErrorIsParseErrorAndAppliesNothing) {
    Reward reward;
    try {
        FromJsonText(R"({"amount": 5, "type": )", reward);
        FAIL();
    } catch (const ParseError& e) {
        EXPECT_NE(std::string(e.what()).find("parse_error"), std::string::npos) << e.what();
    }
    // The amount stands complete before the broken end of the text, yet it stays 0.
    EXPECT_EQ(reward.Amount(), 0);
}

}  // namespace
}  // namespace wf::ser::test
