/*
 * Opens the loot screen with chosen loot, lets frames run, and reads back its cards, bonus button,
 * title and closing callback. The fixture supplies a temporary save and a fresh settings
 * singleton, which the bonus tests then overwrite with their own configuration. Timed checks count
 * real seconds from the field opened, so a test that begins a new phase has to reset it first. The
 * last two tests leave out the fixture's Open: one goes through a wired arena scene, the other
 * checks only how bonus counts are worked out.
 */
#include "screens/loot/LootScreen.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "caves/LootLogger.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestSupport.h"
#include "screens/ScreensWiring.h"
#include "screens/result/ResultScreen.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/EquipmentItem.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::screens {
namespace {

using settings::ResourceType;

// The sample content's loot screen, opened the way the arena's loot log opens it.
class LootScreenTest : public ui::screentesting::ScreenFixture {
protected:
    // The settings are destroyed first, so the Instance() call builds them anew instead of keeping
    // what an earlier test configured. A failed ASSERT leaves SetUp at once; GoogleTest then skips
    // the test body but still runs TearDown.
    void SetUp() override {
        ScreenFixture::SetUp();
        _save.Install(_data.Path());
        settings::GameSettings::DestroyInstance();
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        ServeBundledScreens();
    }
    // The save has to be uninstalled here and not left to the destructors: _data is declared after
    // _save, so the temporary directory the save was installed on is destroyed before the save
    // object.
    void TearDown() override {
        settings::GameSettings::DestroyInstance();
        _save.Uninstall();
        ScreenFixture::TearDown();
    }

    // A bonus setup with loot, for the tests that need the bonus button.
    static void GiveBonusLoot(bool enabled = true) {
        // Min equals Max in both counts, so nothing is left to chance: the bonus is 7 money and 0
        // wood. The flag is spliced in as JSON text, which is why the literal is split.
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                                  std::string(R"({"_arenaSettings": {"_enableBonusLoot": )") +
                                                      (enabled ? "true" : "false") +
                                                      R"(, "_bonusLootSetup": {"_resources": [
                    {"_resource": "Money", "_count": {"Min": 7, "Max": 7}},
                    {"_resource": "Wood", "_count": {"Min": 0, "Max": 0}}], "_resourcesQueue": []}}})");
    }

    // Runs frames until FindScreen sees the screen, and returns null if RunUntil gives up first,
    // so callers assert on the result before using it. The callback counts into closed, which
    // restarts from 0 on each call, and opened marks the start of the time that RunFor measures.
    LootScreen* Open(const caves::LootScreenParameters& parameters) {
        closed = 0;
        LootScreenOpener().Show(parameters, [this] { ++closed; });
        LootScreen* screen = nullptr;
        RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<LootScreen>()) != nullptr; });
        opened = Time::RealtimeSinceStartup();
        return screen;
    }
    // Runs up to a mark counted from opened, not for a further span: RunFor(0.25) and then
    // RunFor(0.35) ends about 0.35 s after opening, not 0.6 s. Calls in a row need rising marks.
    void RunFor(double seconds) {
        RunUntil([&] { return Time::RealtimeSinceStartup() - opened > seconds; }, 2000);
    }
    storage::SaveStorageMembers& Storages() {
        return storage::SaveGroup<storage::SaveStorageMembers>(*_save.Save());
    }

    int closed = 0;
    double opened = 0;

private:
    session::testing::TestSave _save;
    wf::testing::TempDir _data;
};

// The kind of each card, in the grid's order.
std::vector<std::string> Kinds(const LootScreen& screen) {
    // A card is named by the first component that matches, and a resource card by its count alone,
    // so 5 money gives "5" without its type. An unknown card becomes "?" instead of being left
    // out, so it still breaks the expected list.
    std::vector<std::string> kinds;
    for (const Ref<Transform>& item : screen.Items()) {
        const GameObject& card = item->GetGameObject();
        if (card.GetComponent<equipment::EquipmentItemCard>())
            kinds.push_back("item");
        else if (card.GetComponent<BackpackCard>())
            kinds.push_back("backpack");
        else if (card.GetComponent<WardrobeItemCard>())
            kinds.push_back("outfit");
        else if (card.GetComponent<BuildingSkinCard>())
            kinds.push_back("skin");
        else if (const auto* resource = card.GetComponent<economy::LootResourceIndicator>())
            kinds.push_back(std::to_string(resource->Count()));
        else
            kinds.push_back("?");
    }
    return kinds;
}

