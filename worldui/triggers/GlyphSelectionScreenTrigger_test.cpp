// The arena portal: when walking in opens the glyph screen (and vibrates), and where a confirmed screen
// leads after the arena interstitial.
#include "worldui/triggers/GlyphSelectionScreenTrigger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "caves/dungeons/DungeonSelectionAnalytics.h"
#include "caves/dungeons/DungeonSelectionScreen.h"
#include "caves/raids/GlyphSelectionScreen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/testing/TestSupport.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveArenaMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveWorldMembers.h"
#include "travel/BaseGate.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::worldui {
namespace {

using caves::GlyphSelectionResult;
using caves::ResourceHintResult;

// The portal with its return point four units in front of it, and its visit counter.
constexpr const char* kPortal = R"({
  "name": "Portal",
  "root": {
    "name": "ArenaPortal", "position": [10, 0, 20],
    "components": [
      {"type": "DungeonVisitCounter", "id": "visits"},
      {"type": "GlyphSelectionScreenTrigger",
       "fields": {"_returnPoint": {"$ref": "back"}, "_visitCounter": {"$ref": "visits"}}}
    ],
    "children": [{"name": "ReturnPoint", "id": "back", "position": [0, 0, -4]}]
  }
})";

// The HUD with the transit shadow the glyph screen comes in under.
constexpr const char* kHud = R"({
  "name": "Hud",
  "root": {
    "name": "Hud",
    "components": [{"type": "RectTransform"}, {"type": "HudManager", "fields": {"_shadow": {"$ref": "shadow"}}}],
    "children": [{"name": "TransitShadow", "components": [
      {"type": "RectTransform"},
      {"type": "Image", "id": "shadow-image", "enabled": false},
      {"type": "UIShadow", "id": "shadow", "fields": {"_fadeDuration": 0.1, "_shadow": {"$ref": "shadow-image"}}}]}]
  }
})";

// The order counts: position 0, Arena_A, is the "first arena", and a saved index of 2 means
// Arena_C. With three entries the valid indices are 0 to 2, which the test with index 7 relies on.
constexpr const char* kArenaLevels = R"({"_arenaSettings": {"_arenaLevelList": [
    {"_sceneName": "Arena_A", "_localizationKey": "arena_a_key"},
    {"_sceneName": "Arena_B", "_localizationKey": "arena_b_key"},
    {"_sceneName": "Arena_C", "_localizationKey": "arena_c_key"}]}})";

// Keeps the ads the portal asks for until the test ends them, and the restarts it asks for.
class RecordingGate : public session::travel::IGateServices {
public:
    // Each entry pairs the placement asked for with the continuation to run when the ad ends. A
    // test plays the ad's end by calling second.
    std::vector<std::pair<std::string, std::function<void()>>> interstitials;
    std::vector<session::GameSession::Parameters> restarts;

    // Content counts as known and downloaded, so no download step can come between a portal and
    // its restart.
    bool IsContentKnown(const std::string&) override { return true; }
    bool IsContentDownloaded(const std::string&) override { return true; }
    // Answers yes before returning, so a caller waiting for a download would go on within the same
    // call.
    void DownloadContent(const std::string&, std::function<void(bool)> done) override { done(true); }
    void RestartLevel(const session::GameSession::Parameters& parameters) override {
        restarts.push_back(parameters);
    }
    // The continuation is kept and not run. That holds the portal in the "ad is showing" state for
    // as long as a test needs it.
    void ShowInterstitial(const std::string& placement, std::function<void()> done) override {
        interstitials.emplace_back(placement, std::move(done));
    }
    void OpenIslandsMap(std::function<void()>, std::function<void()>,
                        std::function<void(const session::travel::IslandsMapResult&)>) override {}
    void OpenTeleportScreen(const session::travel::TeleportScreenParameters&,
                            std::function<void(const session::travel::TeleportScreenResult&)>) override {}
    void CloseTeleportScreen() override {}
};

