/*
 * Exercises ObjectSilhouette, the preview of a building that is not shown yet, at three levels:
 * the size parser for tile names, the clone made from a building, and the camera mission action
 * that asks for it. The fixture lays out one inactive house whose children each stand for a
 * keep-or-drop rule, so most expectations refer back to the tree in SetUp. Create hangs a root
 * named "Silhouette" under the building, and later checks search for that name. Destruction takes
 * effect at the end of a frame, so Frames(1) comes before a check that a scene object has gone.
 */
#include "missions/quests/ObjectSilhouette.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/receivers/ReceiverVariants.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "missions/MissionActions.h"

namespace wf::missions {
namespace {

// A size is one digit on each side of an x in either case, so "12x34" gives {2, 3}, the digits
// touching the x. Without a digit on both sides, as in "box_x3", the result is an empty optional.
TEST(ObjectSilhouetteTileSize, ReadsTheFirstDigitPairOfTheName) {
    const std::optional<std::pair<int, int>> none;
    struct Case {
        const char* name;
        std::optional<std::pair<int, int>> size;
    };
    for (const Case& c : {Case{"Land_2x3", std::pair{2, 3}}, Case{"TILES_4X1_b", std::pair{4, 1}},
                          Case{"road_1x1", std::pair{1, 1}}, Case{"12x34", std::pair{2, 3}},
                          Case{"box_x3", none}, Case{"house", none}, Case{"x", none}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ObjectSilhouette::TileSize(c.name), c.size);
    }
}

class ObjectSilhouetteTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The material is static state that outlives a test, so it is reset here and again in
        // TearDown.
        ObjectSilhouette::ResetMaterialForTests();
        // The clone copies only registered kinds: meshes, renderers and animators, agents.
        SceneManager::SetActiveScene(SceneManager::CreateScene("Island"));
        // The building and its receiver stay asleep: the preview is built from their data alone.
        GameObject* receiverObject = GameObject::Create("Receiver");
        // Switched off before its component is added, so the receiver is never awake; the building
        // below follows the same order.
        receiverObject->SetActive(false);
        _receiver = receiverObject->AddComponent<economy::LimitedResourceReceiver>();
        _building = GameObject::Create("House");
        _building->SetActive(false);
        // The object that the purchase reveals. Being inactive is what marks the building as not
        // yet built, and its own collider checks that the clone's top object is stripped too.
        _hidden = GameObject::Create("HouseBuilt", &_building->GetTransform());
        _hidden->SetActive(false);
        _hidden->AddComponent<BoxCollider>();
        auto* unlockable = _building->AddComponent<economy::UnlockableByResource>();
        unlockable->SetReceiver(_receiver);
        unlockable->SetObject(_hidden);
        _unlockable = unlockable;

        // The land's name carries the size 2x3. Of its three inactive, offset tiles the preview
        // should keep the first, switch it on, move it to the origin and scale it to (2, 1, 3).
        GameObject* land = Child(_hidden, "Land_2x3");
        for (const char* tile : {"Tile_a", "Tile_b", "Tile_c"}) {
            GameObject* t = Child(land, tile);
            Mesh(t);
            t->SetActive(false);
            t->GetTransform().SetLocalPosition(Vector3(4, 0, 4));
        }
        // Worker and Fence are drawn but must still go, one for its NavMeshAgent, the other for
        // its tag. Label and Trigger have no mesh. Roof must stay, be switched on and lose only
        // its collider.
        Mesh(Child(_hidden, "Worker"))->GetGameObject().AddComponent<NavMeshAgent>();
        Mesh(Child(_hidden, "Fence"))->GetGameObject().SetTag("NoSilhouette");
        Child(_hidden, "Label")->AddComponent<Canvas>();
        Child(_hidden, "Trigger")->AddComponent<BoxCollider>();
        GameObject* roof = Child(_hidden, "Roof");
        Mesh(roof);
        roof->AddComponent<BoxCollider>();
        roof->SetActive(false);
    }
    void TearDown() override {
        ObjectSilhouette::ResetMaterialForTests();
        EngineTest::TearDown();
    }

    static GameObject* Child(GameObject* parent, const char* name) {
        return GameObject::Create(name, &parent->GetTransform());
    }
    // Makes an object count as drawn, and returns the renderer so that a call can chain on to its
    // GameObject.
    static MeshRenderer* Mesh(GameObject* object) {
        object->AddComponent<MeshFilter>();
        return object->AddComponent<MeshRenderer>();
    }
    // Searches direct children only. rfind from position 0 can match only at the start, so this is
    // a prefix test, and children already destroyed are skipped.
    static GameObject* Find(GameObject& parent, const std::string& name) {
        for (const auto& child : parent.Children())
            if (!child->IsDestroyed() && child->Name().rfind(name, 0) == 0) return child.get();
        return nullptr;
    }

    economy::LimitedResourceReceiver* _receiver = nullptr;
    economy::UnlockableByResource* _unlockable = nullptr;
    GameObject* _building = nullptr;
    GameObject* _hidden = nullptr;
};

