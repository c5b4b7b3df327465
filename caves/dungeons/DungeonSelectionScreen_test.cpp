// The dungeon selection screen with its carousel: the order of the entries and the random one, the skip
// price and the amount on the pay button, paid and free entries with what they record, the countdown
// texts, the carousel's moves, the swipe and the scenery pool.
#include "caves/dungeons/DungeonSelectionScreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "caves/CaveLevelTestSupport.h"
#include "caves/dungeons/DungeonTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/testing/TestSupport.h"
#include "session/location/Location.h"
#include "settings/GameSettings.h"

#include "storage/save/SaveArenaMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::caves {
namespace {

class RecordingLoader final : public IDungeonLevelLoader {
public:
    void SetCurrentLevelName(const std::string& levelName) override {
        calls.push_back(
            "level " + levelName + ", visits " +
            std::to_string(storage::SaveGroup<storage::SaveArenaMembers>()->GetArenaVisitCount(levelName)));
    }
    void RestartLevel(const session::GameSession::Parameters& parameters) override {
        restarts.push_back(parameters);
        calls.push_back("restart");
    }
    std::vector<std::string> calls;
    std::vector<session::GameSession::Parameters> restarts;
};

constexpr const char* kScreen = R"({
  "name": "Selection",
  "root": { "name": "Selection", "components": [
      { "type": "RectTransform" },
      { "type": "DungeonVisitCounter", "id": "counter" },
      { "type": "DungeonSelector", "id": "selector", "fields": { "_visitCounter": { "$ref": "counter" } } },
      { "type": "DungeonDataProvider", "id": "provider", "fields": {
          "_visitCounter": { "$ref": "counter" },
          "_settingTemplates": [ { "$ref": "settingA" }, { "$ref": "random" } ],
          "_randomDungeonNameKey": "random_dungeon_key" } },
      { "type": "DungeonSelectionScreen", "fields": {
          "_scrollSwipe": { "$ref": "swipe" }, "_btnLeft": { "$ref": "left" }, "_btnRight": { "$ref": "right" },
          "_btnEnterDungeon": { "$ref": "enter" }, "_btnEnterForResource": { "$ref": "pay" },
          "_dungeonSelector": { "$ref": "selector" }, "_btnClose": { "$ref": "close" },
          "_dataProvider": { "$ref": "provider" }, "_previewScroll": { "$ref": "carousel" },
          "_settingHelper": { "$ref": "pool" } } } ],
    "children": [
      { "id": "settingA", "name": "SettingA" }, { "id": "random", "name": "randomDungeon" },
      { "name": "Hud", "components": [ { "type": "HudManager" } ] },
      { "name": "Pool", "components": [ { "type": "SettingHelper", "id": "pool" } ] },
      { "name": "Left", "components": [ { "type": "RectTransform" }, { "type": "NimboButton", "id": "left" } ] },
      { "name": "Right", "components": [ { "type": "RectTransform" }, { "type": "NimboButton", "id": "right" } ] },
      { "name": "Enter", "components": [ { "type": "RectTransform" }, { "type": "NimboButton", "id": "enter" } ] },
      { "name": "Pay", "components": [ { "type": "RectTransform" }, { "type": "NimboButton", "id": "pay" },
                                        { "type": "ResourceButtonModule", "fields": { "button": { "$ref": "pay" } } } ] },
      { "name": "Close", "components": [ { "type": "RectTransform" }, { "type": "NimboButton", "id": "close" } ] },
      { "name": "Carousel", "components": [
          { "type": "RectTransform", "fields": { "m_SizeDelta": [1080, 1200] } },
          { "type": "UiElementSwipe", "id": "swipe" },
          { "type": "DungeonPreviewAdapter", "id": "carousel", "fields": {
              "_settingHelper": { "$ref": "pool" }, "_content": { "$ref": "content" },
              "_itemTemplate": { "$ref": "item" } } } ],
        "children": [
          { "name": "Content", "components": [ { "type": "RectTransform", "id": "content" } ] },
          { "name": "Item", "components": [
              { "type": "RectTransform" },
              { "type": "DungeonPreview", "id": "item", "fields": {
                  "_timer": { "$ref": "timer" }, "_settingRoot": { "$ref": "settingRoot" } } },
              { "type": "MonoTimer", "id": "timer", "fields": { "_timerViews": [ { "$ref": "timerText" } ] } } ],
            "children": [
              { "id": "settingRoot", "name": "SettingRoot", "components": [ { "type": "RectTransform" } ] },
              { "name": "Timer", "components": [ { "type": "RectTransform" }, { "type": "Text", "id": "text" },
                                                  { "type": "TextTimerView", "id": "timerText",
                                                    "fields": { "_txtTimer": { "$ref": "text" } } } ] } ] } ] } ] }
})";

