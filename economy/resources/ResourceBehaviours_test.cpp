#include "economy/resources/ResourceBehaviours.h"

#include <gtest/gtest.h>

#include "creatures/core/HealthBar.h"
#include "economy/harvest/ResourceCollector.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Image.h"
#include "ui/effects/VisibilityTrigger.h"

namespace wf::economy {
namespace {

class ResourceBehavioursTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Random::InitState(11);
        root = GameObject::Create("Pickup");
        mesh = GameObject::Create("Mesh", &root->GetTransform());
    }

    // Starts the movement from `from` towards `to` and counts the frames until it reports ready
    // (-1 when not within `limit` frames).
    int FramesUntilReady(scene::ResourceBehaviour& behaviour, Vector3 from, Vector3 to, int limit = 240) {
        root->GetTransform().SetPosition(from);
        bool ready = true;
        behaviour.Initialize(to, [&](bool value) { ready = value; });
        EXPECT_FALSE(ready) << "every movement starts by reporting not ready";
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1);
            if (ready) return frame;
        }
        return -1;
    }

    GameObject* root = nullptr;
    GameObject* mesh = nullptr;
};

TEST_F(ResourceBehavioursTest, ADropDownFallsToHalfAUnitInHalfASecondThenTurns) {
    auto* drop = root->AddComponent<DropDownResourceBehaviour>();
    drop->SetMesh(mesh);
    mesh->GetTransform().SetLocalRotation(Quaternion::Euler(30, 0, 0));
    EXPECT_NEAR(FramesUntilReady(*drop, {0, 5, 0}, {2, 0, 4}), 31, 1);
    EXPECT_EQ(mesh->GetTransform().LocalRotation(), Quaternion::identity);
    const Vector3 at = root->GetTransform().Position();
    EXPECT_NEAR(at.x, 2.0f, 1e-4f);
    EXPECT_NEAR(at.y, 0.5f, 1e-4f);
    EXPECT_NEAR(at.z, 4.0f, 1e-4f);
    const Quaternion before = root->GetTransform().Rotation();
    Frames(10);
    EXPECT_NE(root->GetTransform().Rotation(), before);  // the idle turning
}

