/*
 * Checks how hint arrows are shared, reused and refused, using factories built in code. The
 * fixture gives the world factory one inactive template per kind and the UI factory a single
 * template, and the tests then go through the static Create methods. Comparing pointers tells a
 * shared arrow from a separate one, and the object's active flag shows whether Destroy() took it
 * away.
 */
#include "missions/HintArrow.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"

namespace wf::missions {
namespace {

class HintArrowTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        factory = GameObject::Create("HintArrows")->AddComponent<HintArrowFactory>();
        // The factory has to exist by now, because Template() parents each template under its
        // transform.
        factory->SetTemplates({Template(HintArrowType::Default), Template(HintArrowType::Purple)});
        uiFactory = GameObject::Create("HintArrowsUI")->AddComponent<HintArrowUIFactory>();
        GameObject* uiTemplate = GameObject::Create("ArrowUI", &uiFactory->GetTransform());
        // Switched off before the component is added, so the template itself never stands in the
        // scene as an active arrow.
        uiTemplate->SetActive(false);
        uiFactory->SetTemplate(uiTemplate->AddComponent<HintArrowUI>());
    }
    Ref<HintArrow> Template(HintArrowType type) {
        GameObject* object = GameObject::Create(ser::NameOrNumber(type), &factory->GetTransform());
        object->SetActive(false);
        auto* arrow = object->AddComponent<HintArrow>();
        // The type is what ties a template to the kind asked for in Create().
        arrow->SetType(type);
        return Ref<HintArrow>(arrow);
    }

    // Plain pointers to scene components. The last test destroys both objects, after which neither
    // pointer may be used.
    HintArrowFactory* factory = nullptr;
    HintArrowUIFactory* uiFactory = nullptr;
};

TEST_F(HintArrowTest, OwnersOfOneKindShareTheArrowAndOneRemovalRemovesItForBoth) {
    HintArrow* first = HintArrow::Create(Vector3(1, 0, 0), HintArrowType::Default);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTransform().Position(), Vector3(1, 0, 0));

    HintArrow* second = HintArrow::Create(Vector3(0, 0, 5), HintArrowType::Default);
    EXPECT_EQ(second, first) << "the second owner gets the live arrow";
    EXPECT_EQ(first->GetTransform().Position(), Vector3(0, 0, 5)) << "and moves it";
    // Two Create() calls, one active product: the second call took nothing from the factory.
    EXPECT_EQ(factory->ActiveProducts().size(), 1u);

    second->Destroy();
    // Reading through the old pointer works because Destroy() only deactivates the arrow and keeps
    // it for reuse.
    EXPECT_FALSE(first->gameObject()->ActiveSelf()) << "gone for the first owner too";
    HintArrow* existing = nullptr;
    // A returned arrow no longer counts as active, so the search fails and leaves the out
    // parameter null.
    EXPECT_FALSE(HintArrow::IsArrowAlreadyExist(Vector3::zero, HintArrowType::Default, existing));
    EXPECT_EQ(existing, nullptr);
    EXPECT_EQ(HintArrow::Create(Vector3(2, 0, 0), HintArrowType::Default), first) << "taken from the pool";
}

TEST_F(HintArrowTest, ArrowsOfDifferentKindsCoexist) {
    HintArrow* purple = HintArrow::Create(Vector3(3, 0, 0), HintArrowType::Purple);
    HintArrow* plain = HintArrow::Create(Vector3(4, 0, 0), HintArrowType::Default);
    ASSERT_NE(purple, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(purple, plain);
    EXPECT_EQ(purple->Type(), HintArrowType::Purple);
    EXPECT_EQ(plain->Type(), HintArrowType::Default);
    // The Default arrow was created second, at x = 4. A search that ignored the kind would have
    // found the purple arrow and moved it there from x = 3.
    EXPECT_EQ(purple->GetTransform().Position(), Vector3(3, 0, 0)) << "the Default arrow did not move it";
    plain->Destroy();
    EXPECT_TRUE(purple->gameObject()->ActiveSelf());
}

TEST_F(HintArrowTest, EveryUiOwnerGetsAnArrowOfItsOwn) {
    HintArrowUI* first = HintArrowUI::Create(Vector3(10, 20, 0));
    HintArrowUI* second = HintArrowUI::Create(Vector3(30, 40, 0));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetTransform().Position(), Vector3(10, 20, 0));
    first->Destroy();
    EXPECT_FALSE(first->gameObject()->ActiveSelf());
    EXPECT_TRUE(second->gameObject()->ActiveSelf());
}

TEST_F(HintArrowTest, AMissingFactoryOrTemplateIsLoggedAndGivesNoArrow) {
    // Replaces the two templates with Default alone, so asking for Purple finds a factory but no
    // template.
    factory->SetTemplates({Template(HintArrowType::Default)});
    LogCapture log;
    EXPECT_EQ(HintArrow::Create(Vector3::zero, HintArrowType::Purple), nullptr);
    EXPECT_TRUE(log.Contains("has no prefab with index"));
    // Immediate destruction matters here: the Create() calls that follow must already find no
    // factory.
    Object::DestroyImmediate(factory->gameObject());
    Object::DestroyImmediate(uiFactory->gameObject());
    EXPECT_EQ(HintArrow::Create(Vector3::zero, HintArrowType::Default), nullptr);
    EXPECT_EQ(HintArrowUI::Create(Vector3::zero), nullptr);
    EXPECT_TRUE(log.Contains("there is no HintArrowFactory"));
    EXPECT_TRUE(log.Contains("there is no HintArrowUIFactory"));
}

}  // namespace
}  // namespace wf::missions
