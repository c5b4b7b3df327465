// Mines, senders, the gem mine and the wood converter: whole intervals credited within the room, a full
// storage holding the clock, the gem levels, the growing hand-over with its interstitial, the gem mine's
// hand-out, and the converter's sales.

#include <gtest/gtest.h>

#include "economy/production/ProductionTestSupport.h"
#include "services/ads/testing/PendingInterstitialAds.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::economy::testing {
namespace {

using settings::ResourceType;

// Fixture whose helper seeds a mine's saved record and wires its parts before the mine's object is
// activated, so the mine meets them on its first enable.
class MineTest : public ProductionTest {
protected:
    // A mine of the type whose storage's record already ran `away` seconds (stone: one a minute).
    ResourceMine* MakeMine(ResourceType type, const std::string& id, float away = 0,
                           ui::ResourceReviveTimer* radial = nullptr) {
        ResourceStorage* storage = MakeStorage(id, "mine_place");
        storage->GetGameObject().SetActive(true);
        // The record is found by the storage's id, so it has to be moved back in time before the
        // mine wakes and reads it. With `away` at 0 the record is left as it was.
        if (away > 0)
            SaveOf<storage::SaveFarmMembers>().GetResourceMineContainer(id).UpdateLastIterationTime(away);
        // The object starts inactive because the type, storage and timer are set one by one.
        // Activating it earlier would enable a mine with no storage.
        GameObject* object = Inactive("Mine " + id);
        auto* mine = object->AddComponent<ResourceMine>();
        mine->SetResourceType(type);
        mine->SetStorage(storage);
        mine->SetDiagramTimer(radial);
        object->SetActive(true);
        return mine;
    }
    int Held(ResourceMine& mine) { return mine.Storage()->GetResource(mine.GetResourceType()); }
};

// Stone takes 60 s each. 250 s away is 4 whole intervals (240 s) with 10 s over, and 50 s more
// completes the fifth stone. 1800 s away would be 30 stones, but a room of 5 cuts that to 5 and
// the remainder is dropped.
TEST_F(MineTest, AMineCreditsTheWholeIntervalsAwayWithinItsRoomAndAFullOneHoldsItsClock) {
    struct Case {
        const char* id;
        int room;
        float away;
        int credited;
        float timer;  // after the catch-up
    };
    const Case cases[] = {
        {"Quarry250", 10, 250, 4, 10},     // the next stone comes 50 s later
        {"QuarryFull", 5, 30 * 60, 5, 0},  // full: the clock is held at 0
    };
    session::GameplayData* gameplay = MakeGameplay();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The capacity is set before the mine is made, so the catch-up already sees this case's
        // room. Each case also has its own id and with it its own storage and record.
        gameplay->GetCapacityValue(ResourceType::Stone)->SetValue(static_cast<float>(c.room));
        ResourceMine* mine = MakeMine(ResourceType::Stone, c.id, c.away);
        Frames(2);
        EXPECT_EQ(Held(*mine), c.credited);
        EXPECT_NEAR(mine->Container()->Timer(), c.timer, 1e-3);
        Pass(50);
        Frames(2);
        // The full mine stays at 5, while the other goes from 4 to 5 because its 10 s left over
        // and the 50 s passed make one whole interval.
        EXPECT_EQ(Held(*mine), c.room == c.credited ? c.credited : c.credited + 1);
        if (c.room == c.credited) {
            EXPECT_EQ(mine->Container()->Timer(), 0.0f) << "no time is banked while full";
        }
    }
}

// The radial timer shows the time left of the cycle while the mine produces, and stays hidden once the mine
// is full.
TEST_F(MineTest, TheRadialTimerCountsTheCycleDownWhileTheMineProduces) {
    // Room for a single stone makes the mine full after one 60 s cycle, so one test covers both
    // the running and the hidden timer.
    MakeGameplay()->GetCapacityValue(ResourceType::Stone)->SetValue(1);
    GameObject* dial = GameObject::Create("Dial");
    auto* radial = dial->AddComponent<ui::ResourceReviveTimer>();
    radial->SetParts(dial->AddComponent<CanvasGroup>(), dial->AddComponent<Image>(), false);
    ResourceMine* mine = MakeMine(ResourceType::Stone, "Quarry", 0, radial);
    Frames(3);
    EXPECT_TRUE(radial->IsShown());
    EXPECT_NEAR(radial->Progress(), 1.0f, 0.01f) << "a whole minute left";
    // 30 of the 60 s are gone, which leaves half the dial. The second half below completes the
    // stone and fills the storage.
    Pass(30);
    Frames(1);
    EXPECT_NEAR(radial->Progress(), 0.5f, 0.01f);
    Pass(30);
    Frames(3);
    EXPECT_EQ(Held(*mine), 1);
    EXPECT_FALSE(radial->IsShown()) << "full: the mine stops and its timer hides";
}