// Lays out a fresh portal and HUD for each test, over a temporary save and newly built settings.
// Tests either walk a collector into the portal or hand it a screen's answer directly, then read
// the outcome from the gate, the save and the list of open screens.
class ArenaPortalTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The save must be in place before Location() is used below, since that reads the
        // installed save.
        _save.Install(_data.Path());
        // The settings are a singleton, so overlays from an earlier test would still apply.
        // Destroying the instance makes the next Instance() call start from a new one.
        settings::GameSettings::DestroyInstance();
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        Overlay(kArenaLevels);
        ServeBundledScreens();
        // The HUD comes before the portal so that its transit shadow already exists when a test
        // opens the glyph screen.
        ASSERT_NE(Instantiate(Template::Parse(kHud, "Hud")), nullptr);
        // The return point is stored under the current location's name, so the later lookup of
        // "Level" depends on this.
        Location().SetCurrentLocation("Level");
        GameObject* object = Instantiate(Template::Parse(kPortal, "Portal"));
        ASSERT_NE(object, nullptr);
        portal = object->GetComponent<GlyphSelectionScreenTrigger>();
        ASSERT_NE(portal, nullptr);
        // The portal keeps a bare pointer. The gate is a member of the fixture, so it lives until
        // after TearDown has run.
        portal->SetServices(&gate);
    }
    // Undoes SetUp in reverse: settings, then save, then the base fixture.
    void TearDown() override {
        settings::GameSettings::DestroyInstance();
        _save.Uninstall();
        ScreenFixture::TearDown();
    }

    // A failed assertion here returns from this helper only; the calling test is marked as failed
    // but carries on.
    static void Overlay(const std::string& text) {
        ASSERT_TRUE(settings::GameSettings::Instance()->ApplyJsonOverlay(text, {})) << text;
    }
    static storage::SaveLocationMembers& Location() {
        return session::testing::TestSave::SaveOf<storage::SaveLocationMembers>();
    }
    static int Visits(const std::string& arena) {
        return session::testing::TestSave::SaveOf<storage::SaveArenaMembers>().GetArenaVisitCount(arena);
    }
    // A collector entering the portal, made from its scene text.
    static economy::ResourceCollector* Collector(const std::string& id) {
        // The id is pasted into the JSON unescaped, as both the object's name and the collector's
        // _id, so it must hold no quotes or backslashes.
        const std::string text = R"({"name": "Walker", "root": {"name": ")" + id +
                                 R"(", "components": [{"type": "ResourceCollector", "fields": {"_id": ")" +
                                 id + R"("}}]}})";
        // Gives null when the object or its component could not be made, so callers assert on the
        // result before using it.
        GameObject* object = Instantiate(Template::Parse(text, "Walker"));
        return object ? object->GetComponent<economy::ResourceCollector>() : nullptr;
    }

    GlyphSelectionScreenTrigger* portal = nullptr;
    RecordingGate gate;

private:
    session::testing::TestSave _save;
    wf::testing::TempDir _data;
};