TEST_F(LootScreenTest, CardsComeInKindOrderLeavingOutEmptyIdsAndCountsBelowOne) {
    caves::LootScreenParameters loot;
    loot.Title = "Loot";
    // Nine entries go in and six cards come out: the wood with count 0, the empty skin id and the
    // empty outfit id fall away.
    loot.Resources = {{ResourceType::Money, 5}, {ResourceType::Wood, 0}, {ResourceType::Stone, 2}};
    loot.BuildingSkins = {"", "skin_a"};
    loot.WardrobeItems = {"hat", ""};
    loot.Backpacks = {"backpack_leather"};
    loot.EquipmentItems = {std::make_shared<storage::EquipmentItem>("wooden_sword_new")};
    LootScreen* screen = Open(loot);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Kinds(*screen), (std::vector<std::string>{"item", "backpack", "outfit", "skin", "5", "2"}));
    EXPECT_EQ(screen->TitleText(), "Loot");
}

TEST_F(LootScreenTest, ATapClosesOnlyOnceEveryCardHasComeInAndTheHintFollows) {
    caves::LootScreenParameters loot;
    loot.Resources = {{ResourceType::Money, 1}, {ResourceType::Wood, 2}, {ResourceType::Stone, 3}};
    LootScreen* screen = Open(loot);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->TouchBlocker(), nullptr);
    ASSERT_NE(screen->Hint(), nullptr);
    // Three cards: taps from 0.3 s, the hint from 1.0 s.
    RunFor(0.25);
    EXPECT_FALSE(screen->TouchBlocker()->IsInteractable());
    RunFor(0.35);
    EXPECT_TRUE(screen->TouchBlocker()->IsInteractable());
    RunFor(0.95);
    EXPECT_FLOAT_EQ(screen->Hint()->GetColor().a, 0.0f);
    RunFor(1.5);
    EXPECT_GT(screen->Hint()->GetColor().a, 0.9f);

    screen->TouchBlocker()->onClick.Invoke();
    screen->TouchBlocker()->onClick.Invoke();
    RunUntil([&] { return closed > 0; });
    EXPECT_EQ(closed, 1);
}

TEST_F(LootScreenTest, TheBonusButtonShowsOnlyWhenTheOpenerAndTheDesignerBothAllowIt) {
    // (opener allows, designer enables, setup has loot) → shown
    const std::vector<std::tuple<bool, bool, bool, bool>> cases = {{true, true, true, true},
                                                                   {false, true, true, false},
                                                                   {true, false, true, false},
                                                                   {true, true, false, false}};
    for (const auto& [allowed, enabled, hasLoot, shown] : cases) {
        SCOPED_TRACE(::testing::Message() << allowed << enabled << hasLoot);
        // The instance is rebuilt for each case; otherwise the bonus setup applied by the previous
        // case would still lie under the new configuration.
        settings::GameSettings::DestroyInstance();
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        if (hasLoot)
            GiveBonusLoot(enabled);
        else
            app::RemoteConfigUtils::ApplyRemoteConfig(
                *settings::GameSettings::Instance(),
                std::string(R"({"_arenaSettings": {"_enableBonusLoot": )") + (enabled ? "true" : "false") +
                    R"(, "_bonusLootSetup": {"_resources": [], "_resourcesQueue": []}}})");
        caves::LootScreenParameters loot;
        loot.ShowBonusLootButton = allowed;
        LootScreen* screen = Open(loot);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->IsBonusButtonShown(), shown);
        ASSERT_NE(screen->BonusButton(), nullptr);
        EXPECT_EQ(screen->BonusButton()->GetGameObject().ActiveSelf(), shown);
        if (shown) {
            EXPECT_EQ(screen->BonusButton()->AdsPlacement(), "ad_rewarded_arena_bonus_loot");
            EXPECT_EQ(screen->BonusButton()->TicketPlacement(), "ArenaBonusLoot");
        }
        // The closing is waited out before the next case. With this screen still present,
        // FindScreen could hand back the old one and Open would return too early.
        screen->InvokeClosing();
        RunUntil([&] { return closed > 0; });
    }
}