TEST_F(ResourceBehavioursTest, ABouncePopsTheModelUpAndSettlesBeforeItIsReady) {
    auto* bounce = root->AddComponent<BounceResourceBehaviour>();
    bounce->SetMesh(mesh);
    root->GetTransform().SetPosition({0, 0, 0});
    bool ready = false;
    bounce->Initialize({}, [&](bool value) { ready = value; });
    EXPECT_EQ(mesh->GetTransform().LocalScale(), Vector3::zero);
    Frames(12);
    EXPECT_NEAR(mesh->GetTransform().LocalScale().x, 1.3f, 0.05f);
    EXPECT_FALSE(ready);
    Frames(14);
    EXPECT_TRUE(ready);
    EXPECT_NEAR(mesh->GetTransform().LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(ResourceBehavioursTest, ACurvedDropLandsBesideItsPlaceAtTheTargetHeight) {
    auto* settingsObject = GameObject::Create("Throw");
    auto* settings = settingsObject->AddComponent<CurvedDropSettings>();
    settings->Time = 0.5f;
    auto* curved = root->AddComponent<CurvedDropResourceBehaviour>();
    curved->SetMesh(mesh);
    curved->SetSettings(settings);
    curved->SetCollectDelay(0.25f);
    curved->SetFallToOneSide(true);
    // Half a second of flight, then the collect delay.
    EXPECT_NEAR(FramesUntilReady(*curved, {1, 0, 1}, {1, 0, 1}), 46, 2);
    const Vector3 at = root->GetTransform().Position();
    EXPECT_NEAR(at.y, 0.5f, 1e-3f);  // no navigation mesh: the target height above 0
    EXPECT_NEAR(Vector2(at.x - 1, at.z - 1).Magnitude(), 2.0f, 1e-3f);
    EXPECT_LE(at.z, 1.0f);  // the fall-to-one-side flag keeps it on the near side
}

TEST_F(ResourceBehavioursTest, ACurvedDropWithoutSettingsIsNeverReady) {
    auto* curved = root->AddComponent<CurvedDropResourceBehaviour>();
    curved->SetMesh(mesh);
    EXPECT_EQ(FramesUntilReady(*curved, {}, {}, 180), -1);
}

TEST_F(ResourceBehavioursTest, AFishSwimsUntilAFisherHasHeldItForTheCatchTime) {
    auto* fish = root->AddComponent<FishResourceBehaviour>();
    fish->SetMesh(mesh);
    fish->SetSwim({3, 0, 3}, -0.5f);
    fish->SetCatchTime(0.5f);
    auto* fisher = GameObject::Create("Fisher")->AddComponent<ResourceCollector>();
    fisher->GetTransform().SetPosition({-3, 0, 0});

    bool ready = true;
    fish->BeginFishing(*fisher);  // before the swim began: ignored
    fish->Initialize({}, [&](bool value) { ready = value; });
    EXPECT_FALSE(ready);
    Frames(60);
    EXPECT_FALSE(ready);  // never ready by itself
    EXPECT_FALSE(fish->IsBeingCaught());
    EXPECT_NEAR(root->GetTransform().Position().y, -0.5f, 1e-4f);

    // A fisher that gives up before the catch time leaves the fish swimming.
    fish->BeginFishing(*fisher);
    EXPECT_EQ(fish->CurrentCollector(), fisher);
    Frames(15);
    ASSERT_TRUE(fish->CatchBar().has_value());
    EXPECT_NEAR(*fish->CatchBar(), 0.5f, 0.05f);
    fish->EndFishing(*fisher);
    EXPECT_FALSE(fish->CatchBar().has_value());
    EXPECT_EQ(fish->CurrentCollector(), nullptr);
    Frames(60);
    EXPECT_FALSE(ready);

    // Held for the catch time, it is ready.
    fish->BeginFishing(*fisher);
    Frames(20);
    EXPECT_FALSE(ready);
    Frames(12);
    EXPECT_TRUE(ready);
    EXPECT_FALSE(fish->IsBeingCaught());
    // While its fisher is near it turns away and flees (turning at half a turn per second).
    Frames(60);
    const float before = (root->GetTransform().Position() - fisher->GetTransform().Position()).Magnitude();
    Frames(30);
    const float after = (root->GetTransform().Position() - fisher->GetTransform().Position()).Magnitude();
    EXPECT_NEAR(after - before, 4.0f * 0.5f, 0.1f);
}

// The catch bar over the fish is a pooled bar of kind Fish: it comes at 1 with the catch, drains with the
// catch's fill and goes back to the pool however the catch ends (caught, given up, or the fish put away).
TEST_F(ResourceBehavioursTest, AFishsCatchBarDrainsOverItAndGoesBackToThePoolWhenTheCatchEnds) {
    GameObject* host = GameObject::Create("HealthBars");
    auto* factory = host->AddComponent<session::HealthBarFactory>();
    GameObject* object = GameObject::Create("FishBar", &host->GetTransform());
    object->SetActive(false);
    auto* templateBar = object->AddComponent<session::HealthBar>();
    templateBar->SetType(session::HealthBarType::Fish);
    templateBar->SetFills(GameObject::Create("Fill", &object->GetTransform())->AddComponent<Image>(),
                          nullptr);
    factory->SetTemplates({Ref<session::BaseHealthBar>(templateBar)});

    auto* fish = root->AddComponent<FishResourceBehaviour>();
    fish->SetMesh(mesh);
    fish->SetCatchTime(0.5f);
    auto* fisher = GameObject::Create("Fisher")->AddComponent<ResourceCollector>();
    bool ready = false;
    fish->Initialize({}, [&](bool value) { ready = value; });
    Frames(2);

    // Given up half way: the bar returns.
    fish->BeginFishing(*fisher);
    session::BaseHealthBar* bar = fish->CatchBarView();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Type(), session::HealthBarType::Fish);
    EXPECT_EQ(bar->Target(), &root->GetTransform());
    EXPECT_TRUE(bar->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(bar->MainFill()->FillAmount(), 1.0f);
    Frames(15);
    EXPECT_NEAR(bar->Value(), 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(bar->Value(), *fish->CatchBar());
    EXPECT_FLOAT_EQ(bar->MainFill()->FillAmount(), bar->Value());
    fish->EndFishing(*fisher);
    EXPECT_EQ(fish->CatchBarView(), nullptr);
    EXPECT_FALSE(bar->gameObject()->ActiveSelf());
    EXPECT_EQ(factory->Pool().size(), 1u);

    // Caught: the bar drains to 0 and returns as the fish becomes ready; the pooled bar serves again.
    fish->BeginFishing(*fisher);
    EXPECT_EQ(fish->CatchBarView(), bar);
    Frames(29);
    ASSERT_EQ(fish->CatchBarView(), bar);
    EXPECT_LT(bar->Value(), 0.1f);
    EXPECT_GE(bar->Value(), 0.0f);
    Frames(3);
    EXPECT_TRUE(ready);
    EXPECT_EQ(fish->CatchBarView(), nullptr);
    EXPECT_FALSE(bar->gameObject()->ActiveSelf());

    // Put away mid-catch (pooled or unloaded): the bar returns.
    fish->BeginFishing(*fisher);
    ASSERT_NE(fish->CatchBarView(), nullptr);
    root->SetActive(false);
    EXPECT_EQ(fish->CatchBarView(), nullptr);
    EXPECT_FALSE(bar->gameObject()->ActiveSelf());
    EXPECT_EQ(factory->Pool().size(), 1u);
}

TEST_F(ResourceBehavioursTest, AFishNoCameraSeesStandsStillUntilItIsSeen) {
    auto* fish = root->AddComponent<FishResourceBehaviour>();
    fish->SetMesh(mesh);
    fish->SetSwim({3, 0, 3}, 0.0f);
    root->AddComponent<MeshRenderer>();
    auto* trigger = root->AddComponent<ui::VisibilityTrigger>();
    fish->SetVisibilityTrigger(trigger);
    root->GetTransform().SetPosition({0, 0, 10});
    fish->Initialize({0, 0, 10}, [](bool) {});
    Frames(30);
    const Vector3 unseen = root->GetTransform().Position();
    EXPECT_FLOAT_EQ(unseen.x, 0);
    EXPECT_FLOAT_EQ(unseen.z, 10);

    GameObject::Create("Camera")->AddComponent<Camera>();
    Frames(30);
    EXPECT_TRUE(trigger->Visible());
    EXPECT_GT((root->GetTransform().Position() - unseen).Magnitude(), 0.5f);
}

}  // namespace
}  // namespace wf::economy
