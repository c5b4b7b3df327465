/*
 * Checks arena layouts and enemy waves against small hand-made templates whose sizes make each
 * position easy to work out. The fixture loads a compact configuration, builds the templates and
 * hands both to a generator; the layout tests then run the generator directly and read back the
 * placed chunks, doors and fog. Further tests call the wave drawing on its own, feed in
 * configuration values outside the design rules, and run the level-loaded handler with a location
 * in the scene. Expected random results come either from repeating the draws with the same seed or
 * from listing each permitted outcome.
 */
#include "caves/CaveGenerator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "caves/AIEnemyPose.h"
#include "caves/CaveRoomTrigger.h"
#include "caves/DungeonDoor.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/testing/TestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "session/location/Location.h"
#include "settings/GameSettingsData.h"
#include "storage/save/ResourceStorageTestSupport.h"
#include "storage/save/SaveWorldMembers.h"

namespace wf::caves {
namespace {

using app::RemoteConfigUtils::ApplyRemoteConfig;
using D = CaveChunkDirection;
using T = CaveChunkType;

// One opening set means that only index 0 of the default mode is fixed; later indices draw from
// the three sets below it. Those have ways of 2, 3 and 4 and different first room kinds, so a
// result shows which set was drawn.
constexpr const char* kArena = R"({"_arenaSettings": {
    "_firstArenaRoomSets": [{"_way": ["Right", "Up", "Up", "Left"], "_rooms": []}],
    "_firstArenaRoomDifficulty": [1, 2, 3],
    "_arenaRoomSets": [{"_way": ["Up", "Up"], "_rooms": ["Room6x4"]},
                       {"_way": ["Up", "Up", "Up"], "_rooms": ["Room6x6"]},
                       {"_way": ["Up", "Up", "Up", "Up"], "_rooms": ["Room4x4", "Dealer"]}],
    "_arenaRoomDifficulty": [2],
    "_enemyClasses": [{"Class": "Soldier", "Difficulty": 4}, {"Class": "Tank", "Difficulty": 7}],
    "_chunkDifficulties": [{"_type": "Room4x4", "_difficulties": [10, 20, 30]},
                           {"_type": "Room6x6", "_difficulties": [14]}],
    "_arenaBossCompanionClasses": ["Swarm"]}})";

// An arena scene's generator with a template of every type: four-sided rooms of half size 6 with a room
// of four poses, a four-sided entering chunk with a spawn point, corridors of half length 2 with a door,
// an exit with its boss room.
class CaveGeneratorTest : public storage::testing::RegisteredSaveTest {
protected:
    void SetUp() override {
        RegisteredSaveTest::SetUp();
        ApplyRemoteConfig(settings, kArena);
        templates = GameObject::Create("Templates");
        // Switched off before any template is added, so the templates sit under an inactive parent
        // from the start.
        templates->SetActive(false);
        // Two templates share the type Room4x4 so that the template draw has a real choice. The
        // list order matters, because the generator keeps it within a type.
        std::vector<CaveChunk*> chunks{Chunk("Entering", T::Entering, 5, false, 0, true),
                                       Chunk("RoomA", T::Room4x4, 6, true, 4),
                                       Chunk("RoomB", T::Room4x4, 6, true, 4),
                                       Chunk("Wide", T::Room6x4, 6, true, 4),
                                       Chunk("Big", T::Room6x6, 6, true, 4),
                                       Chunk("Dealer", T::Dealer, 4),
                                       Corridor("Horizontal", T::HorizontalCorridor),
                                       Corridor("Vertical", T::VerticalCorridor),
                                       Chunk("Exit", T::Exit, 8, true, 1)};
        generator = GameObject::Create("Generator")->AddComponent<CaveGenerator>();
        generator->SetChunks(chunks);
        // The generator stores this pointer rather than a copy, so a test can apply more
        // configuration to the same object and see it in the next layout.
        generator->SetSettings(&settings);
        fog = GameObject::Create("Fog");
        generator->SetFogOfWar(&fog->GetTransform());
    }

