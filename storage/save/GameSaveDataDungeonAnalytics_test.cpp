// The save's dungeon and raid contexts: the hero's figures, the kills and time, the raid's mode,
// holdings and selection, and the boss. The save is reached group by group and its contexts through the
// fixture, so this file does not compile the save class.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/serialization/JsonText.h"
#include "settings/SettingsEnums.h"
#include "storage/save/AnalyticsContexts.h"
#include "storage/save/GameSaveDataAnalyticsTestSupport.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/SaveWorldMembers.h"

namespace wf::storage {
namespace {

using nlohmann::ordered_json;
using settings::ResourceType;
using testing::GameSaveDataAnalyticsTest;
using testing::Keys;

// Runs one table of cases over both dungeon builders. Session, elapsed time and failure vary
// independently, so each group of keys can be tied to the condition that adds it.
TEST_F(GameSaveDataAnalyticsTest, DungeonContextsCarryTheHerosFiguresAndKillsOnlyAfterSomeTime) {
    // One finished run of cave_1 is what makes the expected passage 2: the context counts the
    // current run as well.
    World().IncreaseDungeonCompletionRate("cave_1");
    // Fractions are chosen to show the conversion: health 120.9 and attack 15.5 are cut to 120 and
    // 15, not rounded up, while the critical chance 0.256 becomes the text "0.26".
    const GameplayAnalyticsValues hero{
        .Health = 120.9f, .AttackPower = 15.5f, .HealthRestore = 0.005f, .AttackCriticalChance = 0.256f};
    const std::vector<std::string> figures = {"power_level", "health",  "attack",        "recovery",
                                              "crit_chance", "passage", "monsters_level"};
    // Takes both lists by value, so figures stays unchanged and can begin several rows. The extra
    // keys go at the end, in the order in which the context must write them.
    auto with = [](std::vector<std::string> keys, std::vector<std::string> more) {
        keys.insert(keys.end(), more.begin(), more.end());
        return keys;
    };
    // The keys column is the whole expected list, so an unexpected extra key fails a row just as a
    // missing one does. Time 0 drops kills and time, a failure adds Wave even at time 0, and no
    // session drops the hero's figures but keeps monsters_available.
    const struct {
        const char* name;
        std::optional<GameplayAnalyticsValues> gameplay;
        int time;
        bool failed;
        std::vector<std::string> keys;
    } cases[] = {
        {"started", hero, 0, false, with(figures, {"monsters_available"})},
        {"after a while", hero, 42, false, with(figures, {"kills", "time", "monsters_available"})},
        {"failed", hero, 42, true, with(figures, {"kills", "time", "Wave", "monsters_available"})},
        {"failed at once", hero, 0, true, with(figures, {"Wave", "monsters_available"})},
        {"no session", std::nullopt, 0, false, {"monsters_available"}},
        {"no session, later", std::nullopt, 9, false, {"kills", "time", "monsters_available"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the query left by the previous row, and a row without a session must overwrite
        // the hero's values with nullopt. TearDown clears the last one.
        SetGameplay(c.gameplay);
        // Passes 7 kills in every row, including those at time 0, so a missing "kills" key follows
        // from the time and not from the count.
        const auto context = ser::ParseJsonText(c.failed ? DungeonFailedContext("cave_1", 12, 7, c.time, 3)
                                                         : DungeonContext("cave_1", 12, 7, c.time));
        EXPECT_EQ(Keys(context), c.keys);
        // Expects the total passed in, 12, and not the 5 monsters that remain after 7 kills.
        EXPECT_EQ(context["monsters_available"], 12);
        // These conditions repeat the ones that decide the keys. The parsed context is const, so a
        // key that a row does not have must not be looked up with operator[].
        if (c.time > 0) {
            EXPECT_EQ(context["kills"], 7);
            EXPECT_EQ(context["time"], c.time);
        }
        if (c.failed) {
            EXPECT_EQ(context["Wave"], 3);
        }
        if (c.gameplay) {
            EXPECT_EQ(context["health"], 120);
            EXPECT_EQ(context["attack"], 15);
            EXPECT_EQ(context["recovery"], "");
            EXPECT_EQ(context["crit_chance"], "0.26");
            EXPECT_EQ(context["passage"], 2);
            // Checks only the relation, one below the power level, so the test does not depend on
            // how the power level is calculated.
            EXPECT_EQ(context["monsters_level"], context["power_level"].get<int>() - 1);
        }
    }
}

// Builds the same raid once per mode. The two rows differ only in mode and boss, so a change in
// iteration or type comes from one of those.
TEST_F(GameSaveDataAnalyticsTest, ARaidContextNamesItsModeHoldingsSelectionAndOnlyAGivenBoss) {
    // The two arenas get different indexes, 4 and 2, so raid_iteration shows which one was read:
    // the ordinary arena for Default, the special one for SpecialRaid.
    World().SetArenaLevelIndex(4);
    World().SetSpecialArenaLevelIndex(2);
    // Potions are held in PlayerStorage and glyphs in ArenaStorage. The amounts 5, 6 and 1 differ,
    // and the 5 potions held also differ from the 3 passed as used.
    Storage().AddResource("PlayerStorage", ResourceType::HealthPotion, 5, "test", true);
    Storage().AddResource("ArenaStorage", ResourceType::GlyphCommon, 6, "test", true);
    Storage().AddResource("ArenaStorage", ResourceType::GlyphSpecial, 1, "test", true);
    // 1.5 is exact in binary but 0.1f is not: widened to a double it would print as about
    // 0.10000000149, which the text check below rejects.
    const DungeonSelectionAnalyticsData selection{.Skip = 2,
                                                  .SkipTime = 1.5f,
                                                  .SkipPrice = 0.1f,
                                                  .IsRandom = 1,
                                                  .ActiveHubMission = "m_1",
                                                  .ActiveHubQuest = "q_1",
                                                  .ActiveHubQuestSequence = "s_1"};
    const struct {
        settings::EnemyLevelMode mode;
        const char* boss;
        int iteration;
        const char* type;
    } cases[] = {
        {settings::EnemyLevelMode::Default, "", 4, "common_raid"},
        {settings::EnemyLevelMode::SpecialRaid, "kraken", 2, "special_raid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // The raw text is kept beside the parsed form because parsing discards how a number was
        // written. The call passes 8 kills and a time of 0, and the expected keys include neither.
        const std::string text = RaidDungeonContext("raid_7", c.mode, selection, 3, 1, 8, 0, c.boss);
        const auto context = ser::ParseJsonText(text);
        // Keys are compared exactly as the context writes them, "health_poitons" included, so a
        // renamed key has to change here and in the builder together.
        std::vector<std::string> keys = {"raid_iteration",
                                         "raid_type",
                                         "health_poitons",
                                         "common_glyphs",
                                         "legendary_glyphs",
                                         "health_potions_used",
                                         "revive_count",
                                         "skip",
                                         "skip_time",
                                         "skip_price",
                                         "raid_id",
                                         "random",
                                         "raid_mission",
                                         "raid_quest",
                                         "raid_quest_sequence",
                                         "is_select_dungeon_enable"};
        // Reads the first character, which is the terminating NUL for an empty name. Without a
        // boss the key must be absent, not present with empty text; with one it comes last.
        if (*c.boss) keys.push_back("boss_name");
        EXPECT_EQ(Keys(context), keys);
        EXPECT_EQ(context["raid_iteration"], c.iteration);
        EXPECT_EQ(context["raid_type"], c.type);
        EXPECT_EQ(context["health_poitons"], 5);
        EXPECT_EQ(context["common_glyphs"], 6);
        EXPECT_EQ(context["legendary_glyphs"], 1);
        EXPECT_EQ(context["health_potions_used"], 3);
        EXPECT_EQ(context["revive_count"], 1);
        EXPECT_EQ(context["raid_id"], "raid_7");
        EXPECT_EQ(context["raid_quest_sequence"], "s_1");
        EXPECT_EQ(context["is_select_dungeon_enable"], true);
        // Floats are written in their shortest form.
        EXPECT_NE(text.find(R"("skip_time":1.5,"skip_price":0.1,)"), std::string::npos) << text;
        if (*c.boss) {
            EXPECT_EQ(context["boss_name"], c.boss);
        }
    }
}

}  // namespace
}  // namespace wf::storage
