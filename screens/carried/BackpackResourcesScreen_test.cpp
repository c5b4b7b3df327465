// The carried resources screen: the grid's whole lines, the fill counter, dropping chosen resources and
// the close that follows an emptied bag.
#include "screens/carried/BackpackResourcesScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/EnumUtils.h"
#include "caves/raids/GlyphSelectionScreenTrigger.h"
#include "economy/resources/PickupTestSupport.h"
#include "economy/resources/Resource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/system/Log.h"
#include "engine/ui/text/Text.h"
#include "screens/itemops/ItemOpsTestSupport.h"
#include "storage/save/ResourceStorageContainer.h"

namespace wf::screens {
namespace {

using settings::ResourceType;

class BackpackResourcesScreenTest : public testing::ItemOpsTest {
protected:
    void SetUp() override {
        ItemOpsTest::SetUp();
        const nlohmann::json scene =
            ui::screentesting::ScreenScene("BackpackResourcesScreen", "BackpackResourcesScreen");
        SceneManager::SetSceneSource([scene](const std::string& name) -> std::optional<nlohmann::json> {
            if (name == "BackpackResourcesScreen") return scene;
            return std::nullopt;
        });
        SetLimit(1000);
        // Pick-ups for the first two kinds only: a third has no template to drop as.
        const std::vector<ResourceType> kinds = Kinds(2);
        GameObject::Create("Pickups")->AddComponent<economy::ResourceFactory>()->SetTemplates(
            {economy::testing::MakePickupTemplate(kinds[0]), economy::testing::MakePickupTemplate(kinds[1])});
    }
    // The first kinds a bag can show, in enumeration order.
    static std::vector<ResourceType> Kinds(std::size_t count) {
        std::vector<ResourceType> kinds;
        for (ResourceType type : app::EnumUtils::GetValues<ResourceType>()) {
            if (type == ResourceType::None || storage::ResourceStorageContainer::IsCurrency(type)) continue;
            if (storage::ResourceStorageContainer::IsZeroPlaceResource(type)) continue;
            kinds.push_back(type);
            if (kinds.size() == count) break;
        }
        return kinds;
    }
    BackpackResourcesScreen* OpenScreen() {
        auto* screen = Open<BackpackResourcesScreen>(BackpackResourcesScreen::Parameters{});
        if (screen) screen->SetAlertsService(&alerts);
        return screen;
    }
    testing::RecordingAlerts alerts;
};

TEST(BackpackResourcesScreen, ColoursAreWrittenAsRgbaHex) {
    EXPECT_EQ(BackpackResourcesScreen::ColorToHex(BackpackResourcesScreen::kCurrentBackPackColor),
              "#FFFFFFFF");
    EXPECT_EQ(BackpackResourcesScreen::ColorToHex(BackpackResourcesScreen::kMaxBackPackColor), "#FFEB04FF");
    EXPECT_EQ(BackpackResourcesScreen::ColorToHex({0, 0.5f, 1, 0}), "#0080FF00") << "127.5 rounds to even";
}

TEST(BackpackResourcesScreen, WithoutANavigationAreaTheDropGoesToTheFirstCandidate) {
    EXPECT_EQ(BackpackResourcesScreen::GetSpawnPosition({1, 2, 3}, 6), (Vector3{1, 2, -3}));
}

// The grid grows and shrinks by whole lines of four and never below sixteen cells; the counter shows the
// bag's total and limit in their colours.
TEST_F(BackpackResourcesScreenTest, TheGridKeepsWholeLinesAndTheCounterShowsTheFill) {
    const std::vector<ResourceType> kinds = Kinds(17);
    ASSERT_EQ(kinds.size(), 17u);
    BackpackResourcesScreen* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    auto* counter = GameObject::Create("counter", &screen->GetTransform())->AddComponent<Text>();
    screen->SetParts(nullptr, nullptr, counter);
    EXPECT_EQ(screen->Elements().size(), 16u);
    for (ResourceType type : kinds) Give(type, 2);
    EXPECT_EQ(screen->Elements().size(), 20u) << "17 kinds take five lines";
    EXPECT_EQ(screen->Elements()[16]->ResourceType(), kinds[16]);
    EXPECT_EQ(screen->CounterText(), "<color=#FFFFFFFF>34</color> / <color=#FFEB04FF>1000</color>");
    for (std::size_t i = 3; i < kinds.size(); ++i) SetHeld(kinds[i], 0);
    EXPECT_EQ(screen->Elements().size(), 16u) << "the spare line goes";
    EXPECT_EQ(screen->Elements()[2]->ResourceType(), kinds[2]);
    EXPECT_EQ(screen->Elements()[3]->ResourceType(), ResourceType::None) << "the rest are empty cells";
    EXPECT_EQ(screen->CounterText(), "<color=#FFFFFFFF>6</color> / <color=#FFEB04FF>1000</color>");
}

// Every tab gives the carried grid's cells the full cell height, whatever height the scene gave them.
TEST_F(BackpackResourcesScreenTest, TabsGiveTheCarriedCellsTheFullHeight) {
    BackpackResourcesScreen* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    auto* grid = GameObject::Create("grid", &screen->GetTransform())->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({180, 165});
    screen->SetGrids(grid, nullptr);
    screen->OnTabSelected(0);
    EXPECT_EQ(grid->CellSize(), (Vector2{180, 200}));
}

// Money is never a cell; nothing chosen refuses the drop with its message.
TEST_F(BackpackResourcesScreenTest, ADropWithNothingChosenChangesNothing) {
    const std::vector<ResourceType> kinds = Kinds(1);
    Give(kinds[0], 5);
    Give(ResourceType::Money, 50);
    BackpackResourcesScreen* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Elements()[0]->ResourceType(), kinds[0]);
    EXPECT_EQ(screen->Elements()[1]->ResourceType(), ResourceType::None);
    screen->OnDropButtonClicked();
    EXPECT_EQ(alerts.keys, (std::vector<std::string>{"select_resources_to_drop_key"}));
    EXPECT_EQ(Held(kinds[0]), 5);
}

// Dropping removes each chosen type's whole amount from the bag; an emptied bag closes the screen 0.5 s
// later, a bag with something left keeps it open.
TEST_F(BackpackResourcesScreenTest, DroppingRemovesWholeAmountsAndAnEmptyBagCloses) {
    const std::vector<ResourceType> kinds = Kinds(2);
    Give(kinds[0], 7);
    Give(kinds[1], 3);
    BackpackResourcesScreen* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    std::vector<Movement>& movements = Movements();
    screen->Elements()[0]->SetIsChosen(true);
    screen->OnDropButtonClicked();
    EXPECT_EQ(Held(kinds[0]), 0);
    EXPECT_EQ(Held(kinds[1]), 3);
    EXPECT_EQ(movements, (std::vector<Movement>{{kinds[0], -7, "inventory_screen_drop"}}));
    EXPECT_FALSE(screen->Elements()[0]->IsChosen());
    Frames(60);
    ASSERT_NE(ui::UIScreenLayout::FindScreen<BackpackResourcesScreen>(), nullptr) << "something is left";

    screen->Elements()[0]->SetIsChosen(true);
    screen->OnDropButtonClicked();
    EXPECT_EQ(Held(kinds[1]), 0);
    Frames(25);
    EXPECT_NE(ui::UIScreenLayout::FindScreen<BackpackResourcesScreen>(), nullptr) << "not before 0.5 s";
    EXPECT_TRUE(RunUntilClosed<BackpackResourcesScreen>());
    EXPECT_TRUE(alerts.keys.empty());
}

// A kind that has no pick-up to drop as stays in the bag, logged, while the kinds that drop leave it.
TEST_F(BackpackResourcesScreenTest, AKindWithoutAPickupStaysInTheBag) {
    const std::vector<ResourceType> kinds = Kinds(3);
    Give(kinds[0], 4);
    Give(kinds[2], 6);
    BackpackResourcesScreen* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->Elements()[1]->ResourceType(), kinds[2]);
    std::vector<Movement>& movements = Movements();
    LogCapture log;
    screen->Elements()[0]->SetIsChosen(true);
    screen->Elements()[1]->SetIsChosen(true);
    screen->OnDropButtonClicked();
    EXPECT_EQ(Held(kinds[0]), 0);
    EXPECT_EQ(Held(kinds[2]), 6) << "nothing was dropped of it";
    EXPECT_EQ(movements, (std::vector<Movement>{{kinds[0], -4, "inventory_screen_drop"}}));
    EXPECT_FALSE(log.Messages(LogType::Error).empty());
    Frames(60);
    EXPECT_NE(ui::UIScreenLayout::FindScreen<BackpackResourcesScreen>(), nullptr) << "the bag is not empty";
}

}  // namespace
}  // namespace wf::screens