    GameObject* Child(GameObject* parent, const char* name, Vector3 local) {
        GameObject* child = GameObject::Create(name, &parent->GetTransform());
        child->GetTransform().SetLocalPosition(local);
        return child;
    }

    // Builds a template with a pose on each side, at distance half from its centre. A chunk
    // entered at a point therefore has its centre half further on, and its opposite side twice
    // half further on. The optional spawn point lies one unit towards +z.
    CaveChunk* Chunk(const char* name, CaveChunkType type, float half, bool room = false, int poses = 0,
                     bool spawn = false) {
        GameObject* go = GameObject::Create(name, &templates->GetTransform());
        std::vector<CaveChunk::Exit> exits;
        const std::pair<D, Vector3> sides[] = {{D::Up, {0, 0, half}},
                                               {D::Down, {0, 0, -half}},
                                               {D::Left, {-half, 0, 0}},
                                               {D::Right, {half, 0, 0}}};
        for (const auto& [direction, at] : sides)
            exits.push_back({direction, Ref<Transform>(&Child(go, "Exit", at)->GetTransform())});
        // Poses go under the room trigger, one unit apart. A chunk built without a room has no
        // trigger, and the wave helper below reports no waves for it.
        if (room) {
            GameObject* trigger = Child(go, "Room", {});
            trigger->AddComponent<CaveRoomTrigger>();
            for (int i = 0; i < poses; ++i)
                Child(trigger, "Pose", {float(i), 0, 0})->AddComponent<AIEnemyPose>();
        }
        auto* chunk = go->AddComponent<CaveChunk>();
        chunk->Setup(type, std::move(exits),
                     spawn ? &Child(go, "Spawn", {0, 0, 1})->GetTransform() : nullptr);
        return chunk;
    }

    // Builds a template open only at the two ends of its axis, 4 units apart. Entered at x 5
    // heading Right, its centre lies at x 7 and the next chunk is entered at x 9.
    CaveChunk* Corridor(const char* name, CaveChunkType type) {
        GameObject* go = GameObject::Create(name, &templates->GetTransform());
        const bool vertical = type == T::VerticalCorridor;
        std::vector<CaveChunk::Exit> exits{
            {vertical ? D::Down : D::Left,
             Ref<Transform>(
                 &Child(go, "Exit", vertical ? Vector3{0, 0, -2} : Vector3{-2, 0, 0})->GetTransform())},
            {vertical ? D::Up : D::Right,
             Ref<Transform>(
                 &Child(go, "Exit", vertical ? Vector3{0, 0, 2} : Vector3{2, 0, 0})->GetTransform())}};
        Child(go, "Door", {})->AddComponent<DungeonDoor>()->Setup(nullptr, nullptr, false, true);
        auto* chunk = go->AddComponent<CaveChunk>();
        chunk->Setup(type, std::move(exits));
        return chunk;
    }

    // Works for placed chunks because a copy is expected to carry its template's name.
    static std::string TemplateName(const CaveChunk* chunk) { return chunk->gameObject()->Name(); }

    std::vector<T> Types() const {
        std::vector<T> types;
        for (const CaveChunk* chunk : generator->Placed()) types.push_back(chunk->Type());
        return types;
    }
    // With the corridors left out, entry k is the chunk for step k of the way, and the exit comes
    // last.
    std::vector<T> Chunks() const {
        std::vector<T> types;
        for (T type : Types())
            if (type != T::HorizontalCorridor && type != T::VerticalCorridor) types.push_back(type);
        return types;
    }

    // An empty result can mean either a chunk without a room trigger or a trigger without waves.
    static std::vector<EnemyWave> WavesOf(const CaveChunk* chunk) {
        const CaveRoomTrigger* trigger = chunk->gameObject()->GetComponentInChildren<CaveRoomTrigger>();
        return trigger ? trigger->EnemyWaves() : std::vector<EnemyWave>{};
    }

