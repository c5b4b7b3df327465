/*
 * Tests the centred row and the random box on real scene objects: each test sets up a component,
 * lets the engine bring it to life and reads the positions back. The row is tested once making its
 * own clones and once with an item handed to it beforehand. The box is built from JSON, so its
 * fields go through deserialization as well.
 */
#include "app/lark/Aligner.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "app/lark/Area.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/testing/EngineFixture.h"

namespace wf::lark {
namespace {

using AlignerTest = testing::EngineTest;

TEST_F(AlignerTest, ClonesTheTemplateAndCentresTheRowOnTheObject) {
    struct Case {
        int items;
        float margin;
        Vector3 axis;
        std::vector<Vector3> expected;
    };
    // Offsets are margin x (i - (n - 1) / 2): four items at margin 2 start at 2 x (0 - 1.5) = -3
    // and step by 2 up to 3. An even count leaves the centre empty, while a single item lands on
    // it whatever the margin.
    const Case cases[] = {
        {3, 2, {1, 0, 0}, {{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}}},
        {4, 2, {1, 0, 0}, {{-3, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {3, 0, 0}}},
        {1, 5, {1, 0, 0}, {{0, 0, 0}}},
        {2, 1, {0, 1, 0}, {{0, -0.5f, 0}, {0, 0.5f, 0}}},
    };
    // The template stays outside the rows, so each row's child count is made up of its clones
    // alone.
    GameObject* itemTemplate = GameObject::Create("Item");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        GameObject* row = GameObject::Create("Row");
        // Moved off the origin so that an item placed in world space instead of the row's own
        // would miss the expected local position.
        row->GetTransform().SetPosition({100, 0, 0});
        auto* aligner = row->AddComponent<Aligner>();
        aligner->SetItemTemplate(&itemTemplate->GetTransform());
        aligner->SetMultiplications(c.items);
        aligner->SetMargin(c.margin);
        aligner->SetAxis(c.axis);
        // The clones are made in Start, so a frame has to run after the setters and before the
        // items are read.
        Frames(1);
        // An assertion that ends the test, because the loop below indexes Items() by the expected
        // count.
        ASSERT_EQ(aligner->Items().size(), c.expected.size());
        ASSERT_EQ(row->ChildCount(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(aligner->Items()[i]->Parent(), &row->GetTransform());
            EXPECT_EQ(aligner->Items()[i]->LocalPosition(), c.expected[i]) << "item " << i;
        }
    }
}

TEST_F(AlignerTest, ItemsGivenBeforeStartAreNeitherClonedNorMoved) {
    GameObject* row = GameObject::Create("Row");
    GameObject* placed = GameObject::Create("Placed", &row->GetTransform());
    placed->GetTransform().SetLocalPosition({7, 0, 0});
    auto* aligner = row->AddComponent<Aligner>();
    // A template and a count of 3 are supplied too, so the item already in the list is what holds
    // the cloning back.
    aligner->SetItemTemplate(&GameObject::Create("Item")->GetTransform());
    aligner->SetMultiplications(3);
    aligner->SetItems({&placed->GetTransform()});
    Frames(1);
    EXPECT_EQ(row->ChildCount(), 1u);
    EXPECT_EQ(placed->GetTransform().LocalPosition().x, 7);
    // An explicit call does move given items: for one item the factor is 0 - (1 - 1) / 2 = 0, so x
    // goes from 7 to 0.
    aligner->Align();
    EXPECT_EQ(placed->GetTransform().LocalPosition().x, 0) << "one item sits on the object";
}

TEST_F(AlignerTest, AreaDrawsInsideTheBoundsTakenWhenCreated) {
    auto root = nlohmann::json::parse(R"({"name": "Spawn", "position": [10, 0, 0], "components": [
        {"type": "Area", "fields": {"_center": {"x": 1, "y": 2, "z": 3}, "_size": {"x": 2, "y": 4, "z": 6}}}]})");
    GameObject* go = Instantiate(Template("Spawn", root));
    auto* area = go->GetComponent<Area>();
    EXPECT_EQ(area->WorldCenter(), (Vector3{11, 2, 3}));
    EXPECT_EQ(area->LocalMin(), (Vector3{0, 0, 0}));
    EXPECT_EQ(area->LocalMax(), (Vector3{2, 4, 6}));
    // Moved only after the bounds were taken, so the global range must remain (10, 0, 0) to (12,
    // 4, 6).
    go->GetTransform().SetPosition({-50, 0, 0});
    EXPECT_EQ(area->GlobalMin(), (Vector3{10, 0, 0})) << "later moves are not followed";
    // The draws are random, so many are checked against the range, both ends included, rather than
    // against fixed values.
    for (int i = 0; i < 50; ++i) {
        const Vector3 local = area->GetLocalPosition(), global = area->GetGlobalPosition();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(local[axis], area->LocalMin()[axis]);
            EXPECT_LE(local[axis], area->LocalMax()[axis]);
            EXPECT_GE(global[axis], area->GlobalMin()[axis]);
            EXPECT_LE(global[axis], area->GlobalMax()[axis]);
        }
    }
}

}  // namespace
}  // namespace wf::lark