TEST_F(LootScreenTest, AWatchedBonusCreditsItsLootAndReplacesTheCardsOnce) {
    GiveBonusLoot();
    caves::LootScreenParameters loot;
    loot.Resources = {{ResourceType::Stone, 4}};
    loot.ShowBonusLootButton = true;
    LootScreen* screen = Open(loot);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->IsBonusButtonShown());
    // The starting amount is read first, so the later checks compare with money + 7 whatever the
    // save begins with.
    const int money = Storages().GetResource("PlayerStorage", ResourceType::Money);
    std::vector<std::string> placements;
    Storages().SubscribeResourceUpdatedEvent(
        "PlayerStorage",
        [&](ResourceType, int, int, const std::string& placement) { placements.push_back(placement); });

    // A video left early changes nothing.
    screen->BonusButton()->TicketAdUseCompleted.Invoke(false, false);
    // The second argument tells a finished video from one left early. With false, neither the
    // taken flag nor the card for 4 stone may change.
    RunFor(0.5);
    EXPECT_FALSE(screen->IsBonusTaken());
    EXPECT_EQ(Kinds(*screen), (std::vector<std::string>{"4"}));

    // The wait for the chest is timed from the answer; without this reset the 2.5 s and 4.5 s
    // marks would count from the opening.
    opened = Time::RealtimeSinceStartup();
    screen->BonusButton()->TicketAdUseCompleted.Invoke(false, true);
    ASSERT_NE(screen->Chest(), nullptr);
    // The sample chest has no animation to open its lid: nothing is credited while it could still open,
    // and the screen goes on without it after the wait, so the player is not left on a shut screen.
    RunFor(2.5);
    EXPECT_EQ(Storages().GetResource("PlayerStorage", ResourceType::Money), money);
    EXPECT_FALSE(screen->TouchBlocker()->IsInteractable());
    RunFor(4.5);
    EXPECT_TRUE(screen->TouchBlocker()->IsInteractable());
    EXPECT_EQ(Storages().GetResource("PlayerStorage", ResourceType::Money), money + 7);
    EXPECT_EQ(placements, (std::vector<std::string>{"LootBonus"}));
    // The 0 of wood is passed to the storage but shows no card.
    EXPECT_EQ(Kinds(*screen), (std::vector<std::string>{"7"}));
    // The bonus title in the palette's loot purple.
    EXPECT_EQ(screen->TitleText().rfind("<color=#F600FFFF>", 0), 0u) << screen->TitleText();
    // A search with rfind from position 0 matches only at the very start, so the check above
    // demands that the title opens with the colour tag. The closing tag may stand anywhere.
    EXPECT_NE(screen->TitleText().find("</color>"), std::string::npos) << screen->TitleText();
    EXPECT_FALSE(screen->IsBonusButtonShown());
    EXPECT_FALSE(screen->BonusButton()->GetGameObject().ActiveSelf());

    // A second answer of the module cannot give the bonus twice.
    opened = Time::RealtimeSinceStartup();
    screen->BonusButton()->TicketAdUseCompleted.Invoke(false, true);
    RunFor(4.0);
    EXPECT_EQ(Storages().GetResource("PlayerStorage", ResourceType::Money), money + 7);
}

