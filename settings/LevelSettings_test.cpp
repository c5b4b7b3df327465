/*
 * Feeds short JSON texts to the level, wild island and Vezoderu settings and checks what their
 * lookups answer. Each test builds its own settings object with ser::FromJsonText and then queries
 * it, so the tests share constant text but no state. Many expected values follow from the order of
 * entries in the JSON, from duplicates and from kinds that are absent, so an edit to a text can
 * change the answer of several checks. The Vezoderu catalogue needs a second step,
 * ReadDesignerFields, before its lookups find anything.
 */
#include "settings/LevelSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/serialization/JsonReader.h"
#include "engine/serialization/Serialization.h"
#include "settings/VezoderuSettings.h"

namespace wf::settings {
namespace {

using Names = std::vector<std::string>;

// Fish has two entries here. The lookup by kind answers with the first one alone, while AllCaves
// and the portal-gate list gather the caves of both.
constexpr const char* kLevels = R"({
    "_firstCaves": ["Cave_First"], "_caves": ["Cave_1", "Cave_2"], "_hardCaves": ["Cave_Hard"],
    "_distantIslandCaves": [{"_type": "Fish", "_caves": ["Cave_Fish"]}, {"_type": "Hunt", "_caves": ["Cave_Hunt"]},
                            {"_type": "Fish", "_caves": ["Cave_Fish_2"]}],
    "_introLevelSequence": ["Intro_1", "Intro_2"],
    "_levelCanvasSettings": [{"_name": "Hub", "_hideStoreButton": true, "_useHomeEditor": true}],
    "_ignorePositionsForLevels": ["UndergroundLevel"]
})";

// The extra text is read over the same object, and keys it leaves out keep what kLevels gave them.
// The portal case relies on this: it sets one list and still expects Cave_1 and Cave_2.
LevelSettings Levels(const std::string& extra = "") {
    LevelSettings levels;
    ser::FromJsonText(kLevels, levels);
    if (!extra.empty()) ser::FromJsonText(extra, levels);
    return levels;
}

TEST(LevelSettings, CavesOfTheCaveGates) {
    const LevelSettings plain = Levels();
    EXPECT_EQ(plain.Caves(false), (Names{"Cave_1", "Cave_2"}));
    EXPECT_EQ(plain.Caves(true), (Names{"Cave_1", "Cave_2", "Cave_Hard"}));
    // The simple caves come first, then the distant island caves in entry order. Cave_First and
    // Cave_Hard are in neither list, so they do not appear.
    EXPECT_EQ(plain.AllCaves(), (Names{"Cave_1", "Cave_2", "Cave_Fish", "Cave_Hunt", "Cave_Fish_2"}));
    // With portal-gate kinds their caves come instead, and never the hard caves.
    const LevelSettings portal = Levels(R"({"_distantIslandCavesForPortalGate": ["Fish"]})");
    // Cave_Hunt is missing because only Fish is named as a portal-gate kind, and the flag makes no
    // difference.
    for (bool found : {false, true})
        EXPECT_EQ(portal.Caves(found), (Names{"Cave_1", "Cave_2", "Cave_Fish", "Cave_Fish_2"})) << found;
    // Runs after Caves(true), so a lookup that appended Cave_Hard to the stored list, not to a
    // copy, would show up here.
    EXPECT_EQ(plain.SimpleCaves(), (Names{"Cave_1", "Cave_2"})) << "the lists stay as they are";

    ASSERT_NE(plain.GetDistantIslandCaves(IslandMapType::Fish), nullptr);
    EXPECT_EQ(*plain.GetDistantIslandCaves(IslandMapType::Fish), Names{"Cave_Fish"});
    // A kind without an entry gives null and not an empty list, so callers have to test the
    // pointer.
    EXPECT_EQ(plain.GetDistantIslandCaves(IslandMapType::Farm), nullptr);
    EXPECT_EQ(plain.GetDistantIslandCaves(IslandMapType::None), nullptr);
}