// The rows share one portal and one fixture. Each row therefore has to close its screens and
// destroy its walker, or the next would start with a screen already open.
TEST_F(ArenaPortalTest, TheHeroWalkingInVibratesAndOpensTheGlyphScreenWhileNoScreenIsOpen) {
    struct Case {
        const char* what;
        const char* openFirst;  // "glyphs", "dungeons" or none
        int vibrations;
        bool glyphScreen;
    };
    const Case cases[] = {
        {"nothing open", nullptr, 1, true},
        {"another screen open: it vibrates, nothing opens", "dungeons", 1, false},
        {"its own screen open: nothing at all", "glyphs", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.openFirst && std::string(c.openFirst) == "glyphs") caves::GlyphSelectionScreen::Show();
        if (c.openFirst && std::string(c.openFirst) == "dungeons") caves::DungeonSelectionScreen::Show();
        if (c.openFirst) {
            // The portal decides by what is open at the moment of entry, so the first screen has
            // to be listed before the hero walks in.
            ASSERT_TRUE(RunUntil([] { return !ui::UIScreenLayout::Screens().empty(); }));
        }
        // Cleared only after the first screen is up, since opening it gives a vibration of its own
        // that must not be counted for the portal.
        haptics->feedbacks.clear();
        economy::ResourceCollector* walker = Collector("Player");
        ASSERT_NE(walker, nullptr);

        portal->OnBeginInteraction(*walker);
        // The condition is never met, so this runs to its limit of 60 and gives a wrongly opened
        // second screen time to appear.
        RunUntil([] { return false; }, 60);

        // The portal's own vibration; an opened screen adds its opening one.
        EXPECT_EQ(std::count(haptics->feedbacks.begin(), haptics->feedbacks.end(),
                             services::HapticFeedbackType::HeavyImpact),
                  c.vibrations);
        // In the last row this is true because the test opened the glyph screen itself, not
        // because the portal did.
        EXPECT_EQ(GlyphSelectionScreenTrigger::IsScreenOpened(), c.glyphScreen);
        // One screen in every case: no second one opens over another.
        EXPECT_EQ(ui::UIScreenLayout::Screens().size(), 1u);
        // Loops over a copy, because closing a screen can change the live list during the loop.
        for (ui::IUIScreen* screen : std::vector<ui::IUIScreen*>(ui::UIScreenLayout::Screens())) {
            if (auto* glyphs = dynamic_cast<caves::GlyphSelectionScreen*>(screen)) glyphs->Close();
            if (auto* dungeons = dynamic_cast<caves::DungeonSelectionScreen*>(screen)) dungeons->Close();
        }
        ASSERT_TRUE(RunUntil([] { return ui::UIScreenLayout::Screens().empty(); }));
        Object::Destroy(walker->gameObject());
    }
}

// The session's canvas stands for the game view here: disabled means the full-screen mode is on.
TEST_F(ArenaPortalTest, WhileTheGlyphScreenShowsTheGameViewIsInItsFullScreenMode) {
    GameObject* object = Instantiate(Template::Parse(R"({"name": "Session", "root": {"name": "Session",
        "components": [{"type": "Canvas", "id": "canvas"},
                       {"type": "GameSession", "fields": {"_canvas": {"$ref": "canvas"}}}]}})",
                                                     "Session"));
    ASSERT_NE(object, nullptr);
    const Canvas* sessionCanvas = object->GetComponent<Canvas>();
    economy::ResourceCollector* hero = Collector("Player");
    ASSERT_NE(hero, nullptr);
    portal->OnBeginInteraction(*hero);
    ASSERT_TRUE(RunUntil([] { return GlyphSelectionScreenTrigger::IsScreenOpened(); }));
    RunUntil([] { return false; }, 5);
    EXPECT_FALSE(sessionCanvas->IsEnabled());

    ui::UIScreenLayout::FindScreen<caves::GlyphSelectionScreen>()->Close();
    // Checked straight after Close, with no frame run in between: the game view must be back when
    // the closing starts, not when the screen is gone.
    EXPECT_TRUE(sessionCanvas->IsEnabled());
}

// Goes through the real screen and its enter button, so it also covers the link from the screen's
// answer back to the portal, which the table test below skips by calling OnScreenClosed itself.
TEST_F(ArenaPortalTest, EnteringAtTheGlyphScreenAsksForTheArenaInterstitial) {
    economy::ResourceCollector* hero = Collector("Player");
    ASSERT_NE(hero, nullptr);
    portal->OnBeginInteraction(*hero);
    ASSERT_TRUE(RunUntil([] { return GlyphSelectionScreenTrigger::IsScreenOpened(); }));
    ui::UIScreenLayout::FindScreen<caves::GlyphSelectionScreen>()->OnEnterButtonPressed();
    ASSERT_TRUE(RunUntil([this] { return !gate.interstitials.empty(); }));
    // Spelled out rather than taken from InterstitialPlacement, so that a change to the constant
    // makes this fail.
    EXPECT_EQ(gate.interstitials[0].first, "ad_interstitial_arena_in");
}

