/*
 * Drives the raid start screen and both portal triggers against recorded gate services and checks
 * what they answer, store and restart. Screen tests open a screen through the fixture, run frames
 * until a condition holds and read the answer its callback left in the fixture. Portal tests use a
 * gate that answers the interstitial within the call, so the entry path has finished by the time
 * the portal's method returns. Settings overlays supply the arena list, while the save groups hold
 * the arena indices and the current location that the entry reads or changes.
 */
#include "caves/raids/HeroRaidStartScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "caves/CaveGenerator.h"
#include "caves/dungeons/DungeonData.h"
#include "caves/dungeons/DungeonSelectionAnalytics.h"
#include "caves/raids/GlyphSelectionScreen.h"
#include "caves/raids/GlyphSelectionScreenTrigger.h"
#include "caves/raids/RaidScreensTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "session/player/PlayerCharacter.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveWorldMembers.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::caves {
namespace {

using session::GameSession;
using Mode = settings::EnemyLevelMode;
using Style = ui::SplashTransition::ViewStyle;

// The saved index picks from this list counting from zero: 1 is Arena_B and 2 is Arena_C, while 7
// lies beyond the end.
constexpr const char* kArenaLevels = R"({"_arenaSettings": {"_arenaLevelList": [
    {"_sceneName": "Arena_A"}, {"_sceneName": "Arena_B"}, {"_sceneName": "Arena_C"}]}})";

// Stands in for the gates' services. Content counts as known and downloaded, and a restart is only
// written down, so the test's scene stays loaded and can be examined afterwards.
class RecordingGateServices : public session::travel::IGateServices {
public:
    bool IsContentKnown(const std::string&) override { return true; }
    bool IsContentDownloaded(const std::string&) override { return true; }
    void DownloadContent(const std::string&, std::function<void(bool)> done) override { done(true); }
    void RestartLevel(const GameSession::Parameters& parameters) override { restarts.push_back(parameters); }
    void ShowInterstitial(const std::string& placement, std::function<void()> done) override {
        interstitials.push_back(placement);
        // Calling back inside the call makes the rest of the entry run before ShowInterstitial
        // returns, so tests need no frames between the entry and their checks.
        done();
    }
    // The map and teleport calls do nothing and drop their callbacks, so a test that waited for
    // one of those answers would not get it.
    void OpenIslandsMap(std::function<void()>, std::function<void()>,
                        std::function<void(const session::travel::IslandsMapResult&)>) override {}
    void OpenTeleportScreen(const session::travel::TeleportScreenParameters&,
                            std::function<void(const session::travel::TeleportScreenResult&)>) override {}
    void CloseTeleportScreen() override {}

    std::vector<GameSession::Parameters> restarts;
    std::vector<std::string> interstitials;
};

class HeroRaidTest : public testing::RaidScreenTest {
protected:
    // Show doesn't hand back the screen, so frames are run until the layout lists it. The pointer
    // is null if it never appears, which is why callers assert on it before use.
    HeroRaidStartScreen* Open(int level) {
        HeroRaidStartScreen::Show(level, [this](HeroRaidStartResult r) { result = r; });
        HeroRaidStartScreen* screen = nullptr;
        RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<HeroRaidStartScreen>()) != nullptr; });
        return screen;
    }
    // Returns at once if an earlier answer is still stored, so a test that opens several screens
    // must reset the result before each.
    bool WaitResult() {
        return RunUntil([this] { return result.has_value(); });
    }
    static storage::SaveWorldMembers& World() { return *storage::SaveGroup<storage::SaveWorldMembers>(); }
    static std::string CurrentLocation() {
        return storage::SaveGroup<storage::SaveLocationMembers>()->CurrentLocation();
    }

    // Empty means that no answer has come yet, which a default result could not tell apart from
    // "not entered".
    std::optional<HeroRaidStartResult> result;
    RecordingGateServices services;
};