TEST(LevelSettings, LevelLookups) {
    const LevelSettings levels = Levels();
    struct IntroCase {
        int index;
        const char* level;
    };
    // The sequence has two entries, so 0 and 1 are inside it and 2 is the first index past the
    // end. That index, a far one and a negative one all give "Level".
    for (const IntroCase& c : {IntroCase{0, "Intro_1"}, IntroCase{1, "Intro_2"}, IntroCase{2, "Level"},
                               IntroCase{50, "Level"}, IntroCase{-1, "Level"}})
        EXPECT_EQ(levels.GetIntroLevel(c.index), c.level) << c.index;
    EXPECT_EQ(LevelSettings().GetIntroLevel(0), "Level");

    // kLevels has no list of special islands, so these names hold without any configuration. The
    // match is case-sensitive, as "hub" shows below.
    for (const char* special : {"Princess_Island", "DistantIsland_46_Fishing", "DistantIsland_47_Hunt",
                                "DistantIsland_48_Farm", "Hub"})
        EXPECT_TRUE(levels.IsSpecialDistantIsland(special)) << special;
    EXPECT_FALSE(levels.IsSpecialDistantIsland("Level"));
    EXPECT_FALSE(levels.IsSpecialDistantIsland("hub"));

    const LevelCanvasSettings hub = levels.GetLevelCanvasSettings("Hub");
    EXPECT_TRUE(hub.HideStoreButton());
    EXPECT_TRUE(hub.UseHomeEditor());
    EXPECT_FALSE(hub.HideHeroButton());
    // An unknown level gives a settings object with an empty name, not null, so callers can read
    // the flags without a check.
    const LevelCanvasSettings none = levels.GetLevelCanvasSettings("Level_9");
    EXPECT_EQ(none.Name(), "");
    for (bool flag :
         {none.HideHeroButton(), none.HideInventoryButton(), none.HideHomeFakeButton(),
          none.HideStoreButton(), none.HideLeaderboardButton(), none.HideSeasonPassButton(),
          none.HideFarmPassButton(), none.HideEventButton(), none.DontShowUI(), none.UseHomeCanvasGroup(),
          none.UseHomeEditor(), none.UseHomeWardrobe(), none.UseHomeBuildingsView()})
        EXPECT_FALSE(flag);
    EXPECT_TRUE(levels.IgnorePositionForLevel("UndergroundLevel"));
    EXPECT_FALSE(levels.IgnorePositionForLevel("Level"));

    // Nothing is read into this object: these are the values in force when the JSON leaves the
    // keys out.
    const LevelSettings defaults;
    EXPECT_TRUE(defaults.UseIntro());
    EXPECT_EQ(defaults.IntroEnemyLevel(), 2);
    EXPECT_EQ(defaults.TeleportDelay(), 0.5f);
    EXPECT_EQ(defaults.RaidHub(), "Hub");
}

// Level_2 has an override with a count of 0, Level_4 one of type None, and Level_3 has two. The
// order of the containers is the order of the islands for GetPreviousIsland and
// GetLastUnlockedIsland.
constexpr const char* kIslands = R"({
    "_defaultIslandTripPrice": {"_type": "Money", "_count": 50},
    "_islandTripPriceOverrides": [{"_levelName": "Level_2", "_tripPrice": {"_type": "Money", "_count": 0}},
                                  {"_levelName": "Level_3", "_tripPrice": {"_type": "Gold", "_count": 4}},
                                  {"_levelName": "Level_4", "_tripPrice": {"_type": "None", "_count": 9}},
                                  {"_levelName": "Level_3", "_tripPrice": {"_type": "Gold", "_count": 99}}],
    "_islandMapContainers": [
        {"_levelName": "Level", "_type": "Wood"},
        {"_levelName": "Level_2", "_type": "Winter", "_missionsFromOtherIslands": ["L1_m9"],
         "_missionsFromOtherIslandsMask": "Winter_"},
        {"_levelName": "Level_3", "_type": "Cactus"}]
})";