// The mine's animation plays while it produces and stops once its storage is full.
TEST_F(MineTest, TheMinesAnimationPlaysWhileItProduces) {
    // With a capacity of 1, the 60 s passed below both finish the cycle and fill the storage.
    MakeGameplay()->GetCapacityValue(ResourceType::Stone)->SetValue(1);
    ResourceMine* mine = MakeMine(ResourceType::Stone, "Quarry");
    auto* wheel = GameObject::Create("Wheel")->AddComponent<Animation>();
    wheel->SetClip("Turn");
    mine->SetAnimation(wheel);
    Frames(3);
    EXPECT_TRUE(wheel->IsPlaying());
    Pass(60);
    Frames(3);
    // An assert, because a stopped animation proves nothing unless the storage is really full.
    ASSERT_EQ(Held(*mine), 1);
    EXPECT_FALSE(wheel->IsPlaying()) << "full";
}

// The interval of 7200 s is a speed value of 2 hours, and each interval yields 3 gems into a
// storage that holds 10.
TEST_F(MineTest, AGemMineMakesItsProductionValueEverySpeedValueInHours) {
    MakeGameplay();
    ResourceMine* mine = MakeMine(ResourceType::Sapphire, "SapphireMine");
    EXPECT_FLOAT_EQ(mine->Container()->Interval(), 7200.0f);
    EXPECT_FLOAT_EQ(mine->Container()->Multiplier(), 3.0f);
    EXPECT_EQ(mine->Storage()->GetResourceLimit(), 10);
    // Puts the clock at 0 so that the 7199 s are counted from a known start. One second short of
    // the interval must give nothing, and the next second must give all 3 at once.
    mine->Container()->UpdateLastIterationTime(0);
    Pass(7199);
    mine->ValidatePerformance();
    EXPECT_EQ(Held(*mine), 0);
    Pass(1);
    mine->ValidatePerformance();
    EXPECT_EQ(Held(*mine), 3);
}

// The 125 wood leave in 21 deposits: ten of 1 (10), ten of 10 (100), then the 15 that remain.
TEST_F(MineTest, AHandOverGrowsWithItsStreakAndLeavingAfterItAsksForTheInterstitial) {
    ResourceCollector* hero = MakeHero(0);
    // The limit lies well above 125, so the bag's room never shortens a deposit and the sizes show
    // the streak alone.
    SaveOf<storage::SaveStorageMembers>().SetResourcesLimit("PlayerStorage", 1000);
    std::vector<Update>& bag = Record("PlayerStorage");
    ResourceStorage* pile = MakeStorage("Pile", "pile");
    pile->GetGameObject().SetActive(true);
    pile->AddResource(ResourceType::Wood, 125, std::nullopt, true);
    GameObject* object = Inactive("Sender");
    auto* sender = object->AddComponent<ResourceSender>();
    sender->SetStorage(pile);
    object->SetActive(true);
    sender->OnBeginInteraction(*hero);
    // Runs 25 exchange intervals at 60 frames a second, a few more than the 21 deposits need, so
    // the pile is surely empty by the checks below.
    Frames(int(25 * hero->ExchangeInterval() * 60));
    std::vector<int> ticks = Deposits(bag);
    std::vector<int> expected(10, 1);
    expected.insert(expected.end(), 10, 10);
    expected.push_back(15);
    EXPECT_EQ(ticks, expected);
    EXPECT_EQ(bag.back().placement, "resource_sender");
    EXPECT_EQ(pile->GetResource(ResourceType::Wood), 0);
    sender->OnEndInteraction(*hero);
    ASSERT_EQ(ads->requests.size(), 1u);
    EXPECT_EQ(ads->requests[0].first, "ad_interstitial_get_resources");
    // Leaving without having received anything asks for nothing.
    sender->OnBeginInteraction(*hero);
    // The pile is empty by now, so this second visit hands over nothing and the request count has
    // to stay at 1.
    Frames(3);
    sender->OnEndInteraction(*hero);
    EXPECT_EQ(ads->requests.size(), 1u);
}