    settings::GameSettingsData settings;
    GameObject* templates = nullptr;
    GameObject* fog = nullptr;
    CaveGenerator* generator = nullptr;
};

// Positions are sums of float offsets, so each axis is compared with a small tolerance; the text
// names the failing quantity.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(CaveGeneratorTest, TheFirstSetLaysTheChainOutSideBySideWithItsTiersAndFitsTheFog) {
    generator->Generate(EnemyLevelMode::Default, 0);
    // The entering field is the direction of travel into a chunk, not the side it is entered by: a
    // chunk reached by going Right is entered through its Left side.
    struct Expected {
        T type;
        int tier;
        D entering;
        Vector3 position;
    };
    // Each position follows from the half sizes. The entering chunk is centred at z 5 and left at
    // x 5; the corridor spans x 5 to 9; the room of half size 6 is centred at x 15. The dealer
    // takes tier 2 of {1, 2, 3} because it occupies a position as well, and the exit goes back to
    // the first entry.
    const Expected expected[] = {
        {T::Entering, -1, D::Up, {0, 0, 5}},   {T::HorizontalCorridor, -1, D::Right, {7, 0, 5}},
        {T::Room4x4, 1, D::Right, {15, 0, 5}}, {T::VerticalCorridor, -1, D::Up, {15, 0, 13}},
        {T::Dealer, 2, D::Up, {15, 0, 19}},    {T::VerticalCorridor, -1, D::Up, {15, 0, 25}},
        {T::Room4x4, 3, D::Up, {15, 0, 33}},   {T::HorizontalCorridor, -1, D::Left, {7, 0, 33}},
        {T::Exit, 1, D::Left, {-3, 0, 33}},
    };
    const std::vector<CaveChunk*>& placed = generator->Placed();
    // Stops the test on a mismatch, because the loop and the checks after it index into the list.
    ASSERT_EQ(placed.size(), std::size(expected));
    for (std::size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(placed[i]->Type(), expected[i].type);
        EXPECT_EQ(placed[i]->Difficulty(), expected[i].tier);
        EXPECT_EQ(placed[i]->Entering(), expected[i].entering);
        ExpectNear(placed[i]->GetTransform().Position(), expected[i].position, "position");
        EXPECT_EQ(placed[i]->GetTransform().Parent(), &generator->GetTransform());
    }
    // The chain starts at zero heading Up, so the first chunk's Down pose has to land exactly
    // there.
    ExpectNear(*placed[0]->GetExitPosition(D::Down), {0, 0, 0}, "the entering chunk's Down pose");
    ExpectNear(placed[0]->SpawnPoint(), {0, 0, 6}, "spawn point");
    // The first room is entered from its Left side: that pose lies on the corridor's Right pose.
    ExpectNear(*placed[2]->GetExitPosition(D::Left), *placed[1]->GetExitPosition(D::Right), "room entry");
    // The last corridor is travelled Left, so its Left pose meets the Right side of the exit, at x
    // 5.
    ExpectNear(*placed[8]->GetExitPosition(D::Right), *placed[7]->GetExitPosition(D::Left), "exit entry");
    EXPECT_TRUE(placed[8]->gameObject()->GetComponentInChildren<CaveRoomTrigger>()->HasBoss());
    // The settings name a companion class, yet at tier 1 the boss is expected to stand alone.
    EXPECT_TRUE(placed[8]->gameObject()->GetComponentInChildren<CaveRoomTrigger>()->BossCompanions().empty());
    EXPECT_EQ(WavesOf(placed[2]).size(), 1u) << "one wave per room by default";
    EXPECT_EQ(generator->Doors().size(), 4u) << "one door per corridor";

    // The box holds the generator's unit cube and every chunk's placement point: x -0.5..15, z -0.5..33.
    ExpectNear(fog->GetTransform().LocalScale(), {(15.5f + 48) / 10, 0.1f, (33.5f + 48) / 10}, "fog scale");
    // The box centre is (-0.5 + 15) / 2 = 7.25 in x and (-0.5 + 33) / 2 = 16.25 in z; only z gets
    // the shift of 12.
    ExpectNear(fog->GetTransform().Position(), {7.25f, 0, 16.25f + 12}, "fog position");
}