TEST_F(HeroRaidTest, TheScreenShowsTheNextRaidsNumberAndTheRecommendedLevel) {
    // The save counts from zero and the screen from one, so index 4 is shown as raid 5.
    World().SetSpecialArenaLevelIndex(4);
    EXPECT_EQ(HeroRaidPortalEnteringScreenTrigger::RaidNumber(), 5);
    HeroRaidStartScreen* screen = Open(HeroRaidPortalEnteringScreenTrigger::RaidNumber());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->LevelNumber()->GetText(), "5");
    ASSERT_TRUE(screen->Caption()->Formatter());
    // The formatter is called with a pattern of the test's own, so the check doesn't depend on any
    // localized text.
    EXPECT_EQ(screen->Caption()->Formatter()(services::CultureRef{}, "Raid {0}"), "Raid 5");
    EXPECT_EQ(screen->RecommendationLevel()->GetText(), "20") << "the designer data leaves the default";
}

TEST_F(HeroRaidTest, OnlyStartEntersTheOtherWaysOutDoNot) {
    struct Case {
        const char* what;
        std::function<void(HeroRaidStartScreen&)> press;
        HeroRaidStartResult expected;
    };
    const Case cases[] = {
        {"start",
         [](HeroRaidStartScreen& s) { s.StartButton()->onClick.Invoke(); },
         {true, ResourceHintResult::None}},
        {"close",
         [](HeroRaidStartScreen& s) { s.CloseButton()->onClick.Invoke(); },
         {false, ResourceHintResult::None}},
        {"touch blocker",
         [](HeroRaidStartScreen& s) { s.TouchBlocker()->onClick.Invoke(); },
         {false, ResourceHintResult::None}},
        {"back",
         [this](HeroRaidStartScreen&) { backButton->PropagateBackButtonPressed(); },
         {false, ResourceHintResult::None}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case's answer, which would otherwise satisfy WaitResult before this
        // screen has closed.
        result.reset();
        HeroRaidStartScreen* screen = Open(1);
        ASSERT_NE(screen, nullptr);
        // A back press is suppressed until the opening unlocks input, so the back case would get
        // no answer without this wait.
        ASSERT_TRUE(RunUntil([&] { return screen->Interactable(); }));
        c.press(*screen);
        ASSERT_TRUE(WaitResult());
        EXPECT_EQ(*result, c.expected);
        EXPECT_EQ(ui::UIScreenLayout::FindScreen<HeroRaidStartScreen>(), nullptr);
    }
}

TEST_F(HeroRaidTest, BackDuringTheOpeningIsHeld) {
    HeroRaidStartScreen* screen = Open(2);
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->Interactable()) << "the panel is still popping in";
    backButton->PropagateBackButtonPressed();
    Frames(3);
    EXPECT_FALSE(result.has_value());
    EXPECT_NE(ui::UIScreenLayout::FindScreen<HeroRaidStartScreen>(), nullptr);
    // Becoming interactive also shows that the press started no close: Close kills the tween that
    // unlocks input, and its callback does nothing once _closing is set.
    ASSERT_TRUE(RunUntil([&] { return screen->Interactable(); }));
    // The panel's fade starts together with its scale and lasts the same ShowTime, so the panel is
    // opaque when input unlocks.
    EXPECT_EQ(screen->Panel()->Alpha(), 1.0f);
}

// The information button opens the information screen on top and leaves the start screen open.
TEST_F(HeroRaidTest, TheInfoButtonOpensTheInformationOnTop) {
    struct RecordingInfo : IHeroRaidInfoScreen {
        int shown = 0;
        void Show() override { ++shown; }
    } info;
    HeroRaidStartScreen* screen = Open(1);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(RunUntil([&] { return screen->Interactable(); }));
    // This press comes before the recorder is set and so cannot reach it. The second press does,
    // because a screen set in code is preferred to the scene's component.
    screen->InfoButton()->onClick.Invoke();
    EXPECT_EQ(info.shown, 0);
    screen->SetHeroRaidInfoScreen(&info);
    screen->InfoButton()->onClick.Invoke();
    EXPECT_EQ(info.shown, 1);
    Frames(3);
    // An open start screen has given no answer, so the information button must leave the result
    // empty.
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(ui::UIScreenLayout::FindScreen<HeroRaidStartScreen>(), screen);
}

