// The sphere reborn: its runes circle, its price buttons, the roll (paid, drawn and put in the bag before
// the animation), the counters and the result grid.
#include "screens/itemops/SphereReborn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "screens/itemops/ItemOpsTestSupport.h"
#include "storage/save/SaveArenaMembers.h"
#include "ui/input/BackButtonPressedEventArgs.h"
#include "worldui/lack/HubHintScreens.h"

namespace wf::screens {
namespace {

using services::HapticFeedbackType;
using settings::ResourceType;
using Movement = testing::ItemOpsTest::Movement;

constexpr float kFrame = 1.0f / 60.0f;

// Uncommon by weight; the rare and epic spheres only when their periods force them.
constexpr const char* kSettings = R"({
  "_arenaSettings": {
    "_sphereRebornData": [
      {"weight": 1, "period": 0, "range": 0, "resourceType": "OrbUncommon"},
      {"weight": 0, "period": 6, "range": 0, "resourceType": "OrbRare"},
      {"weight": 0, "period": 8, "range": 0, "resourceType": "OrbEpic"}],
    "_multiSphereRebornCount": 10,
    "_rebornPrice": [{"_type": "Gold", "_count": 30}],
    "_rebornPriceX10": [{"_type": "Gold", "_count": 250}, {"_type": "OrbsShards", "_count": 5}],
    "_fakeSpheresFromShardsOdds": [0.7, 0.25, 0.05]}
})";

class SphereRebornTest : public testing::ItemOpsTest {
protected:
    void SetUp() override {
        ItemOpsTest::SetUp();
        UseSettingsAndScreens(kSettings);
        UseLocalizedTexts({{"rare_counter_text_key", "A <rarity>rare</rarity> sphere in {0}"},
                           {"epic_counter_text_key", "An <rarity>epic</rarity> sphere in {0}"},
                           {"reborn_key", "Reborn"},
                           {"uncommon_sphere_short_key", "Uncommon"},
                           {"epic_sphere_short_key", "Epic"}});
    }

    // The circle with its defaults, 12 runes and the given palette.
    RunesCircleController* MakeCircle(int colours) {
        GameObject* object = GameObject::Create("Circle");
        auto* circle = object->AddComponent<RunesCircleController>();
        std::vector<Image*> runes;
        for (int i = 0; i < 12; ++i) {
            runes.push_back(GameObject::Create("Rune")->AddComponent<Image>());
            runes.back()->SetColor(Color(0.1f, 0.2f, 0.3f, 0));
        }
        std::vector<Color> palette;
        for (int i = 0; i < colours; ++i) palette.emplace_back(static_cast<float>(i) / 10.0f, 1, 1, 1);
        circle->SetRunes(runes);
        circle->SetColors(palette);
        Engine::Tick(kFrame);
        return circle;
    }

    std::vector<HapticFeedbackType> Impacts() const {
        std::vector<HapticFeedbackType> impacts;
        for (HapticFeedbackType type : haptics->feedbacks)
            if (type != HapticFeedbackType::Selection) impacts.push_back(type);
        return impacts;
    }

    SphereRebornScreen* OpenPlate() {
        SphereRebornScreen* screen = Open<SphereRebornScreen>();
        if (screen)
            screen->SetStoreOpener([this](const std::string& source, const std::string& container) {
                stores.push_back(source + " " + container);
            });
        return screen;
    }

    // Steps frames until the roll's animation has finished.
    bool FinishRoll(SphereRebornScreen& screen) {
        return RunUntil([&] { return !screen.IsRolling(); }, 1200);
    }

    void ForceNextEpic() {
        // The epic entry's counter one short of its period: the next draw is the epic sphere.
        session::testing::TestSave::SaveOf<storage::SaveArenaMembers>().SphereRebornContainer().SetCounter(2,
                                                                                                           7);
    }

    std::vector<std::string> stores;
};

