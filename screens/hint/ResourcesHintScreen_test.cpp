#include "screens/hint/ResourcesHintScreen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/harvest/ResourceEmitter.h"
#include "economy/storages/ResourceStorage.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/Enum.h"
#include "engine/testing/TestSupport.h"
#include "engine/ui/Image.h"
#include "missions/IslandMissionsSet.h"
#include "platform/corvkit/CorvKit.h"
#include "platform/corvkit/testing/KitAnalyticsLog.h"
#include "session/manager/SessionTestSupport.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"
#include "worldui/controls/ControlHandlers.h"

namespace wf::screens {
namespace {

using settings::ResourceType;

// The sample content's hint screen over an island with one tree.
class ResourcesHintScreenTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        platform::CorvKit::ResetForTests();
        _save.Install(_data.Path());
        ServeBundledScreens();
        auto* set = GameObject::Create("IslandMissionsSet")->AddComponent<missions::IslandMissionsSet>();
        tree = GameObject::Create("Tree");
        auto* emitter = tree->AddComponent<economy::ResourceEmitter>();
        emitter->SetResourceType(ResourceType::Wood);
        emitter->SetHealth(100);
        set->MutableResourceEmitters().emplace_back(emitter);
    }
    void TearDown() override {
        _save.Uninstall();
        platform::CorvKit::ResetForTests();
        ScreenFixture::TearDown();
    }

    // Opens the screen; the answer lands in `result` once it closed.
    void Open(ResourceType resource, bool showStore, int count = 4) {
        answered = false;
        result.reset();
        ResourcesHintScreen::Show(ResourcesHintInput{resource, count, "Woodshed", showStore},
                                  [this](std::optional<ResourcesHintResult> answer) {
                                      answered = true;
                                      result = answer;
                                  });
    }

    // The open screen once it takes a tap; null when it closed (or never opened) first.
    ResourcesHintScreen* WaitForChoice() {
        ResourcesHintScreen* screen = nullptr;
        RunUntil([&] {
            screen = ui::UIScreenLayout::FindScreen<ResourcesHintScreen>();
            return answered || (screen && screen->Interactable());
        });
        return answered ? nullptr : screen;
    }

    bool answered = false;
    std::optional<ResourcesHintResult> result;
    GameObject* tree = nullptr;

private:
    wf::testing::TempDir _data;
    session::testing::TestSave _save;
};

TEST_F(ResourcesHintScreenTest, WithOneSourceTheScreenChoosesItAtOnce) {
    Open(ResourceType::Wood, false);
    bool everInteractable = false;
    ASSERT_TRUE(RunUntil([&] {
        if (auto* screen = ui::UIScreenLayout::FindScreen<ResourcesHintScreen>())
            everInteractable = everInteractable || screen->Interactable();
        return answered;
    }));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->Hint, HintType::Emitter);
    EXPECT_FALSE(everInteractable) << "nothing to choose: it never waits for a tap";
    EXPECT_TRUE(platform::testing::TrackedEvents("hint_screen").empty())
        << "a screen never shown is not reported";
}

// The gems exchanger trades for every gem but Crystal: another gem's one source is taken at once, while
// Crystal, with no other source near, gets the empty panel.
TEST_F(ResourcesHintScreenTest, TheGemsExchangerIsOfferedForEveryGemButCrystal) {
    struct Case {
        ResourceType gem;
        bool exchanger;
    };
    for (const Case& c : {Case{ResourceType::Sapphire, true}, Case{ResourceType::Crystal, false}}) {
        SCOPED_TRACE(ser::NameOrNumber(c.gem));
        Open(c.gem, false);
        ResourcesHintScreen* screen = WaitForChoice();
        if (c.exchanger) {
            ASSERT_TRUE(answered);
            ASSERT_TRUE(result.has_value());
            EXPECT_EQ(result->Hint, HintType::GemsExchanger);
            continue;
        }
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->ShownCards().empty());
        screen->CloseWithoutChoice();
        ASSERT_TRUE(
            RunUntil([] { return ui::UIScreenLayout::FindScreen<ResourcesHintScreen>() == nullptr; }));
    }
}

