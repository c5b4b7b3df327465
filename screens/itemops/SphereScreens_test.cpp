// The sphere merge (a grade's merge count into one sphere of the next grade) and the odds popup.
#include "screens/itemops/SphereScreens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "screens/itemops/ItemOpsTestSupport.h"
#include "ui/palette/Palette.h"

namespace wf::screens {
namespace {

using settings::ResourceType;
using Movement = testing::ItemOpsTest::Movement;

class SphereScreensTest : public testing::ItemOpsTest {};

// Exactly the merge count leaves none of the grade and one of the next, both moved with "spheres_merge";
// a bag over its limit does not hold the new sphere back.
TEST_F(SphereScreensTest, AMergeOfExactlyTheCountGivesOneSphereOfTheNextGrade) {
    Give(ResourceType::OrbUncommon, 3);
    Give(ResourceType::Wood, 5);
    SetLimit(2);
    AscensionSpheresMergeScreen* screen = Open<AscensionSpheresMergeScreen>();
    ASSERT_NE(screen, nullptr);
    screen->OnCardPressed(ResourceType::OrbUncommon);
    EXPECT_EQ(screen->Target(), ResourceType::OrbRare);
    EXPECT_EQ(screen->CurrentCost(), 3);
    EXPECT_TRUE(screen->IsEnoughSpheres());
    std::vector<Movement>& movements = Movements();

    screen->OnMergeButtonClicked();
    EXPECT_EQ(Held(ResourceType::OrbUncommon), 0);
    EXPECT_EQ(Held(ResourceType::OrbRare), 1);
    EXPECT_EQ(movements, (std::vector<Movement>{{ResourceType::OrbUncommon, -3, "spheres_merge"},
                                                {ResourceType::OrbRare, 1, "spheres_merge"}}));
    EXPECT_FALSE(screen->IsEnoughSpheres()) << "the button turns inactive at once";
}

// The legend sphere merges into nothing; a grade short of its count opens the hint on a merge; pressing the
// A grade with a next one: the rays are masked, then the next grade's sphere fades in from 0.2 s and the
// rays come out as it does; the legend sphere hides the sphere and masks the rays again.
TEST_F(SphereScreensTest, TheTargetSphereFadesInAndTheRaysFollowIt) {
    AscensionSpheresMergeScreen* screen = Open<AscensionSpheresMergeScreen>();
    ASSERT_NE(screen, nullptr);
    auto* sphere = GameObject::Create("TargetSphere", &screen->GetTransform())->AddComponent<Image>();
    auto* mask = GameObject::Create("RaysMask", &screen->GetTransform())->AddComponent<Image>();
    auto* source = GameObject::Create("SourceIcon", &screen->GetTransform())->AddComponent<Image>();
    auto* glow = GameObject::Create("SourceGlow", &screen->GetTransform())->AddComponent<Image>();
    sphere->gameObject()->SetActive(false);
    mask->SetColor({1, 1, 1, 0});
    screen->SetTargetViews(sphere, mask);
    screen->SetSourceViews(source, glow);
    glow->SetColor({0, 0, 0, 0});

    screen->OnCardPressed(ResourceType::OrbUncommon);
    EXPECT_EQ(source->GetTransform().LocalScale(), Vector3(1.2f, 1.2f, 1.2f)) << "the source drops in";
    EXPECT_TRUE(sphere->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(sphere->GetColor().a, 0.0f);
    Frames(12, 1.0f / 60);  // 0.2 s: the mask is opaque, the sphere starts
    EXPECT_GT(mask->GetColor().a, 0.9f);
    Frames(30, 1.0f / 60);
    EXPECT_NEAR(sphere->GetColor().a, 1.0f, 0.01f);
    EXPECT_NEAR(mask->GetColor().a, 0.0f, 0.01f) << "the rays are out";
    EXPECT_EQ(source->GetTransform().LocalScale(), Vector3::one);
    const Color uncommon =
        ui::RarityPalette::Base(itemops::PaletteOrDefault().GetRarityColors(settings::ItemRarity::Uncommon));
    ASSERT_NE(uncommon, (Color{0, 0, 0, 0}));
    EXPECT_EQ(glow->GetColor(), uncommon) << "the glow wears the grade's colour";

    screen->OnCardPressed(ResourceType::OrbLegend);
    EXPECT_FALSE(sphere->gameObject()->ActiveSelf());
    Frames(15, 1.0f / 60);
    EXPECT_NEAR(mask->GetColor().a, 1.0f, 0.01f);
}

// chosen card again changes nothing.
TEST_F(SphereScreensTest, TheLegendSphereShowsNoTargetAndAShortGradePointsToTheHint) {
    Give(ResourceType::OrbRare, 2);
    testing::RecordingSpheresHint hint;
    AscensionSpheresMergeScreen* screen = Open<AscensionSpheresMergeScreen>();
    ASSERT_NE(screen, nullptr);
    screen->SetSpheresHint(&hint);

    screen->OnCardPressed(ResourceType::OrbLegend);
    EXPECT_EQ(screen->Target(), std::nullopt);
    EXPECT_EQ(screen->RequiredCountText(), "");
    screen->OnMergeButtonClicked();
    EXPECT_TRUE(hint.requests.empty());

    screen->OnCardPressed(ResourceType::OrbRare);
    EXPECT_EQ(screen->Target(), ResourceType::OrbEpic);
    EXPECT_FALSE(screen->IsEnoughSpheres());
    EXPECT_NE(screen->RequiredCountText().find("4"), std::string::npos);
    screen->OnCardPressed(ResourceType::OrbRare);
    EXPECT_EQ(screen->Chosen(), ResourceType::OrbRare);
    screen->OnMergeButtonClicked();
    EXPECT_EQ(hint.requests.size(), 1u);
    EXPECT_EQ(Held(ResourceType::OrbRare), 2);
}

// The screen's four cards are the four grades in order, each counting the bag and red below its grade's
// merge count; pressing a card chooses its grade (the same card again does nothing), the merge button turns
// active only when the grade can be merged, and a merge moves the counts and bounces the new sphere.
TEST_F(SphereScreensTest, TheFourCardsFollowTheBagAndAPressedCardChoosesItsGrade) {
    UseSettingsAndScreens(DefaultSettings());
    Give(ResourceType::OrbUncommon, 4);
    Give(ResourceType::OrbRare, 1);
    AscensionSpheresMergeScreen* screen = Open<AscensionSpheresMergeScreen>();
    ASSERT_NE(screen, nullptr);
    const MaterialCardList* cards = screen->Cards();
    ASSERT_NE(cards, nullptr);
    ASSERT_EQ(cards->Count(), 4);
    const struct {
        ResourceType type;
        int count;
        bool red;
    } expected[] = {{ResourceType::OrbUncommon, 4, false},
                    {ResourceType::OrbRare, 1, true},
                    {ResourceType::OrbEpic, 0, true},
                    {ResourceType::OrbLegend, 0, false}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        InventoryMaterialCard* card = cards->Item(i);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->ResourceType(), expected[i].type);
        EXPECT_EQ(card->Count(), expected[i].count);
        EXPECT_EQ(card->IsCounterRed(), expected[i].red);
    }
    ui::NimboButton* merge = nullptr;
    for (ui::NimboButton* button : screen->GetGameObject().GetComponentsInChildren<ui::NimboButton>(true))
        if (button->gameObject()->Name() == "MergeButton") merge = button;
    ASSERT_NE(merge, nullptr);
    EXPECT_FALSE(merge->IsInteractable()) << "nothing is chosen yet";

    cards->Item(1)->Pressed.Invoke(*cards->Item(1));
    EXPECT_EQ(screen->Chosen(), ResourceType::OrbRare);
    EXPECT_EQ(screen->SelectedCard(), cards->Item(1));
    EXPECT_FALSE(merge->IsInteractable()) << "one rare sphere of four";
    cards->Item(0)->Pressed.Invoke(*cards->Item(0));
    EXPECT_EQ(screen->Chosen(), ResourceType::OrbUncommon);
    EXPECT_TRUE(merge->IsInteractable());

    screen->OnMergeButtonClicked();
    EXPECT_EQ(cards->Item(0)->Count(), 1);
    EXPECT_TRUE(cards->Item(0)->IsCounterRed());
    EXPECT_EQ(cards->Item(1)->Count(), 2);
    EXPECT_FALSE(merge->IsInteractable()) << "one uncommon sphere is left";
    Transform& sphere = screen->TargetSphere()->GetTransform();
    Frames(9, 1.0f / 60);
    EXPECT_GT(sphere.LocalScale().x, 1.1f) << "the new sphere bounces up";
    Frames(30, 1.0f / 60);
    EXPECT_NEAR(sphere.LocalScale().x, 1.0f, 1e-3f) << "and back";
}

// A grade the designers gave no merge count cannot be merged (it would make spheres from nothing): the
// button stays inactive, the merge changes nothing, and the gap is logged.
TEST_F(SphereScreensTest, AGradeWithoutAMergeCountIsNotMerged) {
    std::string settings = DefaultSettings();
    const std::string epic = R"(, {"Type": "OrbEpic", "Value": 5})";
    ASSERT_NE(settings.find(epic), std::string::npos);
    settings.erase(settings.find(epic), epic.size());
    UseSettingsAndScreens(settings);
    LogCapture log;
    AscensionSpheresMergeScreen* screen = Open<AscensionSpheresMergeScreen>();
    ASSERT_NE(screen, nullptr);
    screen->OnCardPressed(ResourceType::OrbEpic);
    EXPECT_EQ(screen->CurrentCost(), 0);
    EXPECT_FALSE(screen->IsEnoughSpheres());
    screen->OnMergeButtonClicked();
    EXPECT_EQ(Held(ResourceType::OrbLegend), 0);
    EXPECT_TRUE(log.Contains("The spheres merge has no merge count for OrbEpic; it cannot be merged."));
}

TEST_F(SphereScreensTest, TheOddsShowAsPercentagesAndTextsBeyondTheListKeepTheirs) {
    struct Case {
        float fraction;
        const char* text;
    };
    for (const Case& c : {Case{0.7f, "70%"}, Case{0.25f, "25%"}, Case{0.05f, "5%"}, Case{0.125f, "12.5%"}})
        EXPECT_EQ(AscensionOrbOddsScreen::OddsText(c.fraction), c.text) << c.fraction;

    AscensionOrbOddsScreen* screen = Open<AscensionOrbOddsScreen>();
    ASSERT_NE(screen, nullptr);
    std::vector<Text*> texts;
    for (int i = 0; i < 4; ++i) {
        texts.push_back(GameObject::Create("odds")->AddComponent<Text>());
        texts.back()->SetText("scene");
    }
    screen->SetOddsTexts(texts);
    screen->FillOdds();
    std::vector<std::string> shown;
    for (Text* text : texts) shown.push_back(text->GetText());
    EXPECT_EQ(shown, (std::vector<std::string>{"70%", "25%", "5%", "scene"}));
}

// The odds popup grows in on real time, so a paused game does not hold it: over 0.3 s the shade darkens to
// 0.6, the popup fades in and grows from nothing with an overshoot (OutBack), and only then takes taps.
// Closing takes the taps away and stops the entrance where it is.
TEST_F(SphereScreensTest, TheOddsPopupGrowsInOverAThirdOfASecondOfRealTime) {
    UseSettingsAndScreens(DefaultSettings());
    struct RestoreTimeScale {
        ~RestoreTimeScale() { Time::SetTimeScale(1); }
    } restore;
    Time::SetTimeScale(0);
    AscensionOrbOddsScreen* screen = Open<AscensionOrbOddsScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->Shade(), nullptr);
    ASSERT_NE(screen->Popup(), nullptr);
    std::vector<float> shades;
    const auto read = [&shades](AscensionOrbOddsScreen& popup) {
        shades.push_back(popup.Shade()->GetAlpha());
        return PopupFrame{true, popup.Popup()->GetTransform().LocalScale().x, popup.Popup()->Alpha(),
                          popup.Popup()->Interactable()};
    };
    const PopupFrame first = read(*screen);
    EXPECT_LT(first.scale, 0.3f) << "one frame into growing from nothing";
    EXPECT_LT(first.alpha, 0.15f);
    EXPECT_LT(shades.back(), 0.1f);
    EXPECT_FALSE(first.interactable);

    shades.clear();
    const std::vector<PopupFrame> opening = RecordPopup<AscensionOrbOddsScreen>(30, read);
    const int taps = ExpectEntranceTakesTapsAtFullSize(opening);
    ASSERT_GT(taps, 0);
    EXPECT_GT(opening[8].alpha, 0.2f) << "half-way through the fade";
    EXPECT_LT(opening[8].alpha, 0.9f);
    EXPECT_NEAR(shades[static_cast<std::size_t>(taps - 1)], AscensionOrbOddsScreen::kShadeAlpha, 1e-3f);

    screen->Close();
    EXPECT_FALSE(screen->Popup()->Interactable());
    EXPECT_TRUE(RunUntilClosed<AscensionOrbOddsScreen>());
}

}  // namespace
}  // namespace wf::screens
