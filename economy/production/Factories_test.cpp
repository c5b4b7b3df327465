// The processing factories: the catch-up of the time away within inputs and room, its finish events, the
// inputs per cycle, the capacity rules, a live cycle on the trusted clock, the group factory's buffer, and
// the pipeline and parallel factories.

#include <gtest/gtest.h>

#include <utility>

#include "economy/production/ProductionTestSupport.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "engine/ui/UITestSupport.h"
#include "storage/save/SaveTradePortMembers.h"

namespace wf::economy::testing {
namespace {

using settings::ResourceType;

// Adds a progress bar to what the base fixture builds. Two kinds of time are in play: Pass moves
// the clock by seconds, while Frames lets the engine run, so the tests follow a Pass with frames
// in which the factories can act on the new time.
class FactoryTest : public ProductionTest {
protected:
    // A progress bar on a canvas, with the canvas group it fades.
    static std::pair<ui::UIProgressBar*, CanvasGroup*> MakeBar() {
        Canvas* canvas = wf::testing::UiTest::MakeCanvas("Canvas");
        RectTransform& root = wf::testing::UiTest::MakeRect("Bar", &canvas->GetGameObject(), {0.5f, 0.5f},
                                                            {0.5f, 0.5f}, {200, 40});
        Image* fill = wf::testing::UiTest::MakeImage("Fill", &root.GetGameObject(), {200, 40});
        // A filled image can show a share of itself, which is how progress becomes visible. The
        // group is returned as well, because its alpha tells the tests whether the bar is faded in
        // or out.
        fill->SetType(Image::Type::Filled);
        auto* group = root.GetGameObject().AddComponent<CanvasGroup>();
        auto* bar = root.GetGameObject().AddComponent<ui::UIProgressBar>();
        bar->Setup(&root, fill, nullptr, group);
        return {bar, group};
    }
};

TEST_F(FactoryTest, TheCatchUpConvertsWholeCyclesWithinTheInputsAndTheRoomAndCarriesTheRest) {
    // The planks are what the output holds at the end, including those it held before, and the
    // carry is the time left on the cycle timer.
    struct Case {
        const char* what;
        float away;  // seconds, the interval being 6
        int inputs;
        int outputHeld;  // of the limit 10
        int planks;      // in the output afterwards
        int inputsLeft;
        float carry;
    };
    // In the third row 61 s make 10 cycles, enough for 20 inputs, but room for one plank admits
    // only 2. So 18 inputs stay, the output reaches 10, and 1 s is carried.
    const Case cases[] = {
        // min(3 cycles x 2, 5 inputs, room 10 x 2) = 5, rounded down to whole cycles: 4 inputs, 2 planks.
        {"three intervals", 3 * 6 + 2.5f, 5, 0, 2, 1, 2.5f},
        // A full output converts nothing, yet the whole cycles are spent all the same.
        {"full output", 3 * 6 + 2.5f, 5, 10, 10, 5, 2.5f},
        {"room for one plank", 10 * 6 + 1, 20, 9, 10, 18, 1},
        // Exactly one interval is no catch-up: the live cycle completes at once.
        {"one interval", 6, 5, 0, 0, 5, 6},
    };
    session::GameplayData* gameplay = MakeGameplay();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sawmill mill = MakeSawmill(c.inputs, true, c.what);
        gameplay->GetCapacityValue(ResourceType::WoodenPlank)->SetValue(10);
        if (c.outputHeld) mill.output->AddResource(ResourceType::WoodenPlank, c.outputHeld);
        // The time away has to be in the container before the settling, which spends whole cycles
        // of it and leaves the rest there: 20.5 s becomes 2.5 s.
        mill.factory->Container()->UpdateLastIterationTime(c.away);
        mill.factory->ProcessOfflineResources(true);
        EXPECT_EQ(mill.output->GetResource(ResourceType::WoodenPlank), c.planks);
        EXPECT_EQ(mill.input->GetResource(ResourceType::Wood), c.inputsLeft);
        EXPECT_NEAR(Timer(*mill.factory), c.carry, 1e-3);
        // Each case builds its own sawmill, so this one is destroyed and given a frame to go
        // before the next is made.
        Object::Destroy(&mill.factory->GetGameObject());
        Frames(1);
    }
}

TEST_F(FactoryTest, ACycleCutShortReturnsItsInputsAndTheCatchUpConvertsThem) {
    MakeGameplay()->GetCapacityValue(ResourceType::WoodenPlank)->SetValue(10);
    Sawmill mill = MakeSawmill(4);
    // Four wood are two cycles of 2. A cycle moves its inputs to the buffer when it begins, so the
    // wood of an unfinished cycle lies there and not in the input.
    Frames(10);
    ASSERT_TRUE(mill.factory->IsWorking());
    EXPECT_EQ(mill.buffer->GetResource(ResourceType::Wood), 2);
    // The live cycle ends on the trusted clock: one interval later the plank is out.
    Pass(6);
    Frames(3);
    EXPECT_EQ(mill.output->GetResource(ResourceType::WoodenPlank), 1);
    Frames(10);
    ASSERT_EQ(mill.buffer->GetResource(ResourceType::Wood), 2) << "the second cycle has begun";
    // Away in the background for ten minutes: the cycle is abandoned and the time settled.
    Application::SimulatePause(true);
    // The clock moves between pause and resume, so that the ten minutes count as time away. They
    // would cover 100 cycles, but the 2 wood returned from the buffer allow only one, which takes
    // the output from 1 to 2. If the buffer were not emptied before the catch-up, there would be
    // no input to convert and the output would stay at 1.
    Pass(600);
    Application::SimulatePause(false);
    Frames(3);
    EXPECT_EQ(mill.buffer->GetResource(ResourceType::Wood), 0);
    EXPECT_EQ(mill.input->GetResource(ResourceType::Wood), 0);
    EXPECT_EQ(mill.output->GetResource(ResourceType::WoodenPlank), 2);
}

// The bar over the factory appears with a cycle, follows the cycle's timer, and fades out once the inputs
// run out; a cycle with inputs still waiting keeps it up.
TEST_F(FactoryTest, TheBarShowsWhileCyclesRunFollowsTheTimerAndHidesWhenTheInputsRunOut) {
    MakeGameplay()->GetCapacityValue(ResourceType::WoodenPlank)->SetValue(10);
    auto [bar, group] = MakeBar();

    // Four wood give exactly two cycles, so the bar can be checked both between cycles and after
    // the last one.
    Sawmill mill = MakeSawmill(4);
    mill.factory->SetProgressBar(bar);
    Frames(10);
    ASSERT_TRUE(mill.factory->IsWorking());
    EXPECT_TRUE(mill.factory->IsProgressShown());
    Frames(30);
    EXPECT_FLOAT_EQ(group->Alpha(), 1) << "faded in";
    Pass(3);
    Frames(1);
    // The 30 frames of the fade would add 0.5 s, or 0.08 of the cycle, which is beyond the
    // tolerance. The bar therefore has to follow the clock that Pass moves and not the frame time.
    EXPECT_NEAR(bar->Progress(), 0.5f, 0.02f) << "half the 6 s cycle";
    Pass(3);
    Frames(20);
    EXPECT_EQ(mill.output->GetResource(ResourceType::WoodenPlank), 1);
    EXPECT_TRUE(mill.factory->IsProgressShown()) << "two wood still wait: the second cycle keeps the bar";
    Pass(6);
    // The bar fades over several frames once the second cycle is done, so its alpha is read only
    // after the fade has had time to end.
    Frames(40);
    EXPECT_EQ(mill.output->GetResource(ResourceType::WoodenPlank), 2);
    EXPECT_FALSE(mill.factory->IsProgressShown());
    EXPECT_FLOAT_EQ(group->Alpha(), 0) << "faded out with nothing left to saw";
}

TEST_F(FactoryTest, TheFastCatchUpFinishesOnceAndTheSlowOneOncePerCycle) {
    for (bool fast : {true, false}) {
        SCOPED_TRACE(fast);
        session::GameplayData* gameplay = MakeGameplay();
        // 20 wood are just what the 10 whole cycles in 61 s use up, and the limit of 100 leaves
        // room for all the planks. Both modes thus make 10 planks and differ only in how often
        // they report a finish.
        Sawmill mill = MakeSawmill(20, fast, fast ? "Fast" : "Slow");
        gameplay->GetCapacityValue(ResourceType::WoodenPlank)->SetValue(100);
        int finished = 0;
        EventConnection counting = mill.factory->OnFinishedProcess.Connect([&finished] { ++finished; });
        mill.factory->Container()->UpdateLastIterationTime(10 * 6 + 1);
        mill.factory->ProcessOfflineResources(true);
        EXPECT_EQ(finished, fast ? 1 : 10);
        EXPECT_EQ(mill.output->GetResource(ResourceType::WoodenPlank), 10);
        // The animal farm settles without finish events.
        mill.factory->Container()->UpdateLastIterationTime(7);
        // The first settling used all 20 wood, so without these 2 there would be nothing to
        // convert and the missing events would prove nothing. For the same reason the 7 s exceed
        // one interval, as exactly 6 s are no catch-up.
        mill.input->AddResource(ResourceType::Wood, 2);
        finished = 0;
        mill.factory->ProcessOfflineResources(false);
        EXPECT_EQ(finished, 0);
        Object::Destroy(&mill.factory->GetGameObject());
        // The gameplay data is made anew for each mode, so it goes together with the sawmill.
        Object::Destroy(&gameplay->GetGameObject());
        Frames(1);
    }
}

TEST_F(FactoryTest, TheInputsPerCycleComeFromTheSettingsWithinOneToAHundred) {
    // Each pair is a setting and the count the factory should use: 0 is raised to 1, 250 is cut to
    // 100, and 3 lies within the range and stays.
    const std::pair<int, int> cases[] = {{0, 1}, {250, 100}, {3, 3}};
    for (auto [setting, expected] : cases) {
        SCOPED_TRACE(setting);
        // Written before the sawmill is built, so the factory finds the setting whenever it reads
        // it.
        WriteSettings(setting);
        Sawmill mill = MakeSawmill(0, true, "Mill" + std::to_string(setting));
        EXPECT_EQ(mill.factory->FromCount(), expected);
        Object::Destroy(&mill.factory->GetGameObject());
        Frames(1);
    }
}

TEST_F(FactoryTest, AnOutputWithoutACapacityValueLogsAndTakesTheDefaultLimitButWoolDoesNotLog) {
    {
        // The capture begins before the sawmill is made because the message is logged while the
        // factory is set up. Its scope closes before the second capture opens, so the sawmill's
        // message cannot be mistaken for one from the shearing factory.
        LogCapture log;
        Sawmill mill = MakeSawmill(0);
        EXPECT_TRUE(
            log.Contains("Resource processing factory do not have saved resource limit. Set default 30"));
        EXPECT_EQ(mill.input->GetResourceLimit(), 30);
        EXPECT_EQ(mill.output->GetResourceLimit(), 30);
    }
    LogCapture log;
    ResourceStorage* in = MakeStorage("SheepIn");
    ResourceStorage* out = MakeStorage("WoolOut");
    // The object stays inactive until its storages are set, so the factory finds them when it
    // starts.
    GameObject* object = Inactive("Shearing");
    auto* shearing = object->AddComponent<ResourceProcessingFactory>();
    shearing->SetStorages(ResourceType::Sheep, in, ResourceType::Wool, out, MakeStorage("WoolBuffer"));
    object->SetActive(true);
    EXPECT_FALSE(log.Contains("do not have saved resource limit"));
    // Wool skips only the message: the default limit is applied all the same.
    EXPECT_EQ(out->GetResourceLimit(), 30);
}

TEST_F(FactoryTest, AFactoryReadsItsTypeAndTheLevelOfItsOwnCapacityUpgrade) {
    GameObject* object = Inactive("Dairy");
    auto* id = object->AddComponent<scene::EntityId>();
    id->SetBaseId("Dairy_1");
    // This object is never switched on, so the type and the level have to be available from the
    // setup and the save alone.
    auto* dairy = object->AddComponent<ResourceProcessingFactory>();
    dairy->SetStorages(ResourceType::Wood, MakeStorage("DairyIn"), ResourceType::Milk,
                       MakeStorage("DairyOut"), MakeStorage("DairyBuffer"));
    EXPECT_EQ(dairy->LevelIndex(), 0) << "without a dedicated id";
    dairy->SetDedicatedId(id);
    // The level is stored under the factory's base id and the upgrade that goes with its output,
    // here milk. LevelIndex has already answered 0 once, so the 2 below also shows that the
    // earlier answer is not kept.
    SaveOf<storage::SaveTradePortMembers>()
        .GetDedicatedUpgradeLevelContainer("Dairy_1", settings::UpgradeType::MilkFactoryCapacity)
        .SetLevelIndex(2);
    EXPECT_EQ(dairy->TargetResourceType(), ResourceType::Milk);
    EXPECT_EQ(dairy->LevelIndex(), 2);
    EXPECT_EQ(MakeSawmill(0, true, "Plain").factory->LevelIndex(), 0) << "a factory without its own upgrade";
}

TEST_F(FactoryTest, AGroupFactoryConvertsBySmallestInputAndBuffersEachType) {
    MakeGameplay()->GetCapacityValue(ResourceType::WoodenPlank)->SetValue(10);
    ResourceStorage* wood = MakeStorage("GroupWood");
    ResourceStorage* stone = MakeStorage("GroupStone");
    ResourceStorage* out = MakeStorage("GroupOut");
    ResourceStorage* buffer = MakeStorage("GroupBuffer");
    // The inputs, the output and the buffer are switched on before the workshop that uses them.
    for (ResourceStorage* s : {wood, stone, out, buffer}) s->GetGameObject().SetActive(true);
    GameObject* object = Inactive("Workshop");
    auto* workshop = object->AddComponent<ResourceGroupProcessingFactory>();
    workshop->SetStorages({{ResourceType::Wood, wood}, {ResourceType::Stone, stone}},
                          {ResourceType::WoodenPlank, out}, buffer);
    object->SetActive(true);
    wood->AddResource(ResourceType::Wood, 3);
    stone->AddResource(ResourceType::Stone, 7);
    ASSERT_EQ(workshop->FromCount(), 2);
    // A conversion takes the same number from each input, so the smaller one decides: 3 wood
    // against 7 stone gives 3. No frame is run in this test, so no live cycle competes with the
    // moves made by hand below.
    EXPECT_EQ(workshop->GetResourcesCountToConvert(), 3);
    EXPECT_EQ(workshop->SourceResourceTypes(), (std::vector{ResourceType::Wood, ResourceType::Stone}));
    workshop->MoveResourcesToBuffer();
    EXPECT_EQ(buffer->GetResource(ResourceType::Wood), 2);
    EXPECT_EQ(buffer->GetResource(ResourceType::Stone), 2);
    // The move leaves 1 wood and 5 stone. The count is the smaller input, 1, plus the 4 units in
    // the buffer, not the sum of everything held.
    EXPECT_EQ(workshop->GetResourceCount(), 1 + 4);
    workshop->MoveResourcesFromBuffer();
    // The shared buffer keeps its types apart, so each input gets its own units back: 1 + 2 wood
    // and 5 + 2 stone.
    EXPECT_EQ(wood->GetResource(ResourceType::Wood), 3);
    EXPECT_EQ(stone->GetResource(ResourceType::Stone), 7);
}

TEST_F(FactoryTest, APipelineSlotTakesOneUnitWhenEmptyGivesTheBonusAndIsEmptyAgainOnceTaken) {
    session::GameplayData* gameplay = MakeGameplay(2);  // produce bonus 2 for wool
    ASSERT_EQ(gameplay->GetFactoryProduceBonus(ResourceType::Wool), 2);
    GameObject* object = Inactive("ShearingShed");
    auto* shed = object->AddComponent<PipelineProcessingFactory>();
    shed->SetTypes(ResourceType::Sheep, ResourceType::Wool);
    std::vector<PipelineProcessingFactoryPack*> packs;
    // Each pen has its own input and output. The pens are complete and active before the shed is
    // switched on, so it starts with all three slots.
    for (int i = 0; i < 3; ++i) {
        GameObject* slot = Inactive("Pen" + std::to_string(i));
        auto* pack = slot->AddComponent<PipelineProcessingFactoryPack>();
        ResourceStorage* from = MakeStorage("PenIn" + std::to_string(i));
        ResourceStorage* to = MakeStorage("PenOut" + std::to_string(i));
        from->GetGameObject().SetActive(true);
        to->GetGameObject().SetActive(true);
        pack->SetStorages(from, to);
        slot->SetActive(true);
        shed->Packs().emplace_back(pack);
        packs.push_back(pack);
    }
    object->SetActive(true);
    EXPECT_FLOAT_EQ(shed->Interval(), 10.0f);
    EXPECT_EQ(shed->GetAvailablePlace(), 3);
    shed->AddAnimal();
    shed->AddAnimal();
    EXPECT_EQ(shed->GetAvailablePlace(), 1);
    Pass(10);
    Frames(3);
    int held = 0;
    // Summed over all pens, so the check does not depend on which pens the units went to: two
    // units at 2 + 1 wool make 6.
    for (PipelineProcessingFactoryPack* pack : packs) held += pack->To()->GetResource(ResourceType::Wool);
    EXPECT_EQ(held, 6) << "each unit gives the bonus + 1";
    EXPECT_EQ(shed->GetAvailablePlace(), 1) << "slots holding outputs take no unit";
    // Only one pen is free, so the second call finds no place for its unit. The count has to stop
    // at 0 and not go below.
    shed->AddAnimal();
    shed->AddAnimal();
    EXPECT_EQ(shed->GetAvailablePlace(), 0);
    EXPECT_FALSE(shed->CanBeFilled());
    // The outputs of one holding slot are taken: it is empty and takes a unit again.
    for (PipelineProcessingFactoryPack* pack : packs)
        if (pack->To()->GetResource(ResourceType::Wool) > 0) {
            // The 3 wool are everything one unit gave, so this pen becomes empty. Stopping after
            // one pen opens exactly one place: of the other two, one still holds its wool and the
            // other its unit.
            pack->To()->RemoveResource(ResourceType::Wool, 3);
            break;
        }
    EXPECT_EQ(shed->GetAvailablePlace(), 1);
    EXPECT_TRUE(shed->CanBeFilled());
}

// A slot's bar starts hidden, fades in while its unit is processed, follows the slot's timer and fades out
// with the output.
TEST_F(FactoryTest, APipelineSlotShowsItsBarOnlyWhileItsUnitIsProcessed) {
    MakeGameplay();
    GameObject* object = Inactive("ShearingShed");
    auto* shed = object->AddComponent<PipelineProcessingFactory>();
    shed->SetTypes(ResourceType::Sheep, ResourceType::Wool);
    auto [bar, group] = MakeBar();
    // Raised to full alpha first, so that the 0 after one frame can only come from the factory
    // hiding the bar.
    group->SetAlpha(1);
    GameObject* slot = Inactive("Pen");
    auto* pack = slot->AddComponent<PipelineProcessingFactoryPack>();
    ResourceStorage* from = MakeStorage("PenIn");
    ResourceStorage* to = MakeStorage("PenOut");
    from->GetGameObject().SetActive(true);
    to->GetGameObject().SetActive(true);
    pack->SetStorages(from, to);
    pack->SetProgressBar(bar);
    slot->SetActive(true);
    shed->Packs().emplace_back(pack);
    object->SetActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(group->Alpha(), 0) << "hidden at once when the factory starts";

    shed->AddAnimal();
    Frames(30);
    EXPECT_TRUE(pack->ShowsProgress());
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    Pass(5);
    Frames(30);
    // By now 60 frames have run since the unit was added. Counted as time they would add 1 s, or
    // 0.1 of the interval, so the tolerance of 0.02 again ties the bar to the clock.
    EXPECT_NEAR(bar->Progress(), 0.5f, 0.02f) << "half the 10 s interval";
    Pass(5);
    Frames(30);
    // Gameplay data made without an argument brings no bonus here, so the unit gives a single
    // wool.
    EXPECT_EQ(to->GetResource(ResourceType::Wool), 1);
    EXPECT_FALSE(pack->ShowsProgress());
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
}

TEST_F(FactoryTest, AParallelFactoryStartsEveryUnitTogetherOnlyWhenTheOutputHasRoomForAll) {
    ResourceStorage* in = MakeStorage("ParIn");
    ResourceStorage* out = MakeStorage("ParOut");
    ResourceStorage* buffer = MakeStorage("ParBuffer");
    for (ResourceStorage* s : {in, out, buffer}) s->GetGameObject().SetActive(true);
    GameObject* object = Inactive("Parallel");
    auto* parallel = object->AddComponent<ResourceSimultaniousProcessingFactory>();
    parallel->SetStorages(ResourceType::Wood, in, ResourceType::WoodenPlank, out, buffer);
    // At most five units run at once, which is why one place is left after four have started.
    parallel->SetLimit(5);
    object->SetActive(true);
    out->AddResource(ResourceType::WoodenPlank, 7);  // 3 places of the 10
    // 7 + 4 = 11 exceeds the limit of 10, so none may start, not even the three that would fit by
    // themselves.
    in->AddResource(ResourceType::Wood, 4, std::nullopt, true);
    int started = 0, processed = 0;
    // Connected before the first frame runs, so no start is missed. Both events are counted per
    // unit, not per batch.
    EventConnection starts = parallel->OnStartProcess.Connect([&started] { ++started; });
    EventConnection ends = parallel->OnProcessed.Connect([&processed] { ++processed; });
    Frames(30);
    EXPECT_EQ(started, 0);
    // With 6 planks held, 6 + 4 = 10 just fits, and all four units start.
    out->RemoveResource(ResourceType::WoodenPlank, 1);
    Frames(12);
    EXPECT_EQ(started, 4);
    EXPECT_EQ(parallel->GetAvailablePlace(), 1);
    // Frames alone run out this interval, at 60 a second with 5 to spare. There is no Pass here,
    // unlike in the sawmill and pipeline tests.
    Frames(int(parallel->Interval() * 60) + 5);
    EXPECT_EQ(processed, 4);
    EXPECT_EQ(out->GetResource(ResourceType::WoodenPlank), 10);
}

}  // namespace
}  // namespace wf::economy::testing