// The bag has room for 100 and the mine holds 5, so the missing Pickaxe upgrade is the one thing
// left that can stop the hand-out.
TEST_F(MineTest, AMineWithItsUpgradeMissingHandsOutNothing) {
    ResourceCollector* hero = MakeHero(0);
    SaveOf<storage::SaveStorageMembers>().SetResourcesLimit("PlayerStorage", 100);
    MakeGameplay()->GetCapacityValue(ResourceType::Stone)->SetValue(10);
    ResourceMine* mine = MakeMine(ResourceType::Stone, "LockedQuarry");
    mine->Storage()->AddResource(ResourceType::Stone, 5);
    mine->SetRequiredUpgrade(settings::UpgradeType::Pickaxe);
    mine->OnBeginInteraction(*hero);
    Frames(30);
    EXPECT_EQ(Held(*mine), 5);
}

TEST_F(MineTest, TheGemMineGivesWhatWasAskedAndNeverMoreThanItHolds) {
    // `given` is the smaller of `held` and `asked`, and `left` is `held - given`. The cases cover
    // an ask below, above and equal to what is held.
    struct Case {
        const char* id;
        int held;
        int asked;
        int given;
        int left;
    };
    // Taking max(asked, held) destroyed the surplus of a smaller ask and granted unmade gems for a larger
    // one.
    const Case cases[] = {{"GemsA", 5, 3, 3, 2}, {"GemsB", 5, 8, 5, 0}, {"GemsC", 4, 4, 4, 0}};
    MakeGameplay();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ResourceMine* inner = MakeMine(ResourceType::Sapphire, c.id);
        inner->Storage()->AddResource(ResourceType::Sapphire, c.held, std::nullopt, true);
        GameObject* object = Inactive("Special " + std::string(c.id));
        auto* id = object->AddComponent<scene::EntityId>();
        // The special mine carries the same id as the inner mine's storage, which is also the id
        // of the record read at the end of the loop.
        id->SetBaseId(c.id);
        auto* special = object->AddComponent<SpecialResourceMine>();
        special->SetParts(id, inner, nullptr);
        object->SetActive(true);
        // The cases share one player storage, so its gems pile up from case to case (3, then 8,
        // then 12). Only the difference shows what this case gave.
        const int before =
            SaveOf<storage::SaveStorageMembers>().GetResource("PlayerStorage", ResourceType::Sapphire);
        special->GiveResource(c.asked, "gem_mine_skip");
        EXPECT_EQ(SaveOf<storage::SaveStorageMembers>().GetResource("PlayerStorage", ResourceType::Sapphire) -
                      before,
                  c.given);
        EXPECT_EQ(special->ResourceAmount(), c.left);
        // Handing out also has to leave the mine's clock at 0.
        EXPECT_EQ(SaveOf<storage::SaveFarmMembers>().GetResourceMineContainer(c.id).Timer(), 0.0f);
    }
}

// From 7 wood at 3 wood for 5 money, two sales use 6 wood and bring 10 money. The last wood is
// less than a sale needs, so the converter stops by itself.
TEST_F(MineTest, TheConverterSellsWoodAtTheRateUntilTooLittleIsLeft) {
    ResourceCollector* hero = MakeHero(7);
    std::vector<Update>& bag = Record("PlayerStorage");
    GameObject* object = Inactive("Converter");
    auto* converter = object->AddComponent<ResourceConverter>();
    object->SetActive(true);
    EXPECT_EQ(converter->FromCount(), 3);
    EXPECT_EQ(converter->ToCount(), 5);
    std::vector<std::pair<ResourceType, int>> sold;
    EventConnection selling = converter->ResourceSold.Connect(
        [&sold](ResourceType type, int count) { sold.emplace_back(type, count); });
    converter->OnBeginInteraction(*hero);
    Frames(60);
    EXPECT_EQ(sold,
              (std::vector<std::pair<ResourceType, int>>{{ResourceType::Wood, 3}, {ResourceType::Wood, 3}}));
    EXPECT_EQ(SaveOf<storage::SaveStorageMembers>().GetResource("PlayerStorage", ResourceType::Wood), 1);
    EXPECT_EQ(SaveOf<storage::SaveStorageMembers>().GetResource("PlayerStorage", ResourceType::Money), 10);
    EXPECT_FALSE(converter->IsConverting());
    // Without this check an empty record would let the loop below pass without testing anything.
    ASSERT_FALSE(bag.empty());
    for (const Update& u : bag) EXPECT_EQ(u.placement, "resource_converter");
}

}  // namespace
}  // namespace wf::economy::testing
