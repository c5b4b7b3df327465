/*
 * Moves a kinematic hero in and out of a real trigger volume and checks the obstacle, the hero's
 * swimming state, the tip and the camera distance. The fixture activates the gameplay data and the
 * hero but leaves the water inactive, so each test chooses when it subscribes to the swimming
 * tool's value. After that, tests change the value or move the hero and let frames run before
 * reading the result.
 */
#include "session/world/Water.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "session/camera/GameplayCamera.h"
#include "session/gameplay/testing/PlainGameplaySources.h"
#include "session/location/Location.h"
#include "session/player/IUpgradeTip.h"
#include "settings/GameSettings.h"
#include "storage/save/ResourceStorageTestSupport.h"

namespace wf::session {
namespace {

// The hero's upgrade tip: what it was asked to show, and whether it shows.
class RecordingUpgradeTip final : public Component, public IUpgradeTip {
public:
    void ShowUpgradeTip(settings::UpgradeType type, int level) override {
        // Each request is kept, not just the last, so a test can also see that a tip was asked for
        // once or not at all.
        shown.emplace_back(type, level);
        showing = true;
    }
    void HideUpgradeTip() override { showing = false; }

    std::vector<std::pair<settings::UpgradeType, int>> shown;
    bool showing = false;
};

// A level with its controller (boat camera distance 30), a gameplay camera, the live gameplay values, a
// stretch of water 10 units east of the hero and the hero as a kinematic body.
class WaterTest : public storage::testing::RegisteredSaveTest {
protected:
    void SetUp() override {
        RegisteredSaveTest::SetUp();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
        // Any earlier instance is dropped after the root is set, so the Instance call below does
        // not return settings left from before.
        settings::GameSettings::DestroyInstance();
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        GameObject* data = GameObject::Create("GameplayData");
        // The object stays inactive until its sources are set, so the component is not enabled
        // without them. It must be live before a test activates the water, because Water::OnEnable
        // subscribes to nothing when there is no GameplayData.
        data->SetActive(false);
        gameplay = data->AddComponent<GameplayData>();
        gameplay->SetSources(std::make_shared<PlainGameplaySources>());
        data->SetActive(true);
        // The spawn point reference in the Location's fields is resolved by the id "spawn" on the
        // child's component.
        SceneDocument::BuildScene(SceneDocument::Parse(R"({"objects": [{"name": "Location",
  "components": [{"type": "Location", "fields": {"_playerCharacterSpawnPoint": {"$ref": "spawn"}}}],
  "children": [{"name": "Spawn", "components": [{"type": "PlayerCharacterSpawnPoint", "id": "spawn"}]}]}]})",
                                                       "location"),
                                  *SceneManager::GetActiveScene(), "location");
        ASSERT_NE(Location::Instance(), nullptr);
        camera = GameObject::Create("Camera")->AddComponent<GameplayCamera>();

        GameObject* waterObject = GameObject::Create("Water");
        // Nothing below activates this object again; the tests do, once they have set the tool's
        // value.
        waterObject->SetActive(false);
        waterObject->GetTransform().SetPosition({10, 0, 0});
        auto* box = waterObject->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        // Four units wide around x = 10, so a hero at x = 10 is inside and one at x = 0 is well
        // outside.
        box->SetSize({4, 4, 4});
        obstacle = waterObject->AddComponent<NavMeshObstacle>();
        water = waterObject->AddComponent<Water>();
        water->SetObstacle(obstacle);
        tips = water->TipChanged.Connect([this](bool shown) { tipEvents.push_back(shown); });

        heroObject = GameObject::Create("Hero");
        heroObject->SetActive(false);
        auto* body = heroObject->AddComponent<Rigidbody>();
        // Kinematic and without gravity, the hero stays exactly where MoveHeroTo puts it.
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        heroObject->AddComponent<CapsuleCollider>();
        hero = heroObject->AddComponent<PlayerCharacter>();
        // A child of the hero, since Water looks for the IUpgradeTip among the hero's children.
        upgradeTip = GameObject::Create("MessageTip", &heroObject->GetTransform())
                         ->AddComponent<RecordingUpgradeTip>();
        heroObject->SetActive(true);
    }

    void TearDown() override {
        settings::GameSettings::DestroyInstance();
        RegisteredSaveTest::TearDown();
    }

    void MoveHeroTo(Vector3 position) {
        heroObject->GetTransform().SetPosition(position);
        // The trigger callbacks come from running frames, not from setting the position, so a few
        // must pass before the result is read.
        Frames(3);
    }

    GameplayData* gameplay = nullptr;
    GameplayCamera* camera = nullptr;
    NavMeshObstacle* obstacle = nullptr;
    Water* water = nullptr;
    GameObject* heroObject = nullptr;
    PlayerCharacter* hero = nullptr;
    RecordingUpgradeTip* upgradeTip = nullptr;
    std::vector<bool> tipEvents;
    EventConnection tips;
};