namespace wf::screens {
namespace {

// A cell's hint answer naming a place closes the screen with that place for the session's camera; None
// keeps the screen open.
TEST_F(BackpackResourcesScreenTest, AHintForAPlaceClosesTheScreenWithItsTarget) {
    GameObject* portal = GameObject::Create("ArenaPortal");
    portal->AddComponent<caves::GlyphSelectionScreenTrigger>();
    BackpackResourcesScreen* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    bool closed = false;
    Transform* target = nullptr;
    screen->ScreenClosed.Subscribe([&](Ref<Transform> given) {
        closed = true;
        target = given.Get();
    });
    ASSERT_FALSE(screen->Elements().empty());
    screen->Elements()[0]->HintRequested.Invoke(ResourceHintResult::None);
    Frames(10);
    EXPECT_FALSE(closed);
    screen->Elements()[0]->HintRequested.Invoke(ResourceHintResult::ShowRaidsPortal);
    ASSERT_TRUE(RunUntil([&] { return closed; }));
    EXPECT_EQ(target, &portal->GetTransform());
}

}  // namespace
}  // namespace wf::screens

namespace wf::screens {
namespace {

// The guide on the sample world's screen: the designer's resources by price in gold, the known ones only,
// without the hint search's ignore list and the currencies.
class ResourceGuideTest : public testing::ItemOpsTest {
protected:
    void SetUp() override {
        ItemOpsTest::SetUp();
        UseSettingsAndScreens(R"({
          "_resourceSettings": {"_resourceSettingDescriptors": [
            {"_type": "Money", "_tier": 0, "_priceInGold": 0.01},
            {"_type": "IronOre", "_tier": 2, "_priceInGold": 0.2},
            {"_type": "Wood", "_tier": 1, "_priceInGold": 0.05},
            {"_type": "Fish", "_tier": 1, "_priceInGold": 0.05},
            {"_type": "Stone", "_tier": 1, "_priceInGold": 0.02},
            {"_type": "Meat", "_tier": 1, "_priceInGold": 0.03},
            {"_type": "Gold", "_tier": 3, "_priceInGold": 1}]},
          "_resourceHintSettings": {"_searchResourceIgnoreList": ["Stone"]}
        })");
        SetLimit(1000);
    }
    BackpackResourcesScreen* OpenGuide() {
        auto* screen = Open<BackpackResourcesScreen>(BackpackResourcesScreen::Parameters{});
        if (!screen) return nullptr;
        for (auto* tab : screen->GetGameObject().GetComponentsInChildren<ui::skins::ResourcesTab>(true))
            if (tab->gameObject()->Name() == "GuideTab") tab->onClick.Invoke();
        return screen;
    }
    static std::vector<std::string> Shown(const BackpackResourcesScreen& screen) {
        std::vector<std::string> shown;
        for (const auto& element : screen.WikiElements())
            shown.push_back(element->ResourceType() == ResourceType::None ? "-" : element->Name());
        return shown;
    }
    static void Press(GameObject* button) {
        ASSERT_NE(button, nullptr);
        button->GetComponent<ui::NimboButton>()->onClick.Invoke();
    }
    static GameObject* Named(const BackpackResourcesScreen& screen, const std::string& name) {
        for (auto* transform : screen.GetGameObject().GetComponentsInChildren<Transform>(true))
            if (transform->GetGameObject().Name() == name) return &transform->GetGameObject();
        return nullptr;
    }
};

// The guide tab swaps the bag's grid for the guide: known resources cheapest first (equal prices in the
// designer's order), each tier button keeping only its tier and the reset button every tier again.
TEST_F(ResourceGuideTest, TheGuideListsKnownResourcesByPriceAndFiltersByTier) {
    for (ResourceType type :
         {ResourceType::IronOre, ResourceType::Fish, ResourceType::Wood, ResourceType::Stone})
        Give(type, 1);
    BackpackResourcesScreen* screen = OpenGuide();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->GuideShown());
    EXPECT_FALSE(screen->DropButtonShown());
    const std::vector<std::string> all = {
        "wood_name_key", "fish_name_key", "ironore_name_key", "-", "-", "-", "-", "-", "-"};
    EXPECT_EQ(Shown(*screen), all) << "Meat is not known, Stone is ignored, Money and Gold are currencies";