class DungeonSelectionScreenTest : public testing::DungeonTest {
protected:
    void SetUp() override {
        DungeonTest::SetUp();
        loader = std::make_shared<RecordingLoader>();
    }
    // Opens the screen on the save as it stands now and waits for its entries.
    void Open() {
        object = Instantiate(Template::Parse(kScreen, "Templates/Selection"));
        screen = object->GetComponent<DungeonSelectionScreen>();
        ASSERT_NE(screen, nullptr);
        screen->Selector()->SetLevelLoader(loader);
        Frames(1);
        amountBeforeSetUp = screen->EnterResourceModule()->Amount();
        for (int i = 0; i < 10 && !screen->IsSetUp(); ++i) Frames(1);
        ASSERT_TRUE(screen->IsSetUp());
    }
    static storage::SaveArenaMembers& Arenas() { return *storage::SaveGroup<storage::SaveArenaMembers>(); }
    // The arena's last exit `ago` seconds before now, after `visits` entries in a row.
    void Left(const std::string& arena, double ago, int visits = 1) {
        Arenas().SetArenaLastVisitDate(arena, Now().AddSeconds(-ago));
        Arenas().SetArenaVisitCount(arena, visits);
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (const DungeonPreviewModel& model : screen->DungeonModels()) names.push_back(model.ArenaName);
        return names;
    }
    std::string Focused() const { return screen->PreviewScroll()->GetFocusedDungeonPreview()->ArenaName(); }
    void Next() {
        screen->SelectNextElement();
        Frames(40);
    }
    static void Give(int money) {
        storage::SaveGroup<storage::SaveStorageMembers>()->AddResource(
            "PlayerStorage", settings::ResourceType::Money, money, "test", true);
    }
    static int Money() {
        return storage::SaveGroup<storage::SaveStorageMembers>()->GetResource("PlayerStorage",
                                                                              settings::ResourceType::Money);
    }

    std::shared_ptr<RecordingLoader> loader;
    GameObject* object = nullptr;
    DungeonSelectionScreen* screen = nullptr;
    int amountBeforeSetUp = -1;
};

// Unlocked entries first in settings order, then the locked ones by the time they have left, the random
// entry last and open while any dungeon is.
TEST_F(DungeonSelectionScreenTest, UnlockedFirstThenLockedByTimeLeftRandomLast) {
    Left("Arena_A", 100);  // 500 s left
    Left("Arena_C", 500);  // 100 s left
    Open();
    EXPECT_EQ(Order(), (std::vector<std::string>{"Arena_B", "Arena_C", "Arena_A", "randomDungeon"}));
    EXPECT_LT(screen->DungeonModels().back().UnblockTime, Now());
    EXPECT_EQ(Focused(), "Arena_B");
    EXPECT_TRUE(screen->EnterButton()->gameObject()->ActiveSelf());
    EXPECT_FALSE(screen->PayButton()->gameObject()->ActiveSelf());
    EXPECT_EQ(screen->DungeonModels().back().PossibleEnemies.size(), 5u);
}

// With PriceTimeStep 600 each started step costs PricePerTimeStep 10, capped at 40; with step 0 the price
// is the flat 10 x _maxSteps (3), at least 1.
TEST_F(DungeonSelectionScreenTest, TheSkipPriceFallsWithTheTimeLeft) {
    Open();
    struct Case {
        int step;
        int perStep;
        int secondsLeft;
        int price;
    };
    const Case cases[] = {{600, 10, 1, 10},     {600, 10, 600, 10}, {600, 10, 601, 20},
                          {600, 10, 86400, 40}, {0, 10, 5000, 30},  {0, 0, 5000, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.step) + " s step, " + std::to_string(c.secondsLeft) + " s left");
        Configure(
            R"({"_arenaSettings": {"_arenaSkipTimeSettings": {"_skipTimePriceConfig": {"_priceTimeStep": )" +
            std::to_string(c.step) + R"(, "_pricePerTimeStep": )" + std::to_string(c.perStep) + "}}}}");
        EXPECT_EQ(screen->GetResourceAmountByTime(c.secondsLeft), c.price);
    }
    EXPECT_EQ(amountBeforeSetUp, DungeonSelectionScreen::DefaultResourceAmount) << "before the first tick";
}

