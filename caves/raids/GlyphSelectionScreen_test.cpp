/*
 * Drives the portal screen of the sample layout through its public methods and its buttons, then
 * checks slots, counters, storages and the final result. The fixture opens the screen, replaces
 * its collaborators with recording doubles and catches the result in an optional. Glyphs are put
 * into the storages before opening, because the screen takes its starting counts from them.
 * Opening, closing and picking take frames, so the tests pump frames until a condition holds or
 * for a fixed number.
 */
#include "caves/raids/GlyphSelectionScreen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "caves/raids/RaidScreensTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/text/Text.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/hud/HudManager.h"
#include "ui/hud/UIShadow.h"
#include "ui/palette/Palette.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::caves {
namespace {

using RT = settings::ResourceType;
using State = GlyphSlot::State;
constexpr const char* Player = GlyphSelectionScreen::PlayerStorage;
constexpr const char* Arena = GlyphSelectionScreen::ArenaStorage;

// The sample portal: four slots in the main ring, three in the extra one.
class GlyphPortalTest : public testing::RaidScreenTest {
protected:
    // The first-special-glyph tutorial, which a special glyph in the bag starts, is its own test's subject.
    static void SkipTutorial() {
        if (auto missions = storage::SaveGroup<storage::SaveMissionMembers>())
            missions->CompleteMissionAction(GlyphSelectionScreen::UseSpecialGlyph);
    }

    // Show does not give the screen back, so frames run until the layout can find it. If it never
    // appears this returns null, which the tests assert on before going further. The doubles are
    // attached only once the screen exists.
    GlyphSelectionScreen* Open() {
        GlyphSelectionScreen::Show([this](GlyphSelectionResult r) { result = r; });
        GlyphSelectionScreen* screen = nullptr;
        RunUntil(
            [&] { return (screen = ui::UIScreenLayout::FindScreen<GlyphSelectionScreen>()) != nullptr; });
        if (screen) {
            screen->SetGlyphInfoScreen(&info);
            screen->SetGlyphsHint(&hint);
            screen->SetDungeonSelection(&dungeons);
        }
        return screen;
    }
    // True at once if a result is already stored, so a test that opens the screen again has to
    // reset the result first.
    bool WaitResult() {
        return RunUntil([this] { return result.has_value(); });
    }
    // A missing slot reads as None, the same as an empty one; the length of the returned list
    // still shows the ring's size.
    static std::vector<State> States(const std::vector<Ref<GlyphSlot>>& ring) {
        std::vector<State> states;
        for (const Ref<GlyphSlot>& slot : ring) states.push_back(slot ? slot->CurrentState() : State::None);
        return states;
    }
    // A missing slot fails for either value of enabled, so a broken layout can't pass as a
    // disabled ring. An empty ring passes, which is why the ring sizes are asserted elsewhere.
    static bool AllEnabled(const std::vector<Ref<GlyphSlot>>& ring, bool enabled) {
        for (const Ref<GlyphSlot>& slot : ring)
            if (!slot || slot->ButtonEnabled() != enabled) return false;
        return true;
    }
    // Passing true lets the search reach inactive objects; the preview hides a counter whose
    // reward is a range, and its text must still be readable.
    static wf::Text* CounterText(ui::VisibleCounterView* view) {
        return view ? view->GetGameObject().GetComponentInChildren<wf::Text>(true) : nullptr;
    }