// Feeds the portal each kind of answer and follows it in two stages: before the ad ends nothing
// may start, and after it exactly one way in is taken. The rows run in order on the same save and
// settings, so each resets what the one before it changed.
TEST_F(ArenaPortalTest, AConfirmedScreenShowsTheInterstitialAndThenStartsTheArenaTheDesignerDataChooses) {
    struct Case {
        const char* what;
        GlyphSelectionResult answer;
        const char* settings;  // over the arena list
        int arenaIndex;
        bool dungeonScreen;
        const char* restartedOn;  // null: no restart
        int firstArenaVisits;
    };
    // The three confirmed rows all save index 2. Only the last may end in Arena_C; a restart there
    // in another row would show that the saved index was used where it should not be.
    const Case cases[] = {
        {"closed", {false, ResourceHintResult::None}, "{}", 0, false, nullptr, 0},
        {"a hint chosen", {false, ResourceHintResult::ShowHubTrader}, "{}", 0, false, nullptr, 0},
        {"dungeon selection available",
         {true, ResourceHintResult::None},
         R"({"_arenaSettings": {"_isDungeonSelectionAvailable": true, "_dungeonSelectionUnlockMission": ""}})",
         2,
         true,
         nullptr,
         0},
        {"the switch on, its mission not done: the first arena",
         {true, ResourceHintResult::None},
         R"({"_arenaSettings": {"_isDungeonSelectionAvailable": true,
                                "_dungeonSelectionUnlockMission": "Level_1_mission_2"}})",
         2,
         false,
         "Arena_A",
         1},
        {"the switch off: the saved arena",
         {true, ResourceHintResult::None},
         R"({"_arenaSettings": {"_isDungeonSelectionAvailable": false}})",
         2,
         false,
         "Arena_C",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Overlays add up over the rows. The arena list from SetUp stays in force, "{}" changes
        // nothing, and each confirmed row sets the dungeon selection switch itself.
        Overlay(c.settings);
        session::testing::TestSave::SaveOf<storage::SaveWorldMembers>().SetArenaLevelIndex(c.arenaIndex);
        // Starting an arena makes it the current location, so the island has to be set again for
        // every row.
        Location().SetCurrentLocation("Level");
        // A position unlike the return point: if it is still stored at the end, the portal stored
        // nothing.
        Location().SetCurrentPosition(Vector3(1, 0, 1));
        gate.interstitials.clear();
        gate.restarts.clear();
        // Starts from values unlike those expected below, so the checks pass only if the portal
        // writes its own choice.
        caves::DungeonSelectionAnalytics::UpdateData(true, 5, 5, false);
        // Visit counts stay in the save from row to row, so only the difference over this row
        // tells anything.
        const int visitsBefore = Visits("Arena_A");

        portal->OnScreenClosed(c.answer);
        // The bool becomes the expected count: one ad for a confirmed screen, none for a closed
        // one or a chosen hint.
        ASSERT_EQ(gate.interstitials.size(), std::size_t(c.answer.IsConfirmed));
        if (c.answer.IsConfirmed) {
            EXPECT_EQ(gate.interstitials[0].first, "ad_interstitial_arena_in");
            // Nothing starts while the ad shows.
            RunUntil([] { return false; }, 10);
            EXPECT_TRUE(gate.restarts.empty());
            EXPECT_TRUE(ui::UIScreenLayout::Screens().empty());
            // The ad ends here, and the portal goes on from within this call.
            gate.interstitials[0].second();
        }
        // Where no dungeon screen is expected the condition stays false and the full limit of 120
        // passes, so one opened by mistake would be seen.
        RunUntil([&] { return c.dungeonScreen && !ui::UIScreenLayout::Screens().empty(); }, 120);

        auto* dungeons = ui::UIScreenLayout::FindScreen<caves::DungeonSelectionScreen>();
        EXPECT_EQ(dungeons != nullptr, c.dungeonScreen);
        // One restart when an arena is named, none otherwise. The dungeon screen row expects none,
        // since the hero still has to choose there.
        ASSERT_EQ(gate.restarts.size(), std::size_t(c.restartedOn != nullptr));
        if (c.restartedOn) {
            // The restart's parameters are not checked for the arena's name; the destination is
            // read from the save's current location.
            EXPECT_EQ(Location().CurrentLocation(), c.restartedOn);
            EXPECT_EQ(gate.restarts[0].EnemyLevelMode, settings::EnemyLevelMode::Default);
            EXPECT_EQ(gate.restarts[0].TransitionStyle, ui::SplashTransition::ViewStyle::Raid);
            EXPECT_FALSE(gate.restarts[0].GoToLevelIfNotDownloaded);
            // Chosen without the selection: not paid, no wait, the random pick.
            const auto& choice = caves::DungeonSelectionAnalytics::Data();
            EXPECT_EQ(choice.Skip, 0);
            EXPECT_EQ(choice.SkipTime, 0);
            EXPECT_EQ(choice.SkipPrice, 0);
            EXPECT_EQ(choice.IsRandom, 1);
        }
        EXPECT_EQ(Visits("Arena_A") - visitsBefore, c.firstArenaVisits);
        // Every way into an arena brings the hero back at the return point, not inside the portal.
        const Vector3 stored = Location().LocationPositions().at("Level");
        // The return point is a child at (0, 0, -4) of a portal at (10, 0, 20), so its world
        // position is (10, 0, 16). Storing the local position instead would fail here.
        EXPECT_EQ(stored, c.answer.IsConfirmed ? Vector3(10, 0, 16) : Vector3(1, 0, 1));
        // Closed before the next row, which expects no screen while its ad shows.
        if (dungeons) {
            dungeons->Close();
            ASSERT_TRUE(RunUntil([] { return ui::UIScreenLayout::Screens().empty(); }));
        }
    }
}