// Moving from one locked entry to another puts the new entry's price on the pay button at once, so a
// payment right after the move charges the dungeon now shown, not the previous one.
TEST_F(DungeonSelectionScreenTest, AMoveToAnotherLockedEntryShowsItsOwnPriceAtOnce) {
    Left("Arena_A", 500, 1);  // 100 s left: 10
    Left("Arena_B", 0, 4);    // 1500 s left: 30
    Left("Arena_C", 0, 4);    // 1500 s left
    Open();
    ASSERT_EQ(Focused(), "Arena_A");
    EXPECT_EQ(screen->EnterResourceModule()->Amount(), 10);
    EXPECT_TRUE(screen->PayButton()->gameObject()->ActiveSelf());
    Next();
    ASSERT_EQ(Focused(), "Arena_B");
    EXPECT_TRUE(screen->PayButton()->Interactable());
    EXPECT_EQ(screen->EnterResourceModule()->Amount(), 30)
        << "the focused entry's price, before its next tick";

    Give(100);
    screen->EnterResourceModule()->OnClick();
    EXPECT_EQ(Money(), 70);
    EXPECT_EQ(DungeonSelectionAnalytics::Data().SkipPrice, 30);
    EXPECT_EQ(loader->calls.front(), "level Arena_B, visits 5");
}

// A paid entry pays from the bag, records skip 1 with the seconds left and the price, counts the visit and
// then restarts with the raid splash; the level's raid context carries the record.
TEST_F(DungeonSelectionScreenTest, APaidEntryRecordsTheSkipAndRestartsAfterCountingTheVisit) {
    Left("Arena_A", 0);
    Left("Arena_B", 0);
    Left("Arena_C", 0);
    Advance(0.5);
    Open();
    ASSERT_EQ(Focused(), "Arena_A");
    Give(15);
    screen->EnterResourceModule()->OnClick();
    const storage::DungeonSelectionAnalyticsData& data = DungeonSelectionAnalytics::Data();
    EXPECT_EQ(Money(), 5);
    EXPECT_EQ(
        DungeonSelectionAnalytics::ToString(data).rfind(
            "Skip: 1, SkipTime: 599.5, SkipPrice: 10, IsRandom: 0, ActiveHubMission: , ActiveHubQuest: , "
            "ActiveHubQuestSequence: ",
            0),
        0u)
        << DungeonSelectionAnalytics::ToString(data);
    EXPECT_EQ(loader->calls, (std::vector<std::string>{"level Arena_A, visits 2", "restart"}));
    ASSERT_EQ(loader->restarts.size(), 1u);
    EXPECT_EQ(loader->restarts[0].TransitionStyle, ui::SplashTransition::ViewStyle::Raid);
    EXPECT_EQ(loader->restarts[0].EnemyLevelMode, settings::EnemyLevelMode::Default);
    EXPECT_FALSE(loader->restarts[0].GoToLevelIfNotDownloaded);

    // The level's controller reads the record through the component beside it.
    session::Location* location = testing::MakeCaveLocation(true);
    Instantiate(Template::Parse(
        R"({"name": "Time", "root": {"name": "Time", "components": [{"type": "LocationTime"}]}})",
        "Templates/Time"));
    const nlohmann::json context = nlohmann::json::parse(location->GetRaidDangeonContext(""));
    EXPECT_EQ(context["skip"], 1);
    EXPECT_EQ(context["skip_time"], 599.5);
    EXPECT_EQ(context["skip_price"], 10);
    EXPECT_EQ(context["random"], 0);
    EXPECT_EQ(context["raid_mission"], "");
    EXPECT_EQ(context["raid_quest"], "");
    EXPECT_EQ(context["raid_quest_sequence"], "");
}