TEST_F(ObjectSilhouetteTest, KeepsOnlyWhatIsDrawnAndStretchesTheFirstLandTile) {
    ObjectSilhouette* silhouette = ObjectSilhouette::Create(*_unlockable);
    ASSERT_NE(silhouette, nullptr);
    Frames(1);  // destruction happens at the end of the frame
    GameObject& root = silhouette->GetGameObject();
    EXPECT_EQ(root.Name(), "Silhouette");
    EXPECT_EQ(&root.GetTransform().Parent()->GetGameObject(), _building);
    ASSERT_EQ(root.ChildCount(), 1u);
    GameObject& clone = *root.GetChild(0);
    // ActiveSelf is asked, not activity in the hierarchy, because the building above the clone is
    // still inactive.
    EXPECT_TRUE(clone.ActiveSelf());

    GameObject* land = Find(clone, "Land_2x3");
    ASSERT_NE(land, nullptr);
    ASSERT_EQ(land->ChildCount(), 1u);
    GameObject& tile = *land->GetChild(0);
    EXPECT_EQ(tile.Name(), "Tile_a");
    // The first digit stretches x and the second z, while the height stays 1.
    EXPECT_EQ(tile.GetTransform().LocalScale(), Vector3(2, 1, 3));
    EXPECT_EQ(tile.GetTransform().LocalPosition(), Vector3(0, 0, 0));
    EXPECT_TRUE(tile.ActiveSelf());

    for (const char* gone : {"Worker", "Fence", "Label", "Trigger"})
        EXPECT_EQ(Find(clone, gone), nullptr) << gone;
    GameObject* roof = Find(clone, "Roof");
    ASSERT_NE(roof, nullptr);
    EXPECT_TRUE(roof->ActiveSelf());
    EXPECT_NE(roof->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(roof->GetComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(clone.GetComponent<BoxCollider>(), nullptr);

    // The building itself is untouched.
    EXPECT_EQ(_hidden->ChildCount(), 6u);
    EXPECT_FALSE(_hidden->ActiveSelf());
}

TEST_F(ObjectSilhouetteTest, GoesWhenTheReceiverIsFull) {
    ObjectSilhouette* silhouette = ObjectSilhouette::Create(*_unlockable);
    ASSERT_NE(silhouette, nullptr);
    Frames(1);
    // Raised by hand, with no resources delivered. Nothing else in the test links the two, so
    // Create itself must have made the silhouette listen to this event.
    _receiver->Full.Invoke();
    Frames(1);
    EXPECT_EQ(Find(*_building, "Silhouette"), nullptr);
    _receiver->Full.Invoke();  // a second fill finds nothing to remove
    Frames(1);
}

TEST_F(ObjectSilhouetteTest, ABuildingWithoutAnObjectGivesNoPreview) {
    _unlockable->SetObject(nullptr);
    EXPECT_EQ(ObjectSilhouette::Create(*_unlockable), nullptr);
    // Catches an empty root left behind by a Create that returned null.
    EXPECT_EQ(Find(*_building, "Silhouette"), nullptr);
}

// A mission's camera hint ghosts the building it points at only when the site's price lies on the floor
// and the building is not built yet; the site is found from its paying place (a child) or from the site
// itself, and an unrelated target gets no ghost. Removing the hints takes the ghost away.
TEST_F(ObjectSilhouetteTest, AMissionHintGhostsOnlyAFloorPricedBuildingNotYetBuilt) {
    GameObject* payingPlace = Child(_building, "PayingPlace");
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    // The last three rows each break one condition of the first: the kind of price twice, then the
    // target.
    const struct {
        const char* name;
        economy::ResourceIndicatorType counter;
        GameObject* target;
        bool ghost;
    } cases[] = {
        {"paying place, floor price", economy::ResourceIndicatorType::Floor, payingPlace, true},
        {"the site, floor price", economy::ResourceIndicatorType::Floor, _building, true},
        {"paying place, simple price", economy::ResourceIndicatorType::Simple, payingPlace, false},
        {"paying place, unlock price", economy::ResourceIndicatorType::Unlock, payingPlace, false},
        {"unrelated target, floor price", economy::ResourceIndicatorType::Floor, elsewhere, false},
    };
    for (const auto& c : cases) {
        _receiver->SetCounterType(c.counter);
        auto* action = GameObject::Create("Show")->AddComponent<FocusCameraMissionAction>();
        action->ShowHints(c.target->GetTransform());
        EXPECT_EQ(action->Silhouette() != nullptr, c.ghost) << c.name;
        EXPECT_EQ(Find(*_building, "Silhouette") != nullptr, c.ghost) << c.name;
        action->RemoveHints();
        // The action forgets its silhouette at once, but the object needs the end of the frame,
        // hence Frames(1) before the building is searched.
        EXPECT_EQ(action->Silhouette(), nullptr) << c.name;
        Frames(1);
        EXPECT_EQ(Find(*_building, "Silhouette"), nullptr) << c.name;
    }
    // A building already shown gets no ghost.
    _receiver->SetCounterType(economy::ResourceIndicatorType::Floor);
    // An active object stands for a finished building. The price is back on the floor, so only the
    // active state can refuse the ghost.
    GameObject* built = GameObject::Create("HouseStanding");
    Mesh(built);
    _unlockable->SetObject(built);
    auto* action = GameObject::Create("Show")->AddComponent<FocusCameraMissionAction>();
    action->ShowHints(payingPlace->GetTransform());
    EXPECT_EQ(action->Silhouette(), nullptr);
}

}  // namespace
}  // namespace wf::missions