TEST_F(WaterTest, WithoutTheSwimmingToolTheObstacleBlocksAndTouchingShowsTheTip) {
    // Set before the water is activated, so the subscription's first answer already locks it.
    gameplay->SwimmingTool().SetValue(0);
    water->gameObject()->SetActive(true);
    EXPECT_TRUE(water->Locked());
    EXPECT_TRUE(obstacle->IsEnabled());

    MoveHeroTo({10, 0, 0});
    EXPECT_TRUE(water->TipShown());
    EXPECT_FALSE(hero->FisherState()) << "closed water does not let the hero swim";
    EXPECT_TRUE(upgradeTip->showing) << "the hero's tip shows the swimming tool";
    // Exactly one entry, although the hero stayed in the water for several frames.
    EXPECT_EQ(upgradeTip->shown,
              (std::vector<std::pair<settings::UpgradeType, int>>{{settings::UpgradeType::SwimmingTool, 1}}));
    MoveHeroTo({0, 0, 0});
    EXPECT_FALSE(water->TipShown());
    EXPECT_FALSE(upgradeTip->showing) << "leaving hides it";
    EXPECT_EQ(tipEvents, (std::vector<bool>{true, false}));
}

TEST_F(WaterTest, WithTheToolTheHeroSwimsAndTheCameraEasesToTheBoatDistance) {
    gameplay->SwimmingTool().SetValue(0);
    water->gameObject()->SetActive(true);
    camera->SetTarget(hero);
    // Gives the camera time to settle, so the later change to the boat distance starts from a
    // known value.
    Frames(60);
    EXPECT_FLOAT_EQ(camera->Distance(), Location::Instance()->PlayerCameraDistance());

    gameplay->SwimmingTool().SetValue(1);  // bought during play: the water opens at once
    EXPECT_FALSE(water->Locked());
    EXPECT_FALSE(obstacle->IsEnabled());

    MoveHeroTo({10, 0, 0});
    EXPECT_TRUE(hero->FisherState());
    EXPECT_TRUE(tipEvents.empty());
    EXPECT_TRUE(upgradeTip->shown.empty()) << "open water tells nothing";
    // The ease must have finished, since the distance is compared for equality and not as a trend.
    Frames(60);
    EXPECT_FLOAT_EQ(Location::Instance()->BoatCameraDistance(), 30.0f);
    EXPECT_FLOAT_EQ(camera->Distance(), 30.0f);

    MoveHeroTo({0, 0, 0});
    EXPECT_FALSE(hero->FisherState());
}

// Locked reads the obstacle's flag, which keeps its last state while the water is disabled. The
// value drops to 0 in that time, so the water still reads open until enabling it subscribes again
// and applies the 0.
TEST_F(WaterTest, DisabledWaterStopsFollowingTheTool) {
    water->gameObject()->SetActive(true);
    gameplay->SwimmingTool().SetValue(1);
    EXPECT_FALSE(water->Locked());
    water->gameObject()->SetActive(false);
    gameplay->SwimmingTool().SetValue(0);
    EXPECT_FALSE(water->Locked()) << "unsubscribed while disabled";
    water->gameObject()->SetActive(true);
    EXPECT_TRUE(water->Locked()) << "enabled again, the current value answers at once";
}

}  // namespace
}  // namespace wf::session