TEST_F(HeroRaidTest, AScreenOpenedWithoutInputClosesAtOnceAsNotEntered) {
    // The empty pointer selects the inherited Show that takes the input itself; the overload
    // taking a level would always build one.
    HeroRaidStartScreen::Show(std::shared_ptr<HeroRaidStartInput>{},
                              [this](HeroRaidStartResult r) { result = r; });
    ASSERT_TRUE(WaitResult());
    EXPECT_EQ(*result, (HeroRaidStartResult{false, ResourceHintResult::None}));
}

TEST_F(HeroRaidTest, TheRaidStartsOnTheArenaOfTheSavedIndexOrASeededOne) {
    OverlaySettings(kArenaLevels);
    auto* portal = GameObject::Create("HeroRaidPortal")->AddComponent<HeroRaidPortalEnteringScreenTrigger>();
    portal->SetServices(&services);

    World().SetSpecialArenaLevelIndex(1);
    // Fills the analytics with other values first, so that the ones checked below must have been
    // written by the raid's entry.
    DungeonSelectionAnalytics::UpdateData(true, 5, 5, false);
    portal->StartRaid();
    ASSERT_EQ(services.restarts.size(), 1u);
    EXPECT_EQ(DungeonSelectionAnalytics::Data().Skip, 0);
    EXPECT_EQ(DungeonSelectionAnalytics::Data().SkipPrice, 0.0f);
    EXPECT_EQ(DungeonSelectionAnalytics::Data().IsRandom, 1) << "the raid's analytics read it as not chosen";
    EXPECT_EQ(services.interstitials, std::vector<std::string>{"ad_interstitial_special_arena_in"});
    EXPECT_EQ(CurrentLocation(), "Arena_B");
    EXPECT_EQ(services.restarts[0].EnemyLevelMode, Mode::SpecialRaid);
    EXPECT_EQ(services.restarts[0].TransitionStyle, Style::Raid);
    EXPECT_FALSE(services.restarts[0].GoToLevelIfNotDownloaded);

    // Beyond the list: the mode's generator, seeded by the index, picks one.
    World().SetSpecialArenaLevelIndex(7);
    // Must be created after the index is set, since the index is its seed, and must make the same
    // first draw as the portal. Range(0, 3) then gives the position of the same arena among the
    // three names.
    Rng expected = CaveGenerator::CreateRandom(Mode::SpecialRaid);
    const char* names[] = {"Arena_A", "Arena_B", "Arena_C"};
    portal->StartRaid();
    // The recorder keeps the first raid's restart too, so the second brings the count to two.
    ASSERT_EQ(services.restarts.size(), 2u);
    EXPECT_EQ(CurrentLocation(), names[expected.Range(0, 3)]);
}

