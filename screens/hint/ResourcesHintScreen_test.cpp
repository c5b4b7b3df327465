#include "screens/hint/ResourcesHintScreen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "economy/harvest/ResourceEmitter.h"
#include "economy/storages/ResourceStorage.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestSupport.h"
#include "engine/ui/Image.h"
#include "missions/IslandMissionsSet.h"
#include "session/manager/SessionTestSupport.h"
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
        ScreenFixture::TearDown();
    }

    // Opens the screen; the answer lands in `result` once it closed.
    void Open(ResourceType resource, bool showStore) {
        answered = false;
        result.reset();
        ResourcesHintScreen::Show(ResourcesHintInput{resource, 4, "Woodshed", showStore},
                                  [this](std::optional<ResourcesHintResult> answer) {
                                      answered = true;
                                      result = answer;
                                  });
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
}

// The store may show for wood: two cards lie in the first row, the second row stays hidden, and a tap on
// a card closes with its kind.
TEST_F(ResourcesHintScreenTest, TwoSourcesWaitForTheChoiceInOneRow) {
    Open(ResourceType::Wood, true);
    ResourcesHintScreen* screen = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        screen = ui::UIScreenLayout::FindScreen<ResourcesHintScreen>();
        return screen && screen->Interactable();
    }));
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
    ResourcesHintScreen* screen = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        screen = ui::UIScreenLayout::FindScreen<ResourcesHintScreen>();
        return screen && screen->Interactable();
    }));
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
    ResourcesHintScreen* screen = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        screen = ui::UIScreenLayout::FindScreen<ResourcesHintScreen>();
        return screen && screen->Interactable();
    }));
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
}

}  // namespace
}  // namespace wf::screens