// With 12 runes and 4 colours the highlight takes 48 steps, the wait after step k being 0.1 - 0.01 k (a
// single frame from the tenth on); then three blinks 0.3 s apart (light, medium, heavy), the last in the
// shift's colour, then the callback; the marker runes keep their own colour all along.
TEST_F(SphereRebornTest, TheCircleStepsFasterAndFasterThenBlinksThreeTimesAndCallsBack) {
    RunesCircleController* circle = MakeCircle(4);
    haptics->feedbacks.clear();
    int called = 0;
    circle->Action(1, [&] { ++called; });
    std::vector<int> framesPerStep;
    int frames = 0, steps = circle->Steps();
    std::vector<int> blinkFrames;
    std::size_t impacts = 0;
    bool markersKept = true;
    for (int frame = 0; frame < 600 && !called; ++frame) {
        Engine::Tick(kFrame);
        ++frames;
        if (circle->Steps() != steps) {
            framesPerStep.push_back(frames);
            frames = 0;
            steps = circle->Steps();
        }
        if (Impacts().size() != impacts) {
            impacts = Impacts().size();
            blinkFrames.push_back(frame);
        }
        for (int rune : {3, 7, 11}) {
            const Color colour = circle->Runes()[static_cast<std::size_t>(rune)]->GetColor();
            markersKept = markersKept && colour.r == 0.1f && colour.g == 0.2f && colour.b == 0.3f;
        }
    }
    EXPECT_EQ(called, 1);
    EXPECT_EQ(circle->Steps(), 48);
    ASSERT_GE(framesPerStep.size(), 12u);
    // 0.09 s is about 5.4 frames, 0.05 s 3 frames, and from the tenth step on each step takes one frame.
    EXPECT_NEAR(framesPerStep[0], 6, 1);
    EXPECT_NEAR(framesPerStep[4], 3, 1);
    for (std::size_t i = 9; i < framesPerStep.size(); ++i) EXPECT_EQ(framesPerStep[i], 1) << "step " << i + 2;
    EXPECT_EQ(Impacts(), (std::vector<HapticFeedbackType>{HapticFeedbackType::LightImpact,
                                                          HapticFeedbackType::MediumImpact,
                                                          HapticFeedbackType::HeavyImpact}));
    ASSERT_EQ(blinkFrames.size(), 3u);
    EXPECT_NEAR(blinkFrames[1] - blinkFrames[0], 18, 1) << "0.3 s apart";
    EXPECT_NEAR(blinkFrames[2] - blinkFrames[1], 18, 1);
    EXPECT_EQ(circle->PaletteIndex(), 0) << "4 colours, shift 1: colour 4 - 2 - 2";
    EXPECT_TRUE(markersKept);
    EXPECT_GT(std::count(haptics->feedbacks.begin(), haptics->feedbacks.end(), HapticFeedbackType::Selection),
              0)
        << "a lit marker ticks";
    const float lit = circle->Runes()[0]->GetAlpha();
    Engine::Tick(kFrame);
    EXPECT_NEAR(circle->Runes()[0]->GetAlpha(), lit * 55.0f / 60.0f, 1e-4f)
        << "the last fade after the callback";
}

TEST_F(SphereRebornTest, TheFinalColourOfAShiftFollowsThePaletteAndStaysInsideAShortOne) {
    struct Case {
        int colours, shift, index;
    };
    for (const Case& c :
         {Case{8, 0, 6}, Case{8, 1, 4}, Case{8, 2, 2}, Case{8, 3, 0}, Case{4, 3, 0}, Case{1, 0, 0}})
        EXPECT_EQ(RunesCircleController::FinalColorIndex(c.colours, c.shift), c.index)
            << c.colours << " colours, shift " << c.shift;
}