    ASSERT_NE(screen->ResourceFinder(), nullptr);
    const auto tiers = screen->ResourceFinder()->TierButtons();
    ASSERT_EQ(tiers.size(), 3u);
    Press(Named(*screen, "TierButton2"));
    EXPECT_EQ(Shown(*screen),
              (std::vector<std::string>{"ironore_name_key", "-", "-", "-", "-", "-", "-", "-", "-"}));
    Press(Named(*screen, "TierButton1"));
    EXPECT_EQ(Shown(*screen), (std::vector<std::string>{"wood_name_key", "fish_name_key", "-", "-", "-", "-",
                                                        "-", "-", "-"}));
    for (const auto& [button, tier] : screen->ResourceFinder()->TierButtons())
        EXPECT_EQ(button->IsPressed(), tier == 1) << "tier " << tier;
    Press(Named(*screen, "TierButton1"));
    EXPECT_TRUE(tiers[0].first->IsPressed()) << "pressing the pressed tier keeps it pressed";
    Press(Named(*screen, "TierButton3"));
    EXPECT_EQ(Shown(*screen), std::vector<std::string>(9, "-")) << "a tier with no known resource";
    Press(Named(*screen, "AllTiersButton"));
    EXPECT_EQ(Shown(*screen), all);
    for (const auto& [button, tier] : screen->ResourceFinder()->TierButtons())
        EXPECT_FALSE(button->IsPressed());
}