    std::optional<GlyphSelectionResult> result;
    // The doubles only record the callbacks they are given. A test plays the player's answer by
    // invoking a recorded callback itself.
    testing::RecordingGlyphInfoScreen info;
    testing::RecordingGlyphsHint hint;
    testing::FixedDungeonSelection dungeons;
};

TEST_F(GlyphPortalTest, GlyphsLeftAtThePortalComeBackShownAsPlacedSpecialFirst) {
    // The special glyph below would otherwise start the tutorial, which takes over the input.
    SkipTutorial();
    Put(Arena, RT::GlyphSpecial, 1);
    Put(Arena, RT::GlyphCommon, 2);
    Put(Player, RT::GlyphCommon, 3);
    GlyphSelectionScreen* screen = Open();
    ASSERT_NE(screen, nullptr);

    EXPECT_EQ(Held(Arena, RT::GlyphCommon), 0);
    EXPECT_EQ(Held(Arena, RT::GlyphSpecial), 0);
    // The 2 glyphs from the arena storage join the 3 in the bag. Showing them as placed does not
    // take them out again, so the player holds all 5.
    EXPECT_EQ(Held(Player, RT::GlyphCommon), 5);
    EXPECT_EQ(Held(Player, RT::GlyphSpecial), 1);
    EXPECT_EQ(States(screen->MainRing()),
              (std::vector<State>{State::Special, State::Common, State::Common, State::None}));
    EXPECT_EQ(States(screen->ExtraRing()), (std::vector<State>(3, State::None)));
    EXPECT_EQ(screen->ActiveSpecialGlyphs(), 1);
    EXPECT_EQ(screen->ActiveCommonGlyphs(), 2);
    // 5 held minus 2 placed.
    EXPECT_EQ(screen->CommonGlyphsLeft(), 3);
    EXPECT_EQ(screen->SpecialGlyphsLeft(), 0);

    ASSERT_EQ(screen->CommonCounters().size(), 1u);
    ASSERT_EQ(screen->SpecialCounters().size(), 1u);
    EXPECT_EQ(screen->CommonCounters()[0]->GetText(), "3");
    EXPECT_EQ(screen->CommonCounters()[0]->GetColor(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(screen->SpecialCounters()[0]->GetText(), "0");
    const ui::Palette* palette = ui::Palette::Instance();
    // Falls back to a default palette when none is loaded, so the expected red is defined in both
    // cases.
    EXPECT_EQ(screen->SpecialCounters()[0]->GetColor(),
              palette ? palette->CounterRed : ui::Palette().CounterRed)
        << "an empty kind's counter is red";
}

// Opening with the first glyph slots filled by hand, one press at a time, in the 7-glyph mode.
TEST_F(GlyphPortalTest, TheExtraRingOpensWithTheThirdGlyphAndTheMainRingLocksWithTheFourth) {
    // Seven common glyphs are enough for all 4 + 3 slots, and with a single kind no press opens
    // the picker.
    Put(Player, RT::GlyphCommon, 7);
    GlyphSelectionScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    const auto& main = screen->MainRing();
    const auto& extra = screen->ExtraRing();
    ASSERT_EQ(main.size(), 4u);
    ASSERT_EQ(extra.size(), 3u);

    // One press and the state expected right after it. Pressing the same slot a second time takes
    // its glyph back, which is how the later rows lower the total.
    struct Step {
        const char* what;
        GlyphSlot* press;
        int total;
        bool extraShown, textsShown, mainEnabled, extraEnabled;
    };
    // The rows run in order on one screen, each starting from the state the last one left. The
    // total goes 1, 2, 3, 4, 3, 2, so both thresholds are crossed upwards and downwards. The texts
    // are always the opposite of the extra ring, and the main ring is disabled only at 4.
    const Step steps[] = {
        {"first glyph", main[0].Get(), 1, false, true, true, false},
        {"second glyph", main[1].Get(), 2, false, true, true, false},
        {"third glyph opens the extra ring", main[2].Get(), 3, true, false, true, true},
        {"fourth glyph, in the extra ring, locks the main ring", extra[0].Get(), 4, true, false, false, true},
        {"emptying it unlocks the main ring again", extra[0].Get(), 3, true, false, true, true},
        {"back to two closes the extra ring", main[2].Get(), 2, false, true, true, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        screen->OnGlyphSlotPressed(*step.press);
        EXPECT_EQ(screen->TotalActiveGlyphs(), step.total);
        EXPECT_EQ(screen->ExtraRingBase()->ActiveSelf(), step.extraShown);
        EXPECT_EQ(screen->GlyphText()->gameObject()->ActiveSelf(), step.textsShown);
        EXPECT_EQ(screen->GlyphTextInfo()->ActiveSelf(), step.textsShown);
        EXPECT_EQ(screen->GlyphTextDelta()->ActiveSelf(), step.textsShown);
        EXPECT_TRUE(AllEnabled(main, step.mainEnabled));
        EXPECT_TRUE(AllEnabled(extra, step.extraEnabled));
    }
    // The last row leaves 2 of the 7 glyphs placed.
    EXPECT_EQ(screen->CommonGlyphsLeft(), 5);
}

TEST_F(GlyphPortalTest, WithoutTheExtraRingNothingOpensOrLocks) {
    // The setting is overlaid before the screen opens. Filling all four main slots reaches the
    // totals of 3 and 4 that would otherwise open the extra ring and lock the main one.
    OverlaySettings(R"({"_arenaSettings": {"_is7GlyphsEnabled": false}})");
    Put(Player, RT::GlyphCommon, 4);
    GlyphSelectionScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    for (const Ref<GlyphSlot>& slot : screen->MainRing()) screen->OnGlyphSlotPressed(*slot);
    EXPECT_EQ(screen->TotalActiveGlyphs(), 4);
    EXPECT_FALSE(screen->ExtraRingBase()->ActiveSelf()) << "the extra ring stays as laid out";
    EXPECT_TRUE(screen->GlyphText()->gameObject()->ActiveSelf());
    EXPECT_TRUE(AllEnabled(screen->MainRing(), true));
}

TEST_F(GlyphPortalTest, ThePreviewAddsEachGlyphsRangeAndShowsOnlySingleValues) {
    struct Case {
        const char* commonSpheres;
        lark::MinMaxInt range;
        const char* text;
        bool shown;
    };
    // Only the common glyph's Max differs between the rows. The default 1 and the special 5 are
    // fixed, so the sums are 1 + 2 + 5 = 8 and 1 + 3 + 5 = 9. The second row still expects its
    // text to be written although the counter is hidden.
    const Case cases[] = {
        {R"({"Min": 2, "Max": 2})", {8, 8}, "8", true},
        {R"({"Min": 2, "Max": 3})", {8, 9}, "8-9", false},
    };
    SkipTutorial();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OverlaySettings(
            std::string(R"({"_arenaSettings": {"_defaultArenaReward": {"_sphereCount": {"Min": 1, "Max": 1}},
            "_baseGlyphArenaReward": {"_sphereCount": )") +
            c.commonSpheres + R"(},
            "_specialGlyphArenaReward": {"_sphereCount": {"Min": 5, "Max": 5}}}})");
        // Glyphs in the arena storage open as placed, which fills the slots without any press.
        // Those of the first case stay with the player after its close, but do not count in the
        // second preview, since only placed glyphs add to it.
        Put(Arena, RT::GlyphCommon, 1);
        Put(Arena, RT::GlyphSpecial, 1);
        // Without the reset the wait at the end of the second case would succeed on the first
        // case's result.
        result.reset();
        GlyphSelectionScreen* screen = Open();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->SphereRange(), c.range);
        // Gives the preview time to write its texts and finish its animation; the scale check
        // below needs the counter at rest.
        Frames(30);
        ui::VisibleCounterView* spheres = screen->SpheresCounter();
        ASSERT_NE(CounterText(spheres), nullptr);
        EXPECT_EQ(CounterText(spheres)->GetText(), c.text);
        EXPECT_EQ(spheres->GetGameObject().ActiveSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(spheres->GetTransform().LocalScale(), (Vector3{1, 1, 1}));
        }
        // The screen has to be gone before the next case, or Open would find this old one instead
        // of a new one.
        screen->Close();
        ASSERT_TRUE(WaitResult());
    }
}

TEST_F(GlyphPortalTest, AnEmptySlotTakesTheOnlyKindLeftOrTheKindPicked) {
    SkipTutorial();
    // One glyph of each kind walks a press through its cases: first both kinds are left, then only
    // the common one.
    Put(Player, RT::GlyphCommon, 1);
    Put(Player, RT::GlyphSpecial, 1);
    GlyphSelectionScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    GlyphSlot& first = *screen->MainRing()[0];
    GlyphSelector* selector = screen->Selector();
    ASSERT_NE(selector, nullptr);

    // Both kinds left: the picker opens at the slot; closing it leaves the slot empty.
    screen->OnGlyphSlotPressed(first);
    ASSERT_TRUE(selector->GetGameObject().ActiveSelf());
    // The close button answers the picker with no kind. The frames after it let the screen take in
    // the answer, and the counts must be the same as before the press.
    selector->CloseButton()->onClick.Invoke();
    Frames(2);
    EXPECT_FALSE(selector->GetGameObject().ActiveSelf());
    EXPECT_EQ(first.CurrentState(), State::None);
    EXPECT_EQ(screen->CommonGlyphsLeft(), 1);
    EXPECT_EQ(screen->SpecialGlyphsLeft(), 1);

    // Picking the special glyph fills the slot with it.
    screen->OnGlyphSlotPressed(first);
    ASSERT_TRUE(selector->GetGameObject().ActiveSelf());
    ResourceSelector* special = nullptr;
    // Looks the button up by its resource type, so this test does not depend on the order of the
    // picker's buttons.
    for (const Ref<ResourceSelector>& s : selector->Selectors())
        if (s && s->ResourceType() == RT::GlyphSpecial) special = s.Get();
    ASSERT_NE(special, nullptr);
    special->Button()->onClick.Invoke();
    Frames(2);
    EXPECT_EQ(first.CurrentState(), State::Special);
    EXPECT_EQ(screen->SpecialGlyphsLeft(), 0);
    EXPECT_EQ(screen->ActiveSpecialGlyphs(), 1);

    // Only common left: the next slot takes it without the picker.
    GlyphSlot& second = *screen->MainRing()[1];
    screen->OnGlyphSlotPressed(second);
    EXPECT_FALSE(selector->GetGameObject().ActiveSelf());
    EXPECT_EQ(second.CurrentState(), State::Common);
    EXPECT_EQ(screen->CommonGlyphsLeft(), 0);

    // A filled slot pressed again gives its glyph back.
    screen->OnGlyphSlotPressed(first);
    // Freeing returns the special glyph to the left count and takes it off the active one; the
    // common glyph in the second slot is not affected.
    EXPECT_EQ(first.CurrentState(), State::None);
    EXPECT_EQ(screen->SpecialGlyphsLeft(), 1);
    EXPECT_EQ(screen->ActiveSpecialGlyphs(), 0);
}

TEST_F(GlyphPortalTest, WithNoGlyphLeftAPressAsksForTheHintWhoseAnswerClosesTheScreen) {
    // Nothing was put into the storages, so there is no kind to offer and the slot must stay
    // empty.
    GlyphSelectionScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    GlyphSlot& first = *screen->MainRing()[0];
    screen->OnGlyphSlotPressed(first);
    EXPECT_EQ(first.CurrentState(), State::None);
    ASSERT_EQ(hint.requests.size(), 1u);

    // An answer of None must not close the screen; the frames that follow give a wrong close time
    // to show up.
    hint.requests[0](ResourceHintResult::None);
    Frames(3);
    EXPECT_FALSE(result.has_value()) << "no hint to follow keeps the screen open";

    screen->OnGlyphSlotPressed(first);
    ASSERT_EQ(hint.requests.size(), 2u);
    hint.requests[1](ResourceHintResult::ShowRaidsPortal);
    ASSERT_TRUE(WaitResult());
    // The hint travels with IsConfirmed false, the combination the portal trigger passes on to its
    // hint processor.
    EXPECT_EQ(*result, (GlyphSelectionResult{false, ResourceHintResult::ShowRaidsPortal}));
}

TEST_F(GlyphPortalTest, TheHintButtonOpensTheGlyphInformationWhoseRequestShowsTheHint) {
    GlyphSelectionScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->HintButton()->onClick.Invoke();
    ASSERT_EQ(info.shown.size(), 1u);
    // The click alone must not request the hint; only the callback given to the information screen
    // does, as the next step shows.
    EXPECT_TRUE(hint.requests.empty());
    info.shown[0]();
    EXPECT_EQ(hint.requests.size(), 1u);
}

TEST_F(GlyphPortalTest, EnterMovesThePlacedGlyphsToTheArenaAndConfirms) {
    SkipTutorial();
    struct Case {
        const char* what;
        int common, special;  // placed at the portal
    };
    // The second case proves that entering needs no glyphs: it confirms as well and leaves both
    // storages alone.
    for (const Case& c : {Case{"glyphs placed", 2, 1}, Case{"nothing placed", 0, 0}}) {
        SCOPED_TRACE(c.what);
        Put(Player, RT::GlyphCommon, 3);
        Put(Player, RT::GlyphSpecial, 1);
        result.reset();
        GlyphSelectionScreen* screen = Open();
        ASSERT_NE(screen, nullptr);
        // The special glyph through the picker (both kinds left), then the common ones (only they are left).
        int placed = 0;
        for (int i = 0; i < c.special; ++i) {
            screen->OnGlyphSlotPressed(*screen->MainRing()[std::size_t(placed++)]);
            // Index 1 is the special kind's button in the sample layout. The active counts
            // asserted below would catch a different order.
            screen->Selector()->Selectors()[1]->Button()->onClick.Invoke();
            Frames(2);
        }
        for (int i = 0; i < c.common; ++i)
            screen->OnGlyphSlotPressed(*screen->MainRing()[std::size_t(placed++)]);
        ASSERT_EQ(screen->ActiveCommonGlyphs(), c.common);
        ASSERT_EQ(screen->ActiveSpecialGlyphs(), c.special);

        std::vector<std::string> placements;
        auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
        auto record = [&](RT, int, int, const std::string& placement) { placements.push_back(placement); };
        // Subscribed only now, after the glyphs were put in and the screen opened, so just the
        // changes made by entering are recorded.
        const SubscriptionId fromPlayer = storages->SubscribeResourceUpdatedEvent(Player, record);
        const SubscriptionId toArena = storages->SubscribeResourceUpdatedEvent(Arena, record);
        screen->EnterButton()->onClick.Invoke();
        ASSERT_TRUE(WaitResult());
        // The recorder writes into placements, a local of this loop pass, so it must be
        // disconnected before the pass ends and ClearStorage changes the amounts.
        storages->UnsubscribeResourceUpdatedEvent(Player, fromPlayer);
        storages->UnsubscribeResourceUpdatedEvent(Arena, toArena);

        EXPECT_EQ(*result, (GlyphSelectionResult{true, ResourceHintResult::None}));
        EXPECT_EQ(Held(Arena, RT::GlyphCommon), c.common);
        EXPECT_EQ(Held(Arena, RT::GlyphSpecial), c.special);
        EXPECT_EQ(Held(Player, RT::GlyphCommon), 3 - c.common);
        EXPECT_EQ(Held(Player, RT::GlyphSpecial), 1 - c.special);
        for (const std::string& placement : placements) EXPECT_EQ(placement, "arena_portal");
        // Each kind moved gives one change in each storage, however many glyphs it has. Two common
        // and one special give 2 + 2 = 4 changes, not 6; nothing placed gives 0.
        EXPECT_EQ(placements.size(), std::size_t(c.common > 0) * 2 + std::size_t(c.special > 0) * 2);

        // Leave the storages as the next case expects them.
        storages->ClearStorage(Player);
        storages->ClearStorage(Arena);
    }
}

TEST_F(GlyphPortalTest, WithDungeonSelectionTheEntryClosesUnderTheTransitShadow) {
    // The transit needs a shadow to fade in, so the test builds a small hud with just that part
    // and leaves the other parts null.
    GameObject* hud = GameObject::Create("Hud");
    hud->SetActive(false);  // the shadow wakes with its image set
    auto* image = hud->AddComponent<Image>();
    auto* shadow = hud->AddComponent<ui::UIShadow>();
    shadow->SetShadowImage(image);
    hud->AddComponent<ui::HudManager>()->Setup(nullptr, nullptr, nullptr, nullptr, nullptr, shadow);
    hud->SetActive(true);

    dungeons.available = true;
    GlyphSelectionScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->EnterButton()->onClick.Invoke();
    // Two frames are too few for the shadow to finish, so a result here would mean the screen
    // closed in plain view.
    Frames(2);
    EXPECT_FALSE(result.has_value()) << "the shadow comes in first";
    ASSERT_TRUE(WaitResult());
    // Read right after the result arrived: the fade must already be full at that moment, not
    // merely on its way.
    EXPECT_NEAR(shadow->FadeValue(), 1.0f, 1e-4f) << "the screen closes under the shadow";
    EXPECT_EQ(*result, (GlyphSelectionResult{true, ResourceHintResult::None}));
}

TEST_F(GlyphPortalTest, ClosingLeavesEveryGlyphWithTheHeroAndTheBackButtonWaitsForInput) {
    Put(Arena, RT::GlyphCommon, 2);
    GlyphSelectionScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Stands in for a moment when the screen takes no input. The same press is repeated below with
    // input on and has to close it.
    screen->SetInteractable(false);
    backButton->PropagateBackButtonPressed();
    Frames(3);
    EXPECT_FALSE(result.has_value()) << "the press is held while the screen takes no input";

    screen->SetInteractable(true);
    backButton->PropagateBackButtonPressed();
    ASSERT_TRUE(WaitResult());
    EXPECT_EQ(*result, (GlyphSelectionResult{false, ResourceHintResult::None}));
    EXPECT_EQ(Held(Player, RT::GlyphCommon), 2);
    EXPECT_EQ(Held(Arena, RT::GlyphCommon), 0) << "glyphs shown as placed go to the arena only on entering";

    // The glyphs now lie with the player and the arena storage is empty, so this opening shows
    // none placed. The close button must give the same answer as the back button.
    result.reset();
    Open()->CloseButton()->onClick.Invoke();
    ASSERT_TRUE(WaitResult());
    EXPECT_EQ(*result, (GlyphSelectionResult{false, ResourceHintResult::None}));
    EXPECT_EQ(Held(Player, RT::GlyphCommon), 2);
}

// With a special glyph and the tutorial not done, the screen points at the first slot, then at enter,
// whose press completes the tutorial.
TEST_F(GlyphPortalTest, TheFirstSpecialGlyphTutorialEndsWithTheEntry) {
    auto missions = storage::SaveGroup<storage::SaveMissionMembers>();
    // One special glyph and no common one: the press on the first slot fills it directly, with no
    // picker to answer.
    Put(Player, RT::GlyphSpecial, 1);
    GlyphSelectionScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->Interactable()) << "the tutorial holds the input first";
    ASSERT_TRUE(RunUntil([&] { return screen->Interactable(); }));
    // Enter is scaled to nothing at first, so the player can't leave before placing the glyph.
    EXPECT_EQ(screen->EnterButton()->GetTransform().LocalScale(), (Vector3{0, 0, 0}));

    screen->OnGlyphSlotPressed(*screen->MainRing()[0]);
    ASSERT_TRUE(RunUntil(
        [&] {
            return screen->EnterButton()->GetTransform().LocalScale() == Vector3{1, 1, 1};
        },
        300));
    // With the ring locked, the glyph just placed can't be taken back before entering.
    EXPECT_TRUE(AllEnabled(screen->MainRing(), false)) << "the tutorial locks the ring until entering";
    Frames(2);
    // Checked just before the press, so the completion below is tied to entering and not to
    // placing the glyph.
    EXPECT_FALSE(missions->IsMissionActionCompleted(GlyphSelectionScreen::UseSpecialGlyph));
    screen->EnterButton()->onClick.Invoke();
    // No frames run between the press and this check: the action is completed within the click,
    // before the screen closes.
    EXPECT_TRUE(missions->IsMissionActionCompleted(GlyphSelectionScreen::UseSpecialGlyph));
    ASSERT_TRUE(WaitResult());
    EXPECT_EQ(Held(Arena, RT::GlyphSpecial), 1);
}

}  // namespace
}  // namespace wf::caves