// A skip during the circling: after the current wait, no more steps and no wait before the blink, one
// heavy blink in the shift's colour, then the callback.
TEST_F(SphereRebornTest, ASkipGivesOneFinalBlinkThenTheCallback) {
    RunesCircleController* circle = MakeCircle(8);
    haptics->feedbacks.clear();
    int called = 0;
    circle->Action(0, [&] { ++called; });
    for (int i = 0; i < 10; ++i) Engine::Tick(kFrame);
    circle->Skip();
    const int steps = circle->Steps();
    for (int i = 0; i < 10 && !called; ++i) Engine::Tick(kFrame);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(circle->Steps(), steps);
    EXPECT_EQ(Impacts(), std::vector<HapticFeedbackType>{HapticFeedbackType::HeavyImpact});
    EXPECT_EQ(circle->PaletteIndex(), 6);
}

// A skip between two blinks: the next blink is the last one, in the shift's colour, and the run ends
// (not a random colour, and not a count that has already passed its end).
TEST_F(SphereRebornTest, ASkipBetweenBlinksEndsOnTheShiftsColour) {
    RunesCircleController* circle = MakeCircle(8);
    haptics->feedbacks.clear();
    int called = 0;
    circle->Action(3, [&] { ++called; });
    ASSERT_TRUE(RunUntil([&] { return Impacts().size() == 1; }, 600));
    circle->Skip();
    for (int i = 0; i < 30 && !called; ++i) Engine::Tick(kFrame);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Impacts(), (std::vector<HapticFeedbackType>{HapticFeedbackType::LightImpact,
                                                          HapticFeedbackType::HeavyImpact}));
    EXPECT_EQ(circle->PaletteIndex(), 0);
}

TEST_F(SphereRebornTest, CounterTextsColourTheRarityAndTheCount) {
    EXPECT_EQ(SphereRebornScreen::CounterText("A <rarity>rare</rarity> sphere in {0}", "#62BDFCFF", 7),
              "A <color=#62BDFCFF><size=36>rare</size></color> sphere in "
              "<color=#F2D535FF><size=42>7</size></color>");
}

// Epic and two uncommon: the price goes with "sphere_reborn", each sphere comes in with "spheres_reborn" at
// once, the circle ends on the epic colour, only the epic icon shows, analytics counts uncommon then epic
// (the event names the type only) and the counters show the rolls left.
TEST_F(SphereRebornTest, AnEpicAndTwoUncommonEndOnTheEpicColourAndIcon) {
    Give(ResourceType::Gold, 100);
    SphereRebornScreen* screen = OpenPlate();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->RareCounterText(),
              "A <color=#62BDFCFF><size=36>rare</size></color> sphere in "
              "<color=#F2D535FF><size=42>6</size></color>");
    ForceNextEpic();
    std::vector<Movement>& movements = Movements();
    screen->Reborn(3);
    ASSERT_TRUE(screen->IsRolling());
    std::vector<ResourceType> rolled = screen->Rolled();
    std::sort(rolled.begin(), rolled.end());
    EXPECT_EQ(rolled, (std::vector<ResourceType>{ResourceType::OrbUncommon, ResourceType::OrbUncommon,
                                                 ResourceType::OrbEpic}));
    EXPECT_EQ(Held(ResourceType::OrbUncommon), 2);
    EXPECT_EQ(Held(ResourceType::OrbEpic), 1);
    EXPECT_EQ(movements.size(), 3u);
    for (const Movement& movement : movements) EXPECT_EQ(movement.placement, "spheres_reborn");
    EXPECT_EQ(Events("sphere_reborn"),
              (std::vector<std::string>{R"({"eventParam":"OrbUncommon"})", R"({"eventParam":"OrbEpic"})"}));

    ASSERT_TRUE(FinishRoll(*screen));
    EXPECT_EQ(screen->SelectedShift(), 1);
    EXPECT_EQ(screen->RunesCircle()->PaletteIndex(), 4) << "the scene's 8 colours, shift 1";
    EXPECT_EQ(screen->ShownIcon(), 1);
    EXPECT_FALSE(screen->TouchBlocker()->GetGameObject().ActiveSelf());
    // The forced epic came first; two rolls since leave 8 - 2, and the rare's period 6 - 3.
    EXPECT_NE(screen->EpicCounterText().find("<size=42>6</size>"), std::string::npos)
        << screen->EpicCounterText();
    EXPECT_NE(screen->RareCounterText().find("<size=42>3</size>"), std::string::npos)
        << screen->RareCounterText();
    EXPECT_TRUE(
        RunUntil([] { return ui::UIScreenLayout::FindScreen<SphereRebornResultScreen>() != nullptr; }));
}