// Short of the price nothing is paid and nothing entered; the enter button of an open dungeon records
// 0, 0 and 0.
TEST_F(DungeonSelectionScreenTest, AFreeEntryRecordsNoSkipAndAShortfallEntersNothing) {
    Left("Arena_A", 0);
    Open();
    Next();
    Next();
    ASSERT_EQ(Focused(), "Arena_A");
    screen->EnterResourceModule()->OnClick();
    EXPECT_TRUE(loader->calls.empty());
    Next();
    ASSERT_EQ(Focused(), "randomDungeon");
    Next();
    ASSERT_EQ(Focused(), "Arena_B") << "next on the last entry wraps to the first";
    screen->EnterButton()->onClick.Invoke();
    const storage::DungeonSelectionAnalyticsData& data = DungeonSelectionAnalytics::Data();
    EXPECT_EQ(data.Skip, 0);
    EXPECT_EQ(data.SkipTime, 0);
    EXPECT_EQ(data.SkipPrice, 0);
    EXPECT_EQ(loader->calls.front(), "level Arena_B, visits 1");
}

// Every dungeon locked: the random entry copies the lock of the first to unlock, and paying for it enters
// exactly that dungeon.
TEST_F(DungeonSelectionScreenTest, AllLockedTheRandomEntryEntersTheFirstToUnlock) {
    Left("Arena_A", 0);
    Left("Arena_B", 300);
    Left("Arena_C", 100);
    Open();
    EXPECT_EQ(Order(), (std::vector<std::string>{"Arena_B", "Arena_C", "Arena_A", "randomDungeon"}));
    const DungeonPreviewModel& random = screen->DungeonModels().back();
    EXPECT_EQ(random.UnblockTime, screen->DungeonModels().front().UnblockTime);
    screen->SelectPreviousElement();
    Frames(40);
    ASSERT_EQ(Focused(), "randomDungeon") << "previous on the first goes to the last";
    Give(100);
    screen->EnterResourceModule()->OnClick();
    EXPECT_EQ(loader->calls.front(), "level Arena_B, visits 2");
    EXPECT_EQ(DungeonSelectionAnalytics::Data().IsRandom, 1);
    EXPECT_EQ(DungeonSelectionAnalytics::Data().SkipTime, 300);
}

// Short and long forms, and a lock of more than a day keeps its whole hours.
TEST(DungeonTimerText, ShowsMinutesThenHoursWithTheDaysCounted) {
    EXPECT_EQ(TextTimerView::TimerText(59 * 60 + 59), "59m 59s");
    EXPECT_EQ(TextTimerView::TimerText(3600 + 5 * 60 + 3), "1h 5m 3s");
    EXPECT_EQ(TextTimerView::TimerText(0), "0m 0s");
    EXPECT_EQ(TextTimerView::TimerText(25 * 3600), "25h 0m 0s");
    EXPECT_EQ(TextTimerView::TimerText(49 * 3600 + 61), "49h 1m 1s");
}

// The entry's countdown shows the time left, ticks each second, and completes by unlocking the entry.
TEST_F(DungeonSelectionScreenTest, TheFocusedCountdownTicksAndUnlocksTheEntry) {
    Configure(R"({"_arenaSettings": {"_arenaLevelList": [
        {"_sceneName": "Arena_A", "_localizationKey": "arena_a_key", "_settingPreview": "SettingA"}]}})");
    Left("Arena_A", 597);
    Open();
    DungeonPreview* preview = screen->PreviewScroll()->GetFocusedDungeonPreview();
    ASSERT_EQ(preview->ArenaName(), "Arena_A");
    Text* text = preview->gameObject()->GetComponentInChildren<Text>(true);
    EXPECT_EQ(text->GetText(), "0m 3s");
    EXPECT_TRUE(screen->PayButton()->gameObject()->ActiveSelf());
    for (int i = 0; i < 3; ++i) {
        Advance(1);
        Frames(61);
    }
    EXPECT_EQ(text->GetText(), "0m 0s");
    Advance(1);
    Frames(61);
    EXPECT_FALSE(preview->Timer()->IsActive());
    EXPECT_TRUE(screen->EnterButton()->gameObject()->ActiveSelf()) << "the unlocked focused entry";
    EXPECT_FALSE(screen->PayButton()->gameObject()->ActiveSelf());
}