// Index 7 has no entry in a list of three, so the portal picks one at random. Any listed arena is
// accepted, which keeps the test free of the seed.
TEST_F(ArenaPortalTest, ASavedIndexBeyondTheListStartsOneOfTheListedArenas) {
    Overlay(R"({"_arenaSettings": {"_isDungeonSelectionAvailable": false}})");
    session::testing::TestSave::SaveOf<storage::SaveWorldMembers>().SetArenaLevelIndex(7);
    portal->OnScreenClosed({true, ResourceHintResult::None});
    // No frames are run in this test: the ad is asked for within OnScreenClosed, and the restart
    // comes within the ad's continuation.
    ASSERT_EQ(gate.interstitials.size(), 1u);
    gate.interstitials[0].second();
    ASSERT_EQ(gate.restarts.size(), 1u);
    const std::string arena = Location().CurrentLocation();
    EXPECT_TRUE(arena == "Arena_A" || arena == "Arena_B" || arena == "Arena_C") << arena;
}

// The level's portal names its trigger by this name: the scene must make this portal, the one with the
// return point.
TEST(ArenaPortalRegistration, TheScenesNameMakesThisPortal) {
    // Looks the name up in the registry as scene loading does, so it fails if the registration is
    // lost or renamed.
    const ComponentRegistry::Entry* entry = ComponentRegistry::Find("GlyphSelectionScreenTrigger");
    ASSERT_NE(entry, nullptr);
    const std::unique_ptr<Component> made = entry->create();
    // The cast tells this class from another component registered under the same name. The
    // component is never attached to an object, and the unique_ptr frees it.
    EXPECT_NE(dynamic_cast<GlyphSelectionScreenTrigger*>(made.get()), nullptr);
}

}  // namespace
}  // namespace wf::worldui