// The price is paid and the spheres are in the bag as soon as the button is pressed: a full bag still takes
// them, and leaving the screen mid-roll keeps them.
TEST_F(SphereRebornTest, PaidSpheresAreInTheBagBeforeTheAnimationEvenInAFullBag) {
    Give(ResourceType::Gold, 40);
    Give(ResourceType::Wood, 5);
    SetLimit(5);
    SphereRebornScreen* screen = OpenPlate();
    ASSERT_NE(screen, nullptr);
    std::vector<Movement>& movements = Movements();
    screen->SingleButton()->Reborn();
    EXPECT_TRUE(screen->IsRolling());
    EXPECT_EQ(movements, (std::vector<Movement>{{ResourceType::Gold, -30, "sphere_reborn"},
                                                {ResourceType::OrbUncommon, 1, "spheres_reborn"}}));
    screen->Close();
    ASSERT_TRUE(RunUntilClosed<SphereRebornScreen>());
    EXPECT_EQ(Held(ResourceType::OrbUncommon), 1);
    EXPECT_EQ(Held(ResourceType::Gold), 10);
}

// The single button without enough gems opens the bank at "gems"; the multi button short of orb shards
// (its gems covered) bounces the shards counter and opens the shards hint, whose ShowShardsStore closes the
// plate with it. Nothing is taken either time.
TEST_F(SphereRebornTest, MissingGemsOpenTheBankAndMissingShardsTheShardsHint) {
    Give(ResourceType::Gold, 20);
    std::optional<ResourceHintResult> result;
    SphereRebornScreen::Show([&](ResourceHintResult answer) { result = answer; });
    SphereRebornScreen* screen = nullptr;
    ASSERT_TRUE(
        RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<SphereRebornScreen>()) != nullptr; }));
    screen->SetStoreOpener([this](const std::string& source, const std::string& container) {
        stores.push_back(source + " " + container);
    });
    std::vector<std::pair<ResourceType, int>> missing;
    EventConnection notEnough = screen->SingleButton()->NotEnough.Connect(
        [&](ResourceType type, int count) { missing.emplace_back(type, count); });
    screen->SingleButton()->Reborn();
    EXPECT_EQ(stores, std::vector<std::string>{"reborn_screen_not_enough_gems gems"});
    EXPECT_EQ(missing, (std::vector<std::pair<ResourceType, int>>{{ResourceType::Gold, 10}}));
    EXPECT_FALSE(screen->IsRolling());

    Give(ResourceType::Gold, 300);
    Give(ResourceType::OrbsShards, 2);
    screen->MultiButton()->Reborn();
    EXPECT_FALSE(screen->IsRolling());
    EXPECT_EQ(Held(ResourceType::Gold), 320);
    worldui::AscensionShardsHintScreen* hint = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        return (hint = ui::UIScreenLayout::FindScreen<worldui::AscensionShardsHintScreen>()) != nullptr;
    }));
    EXPECT_NE(screen->ShardsCounter()->LocalScale().x, 1.0f) << "the counter bounces";
    hint->Close(ResourceHintResult::ShowShardsStore);
    ASSERT_TRUE(RunUntilClosed<SphereRebornScreen>());
    EXPECT_EQ(result, ResourceHintResult::ShowShardsStore);
}

