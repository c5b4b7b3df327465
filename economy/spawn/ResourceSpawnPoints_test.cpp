// The pick-up spawn points: shells on their points and the piles of game events.
#include "economy/spawn/SpawnPoints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/core/NimboGameSettings.h"
#include "economy/resources/Resource.h"
#include "economy/spawn/SpawnPileTestSupport.h"
#include "economy/spawn/ZoneRespawnRecords.h"
#include "engine/core/Random.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "scene/registries/Zone.h"
#include "settings/SettingsEnums.h"
#include "storage/save/IslandZoneUpdateContainer.h"

namespace wf::economy {
namespace {

using testing::SpawnPileTest;

// Follows one point through laying, taking back and collecting, to keep the last two apart: only
// collecting may raise the event and empty the zone's saved choice.
TEST_F(SpawnPileTest, AShellPointLaysAShellTakesItBackAndClearsItsZoneWhenTheShellIsCollected) {
    testing::TempDir dir;
    // A single kind with chance 1 leaves the draw no other outcome, so a shell is sure to lie on
    // the point.
    testing::WriteFile(dir / "GameSettings.json",
                       R"({"_zoneSetting": {"_shellSpawnChances": [{"_type": "Shell", "_chance": 1}]}})");
    Resources::SetRoot(dir.Path());
    // Reset after the root has moved, so that the settings are read from the file just written and
    // not kept from an earlier test.
    app::NimboGameSettings<>::ResetForTests();
    scene::Zone* beach = MakeZone("Beach");
    auto* point = MakeElement<ResourceSpawnPoint>(beach, "Shells");
    int collected = 0;
    point->ShellWasCollected.Subscribe([&] { ++collected; });
    storage::IslandZoneUpdateContainer& record =
        records->records[static_cast<int>(ZoneRespawnFamily::ResourceSpawnPoint)];
    // No manager runs here, so the choice is written by hand; without it the record would be empty
    // from the start and the last check on it would pass for nothing.
    record.SetActiveElement(beach->Id(), point->Id());

    point->SetActive(true);
    Resource* shell = point->LyingResource();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->Placement(), ResourceSpawnPoint::Placement);
    point->SetActive(true);
    EXPECT_EQ(point->LyingResource(), shell) << "one shell at a time";
    point->SetActive(false);
    EXPECT_FALSE(shell->gameObject()->ActiveSelf()) << "taken back to the factory";
    EXPECT_EQ(record.GetActiveElement(beach->Id()), point->Id()) << "taking it back is no collection";

    point->SetActive(true);
    // The point is asked for its shell anew, because the one held in the variable has gone back to
    // the factory.
    point->LyingResource()->Collect(*collector);
    EXPECT_FALSE(point->Active());
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(record.GetActiveElement(beach->Id()), "");
    app::NimboGameSettings<>::ResetForTests();
    Resources::Reset();
}

// The kind a point lays follows the engine's random source, so a seeded run lays the same shells again.
TEST_F(SpawnPileTest, AShellPointsKindsRepeatWithTheEnginesSeed) {
    testing::TempDir dir;
    testing::WriteFile(dir / "GameSettings.json", R"({"_zoneSetting": {"_shellSpawnChances": [
        {"_type": "Shell", "_chance": 0.5}, {"_type": "ShellConch", "_chance": 0.25}]}})");
    Resources::SetRoot(dir.Path());
    app::NimboGameSettings<>::ResetForTests();
    factory->SetTemplates(
        {MakeTemplate(settings::ResourceType::Shell), MakeTemplate(settings::ResourceType::ShellConch)});
    auto* point = MakeElement<ResourceSpawnPoint>(MakeZone("Beach"), "Shells");
    auto kinds = [point] {
        std::vector<settings::ResourceType> laid;
        // The point is switched off after each draw, since while active it keeps its shell and
        // would not draw again. A round that lays nothing is noted as None and so is part of the
        // comparison.
        for (int i = 0; i < 24; ++i) {
            point->SetActive(true);
            laid.push_back(point->LyingResource() ? point->LyingResource()->Type()
                                                  : settings::ResourceType::None);
            point->SetActive(false);
        }
        return laid;
    };
    Random::InitState(95);
    const std::vector<settings::ResourceType> first = kinds();
    Random::InitState(95);
    EXPECT_EQ(kinds(), first);
    // Both kinds have to occur, or two equal runs of one kind would say nothing about the draw.
    EXPECT_NE(std::count(first.begin(), first.end(), settings::ResourceType::Shell), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), settings::ResourceType::ShellConch), 0);
    app::NimboGameSettings<>::ResetForTests();
    Resources::Reset();
}

TEST_F(SpawnPileTest, AnEventPileLiesOnACircleOrAtThePointAndRaisesClearedWhenTaken) {
    scene::Zone* beach = MakeZone("Beach");
    auto* point = MakeElement<GameEventResourceSpawnPoint>(beach, "Pile");
    point->GetTransform().SetPosition(Vector3(5, 0, 5));
    int cleared = 0;
    point->Cleared.Subscribe([&](GameEventResourceSpawnPoint&) { ++cleared; });

    point->LayOut(settings::ResourceType::Shell, 3);
    ASSERT_EQ(point->Resources().size(), 3u);
    for (const Ref<Resource>& shell : point->Resources())
        EXPECT_NEAR(Flat(shell->GetTransform().Position(), Vector3(5, 0, 5)), 0.8f, 1e-3f);
    // The pointers are copied first, so that collecting does not rely on the point's own list
    // staying unchanged.
    std::vector<Resource*> lying;
    for (const Ref<Resource>& shell : point->Resources()) lying.push_back(shell.Get());
    lying[0]->Collect(*collector);
    lying[1]->Collect(*collector);
    EXPECT_EQ(cleared, 0);
    lying[2]->Collect(*collector);
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(point->Active());

    Frames(30);
    point->LayOut(settings::ResourceType::Shell, 1);
    ASSERT_EQ(point->Resources().size(), 1u);
    // A pile of one has no circle: its distance from the point is 0, where each of the three lay
    // 0.8 away.
    EXPECT_NEAR(Flat(point->Resources()[0]->GetTransform().Position(), Vector3(5, 0, 5)), 0, 1e-3f);
    Resource* single = point->Resources()[0].Get();
    point->SetActive(false);
    EXPECT_FALSE(single->gameObject()->ActiveSelf()) << "turning inactive returns the pick-up to its factory";
    // Still 1 from the first pile: taking a pick-up back does not count as clearing.
    EXPECT_EQ(cleared, 1);
}

}  // namespace
}  // namespace wf::economy