// The guide grows by whole lines of three past its nine cells and gives them back, down to nine, when a
// tier shows fewer.
TEST_F(ResourceGuideTest, TheGuideKeepsWholeLinesOfThree) {
    std::string descriptors;
    std::vector<ResourceType> kinds;
    for (ResourceType type : app::EnumUtils::GetValues<ResourceType>()) {
        if (type == ResourceType::None || storage::ResourceStorageContainer::IsCurrency(type)) continue;
        descriptors += std::string(descriptors.empty() ? "" : ",") + R"({"_type": ")" +
                       ser::NameOrNumber(type) + R"(", "_tier": )" + (kinds.size() < 2 ? "2" : "1") +
                       R"(, "_priceInGold": 1})";
        kinds.push_back(type);
        if (kinds.size() == 11) break;
    }
    UseSettingsAndScreens(R"({"_resourceSettings": {"_resourceSettingDescriptors": [)" + descriptors + "]}}");
    for (ResourceType type : kinds) Give(type, 1);
    BackpackResourcesScreen* screen = OpenGuide();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->WikiElements().size(), 12u) << "eleven resources take four lines";
    EXPECT_EQ(screen->WikiElements()[10]->ResourceType(), kinds[10]);
    EXPECT_EQ(screen->WikiElements()[11]->ResourceType(), ResourceType::None);
    Press(Named(*screen, "TierButton2"));
    ASSERT_EQ(screen->WikiElements().size(), 9u) << "the spare line goes";
    EXPECT_EQ(screen->WikiElements()[1]->ResourceType(), kinds[1]);
    EXPECT_EQ(screen->WikiElements()[2]->ResourceType(), ResourceType::None);
}

}  // namespace
}  // namespace wf::screens

namespace wf::screens {
namespace {

// The tier finder records the i-th button for the i-th tier while it is active; an inactive button or a
// tier without a button gets no press, and fewer buttons than tiers is logged.
TEST_F(BackpackResourcesScreenTest, TheTierFinderRecordsOnlyActiveButtonsAndLogsMissingOnes) {
    GameObject* object = GameObject::Create("finder");
    auto* finder = object->AddComponent<BackPackResorceFinder>();
    std::vector<BackPackResorceFinder::TierButton*> buttons;
    for (int i = 0; i < 2; ++i)
        buttons.push_back(GameObject::Create("tier", &object->GetTransform())
                              ->AddComponent<BackPackResorceFinder::TierButton>());
    buttons[1]->gameObject()->SetActive(false);
    std::vector<BackPackResorceFinder::TierViewData> tiers(3);
    for (int i = 0; i < 3; ++i) tiers[static_cast<std::size_t>(i)].Tier = i + 1;
    finder->SetViewsData(tiers);
    std::vector<int> reported;
    finder->OnRarityFilterChange = [&](int tier) { reported.push_back(tier); };
    LogCapture log;
    finder->Initialize();
    EXPECT_FALSE(log.Messages(LogType::Error).empty()) << "three tiers, two buttons";
    ASSERT_EQ(finder->TierButtons().size(), 1u);
    EXPECT_EQ(finder->TierButtons()[0].second, 1);
    buttons[1]->OnPressed.Invoke(*buttons[1]);
    EXPECT_TRUE(reported.empty()) << "the inactive button is not the finder's";
    buttons[0]->OnPressed.Invoke(*buttons[0]);
    EXPECT_EQ(reported, (std::vector<int>{1}));
    EXPECT_TRUE(buttons[0]->IsPressed());
}

}  // namespace
}  // namespace wf::screens