TEST_F(CaveGeneratorTest, WaysOfEachLengthPutTheDealerHalfWayAndTheExitLast) {
    // The dealer's step is the way length halved and rounded down: 1 for lengths 2 and 3, 2 for
    // lengths 4 and 5. For length 1 it would be step 0, which belongs to the entering chunk, so no
    // dealer appears.
    const std::vector<std::pair<std::string, std::vector<T>>> cases = {
        {R"(["Up"])", {T::Entering, T::Exit}},
        {R"(["Up", "Up"])", {T::Entering, T::Dealer, T::Exit}},
        {R"(["Up", "Up", "Up"])", {T::Entering, T::Dealer, T::Room4x4, T::Exit}},
        {R"(["Up", "Up", "Up", "Up"])", {T::Entering, T::Room4x4, T::Dealer, T::Room4x4, T::Exit}},
        {R"(["Up", "Up", "Up", "Up", "Up"])",
         {T::Entering, T::Room4x4, T::Dealer, T::Room4x4, T::Room4x4, T::Exit}},
    };
    for (const auto& [way, chunks] : cases) {
        SCOPED_TRACE(way);
        // Replaces the opening sets with a single one, so index 0 lays out exactly the way under
        // test.
        ApplyRemoteConfig(settings,
                          R"({"_arenaSettings": {"_firstArenaRoomSets": [{"_way": )" + way + "}]}}");
        generator->Generate(EnemyLevelMode::Default, 0);
        EXPECT_EQ(Chunks(), chunks);
        // A chain of five chunks has four corridors, which makes nine placed objects.
        EXPECT_EQ(Types().size(), chunks.size() * 2 - 1) << "a corridor between every two chunks";
    }
}

TEST_F(CaveGeneratorTest, SeedsFollowTheModeAndRandomSetsDrawTheWayThenTheRooms) {
    struct Case {
        EnemyLevelMode mode;
        int index, seed;
    };
    for (const Case& c : {Case{EnemyLevelMode::Default, 3, 15}, Case{EnemyLevelMode::Default, 0, 0},
                          Case{EnemyLevelMode::SpecialRaid, 3, 3}, Case{EnemyLevelMode::SpecialRaid, 7, 7}})
        EXPECT_EQ(CaveGenerator::Seed(c.mode, c.index), c.seed);
    // 5 times 1 << 30 is 5368709120, beyond the int range, so the seed stops at the upper limit
    // instead of wrapping.
    EXPECT_EQ(CaveGenerator::Seed(EnemyLevelMode::Default, 1 << 30), std::numeric_limits<int>::max());

    // Different values for the two indices show that each mode reads its own.
    SaveOf<storage::SaveWorldMembers>().SetArenaLevelIndex(3);
    SaveOf<storage::SaveWorldMembers>().SetSpecialArenaLevelIndex(2);
    EXPECT_EQ(CaveGenerator::GetArenaLevelIndex(EnemyLevelMode::Default), 3);
    EXPECT_EQ(CaveGenerator::GetArenaLevelIndex(EnemyLevelMode::SpecialRaid), 2);

    // Way lengths 2, 3 and 4 tell the drawn way apart; the room kinds tell the second draw apart.
    const std::vector<std::size_t> lengths{3, 4, 5};
    // The default cases start at index 1, because index 0 would take the opening set without
    // drawing. A special raid has no such sets, so its index 0 draws as well.
    for (const Case& c : {Case{EnemyLevelMode::Default, 1, 5}, Case{EnemyLevelMode::Default, 4, 20},
                          Case{EnemyLevelMode::SpecialRaid, 0, 0}, Case{EnemyLevelMode::SpecialRaid, 5, 5},
                          Case{EnemyLevelMode::SpecialRaid, 9, 9}}) {
        SCOPED_TRACE(c.index);
        // Repeats the generator's first two draws from the same seed. This holds only while the
        // generator draws nothing before the way and takes the rooms directly after it.
        Rng draws(c.seed);
        const int way = draws.Next(0, 3);
        const int rooms = draws.Next(0, 3);
        generator->Generate(c.mode, c.index);
        ASSERT_EQ(Chunks().size(), lengths[std::size_t(way)]);
        // Room kinds are visible only in a special raid, and the first set's way of two has just
        // the entering chunk and the dealer, leaving no room to look at.
        if (c.mode != EnemyLevelMode::SpecialRaid || way == 0) continue;
        // The first kind of each set, in set order. The third set begins with Room4x4, which is
        // also what a room is when no wide kind applies.
        const T kinds[] = {T::Room6x4, T::Room6x6, T::Room4x4};
        // The first room position is the third chunk of a way of 3 and the second of a way of 4.
        EXPECT_EQ(Chunks()[way == 1 ? 2 : 1], kinds[rooms]) << "room kind";
    }
}