// The arena portal's answer: a confirmed screen shows the arena interstitial, then starts dungeon selection
// when it is available, else the first arena when the designer switch is on, else the saved arena.
TEST_F(HeroRaidTest, TheArenaPortalStartsTheArenaItsDesignerDataAndDungeonSelectionChoose) {
    struct Case {
        const char* what;
        GlyphSelectionResult answer;
        // The first flag is what the dungeon selection itself reports; the second is the designer
        // switch written into the settings.
        bool selectionAvailable, selectionSwitch;
        int arenaIndex;
        int dungeonScreens;
        const char* level;  // restarted on; null: no restart
        int firstArenaVisits;
    };
    // Index 2 in the confirmed cases keeps the two fallbacks apart: the first arena is Arena_A and
    // the saved one Arena_C. With index 0 both would be Arena_A.
    const Case cases[] = {
        {"closed", {false, ResourceHintResult::None}, true, true, 0, 0, nullptr, 0},
        {"hint chosen", {false, ResourceHintResult::ShowHubTrader}, true, true, 0, 0, nullptr, 0},
        {"dungeon selection available", {true, ResourceHintResult::None}, true, true, 2, 1, nullptr, 0},
        {"switch on, selection locked", {true, ResourceHintResult::None}, false, true, 2, 0, "Arena_A", 1},
        {"switch off: the saved arena", {true, ResourceHintResult::None}, false, false, 2, 0, "Arena_C", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OverlaySettings(kArenaLevels);
        // This overlay carries only the switch and relies on the arena list from the one before it
        // staying in place.
        OverlaySettings(std::string(R"({"_arenaSettings": {"_isDungeonSelectionAvailable": )") +
                        (c.selectionSwitch ? "true" : "false") + "}}");
        World().SetArenaLevelIndex(c.arenaIndex);
        // An earlier case may have left an arena as the current location. Starting from "Level"
        // lets the cases without a restart show that the location was left alone.
        storage::SaveGroup<storage::SaveLocationMembers>()->SetCurrentLocation("Level");
        RecordingGateServices gate;
        testing::FixedDungeonSelection selection;
        selection.available = c.selectionAvailable;
        GameObject* object = GameObject::Create("ArenaPortal");
        auto* portal = object->AddComponent<GlyphSelectionScreenTrigger>();
        auto* visits = object->AddComponent<DungeonVisitCounter>();
        portal->SetServices(&gate);
        portal->SetDungeonSelection(&selection);
        portal->SetVisitCounter(visits);
        DungeonSelectionAnalytics::UpdateData(true, 5, 5, false);
        // Visits are compared as a difference, so a count carried over from an earlier case
        // doesn't matter.
        const int visitsBefore = visits->GetVisitCount("Arena_A");

        portal->OnScreenClosed(c.answer);
        // The flag converts to 1 or 0: a confirmed answer shows exactly one interstitial and any
        // other answer none.
        EXPECT_EQ(gate.interstitials.size(), std::size_t(c.answer.IsConfirmed));
        if (c.answer.IsConfirmed) {
            EXPECT_EQ(gate.interstitials[0], "ad_interstitial_arena_in");
        }
        EXPECT_EQ(selection.shown, c.dungeonScreens);
        // An assertion that stops the test, because the first restart is read below whenever a
        // level is expected.
        ASSERT_EQ(gate.restarts.size(), std::size_t(c.level != nullptr));
        EXPECT_EQ(visits->GetVisitCount("Arena_A") - visitsBefore, c.firstArenaVisits);
        if (c.level) {
            EXPECT_EQ(CurrentLocation(), c.level);
            EXPECT_EQ(DungeonSelectionAnalytics::Data().IsRandom, 1);
            EXPECT_EQ(gate.restarts[0].EnemyLevelMode, Mode::Default);
            EXPECT_EQ(gate.restarts[0].TransitionStyle, Style::Raid);
        } else {
            EXPECT_EQ(CurrentLocation(), "Level");
        }
    }
}

// The portal's hooks, reached without physics.
class TestArenaPortal final : public GlyphSelectionScreenTrigger {
public:
    using GlyphSelectionScreenTrigger::OnBeginInteraction;
};

// Walking into the arena portal while another screen is up opens nothing; with none up it opens the glyph
// screen.
TEST_F(HeroRaidTest, TheArenaPortalOpensNothingWhileAnotherScreenIsUp) {
    auto* hero = GameObject::Create("Hero")->AddComponent<session::PlayerCharacter>();
    auto* portal = GameObject::Create("ArenaPortal")->AddComponent<TestArenaPortal>();
    // The raid start screen serves as the other screen here.
    ASSERT_NE(Open(1), nullptr);
    portal->OnBeginInteraction(*hero);
    // A screen takes some frames to appear, so the check waits long enough for a wrongly opened
    // one to show up.
    Frames(30);
    EXPECT_EQ(ui::UIScreenLayout::FindScreen<GlyphSelectionScreen>(), nullptr);

    ui::UIScreenLayout::FindScreen<HeroRaidStartScreen>()->Close();
    // Closing is animated, so the screen stays listed for a while after Close. The second walk-in
    // has to wait for an empty list, or it would be turned away like the first.
    ASSERT_TRUE(RunUntil([] { return ui::UIScreenLayout::Screens().empty(); }));
    portal->OnBeginInteraction(*hero);
    EXPECT_TRUE(RunUntil([] { return ui::UIScreenLayout::FindScreen<GlyphSelectionScreen>() != nullptr; }));
}

// Back from the arena the hero stands at the portal's return point, outside its volume: standing where it
// entered would open the portal's screen again at once. A portal without one logs it and keeps the stored
// place.
TEST_F(HeroRaidTest, BothPortalsSendTheHeroBackToTheirReturnPoint) {
    struct Case {
        // Goes into the template as the component's type, so it must match the registered name.
        const char* portal;
        bool withReturnPoint;
    };
    const Case cases[] = {{"GlyphSelectionScreenTrigger", true},
                          {"GlyphSelectionScreenTrigger", false},
                          {"HeroRaidPortalEnteringScreenTrigger", true},
                          {"HeroRaidPortalEnteringScreenTrigger", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.portal) + (c.withReturnPoint ? " with" : " without") + " a return point");
        OverlaySettings(kArenaLevels);
        // With the switch off the arena portal goes straight to the saved arena, so both portals
        // end in one restart and can share the checks below.
        OverlaySettings(R"({"_arenaSettings": {"_isDungeonSelectionAvailable": false}})");
        auto location = storage::SaveGroup<storage::SaveLocationMembers>();
        location->SetCurrentLocation("Level");
        // Differs from the portal's position and from its return point, so a kept place can be
        // told from a newly stored one.
        location->SetCurrentPosition({1, 0, 1});
        // The child "back" is in the template either way; without this field nothing refers to it
        // and _returnPoint stays unset.
        const std::string fields =
            c.withReturnPoint ? R"(, "fields": {"_returnPoint": {"$ref": "back"}})" : std::string();
        GameObject* object = Instantiate(Template::Parse(
            std::string(R"({"name": "Portal", "root": {"name": "Portal", "position": [10, 0, 20],
                "components": [{"type": ")") +
                c.portal + "\"" + fields + R"(}],
                "children": [{"id": "back", "name": "Back", "position": [0, 0, -4]}]}})",
            "Templates/Portal"));
        ASSERT_NE(object, nullptr);
        RecordingGateServices gate;
        testing::FixedDungeonSelection selection;
        // Capture begins before the entry, which is when a portal without a return point logs its
        // message.
        LogCapture logs;
        // The template holds only one of the two triggers, so a null here means that this case is
        // the raid portal.
        if (auto* glyphs = object->GetComponent<GlyphSelectionScreenTrigger>()) {
            glyphs->SetServices(&gate);
            glyphs->SetDungeonSelection(&selection);
            glyphs->OnScreenClosed({true, ResourceHintResult::None});
        } else {
            auto* raid = object->GetComponent<HeroRaidPortalEnteringScreenTrigger>();
            ASSERT_NE(raid, nullptr);
            raid->SetServices(&gate);
            raid->StartRaid();
        }
        ASSERT_EQ(gate.restarts.size(), 1u);
        // The position is looked up under "Level", the place being left, because the entry has
        // already made the arena the current location.
        const Vector3 stored = location->LocationPositions().at("Level");
        // The child's offset adds to the portal's position: (10, 0, 20) plus (0, 0, -4) gives (10,
        // 0, 16).
        EXPECT_EQ(stored, c.withReturnPoint ? Vector3(10, 0, 16) : Vector3(1, 0, 1));
        EXPECT_EQ(logs.Contains("the portal has no return point"), !c.withReturnPoint);
        // The portal keeps raw pointers to this iteration's gate and selection, so it is destroyed
        // while they still exist.
        Object::DestroyImmediate(object);
    }
}

}  // namespace
}  // namespace wf::caves