TEST(WildIslandSettings, TripPricesAndIslands) {
    WildIslandSettings islands;
    ser::FromJsonText(kIslands, islands);
    const ResourceSet fallback(ResourceType::Money, 50);
    struct PriceCase {
        const char* island;
        ResourceSet price;
    };
    // An override of no amount or of type None does not make the trip free: Level_2 (Money 0) and
    // Level_4 (None 9) both cost the default 50 Money. For Level_3 the first entry wins, so the
    // price is 4 Gold and not 99.
    for (const PriceCase& c : {PriceCase{"Level_2", fallback}, PriceCase{"Level_3", {ResourceType::Gold, 4}},
                               PriceCase{"Level_4", fallback}, PriceCase{"Level_9", fallback},
                               PriceCase{" ", fallback}, PriceCase{"", fallback}})
        EXPECT_EQ(islands.IslandTripPrice(c.island), c.price) << c.island;

    struct TypeCase {
        const char* level;
        IslandMapType type;
    };
    // "Level" is listed with type Wood, yet its type is None, and the container lookup below gives
    // null for it as well. Being listed is therefore not enough to get a container.
    for (const TypeCase& c :
         {TypeCase{"Level", IslandMapType::None}, TypeCase{"Level_2", IslandMapType::Winter},
          TypeCase{"Level_9", IslandMapType::None}, TypeCase{"", IslandMapType::None}})
        EXPECT_EQ(islands.GetIslandMapTypeByLevelName(c.level), c.type) << c.level;
    EXPECT_EQ(islands.GetIslandMapContainerByLevelName("Level"), nullptr);
    EXPECT_EQ(islands.GetIslandMapContainerByLevelName("Level_3")->Type(), IslandMapType::Cactus);

    const LevelSettings levels;
    struct LocationCase {
        const char* level;
        bool orUnderground;
        bool island;
    };
    // "UndergroundLevel" counts as an island only when the flag asks for it. The flag does not
    // widen the answer to caves or blank names.
    for (const LocationCase& c :
         {LocationCase{"UndergroundLevel", false, false}, LocationCase{"UndergroundLevel", true, true},
          LocationCase{"Level", false, true}, LocationCase{"Hub", false, true},
          LocationCase{"Cave_1", true, false}, LocationCase{"  ", true, false}})
        EXPECT_EQ(islands.IsLocationIsland(c.level, c.orUnderground, levels), c.island) << c.level;

    // The previous island is the entry before it in the list. The first island and an unlisted one
    // have none.
    EXPECT_EQ(islands.GetPreviousIsland("Level"), std::nullopt);
    EXPECT_EQ(islands.GetPreviousIsland("Level_3"), "Level_2");
    EXPECT_EQ(islands.GetPreviousIsland("Level_9"), std::nullopt);
    EXPECT_EQ(islands.GetPreviousIsland(""), std::nullopt);

    std::set<std::string> completed;
    // Captures the set by reference, so the later changes to it alter what the same callback
    // answers.
    const auto wasCompleted = [&](const std::string& level) { return completed.contains(level); };
    EXPECT_EQ(islands.GetLastUnlockedIsland(wasCompleted), "Level");
    completed = {"Level", "Level_3"};
    // The answer is the first island in list order that is not completed. Level_3 being completed
    // does not carry the search past the gap at Level_2.
    EXPECT_EQ(islands.GetLastUnlockedIsland(wasCompleted), "Level_2");
    completed.insert("Level_2");
    EXPECT_EQ(islands.GetLastUnlockedIsland(wasCompleted), "Level_3") << "all completed: the last";
    // Without containers there is no last island to fall back on, even though the set still holds
    // three completed names.
    EXPECT_EQ(WildIslandSettings().GetLastUnlockedIsland(wasCompleted), std::nullopt);

    // Index 1 is Level_2, which has both a mission list and a mask. "L1_m9" matches the list,
    // "Winter_cave_3" matches the mask "Winter_", and "L1_m10" matches neither.
    const IslandMapContainer& winter = islands.IslandMapContainers()[1];
    EXPECT_TRUE(winter.HasMissionFromOtherIsland("L1_m9"));
    EXPECT_TRUE(winter.HasMissionFromOtherIsland("Winter_cave_3"));
    EXPECT_FALSE(winter.HasMissionFromOtherIsland("L1_m10"));
    EXPECT_FALSE(islands.IslandMapContainers()[0].HasMissionFromOtherIsland(""));
    EXPECT_TRUE(islands.ShowMapAfterExploreIsland("Level_2"));
}