// The store may show for wood: two cards lie in the first row, the second row stays hidden, and a tap on
// a card closes with its kind.
TEST_F(ResourcesHintScreenTest, TwoSourcesWaitForTheChoiceInOneRow) {
    Open(ResourceType::Wood, true);
    ResourcesHintScreen* screen = WaitForChoice();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->ShownCards(), (std::vector<HintType>{HintType::Store, HintType::Emitter}));
    GameObject* card = nullptr;
    std::vector<std::string> parents;
    for (Transform* child : screen->GetGameObject().GetComponentsInChildren<Transform>(true)) {
        GameObject& object = child->GetGameObject();
        if (object.Name() == "HintCard_Emitter") card = &object;
        if (object.Name().rfind("HintCard_", 0) == 0 && object.ActiveSelf())
            parents.push_back(child->Parent()->GetGameObject().Name());
        if (object.Name() == "SecondRow") {
            EXPECT_FALSE(object.ActiveSelf());
        }
    }
    EXPECT_EQ(parents, (std::vector<std::string>{"FirstRow", "FirstRow"}));
    ASSERT_NE(card, nullptr);
    BaseEventData data;
    card->GetComponent<ui::NimboButton>()->OnSubmit(data);
    ASSERT_TRUE(RunUntil([&] { return answered; }));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->Hint, HintType::Emitter);
}

// The tree's card shows the icon of the upgrade zone the tree carries.
TEST_F(ResourcesHintScreenTest, ASourcesCardShowsTheIconOfItsUpgradeZone) {
    GameObject* zone = GameObject::Create("UpgradeZone", &tree->GetTransform());
    zone->SetActive(false);
    zone->AddComponent<worldui::UpgradeControlHandler>()->SetUpgradeType(settings::UpgradeType::Axe);
    Open(ResourceType::Wood, true);
    ResourcesHintScreen* screen = WaitForChoice();
    ASSERT_NE(screen, nullptr);
    std::vector<std::string> icons;
    for (Image* image : screen->GetGameObject().GetComponentsInChildren<Image>(true))
        if (image->GetSprite() && image->GetSprite()->Name() == "ui/upgrades/axe")
            icons.push_back(image->GetGameObject().Name());
    EXPECT_EQ(icons.size(), 1u) << "the emitter card's icon, and only it";
}

// Once its mission is done, a resource the player knows can be bought for Gold: the buy card keeps the
// screen open beside the one tree, and paying credits the whole missing amount and closes without a source.
TEST_F(ResourcesHintScreenTest, TheBuyCardSellsTheMissingAmountForGold) {
    auto& storages = session::testing::TestSave::SaveOf<storage::SaveStorageMembers>();
    auto& missions = session::testing::TestSave::SaveOf<storage::SaveMissionMembers>();
    const std::string bag(economy::ResourceStorage::PlayerStorageName);
    missions.SetMissionCompleted("Level_1_mission_5");
    storages.AddResource(bag, ResourceType::Wood, 1, "test");
    storages.AddResource(bag, ResourceType::Gold, 5, "test");
    Open(ResourceType::Wood, false);
    ResourcesHintScreen* screen = WaitForChoice();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->ShownCards(), std::vector<HintType>{HintType::Emitter});
    // 0.05 Gold a wood, four of them: rounded up to one.
    EXPECT_EQ(screen->BuyResourcePrice(), 1);
    ASSERT_NE(screen->BuyButton(), nullptr);
    BaseEventData data;
    screen->BuyButton()->Button()->OnSubmit(data);
    ASSERT_TRUE(RunUntil([&] { return answered; }));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->Hint, HintType::None);
    EXPECT_EQ(storages.GetResource(bag, ResourceType::Gold), 4);
    EXPECT_EQ(storages.GetResource(bag, ResourceType::Wood), 5);
    const auto clicks = platform::testing::TrackedEvents("hint_screen_click");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(std::string(clicks[0]["eventParam"])),
              (nlohmann::json{{"resource", "Wood"}, {"source", "buy"}, {"price", 1}}));
    EXPECT_EQ(clicks[0]["eventParam2"], "Woodshed");
}