// During a roll the back button is held and the blocker takes no tap for the first second; after it a tap
// skips to one final blink, and once the roll has shown the back button closes the plate.
TEST_F(SphereRebornTest, ARollHoldsTheBackButtonAndTakesASkipOnlyAfterASecond) {
    SphereRebornScreen* screen = OpenPlate();
    ASSERT_NE(screen, nullptr);
    screen->Reborn(1);
    ui::BackButtonPressedEventArgs held;
    screen->OnBackButtonPressed(held);
    EXPECT_EQ(held.Result(), ui::BackButtonPressedEventResult::Suppress);
    EXPECT_FALSE(screen->TouchBlocker()->IsInteractable());
    for (int i = 0; i < 66; ++i) Engine::Tick(kFrame);
    EXPECT_TRUE(screen->TouchBlocker()->IsInteractable());
    ASSERT_TRUE(screen->RunesCircle()->IsCycling());
    screen->Skipped();
    for (int i = 0; i < 5 && screen->IsRolling(); ++i) Engine::Tick(kFrame);
    EXPECT_FALSE(screen->IsRolling()) << "one final blink right after the skip";
    ui::BackButtonPressedEventArgs back;
    screen->OnBackButtonPressed(back);
    EXPECT_TRUE(RunUntilClosed<SphereRebornScreen>());
}

TEST_F(SphereRebornTest, AnEmptyPriceDoesNothing) {
    GameObject* object = GameObject::Create("Button");
    auto* button = object->AddComponent<SphereRebornButton>();
    button->InitPrice({});
    int events = 0;
    EventConnection paid = button->SuccessPurchase.Connect([&] { ++events; });
    EventConnection short_ = button->NotEnough.Connect([&](ResourceType, int) { ++events; });
    std::vector<Movement>& movements = Movements();
    button->Reborn();
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(movements.empty());
}

// A single sphere takes the fifth of five places, the empty ones taking no time; ten spheres show one by one,
// 0.1 s of real time apart, in draw order.
TEST_F(SphereRebornTest, TheResultGridPlacesASingleSphereFifthAndShowsTenInTurn) {
    EXPECT_EQ(SphereRebornResultScreen::Places({ResourceType::OrbEpic}),
              (std::vector<ResourceType>{ResourceType::None, ResourceType::None, ResourceType::None,
                                         ResourceType::None, ResourceType::OrbEpic}));
    SphereRebornResultScreen* single =
        Open<SphereRebornResultScreen>(SphereRebornResultParameters{{ResourceType::OrbEpic}});
    ASSERT_NE(single, nullptr);
    ASSERT_TRUE(RunUntil([&] { return single->AllShown(); }));
    ASSERT_EQ(single->Cells().size(), 5u);
    EXPECT_EQ(single->Cells()[4]->Type(), ResourceType::OrbEpic);
    EXPECT_EQ(single->Cells()[4]->Description(), "Epic");
    EXPECT_EQ(single->Cells()[0]->Root()->Alpha(), 0.0f) << "an empty place stays invisible";
    single->Close();
    ASSERT_TRUE(RunUntilClosed<SphereRebornResultScreen>());

    SphereRebornResultScreen* ten = Open<SphereRebornResultScreen>(
        SphereRebornResultParameters{std::vector<ResourceType>(10, ResourceType::OrbUncommon)});
    ASSERT_NE(ten, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !ten->Cells().empty(); }));
    std::vector<int> gaps;
    int frames = 0;
    std::size_t cells = ten->Cells().size();
    while (!ten->AllShown() && frames < 600) {
        Engine::Tick(kFrame);
        ++frames;
        if (ten->Cells().size() != cells) {
            gaps.push_back(frames);
            frames = 0;
            cells = ten->Cells().size();
        }
    }
    EXPECT_EQ(ten->Cells().size(), 10u);
    ASSERT_EQ(gaps.size(), 9u);
    for (int gap : gaps) EXPECT_NEAR(gap, 6, 1) << "0.1 s apart";
    EXPECT_FALSE(ten->CloseButton()->IsInteractable() && cells < 10);
}

}  // namespace
}  // namespace wf::screens