// A drag of exactly the threshold raises nothing; a longer one raises one swipe however far it goes.
TEST_F(DungeonSelectionScreenTest, ADragGivesAtMostOneSwipePastTheThreshold) {
    Open();
    auto* swipe = object->GetComponentInChildren<UiElementSwipe>();
    std::vector<Vector2> swipes;
    EventConnection connection = swipe->OnSwipeDetected.Connect([&](Vector2 d) { swipes.push_back(d); });
    PointerEventData event;
    event.position = {100, 100};
    swipe->OnBeginDrag(event);
    event.position = {110, 100};
    swipe->OnDrag(event);
    EXPECT_TRUE(swipes.empty());
    event.position = {111, 100};
    swipe->OnDrag(event);
    event.position = {300, 100};
    swipe->OnDrag(event);
    swipe->OnEndDrag(event);
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_EQ(swipes[0].x, 11);
    Frames(40);
    EXPECT_EQ(Focused(), "randomDungeon") << "a swipe to the right goes back";
}

// The same arena's scenery added twice is refused and logged, keeping the first; a miss is logged too.
TEST_F(DungeonSelectionScreenTest, TheSceneryPoolKeepsOneInstancePerArena) {
    Open();
    auto* pool = object->GetComponentInChildren<SettingHelper>();
    GameObject* first = pool->GetFromContainer("Arena_A");
    ASSERT_NE(first, nullptr);
    LogCapture log;
    pool->AddSetting("Arena_A", object);
    EXPECT_TRUE(log.Contains("Container already contains setting for this arena"));
    EXPECT_EQ(pool->GetFromContainer("Arena_A"), first);
    EXPECT_EQ(pool->GetFromContainer("Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("Container does not contains setting for Nowhere"));
    EXPECT_EQ(pool->GetLocalPositionFor("Nowhere"), Vector3::zero);
}

// Selection needs the switch and its unlock mission; an empty mission counts as done.
TEST_F(DungeonSelectionScreenTest, SelectionIsAvailableWithItsSwitchAndMission) {
    EXPECT_TRUE(DungeonSelectionScreen::DungeonSelectionAvailable());
    Configure(R"({"_arenaSettings": {"_dungeonSelectionUnlockMission": "M_Never"}})");
    EXPECT_FALSE(DungeonSelectionScreen::DungeonSelectionAvailable());
    Configure(
        R"({"_arenaSettings": {"_dungeonSelectionUnlockMission": "", "_isDungeonSelectionAvailable": false}})");
    EXPECT_FALSE(DungeonSelectionScreen::DungeonSelectionAvailable());
}

}  // namespace
}  // namespace wf::caves

namespace wf::caves {
namespace {

// The sample world's screen scene, with its own designer data: the first arena, then the random entry;
// entered, the arena is counted and restarted on.
TEST_F(DungeonSelectionScreenTest, TheSampleScreenOffersTheFirstArena) {
    settings::GameSettings::DestroyInstance();
    nlohmann::json root;
    for (const auto& file :
         std::filesystem::directory_iterator(wf::testing::DataRoot() / "content" / "bundles")) {
        if (!file.path().filename().string().starts_with("screens")) continue;
        std::ifstream in(file.path());
        const nlohmann::json bundle = nlohmann::json::parse(in);
        for (const nlohmann::json& scene : bundle["scenes"])
            if (scene["name"] == "DungeonSelectionScreen") root = scene["objects"][0];
    }
    ASSERT_FALSE(root.is_null());
    object = Instantiate(
        Template::Parse(nlohmann::json{{"name", "Sample"}, {"root", root}}.dump(), "Templates/Sample"));
    Instantiate(
        Template::Parse(R"({"name": "Hud", "root": {"name": "Hud", "components": [{"type": "HudManager"}]}})",
                        "Templates/Hud"));
    screen = object->GetComponent<DungeonSelectionScreen>();
    ASSERT_NE(screen, nullptr);
    screen->Selector()->SetLevelLoader(loader);
    for (int i = 0; i < 10 && !screen->IsSetUp(); ++i) Frames(1);
    ASSERT_TRUE(screen->IsSetUp());
    EXPECT_EQ(Order(), (std::vector<std::string>{"Arena_First_1", "randomDungeon"}));
    EXPECT_NE(screen->PreviewScroll()->GetFocusedDungeonPreview()->Setting(), nullptr) << "its scenery";
    screen->EnterButton()->onClick.Invoke();
    EXPECT_EQ(loader->calls, (std::vector<std::string>{"level Arena_First_1, visits 1", "restart"}));
}

}  // namespace
}  // namespace wf::caves