TEST_F(CaveGeneratorTest, TheSameIndexGivesTheSameChunksTemplatesAndWaves) {
    for (EnemyLevelMode mode : {EnemyLevelMode::Default, EnemyLevelMode::SpecialRaid}) {
        // In the default mode index 0 covers the opening set, while 2 and 7 cover drawn layouts.
        for (int index : {0, 2, 7}) {
            SCOPED_TRACE(index);
            // Lays the arena out again on each call, so comparing two snapshots compares two full
            // runs, corridors and exit included.
            auto snapshot = [&] {
                generator->Generate(mode, index);
                std::vector<std::pair<std::string, std::vector<EnemyWave>>> result;
                for (const CaveChunk* chunk : generator->Placed())
                    result.emplace_back(TemplateName(chunk), WavesOf(chunk));
                return result;
            };
            const auto first = snapshot();
            EXPECT_EQ(snapshot(), first);
            if (mode != EnemyLevelMode::SpecialRaid) continue;
            // Other types are skipped: corridors, the entering chunk and the dealer have no room
            // trigger, and the exit holds the boss room.
            for (const CaveChunk* chunk : generator->Placed()) {
                if (chunk->Type() != T::Room6x6 && chunk->Type() != T::Room4x4 && chunk->Type() != T::Room6x4)
                    continue;
                EXPECT_EQ(WavesOf(chunk).size(), 3u) << "three waves in a hero raid";
            }
        }
    }
    // A set of names is enough here: over 29 different seeds both Room4x4 templates must turn up
    // at least once.
    std::set<std::string> rooms;
    for (int index = 1; index < 30; ++index) {
        generator->Generate(EnemyLevelMode::Default, index);
        for (const CaveChunk* chunk : generator->Placed())
            if (chunk->Type() == T::Room4x4) rooms.insert(TemplateName(chunk));
    }
    EXPECT_EQ(rooms, (std::set<std::string>{"RoomA", "RoomB"})) << "the template is drawn";
}

