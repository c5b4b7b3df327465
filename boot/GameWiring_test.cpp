#include "boot/GameWiring.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/ui/UITestSupport.h"
#include "scene/emoji/Emoji.h"
#include "scene/helpers/Helpers.h"
#include "session/camera/GameplayCamera.h"

namespace wf::app {
namespace {

// The levels' gameplay camera as their documents build it: the GameplayCamera object holds the camera
// on an untagged child looking down at 45 degrees.
constexpr const char* kLevelCamera = R"({"objects": [
  {"name": "GameplayCamera", "position": [0, 10, -10],
   "components": [{"type": "GameplayCamera", "fields": {"_camera": {"$ref": "view"}}}],
   "children": [{"name": "Camera", "rotation": [45, 0, 0],
                 "components": [{"type": "Camera", "id": "view", "fields": {"field of view": 60}}]}]}]})";

class GameWiringTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        session::GameplayCamera::SetFirstStart(false);
    }
    void TearDown() override {
        scene::Helpers::SetGameplayCameraSource(nullptr);
        UiTest::TearDown();
    }
};

TEST_F(GameWiringTest, WorldAnchoredItemsSitWhereTheLevelsUntaggedGameplayCameraSeesThem) {
    Scene* level = SceneManager::CreateScene("Level");
    SceneManager::SetActiveScene(level);
    SceneDocument::BuildScene(SceneDocument::Parse(kLevelCamera, "level"), *level, "level");
    Canvas* canvas = MakeCanvas("Hud");
    RectTransform& area = MakeRect("Area", &canvas->GetGameObject(), {0, 0}, {1, 1}, {0, 0});
    RectTransform& item = MakeRect("Emoji", &area.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
    auto* emoji = item.GetGameObject().AddComponent<scene::Emoji>();
    item.GetTransform().SetLocalPosition({300, 300, 0});
    Frames(1);

    session::GameplayCamera* gameplayCamera = session::GameplayCamera::Instance();
    ASSERT_NE(gameplayCamera, nullptr);
    Camera* lens = gameplayCamera->GetCamera();
    ASSERT_NE(lens, nullptr);
    ASSERT_EQ(Camera::main(), nullptr) << "the levels' camera carries no tag";

    const GameWiring wiring = WireGame();
    EXPECT_EQ(scene::Helpers::GameplayCamera(), lens);

    // Ten units straight ahead of the lens is the screen's centre; one unit to its right lies right of it
    // by the screen's half width over the view's half width at that distance.
    const Transform& view = lens->GetTransform();
    const Vector3 ahead = view.Position() + view.Forward() * 10.0f;
    emoji->SetPosition(ahead);
    EXPECT_NEAR(item.GetTransform().LocalPosition().x, 0.0f, 0.05f);
    EXPECT_NEAR(item.GetTransform().LocalPosition().y, 0.0f, 0.05f);

    const float halfWidth = 10.0f * std::tan(Mathf::Deg2Rad * 30.0f) * (1080.0f / 1920.0f);
    emoji->SetPosition(ahead + view.Right());
    EXPECT_NEAR(item.GetTransform().LocalPosition().x, 540.0f / halfWidth, 0.05f);
    EXPECT_NEAR(item.GetTransform().LocalPosition().y, 0.0f, 0.05f);

    // a level without a gameplay camera leaves the item where it was
    GameObject::Destroy(gameplayCamera->gameObject());
    Frames(1);
    EXPECT_EQ(scene::Helpers::GameplayCamera(), nullptr);
    const Vector3 before = item.GetTransform().LocalPosition();
    emoji->SetPosition(ahead);
    EXPECT_EQ(item.GetTransform().LocalPosition(), before);
}

}  // namespace
}  // namespace wf::app
