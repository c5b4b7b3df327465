/*
 * Checks, through a real save storage, when the bounce component swells its object, how long it
 * stays swollen and which changes it ignores. SetUp loads the save group and builds a counter from
 * an inline template. Each test then adds resources, advances frames and reads the local x scale.
 */
#include "ui/effects/UIResourceUpdateBounce.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/testing/EngineFixture.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/GameSaveTestSupport.h"

namespace wf::ui {
namespace {

using settings::ResourceType;

class UIResourceUpdateBounceTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        storage::testing::RegisterGameSaveProvider();
        save = storage::SaveGroup<storage::SaveStorageMembers>();
        ASSERT_NE(save, nullptr);
        // The template excludes the type with value 0. The exclusion test adds Money and expects
        // no bounce, so it depends on that value.
        constexpr const char* kBounce = R"({
          "name": "Counter",
          "root": { "name": "Counter", "components": [
              { "type": "UIResourceUpdateBounce", "fields": { "_excludeTypes": [0] } } ] }
        })";
        counter = Instantiate(Template::Parse(kBounce, "Templates/Counter"));
        bounce = counter->GetComponent<UIResourceUpdateBounce>();
        ASSERT_NE(bounce, nullptr);
        Frames(1);
    }
    float Scale() const { return counter->GetTransform().LocalScale().x; }

    std::shared_ptr<storage::SaveStorageMembers> save;
    GameObject* counter = nullptr;
    UIResourceUpdateBounce* bounce = nullptr;
};

TEST_F(UIResourceUpdateBounceTest, StaysSwollenUntilAQuarterSecondAfterTheLastChange) {
    save->AddResource(UIResourceUpdateBounce::kPlayerStorage, ResourceType::Wood, 1, "test");
    EXPECT_TRUE(bounce->IsBouncing());
    // At the 12 frames per 0.2 s used below, 20 frames are about 0.33 s, just past the growth.
    Frames(20);
    EXPECT_NEAR(Scale(), 1.3f, 1e-3f) << "grown over 0.3 s";
    // A stream of changes, one every 0.2 s, keeps it swollen.
    for (int i = 0; i < 5; ++i) {
        save->AddResource(UIResourceUpdateBounce::kPlayerStorage, ResourceType::Stone, 1, "test");
        Frames(12);
        EXPECT_NEAR(Scale(), 1.3f, 1e-3f) << "change " << i;
    }
    // This makes 24 frames, 0.4 s, since the last change. The loop's gaps of 0.2 s stayed under
    // the quarter second.
    Frames(12);
    EXPECT_LT(Scale(), 1.3f) << "0.25 s after the last change it shrinks";
    Frames(30);
    EXPECT_FALSE(bounce->IsBouncing());
    EXPECT_EQ(Scale(), 1);
}

TEST_F(UIResourceUpdateBounceTest, ExcludedTypesAndOtherStoragesDoNotBounce) {
    save->AddResource(UIResourceUpdateBounce::kPlayerStorage, ResourceType::Money, 10, "test");
    save->AddResource("Chest", ResourceType::Wood, 1, "test");
    EXPECT_FALSE(bounce->IsBouncing());
    // Wood does bounce an active counter, as the first test shows, so only the deactivation can
    // explain the missing bounce here.
    counter->SetActive(false);
    save->AddResource(UIResourceUpdateBounce::kPlayerStorage, ResourceType::Wood, 1, "test");
    EXPECT_FALSE(bounce->IsBouncing()) << "a disabled counter does not follow the storage";
}

}  // namespace
}  // namespace wf::ui