TEST(CaveWaves, ABudgetIsSpentClassByClassAndEachWaveStartsAgain) {
    const std::vector<settings::EnemyClassDescriptor> classes{{settings::AIEnemyClass::Soldier, 4},
                                                              {settings::AIEnemyClass::Tank, 7}};
    using C = settings::AIEnemyClass;
    // Two or three classes: after 4 + 4 the budget still has 2 left, so the third class may be either.
    const std::set<EnemyWave> allowed{{C::Soldier, C::Soldier, C::Soldier},
                                      {C::Soldier, C::Soldier, C::Tank},
                                      {C::Soldier, C::Tank},
                                      {C::Tank, C::Soldier},
                                      {C::Tank, C::Tank}};
    std::set<EnemyWave> seen;
    for (int seed = 0; seed < 60; ++seed) {
        Rng random(seed);
        // Each of the three waves gets the full budget of 10; a budget shared between them would
        // give waves outside the allowed set.
        const std::vector<EnemyWave> waves = DrawWaves(random, 10, 3, classes);
        ASSERT_EQ(waves.size(), 3u);
        for (const EnemyWave& wave : waves) {
            EXPECT_TRUE(allowed.count(wave)) << "seed " << seed;
            seen.insert(wave);
        }
    }
    // Equality also demands that every permitted wave was drawn at least once in these 180 waves,
    // so a class that is no longer picked in some position shows up.
    EXPECT_EQ(seen, allowed);
    Rng random(1);
    EXPECT_EQ(DrawWaves(random, 0, 2, classes), (std::vector<EnemyWave>{{}, {}})) << "no budget, empty waves";
}

// A designer or remote budget or wave count of any size: each wave stops at its cap and the room at its
// wave cap, at once and logged, instead of drawing billions of classes.
TEST(CaveWaves, AHugeBudgetOrWaveCountIsCappedAndLogged) {
    // At cost 1 the size of a wave equals its budget, which makes the cap directly visible.
    const std::vector<settings::EnemyClassDescriptor> cheap{{settings::AIEnemyClass::Soldier, 1}};
    const struct {
        int budget;
        int waveCount;
        std::size_t waves;
        std::size_t classes;
        const char* logged;
    } cases[] = {
        {kMaxWaveSize, kMaxWaveCount, kMaxWaveCount, kMaxWaveSize, nullptr},
        {kMaxWaveSize + 1, 1, 1, kMaxWaveSize, "stops at 50 enemies"},
        {2'000'000'000, 1, 1, kMaxWaveSize, "stops at 50 enemies"},
        {3, kMaxWaveCount + 1, kMaxWaveCount, 3, "fights 10 waves"},
        {2'000'000'000, 2'000'000'000, kMaxWaveCount, kMaxWaveSize, "fights 10 waves"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.budget) + " x " + std::to_string(c.waveCount));
        // Created anew for each case before the draw, so a message from one row is not counted for
        // another.
        LogCapture log;
        Rng random(1);
        const std::vector<EnemyWave> waves = DrawWaves(random, c.budget, c.waveCount, cheap);
        ASSERT_EQ(waves.size(), c.waves);
        for (const EnemyWave& wave : waves) EXPECT_EQ(wave.size(), c.classes);
        if (c.logged)
            EXPECT_TRUE(log.Contains(c.logged));
        else
            EXPECT_TRUE(log.Messages(LogType::Error).empty());
    }
}

