#include "app/lark/ChildrenTransformFreezer.h"

#include <gtest/gtest.h>

#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace wf::lark {
namespace {

class ChildrenTransformFreezerTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _parent = GameObject::Create("Parent");
        _a = GameObject::Create("A", &_parent->GetTransform());
        _a->GetTransform().SetLocalPosition({1, 0, 0});
        _b = GameObject::Create("B", &_parent->GetTransform());
        _b->GetTransform().SetLocalPosition({0, 2, 0});
        _grandChild = GameObject::Create("A1", &_a->GetTransform());
        _grandChild->GetTransform().SetLocalPosition({0, 0, 1});
        _freezer = _parent->AddComponent<ChildrenTransformFreezer>();
        Frames(1);
    }
    static void ExpectNear(Vector3 actual, Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }
    GameObject *_parent = nullptr, *_a = nullptr, *_b = nullptr, *_grandChild = nullptr;
    ChildrenTransformFreezer* _freezer = nullptr;
};

TEST_F(ChildrenTransformFreezerTest, ChildrenKeepTheirWorldPlacementWhileTheParentMovesTurnsAndScales) {
    _parent->GetTransform().Translate({1, 0, 0});
    Frames(1);
    ExpectNear(_a->GetTransform().Position(), {1, 0, 0});
    ExpectNear(_b->GetTransform().Position(), {0, 2, 0});
    ExpectNear(_grandChild->GetTransform().Position(), {1, 0, 1});  // grandchildren follow their parents

    _parent->GetTransform().SetLocalScale({2, 2, 2});
    Frames(1);
    ExpectNear(_a->GetTransform().LocalScale(), {0.5f, 0.5f, 0.5f});
    ExpectNear(_a->GetTransform().LocalPosition(), {0, 0, 0});
    ExpectNear(_b->GetTransform().Position(), {0, 2, 0});

    _parent->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    Frames(1);
    ExpectNear(_b->GetTransform().Position(), {0, 2, 0});
    ExpectNear(_a->GetTransform().Position(), {1, 0, 0});
    EXPECT_EQ(_a->GetTransform().Rotation(), Quaternion::identity);
    ExpectNear(_grandChild->GetTransform().Position(), {1, 0, 1});
}

TEST_F(ChildrenTransformFreezerTest, OptionsForRotationInactiveChildrenAndColliders) {
    _freezer->SetRotateButKeepGeometry(true);
    _parent->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    Frames(1);
    EXPECT_EQ(_a->GetTransform().Rotation(), Quaternion::Euler(0, 90, 0)) << "turns with the parent";

    _b->SetActive(false);
    _parent->GetTransform().SetPosition({0, 5, 0});
    Frames(1);
    ExpectNear(_b->GetTransform().Position(),
               Vector3{0, 5, 0} + Quaternion::Euler(0, 90, 0) * Vector3{0, 2, 0});
    _freezer->SetAffectDisabled(true);
    _parent->GetTransform().SetPosition({0, 6, 0});
    Frames(1);
    ExpectNear(_b->GetTransform().Position(), {0, 7, 0});  // inactive children too when asked

    auto* box = _parent->AddComponent<BoxCollider>();
    auto* obstacle = _parent->AddComponent<NavMeshObstacle>();
    _parent->GetTransform().SetRotation(Quaternion::identity);
    Frames(1);
    _freezer->SetKeepColliders(true);
    _parent->GetTransform().SetLocalPosition({2, 6, 0});
    Frames(1);
    ExpectNear(box->Center(), {-2, 0, 0});
    ExpectNear(obstacle->Center(), {-2, 0, 0});
}

}  // namespace
}  // namespace wf::lark