// The game's wiring hands the loot screen to an arena's loot log as its scene comes in: the hero's exit
// then waits on the screen and goes on once it closes.
TEST_F(LootScreenTest, TheWiredLootLogOfALoadedArenaShowsItsLootAndGoesOnWhenItCloses) {
    // The hooks have to be in place before the scene loads, because the loot log receives its
    // screen as the scene comes in.
    WireScreenHooks();
    auto load = SceneManager::LoadSceneAsync(
        "Arena",
        nlohmann::json::parse(R"({"objects": [{"name": "Log", "components": [{"type": "LootLogger"}]}]})"),
        LoadSceneMode::Additive);
    RunUntil([&] { return load->IsDone(); });
    ASSERT_NE(load->GetScene(), nullptr);
    caves::LootLogger* logger = nullptr;
    for (const auto& root : load->GetScene()->Roots())
        if ((logger = root->GetComponent<caves::LootLogger>())) break;
    ASSERT_NE(logger, nullptr);
    logger->OnResourcesDropped({{ResourceType::Money, 3}});
    // Stands for the arena's continuation: it must stay 0 through both the loot and the result
    // screen and become 1 only when the result closes.
    int done = 0;
    logger->ShowLootLog([&] { ++done; });
    LootScreen* screen = nullptr;
    RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<LootScreen>()) != nullptr; });
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Kinds(*screen), (std::vector<std::string>{"3"}));
    // The sample arena asks for the bonus button and its designer data has bonus loot.
    EXPECT_TRUE(screen->IsBonusButtonShown());
    screen->InvokeClosing();
    // The arena's result follows with the loot's coins as its reward; the arena goes on once it closes.
    ResultScreen* result = nullptr;
    ASSERT_TRUE(
        RunUntil([&] { return (result = ui::UIScreenLayout::FindScreen<ResultScreen>()) != nullptr; }));
    EXPECT_EQ(result->Input().Reward, 3);
    EXPECT_EQ(done, 0);
    ASSERT_TRUE(RunUntil([&] { return result->IsCloseButtonInteractable(); }, 400));
    result->OnCloseButtonClicked();
    RunUntil([&] { return done > 0; });
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(logger->Resources().empty());
}

// Loot read from designer JSON, as the bonus setup holds it.
std::vector<settings::LootData> Loot(const std::string& resources) {
    // The settings are rebuilt on each call, so one list cannot mix with the last. The loot is
    // returned by value and stays valid when the next call destroys the instance it was read from.
    settings::GameSettings::DestroyInstance();
    app::RemoteConfigUtils::ApplyRemoteConfig(
        *settings::GameSettings::Instance(),
        R"({"_arenaSettings": {"_bonusLootSetup": {"_resources": )" + resources + "}}}");
    return settings::GameSettings::Instance()->BonusLootSetup().Resources();
}

TEST_F(LootScreenTest, BonusCountsReplaceRatherThanAddAndRunesComeFromTheirRandomSets) {
    using Counts = std::vector<std::pair<ResourceType, int>>;
    // Counts the rune draws over both calls below, since the lambda holds it by reference. The
    // first call has no RuneUnspecified entry and must not draw; if it did, the second call would
    // start with the wrong set.
    int draw = 0;
    // The first draw picks shield ×2 and sword ×1; the second sword ×3 only.
    auto runes = [&draw](int) {
        ++draw;
        return draw == 1 ? std::map<ResourceType, int>{{ResourceType::RuneShield, 2},
                                                       {ResourceType::RuneWeaponSword, 1},
                                                       {ResourceType::RuneHelmet, 0}}
                         : std::map<ResourceType, int>{{ResourceType::RuneShield, 0},
                                                       {ResourceType::RuneWeaponSword, 3}};
    };
    // Money is listed twice, with 3 and then 8: the later count wins, giving 8 and not 11.
    EXPECT_EQ(LootScreen::BonusCounts(Loot(R"([{"_resource": "Money", "_count": {"Min": 3, "Max": 3}},
                                              {"_resource": "Wood", "_count": {"Min": 1, "Max": 1}},
                                              {"_resource": "Money", "_count": {"Min": 8, "Max": 8}}])"),
                                      runes),
              (Counts{{ResourceType::Money, 8}, {ResourceType::Wood, 1}}));
    // Each unspecified entry draws its own set. The sword goes from 1 to 3, not to 4, because a
    // later count replaces the earlier one; the shield keeps its 2 because the second draw's 0
    // does not overwrite it; the helmet's 0 leaves no entry.
    EXPECT_EQ(
        LootScreen::BonusCounts(Loot(R"([{"_resource": "RuneUnspecified", "_count": {"Min": 3, "Max": 3}},
                                              {"_resource": "RuneUnspecified", "_count": {"Min": 3, "Max": 3}}])"),
                                runes),
        (Counts{{ResourceType::RuneShield, 2}, {ResourceType::RuneWeaponSword, 3}}));
}

}  // namespace
}  // namespace wf::screens