// Remote configuration writes any field: a class that costs nothing, no classes, no room sets, no tiers,
// no waves. None of them may hang or crash the arena.
TEST_F(CaveGeneratorTest, RemoteValuesThatBreakTheDesignRulesLeaveAPlayableArena) {
    Rng random(3);
    // With both costs raised to 1, a budget of 5 buys five enemies whichever classes are drawn.
    // Taken as written, a cost of 0 or -3 would leave the budget unspent and the loop without an
    // end.
    const std::vector<EnemyWave> free =
        DrawWaves(random, 5, 1, {{settings::AIEnemyClass::Soldier, 0}, {settings::AIEnemyClass::Tank, -3}});
    ASSERT_EQ(free.size(), 1u);
    EXPECT_EQ(free[0].size(), 5u) << "a class below 1 counts as 1";
    // With nothing to draw from, the waves still exist but stay empty, so the wave count is kept.
    EXPECT_EQ(DrawWaves(random, 5, 2, {}), (std::vector<EnemyWave>{{}, {}}));

    ApplyRemoteConfig(settings,
                      R"({"_arenaSettings": {"_enemyClasses": [{"Class": "Soldier", "Difficulty": 0}],
        "_arenaRoomSets": [], "_arenaRoomDifficulty": [], "_specialRaidWaweCount": 0}})");
    // The opening set and its tiers are not touched by this configuration, so index 0 still gives
    // the full chain.
    generator->Generate(EnemyLevelMode::Default, 0);
    EXPECT_EQ(Chunks(), (std::vector<T>{T::Entering, T::Room4x4, T::Dealer, T::Room4x4, T::Exit}));
    // Entry 2 is the first room, after the entering chunk and a corridor. Its tier 1 budget is 10
    // and the Soldier's cost of 0 counts as 1, which gives ten Soldiers.
    EXPECT_EQ(WavesOf(generator->Placed()[2]),
              (std::vector<EnemyWave>{EnemyWave(10, settings::AIEnemyClass::Soldier)}));

    // Index 5 lies past the single opening set, so both modes reach the emptied list of room sets.
    for (EnemyLevelMode mode : {EnemyLevelMode::Default, EnemyLevelMode::SpecialRaid}) {
        generator->Generate(mode, 5);
        EXPECT_EQ(Chunks(), (std::vector<T>{T::Entering, T::Exit})) << "no room sets: entering and exit only";
        EXPECT_TRUE(
            generator->Placed().back()->gameObject()->GetComponentInChildren<CaveRoomTrigger>()->HasBoss())
            << "no tiers: the exit keeps its boss room";
    }
    // Now the opening tiers are empty too, which sends the rooms of index 0 through the fallback
    // tier.
    ApplyRemoteConfig(settings, R"({"_arenaSettings": {"_firstArenaRoomDifficulty": []}})");
    generator->Generate(EnemyLevelMode::SpecialRaid, 0);
    generator->Generate(EnemyLevelMode::Default, 0);
    EXPECT_EQ(WavesOf(generator->Placed()[2]).size(), 1u) << "no tiers: the rooms fight at tier 1";
}

// The analytics events of the name the kit recorded.
int RecordedEvents(const std::string& name) {
    const auto path = platform::CorvKit::AnalyticsFilePath();
    // No file means that nothing has been recorded so far, which counts as zero.
    if (!std::filesystem::exists(path)) return 0;
    std::istringstream in(wf::testing::ReadFile(path));
    int count = 0;
    for (std::string line; std::getline(in, line);) {
        // The file is read as one JSON object per line. The call kind is tested first, so the name
        // is looked up only in event records; a const lookup does not add a missing key.
        const nlohmann::json call = nlohmann::json::parse(line);
        if (call["call"] == "trackEvent" && call["name"] == name) ++count;
    }
    return count;
}

TEST_F(CaveGeneratorTest, TheLevelLoadedHandlerPutsTheHerosSpawnPointInTheEnteringChunkAndReportsTheRaid) {
    GameObject* level = GameObject::Create("Arena");
    // The level stays inactive until the location has its arena flag and spawn point, and is
    // switched on only when complete.
    level->SetActive(false);
    auto* spawn = GameObject::Create("PlayerSpawnPoint", &level->GetTransform())
                      ->AddComponent<session::PlayerCharacterSpawnPoint>();
    auto* location = level->AddComponent<session::Location>();
    location->SetIsArena(true);
    location->SetSpawnPoint(spawn);
    level->SetActive(true);
    // The record may already hold events from earlier runs, so the test compares the count before
    // and after instead of expecting exactly one.
    const int before = RecordedEvents("raid_started");
    generator->OnLevelLoaded({});
    EXPECT_EQ(RecordedEvents("raid_started"), before + 1);
    ExpectNear(spawn->GetTransform().Position(), generator->Placed().front()->SpawnPoint(), "spawn point");
    // The entering chunk is centred at z 5 and its spawn child sits one unit further on. This
    // holds for any mode or index, as the chain starts with that chunk.
    ExpectNear(spawn->GetTransform().Position(), {0, 0, 6}, "spawn point");
}

}  // namespace
}  // namespace wf::caves
