/*
 * Checks that a type built from several base-class groups is written, read, visited and searched
 * as one flat object. Small types are declared first, then given their functions by the two
 * out-of-line macros, and the tests run them through JSON text, BSON, member refs and the
 * streaming reader. Player mixes inline and out-of-line groups, Scores has keys that differ only
 * in case, and Clash has a key declared twice.
 */
#include "engine/serialization/DescribeOutOfLine.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/serialization/Serialization.h"

// The types are outside the anonymous namespace: a grouped type's functions are defined whether or not a
// test calls them.
namespace wf::ser::test::out_of_line {

using nlohmann::json;

// The fields are private, yet the member list further down can name them, because the macro
// expands it inside Profile::WfMembers.
class Profile {
public:
    std::string& Name() { return _name; }
    int& Level() { return _level; }

private:
    std::string _name;
    int _level = 1;
    WF_SERIALIZABLE_OUT_OF_LINE(Profile)
};

// Coins is written even at 0, while Gems has OmitDefault and is left out when empty, so a default
// Wallet gives {"Coins":0}.
class Wallet {
public:
    int Coins = 0;
    std::map<std::string, int> Gems;

private:
    WF_SERIALIZABLE_OUT_OF_LINE(Wallet)
};

struct Flags {
    bool Muted = false;
    WF_SERIALIZABLE(Flags, WF_FIELD(Muted))
};

// An inline group first, then two out-of-line ones.
class Player : public Flags, public Profile, public Wallet {
    WF_SERIALIZABLE_GROUPS(Player)
};

// Two groups whose keys differ only in case.
struct Upper {
    int Score = 0;
    WF_SERIALIZABLE(Upper, WF_FIELD(Score))
};
struct Lower {
    int score = 0;
    WF_SERIALIZABLE(Lower, WF_FIELD(score))
};
class Scores : public Upper, public Lower {
    WF_SERIALIZABLE_GROUPS(Scores)
};

// Its second group declares a key the first already has.
struct Twin {
    std::string Name;
    WF_SERIALIZABLE(Twin, WF_MEMBER("_name", Name))
};
class Clash : public Profile, public Twin {
    WF_SERIALIZABLE_GROUPS(Clash)
};

WF_MEMBERS_OUT_OF_LINE(Profile, WF_FIELD(_name), WF_FIELD(_level, Alias("lvl")))
WF_MEMBERS_OUT_OF_LINE(Wallet, WF_FIELD(Coins), WF_FIELD(Gems, OmitDefault()))
WF_GROUPS_OUT_OF_LINE(Player, Flags, Profile, Wallet)
WF_GROUPS_OUT_OF_LINE(Scores, Upper, Lower)
WF_GROUPS_OUT_OF_LINE(Clash, Profile, Twin)

namespace {

Player MakePlayer() {
    Player player;
    player.Muted = true;
    player.Name() = "Ash";
    player.Level() = 7;
    player.Coins = 40;
    player.Gems = {{"red", 2}};
    return player;
}

TEST(DescribeOutOfLine, AGroupedTypeIsOneObjectWithEachGroupsMembersInOrder) {
    Player player = MakePlayer();
    EXPECT_EQ(ToJsonText(player), R"({"Muted":true,"_name":"Ash","_level":7,"Coins":40,"Gems":{"red":2}})");
    // An out-of-line type on its own is an object of its members, with their options.
    EXPECT_EQ(ToJsonText(static_cast<const Wallet&>(Player())), R"({"Coins":0})");

    for (std::string label : {"json", "bson"}) {
        Player copy;
        if (label == "json")
            FromJsonText(ToJsonText(player), copy);
        else
            FromBson(ToBson(player), copy);
        // The copy started from defaults such as level 1 and no coins, so equal JSON means the
        // values came through the format named by label.
        EXPECT_EQ(ToJson(copy), ToJson(player)) << label;
    }
}

TEST(DescribeOutOfLine, ReadingMatchesExactKeysInEveryGroupBeforeIgnoringCase) {
    Player player = MakePlayer();
    // "lvl" is an exact alias and "Gems" an exact key; "_NAME" and "coins" match only on the
    // second pass, and "unknown" on neither. The empty object replaces the gems already there.
    FromJsonText(R"({"_NAME": "Birch", "lvl": 9, "coins": 5, "unknown": [1], "Gems": {}})", player);
    EXPECT_EQ(player.Name(), "Birch");
    EXPECT_EQ(player.Level(), 9);
    EXPECT_EQ(player.Coins, 5);
    EXPECT_TRUE(player.Gems.empty());
    EXPECT_TRUE(player.Muted);  // absent: kept

    // "score" is exactly the second group's key, though the first group's matches it ignoring case.
    Scores scores;
    // GroupKeys puts "score" in group 1, so the value goes straight to Lower without Upper being
    // tried.
    FromJsonText(R"({"score": 3})", scores);
    EXPECT_EQ(scores.Score, 0);
    EXPECT_EQ(scores.score, 3);
    // No group has this exact key, so stored order decides and Upper takes the 4.
    FromJsonText(R"({"SCORE": 4})", scores);
    EXPECT_EQ(scores.Score, 4);
    EXPECT_EQ(scores.score, 3);
}

TEST(DescribeOutOfLine, BadDocumentsAreRefusedAsForAnyDescribedType) {
    Player player = MakePlayer();
    FromJsonText("null", player);
    EXPECT_EQ(player.Name(), "Ash");
    EXPECT_THROW(FromJsonText("[1]", player), TypeError);
    try {
        // Members are set as they are read, with no rollback: Coins is already 1 when "_level"
        // throws, and "_name" is never reached.
        FromJsonText(R"({"Coins": 1, "_level": "high", "_name": "never"})", player);
        FAIL() << "expected a TypeError";
    } catch (const TypeError& e) {
        // The path is the key alone; the group that holds the member doesn't show in it.
        EXPECT_EQ(e.Path(), "_level");
    }
    EXPECT_EQ(player.Coins, 1);
    EXPECT_EQ(player.Name(), "Ash");
}

TEST(DescribeOutOfLine, TheMemberVisitorSeesEveryGroupsMembers) {
    Player player = MakePlayer();
    std::vector<std::string> keys;
    // The key is copied into a string because the ref is only good for the length of the call.
    // Aliases aren't visited, so "lvl" is absent from the list.
    ForEachMember(player, [&](const MemberRef& member) { keys.emplace_back(member.Key()); });
    EXPECT_EQ(keys, (std::vector<std::string>{"Muted", "_name", "_level", "Coins", "Gems"}));

    auto level = FindMember(player, "LVL");
    ASSERT_TRUE(level.has_value());
    // Found through its alias, ignoring case, the member still reports its declared key.
    EXPECT_EQ(level->Key(), "_level");
    level->Set(json(12));
    EXPECT_EQ(player.Level(), 12);
    EXPECT_EQ(FindMember(player, "Muted")->Get(), json(true));
    EXPECT_FALSE(FindMember(player, "nothing").has_value());
}

TEST(DescribeOutOfLine, TheStreamingOverlayAppliesKeysAsReadingMatchesThem) {
    Player player = MakePlayer();
    std::vector<std::string> paths;
    // Keeps the paths of ReadErrors only; for another kind of error the cast gives null and
    // nothing is recorded.
    ErrorSink sink = [&](const SerializationError& error) {
        if (auto* read = dynamic_cast<const ReadError*>(&error)) paths.push_back(read->Path());
    };
    // A key of the wrong type is reported and skipped; the keys after it still apply.
    EXPECT_FALSE(
        ApplyJsonSax(R"({"_NAME": "Birch", "Coins": "many", "lvl": 9, "unknown": [1], "Gems": {"blue": 1}})",
                     player, sink));
    EXPECT_EQ(paths, (std::vector<std::string>{"Coins"}));
    EXPECT_EQ(player.Name(), "Birch");
    EXPECT_EQ(player.Level(), 9);
    EXPECT_EQ(player.Coins, 40);
    // The map is replaced, not merged: the "red" entry from MakePlayer is gone.
    EXPECT_EQ(player.Gems, (std::map<std::string, int>{{"blue", 1}}));
    EXPECT_TRUE(player.Muted);

    Scores scores;
    EXPECT_TRUE(ApplyJsonSax(R"({"score": 3, "SCORE": 4})", scores, sink));
    EXPECT_EQ(scores.score, 3);
    EXPECT_EQ(scores.Score, 4);

    Wallet wallet;
    EXPECT_TRUE(ApplyJsonSax(R"({"coins": 2})", wallet, sink));
    EXPECT_EQ(wallet.Coins, 2);
}

TEST(DescribeOutOfLine, AKeyDeclaredInTwoGroupsIsRefused) {
    // Constructing a Clash is fine, as the keys are first checked when its members are written or
    // read.
    Clash clash;
    try {
        (void)ToJsonText(clash);
        FAIL() << "expected the duplicate key to be refused";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "The key '_name' is declared twice in Clash");
    }
    // Throws again because the failed index build was not kept.
    EXPECT_THROW(FromJsonText(R"({"_name": "x"})", clash), std::logic_error);
}

}  // namespace
}  // namespace wf::ser::test::out_of_line