// The buy card: never for Gold itself, hidden when its price passes the gems limit, unless one of the
// products that lift the limit was bought. Beside the one tree, a hidden buy card leaves nothing to choose.
TEST_F(ResourcesHintScreenTest, TheBuyCardKeepsToTheGemsLimitAndNeverSellsGold) {
    auto& storages = session::testing::TestSave::SaveOf<storage::SaveStorageMembers>();
    auto& missions = session::testing::TestSave::SaveOf<storage::SaveMissionMembers>();
    const std::string bag(economy::ResourceStorage::PlayerStorageName);
    missions.SetMissionCompleted("Level_1_mission_5");
    storages.AddResource(bag, ResourceType::Wood, 1, "test");
    struct Case {
        const char* name;
        ResourceType resource;
        int count;
        bool boughtGold1;
        int price;  // 0: no buy card
    };
    for (const Case& c : {Case{"within the limit", ResourceType::Wood, 4, false, 1},
                          Case{"past the limit", ResourceType::Wood, 30000, false, 0},
                          Case{"past the limit after gold1", ResourceType::Wood, 30000, true, 1500},
                          Case{"gold", ResourceType::Gold, 4, true, 0}}) {
        SCOPED_TRACE(c.name);
        if (c.boughtGold1)
            session::testing::TestSave::SaveOf<storage::SaveCoreMembers>().TrackSuccessfulIAP("gold1");
        Open(c.resource, false, c.count);
        ResourcesHintScreen* screen = WaitForChoice();
        if (c.resource == ResourceType::Wood && c.price == 0) {
            // Without a buy card the tree is the one choice: the screen takes it at once.
            ASSERT_TRUE(answered);
            ASSERT_TRUE(result.has_value());
            EXPECT_EQ(result->Hint, HintType::Emitter);
            continue;
        }
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(answered);
        EXPECT_EQ(screen->BuyResourcePrice(), c.price);
        ASSERT_NE(screen->BuyButton(), nullptr);
        EXPECT_EQ(screen->BuyButton()->GetGameObject().ActiveInHierarchy(), c.price > 0);
        screen->CloseWithoutChoice();
        ASSERT_TRUE(
            RunUntil([] { return ui::UIScreenLayout::FindScreen<ResourcesHintScreen>() == nullptr; }));
    }
}

// A card's tap names its kind in lower case; a screen with no card at all opens empty and reports a price
// of 0.
TEST_F(ResourcesHintScreenTest, ACardsTapIsReportedByItsKindAndAnEmptyScreenStillOpens) {
    Open(ResourceType::Wood, true);
    ResourcesHintScreen* screen = WaitForChoice();
    ASSERT_NE(screen, nullptr);
    for (Transform* child : screen->GetGameObject().GetComponentsInChildren<Transform>(true))
        if (child->GetGameObject().Name() == "HintCard_Emitter") {
            BaseEventData data;
            child->GetGameObject().GetComponent<ui::NimboButton>()->OnSubmit(data);
        }
    ASSERT_TRUE(RunUntil([&] { return answered; }));
    const auto clicks = platform::testing::TrackedEvents("hint_screen_click");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(std::string(clicks[0]["eventParam"]))["source"], "emitter");

    Object::Destroy(tree);
    RunUntil([] { return ui::UIScreenLayout::FindScreen<ResourcesHintScreen>() == nullptr; });
    Open(ResourceType::Stone, false);
    screen = WaitForChoice();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->ShownCards().empty());
    EXPECT_FALSE(answered) << "no card: the empty panel waits to be closed";
    const auto opened = platform::testing::TrackedEvents("hint_screen");
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(nlohmann::json::parse(std::string(opened.back()["eventParam"])),
              (nlohmann::json{{"resource", "Stone"}, {"price", 0}}));
}

TEST(ResourcesHintRows, FourCardsLieTwoAndTwoOtherwiseThreeGoFirst) {
    struct Case {
        std::size_t cards, first;
    };
    for (const Case& c : {Case{1, 1}, Case{3, 3}, Case{4, 2}, Case{5, 3}, Case{6, 3}})
        EXPECT_EQ(ResourcesHintScreen::FirstRowCardCount(c.cards), c.first) << c.cards << " cards";
}

}  // namespace
}  // namespace wf::screens
