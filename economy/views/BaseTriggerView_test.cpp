/*
 * Drives a trigger view through stepped frames: a kinematic sphere is moved in and out of a box
 * trigger, and the tests read back the tracked targets, the number of interactions begun and the
 * material's colour. Visitors start 5 units away from the zone, and frames follow each move
 * because the trigger notices it only when a frame runs.
 */
#include "economy/views/BaseTriggerView.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "scene/triggers/ITriggerTarget.h"

namespace wf::economy {
namespace {

class Visitor : public Component, public virtual scene::ITriggerTarget {
public:
    Event<scene::ITriggerTarget&>& Disabled() override { return _disabled; }

private:
    Event<scene::ITriggerTarget&> _disabled;
};

class VisitorView : public BaseTriggerView<Visitor> {
public:
    // Counts only the targets that IsValid let through.
    int begins = 0;

protected:
    void OnBeginInteraction(Visitor&) override { ++begins; }
};

class BaseTriggerViewTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* zone = GameObject::Create("Zone");
        // Stays inactive while it is put together: the view's OnEnable derives the transparent
        // colour from the colour set by then. Enabled earlier, it would fade in from white instead
        // of from the chosen colour.
        zone->SetActive(false);
        zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
        zone->GetTransform().SetLocalScale({2, 2, 2});
        renderer = zone->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<Material>());
        view = zone->AddComponent<VisitorView>();
        view->SetRenderer(renderer);
        view->SetColor({0.2f, 0.4f, 0.6f, 0.8f});
        zone->SetActive(true);
    }

    static GameObject* MakeVisitor(const char* name, Vector3 at) {
        GameObject* visitor = GameObject::Create(name);
        visitor->GetTransform().SetPosition(at);
        visitor->AddComponent<SphereCollider>();
        visitor->AddComponent<Rigidbody>()->SetIsKinematic(true);
        visitor->AddComponent<Visitor>();
        return visitor;
    }
    static void Step(int frames = 1) { Frames(frames, 0.02f); }
    float Alpha() const { return renderer->SharedMaterial()->GetMainColor().a; }

    MeshRenderer* renderer = nullptr;
    VisitorView* view = nullptr;
};

TEST_F(BaseTriggerViewTest, OneVisitorIsServedAtATime) {
    GameObject* first = MakeVisitor("First", {-5, 0, 0});
    GameObject* second = MakeVisitor("Second", {5, 0, 0});
    first->GetTransform().SetPosition({0, 0, 0});
    Step();
    second->GetTransform().SetPosition({0.2f, 0, 0});
    // The second now overlaps the zone too, but the first is still tracked, so IsValid refuses it.
    Step();
    EXPECT_EQ(view->begins, 1);
    ASSERT_EQ(view->Targets.size(), 1u);
    EXPECT_EQ(view->Targets.front(), first->GetComponent<Visitor>());

    first->GetTransform().SetPosition({-5, 0, 0});
    Step();
    EXPECT_TRUE(view->Targets.empty());
    // The second, still inside, is reported when it comes in again.
    second->GetTransform().SetPosition({5, 0, 0});
    Step();
    second->GetTransform().SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(view->begins, 2);

    view->SetActive(false);
    first->GetTransform().SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(view->begins, 2);
}

TEST_F(BaseTriggerViewTest, TheColourFadesInWhileAVisitorIsInsideAndOutAsLongAfterItLeaves) {
    GameObject* visitor = MakeVisitor("Visitor", {-5, 0, 0});
    Step();
    EXPECT_EQ(Alpha(), 0.0f);
    visitor->GetTransform().SetPosition({0, 0, 0});
    Step(20);  // 0.4 s inside
    EXPECT_NEAR(view->FadeTimer(), 0.4f, 0.03f);
    EXPECT_NEAR(Alpha(), 0.8f * view->FadeTimer(), 1e-4f);
    // Both ends of the fade share the same red, green and blue, so green stays at 0.4 while alpha
    // alone moves.
    EXPECT_NEAR(renderer->SharedMaterial()->GetMainColor().g, 0.4f, 1e-4f);
    visitor->GetTransform().SetPosition({-5, 0, 0});
    // Takes 0.38 s off the roughly 0.4 s gathered, so a little is left; three more frames make
    // 0.44 s, and the clamp then gives exactly 0.
    Step(19);
    EXPECT_GT(view->FadeTimer(), 0.0f);
    Step(3);
    EXPECT_EQ(view->FadeTimer(), 0.0f);
    EXPECT_EQ(Alpha(), 0.0f);
}

}  // namespace
}  // namespace wf::economy