TEST(VezoderuSettings, CatalogueWithDefaults) {
    // The catalogue holds just White, Green, Emblem_0 and Pattern2, so Blue, Red and the other
    // patterns exercise the fallbacks. The premium pattern is given as the number 3, which is read
    // as the enum value of Pattern4.
    const char* text = R"({
        "_premiumVezoderuColors": ["Texture1"], "_premiumVezoderuEmblems": ["Emblem_5"], "_premiumVezoderuPatterns": [3],
        "_vezoderuColors": [{"_type": "White", "_color": {"r": 1, "g": 1, "b": 1, "a": 1}},
                            {"_type": "Green", "_color": {"r": 0, "g": 0.5, "b": 0, "a": 1}}],
        "_vezoderuEmblems": [{"_type": "Emblem_0", "_view": "Flags/e0"}],
        "_vezoderuPatterns": [{"_type": "Pattern2", "_view": "Flags/p2"}]})";
    VezoderuSettings flags;
    ser::FromJsonText(text, flags);
    // The text sets none of these default types; they come from the settings object itself.
    EXPECT_EQ(flags.DefaultVezoderuColorType(), VezoderuColorType::Green);
    EXPECT_EQ(flags.DefaultVezoderuEmblemType(), VezoderuEmblemType::Emblem_0);
    EXPECT_EQ(flags.DefaultVezoderuEmblemColorType(), VezoderuColorType::White);
    EXPECT_EQ(flags.DefaultVezoderuPatternType(), VezoderuPatternType::Pattern1);
    EXPECT_EQ(flags.DefaultVezoderuPatternColorType(), VezoderuColorType::Red);
    EXPECT_TRUE(flags.IsVezoderuColorPremium(VezoderuColorType::Texture1));
    EXPECT_FALSE(flags.IsVezoderuColorPremium(VezoderuColorType::Texture2));
    EXPECT_TRUE(flags.IsVezoderuEmblemPremium(VezoderuEmblemType::Emblem_5));
    EXPECT_TRUE(flags.IsVezoderuPatternPremium(VezoderuPatternType::Pattern4));
    EXPECT_TRUE(flags.VezoderuColors().empty()) << "the catalogue is designer data";

    const nlohmann::json designer = nlohmann::json::parse(text);
    // Fills the catalogue from the same text. The lookups below dereference their results, so they
    // depend on this step.
    flags.ReadDesignerFields(ser::JsonReader(designer, nullptr));
    EXPECT_EQ(flags.GetVezoderuColor(VezoderuColorType::Green)->Color().g, 0.5f);
    // Blue is not in the catalogue, and each variant falls back to its own default: Green for the
    // flag colour, White for the emblem.
    EXPECT_EQ(flags.GetVezoderuColorOrDefault(VezoderuColorType::Blue)->Type(), VezoderuColorType::Green);
    EXPECT_EQ(flags.GetVezoderuColorOrEmblemDefault(VezoderuColorType::Blue)->Type(),
              VezoderuColorType::White);
    // The fallback goes one step only. The pattern colour default is Red, which the catalogue
    // lacks, so the result is null and callers must check for it.
    EXPECT_EQ(flags.GetVezoderuColorOrPatternDefault(VezoderuColorType::Blue), nullptr)
        << "Red is missing too";
    EXPECT_EQ(flags.GetVezoderuColorOrPatternDefault(VezoderuColorType::White)->Type(),
              VezoderuColorType::White);
    EXPECT_EQ(flags.GetVezoderuEmblemOrDefault(VezoderuEmblemType::Emblem_7)->View(), "Flags/e0");
    EXPECT_EQ(flags.GetVezoderuPatternOrDefault(VezoderuPatternType::Pattern2)->View(), "Flags/p2");
    // Pattern3 falls back to the default Pattern1, which is absent too.
    EXPECT_EQ(flags.GetVezoderuPatternOrDefault(VezoderuPatternType::Pattern3), nullptr);
}

}  // namespace
}  // namespace wf::settings
