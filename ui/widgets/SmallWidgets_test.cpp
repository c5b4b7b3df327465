/*
 * Checks the small widgets on engine objects, and the colour mapping without the engine. The
 * fixture resets the platform kit, the game settings and the resource root around each test,
 * because the banner test changes the shared settings instance that the filter test reads. Widgets
 * are driven by direct calls, by switching their objects on and off and by stepping frames;
 * results are read back from the text, rectangle, rotation and frame numbers.
 */
#include "ui/widgets/SmallWidgets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/core/NimboGameSettings.h"
#include "app/core/RemoteConfigUtils.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "engine/ui/RectTransform.h"
#include "platform/corvkit/CorvKit.h"
#include "settings/StoreSettings.h"

namespace wf::ui {
namespace {

using settings::IAPStoreColorType;
using settings::ResourceSpecialOfferColor;

TEST(ColorMatchHelperTest, StoreColoursMapToOfferColours) {
    // The last pair casts 42, a value the switch has no case for, to pin the fallback to Green.
    const std::vector<std::pair<IAPStoreColorType, ResourceSpecialOfferColor>> cases = {
        {IAPStoreColorType::BundleGreen, ResourceSpecialOfferColor::Green},
        {IAPStoreColorType::BundleMagenta, ResourceSpecialOfferColor::Violet},
        {IAPStoreColorType::BundleYellow, ResourceSpecialOfferColor::Orange},
        {IAPStoreColorType::BundleBlue, ResourceSpecialOfferColor::Blue},
        {IAPStoreColorType::BundleMaroon, ResourceSpecialOfferColor::Maroon},
        {IAPStoreColorType::BundlePurple, ResourceSpecialOfferColor::Purple},
        {IAPStoreColorType::BundleJade, ResourceSpecialOfferColor::Jade},
        {IAPStoreColorType::BundleMing, ResourceSpecialOfferColor::Ming},
        {IAPStoreColorType::BundleLightPurple, ResourceSpecialOfferColor::LightPurple},
        {IAPStoreColorType::BundleDarkBlue, ResourceSpecialOfferColor::DarkBlue},
        {static_cast<IAPStoreColorType>(42), ResourceSpecialOfferColor::Green}};
    // The store colour's number is added to a failure, since the one expectation serves every
    // pair.
    for (const auto& [store, offer] : cases)
        EXPECT_EQ(ColorMatchHelper::ResourceSpecialOfferColorByStoreColor(store), offer)
            << static_cast<int>(store);
}

class SmallWidgetsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        // The engine base is set up first and torn down last, so the other resets run while it is
        // in place.
        EngineTest::SetUp();
        platform::CorvKit::ResetForTests();
        app::NimboGameSettings<>::ResetForTests();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    }
    void TearDown() override {
        // Drops the settings a test has changed, such as the banner flag, so that they do not
        // reach the next test.
        app::NimboGameSettings<>::ResetForTests();
        platform::CorvKit::ResetForTests();
        Resources::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(SmallWidgetsTest, TheCounterHidesAtZeroAndShowsRangesWithTheirPrefix) {
    GameObject* go = GameObject::Create("Counter");
    // The label sits on a child object, so it disappears with the view when the view's object is
    // deactivated.
    auto* text = GameObject::Create("Text", &go->GetTransform())->AddComponent<wf::Text>();
    auto* view = go->AddComponent<VisibleCounterView>();
    view->SetViews(go->AddComponent<CanvasGroup>(), text);

    view->SetCounter(0, "x");
    EXPECT_FALSE(go->ActiveSelf());
    // The prefix is not remembered: after "x" above, a call without one writes the bare number.
    view->SetCounter(3);
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_EQ(text->GetText(), "3");
    // A range keeps the visibility as it is.
    go->SetActive(false);
    view->SetCounter(lark::MinMaxInt(2, 5), "x");
    EXPECT_EQ(text->GetText(), "x2-5");
    EXPECT_FALSE(go->ActiveSelf());
    // Equal ends go through the single-value overload, so 4 > 0 brings the hidden view back,
    // unlike the real range before it.
    view->SetCounter(lark::MinMaxInt(4, 4), "x");
    EXPECT_EQ(text->GetText(), "x4");
    EXPECT_TRUE(go->ActiveSelf());
    view->SetCustomText("soon");
    EXPECT_EQ(text->GetText(), "soon");
    // The alpha is kept by the canvas group passed to SetViews; without a group, alpha() would
    // read 0.
    view->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(view->alpha(), 0.5f);
}

TEST_F(SmallWidgetsTest, TheButtonRowMakesRoomForTheBannerWhenItWakes) {
    for (const auto& [enabledOn, offset] :
         std::vector<std::pair<std::string, float>>{{"Android", 100}, {"None", 0}}) {
        // Applied before the row wakes, because ButtonsContainer asks for the banner only in
        // Awake. The pieces join to {"_isBannerEnabled": "Android"} in the first round.
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                                  R"({"_isBannerEnabled": ")" + enabledOn + "\"}");
        GameObject* go = GameObject::Create("Buttons");
        // Kept inactive while it is built, so that the row wakes at SetActive(true) with its
        // rectangle already placed at (10, 20).
        go->SetActive(false);
        auto* rect = go->AddComponent<RectTransform>();
        rect->SetAnchoredPosition(Vector2(10, 20));
        go->AddComponent<ButtonsContainer>();
        go->SetActive(true);
        // Only y moves: 20 becomes 120 with the banner and stays 20 without it.
        EXPECT_EQ(rect->AnchoredPosition(), Vector2(10, 20 + offset)) << enabledOn;
        EXPECT_EQ(go->GetComponent<ButtonsContainer>()->Raised(), offset > 0) << enabledOn;
    }
}

// The rebuild waits one frame after each enabling, so that what was added in the enabling frame is laid
// out with the rest.
TEST_F(SmallWidgetsTest, TheRebuildHelperLaysOutItsRectangleOneFrameAfterEachEnabling) {
    GameObject* go = GameObject::Create("Page");
    go->AddComponent<RectTransform>();
    // The object is active, so adding the helper enables it at once; the rebuild is still to come
    // and its frame stays -1.
    auto* helper = go->AddComponent<CanvasRebuildHelper>();
    EXPECT_EQ(helper->RebuiltFrame(), -1);
    const std::int64_t enabled = Time::FrameCount();
    EXPECT_EQ(helper->EnabledFrame(), enabled);
    Frames(1);
    EXPECT_EQ(helper->RebuiltFrame(), enabled + 1);
    Frames(2);
    EXPECT_EQ(helper->RebuiltFrame(), enabled + 1) << "no rebuild without a new enabling";
    // Switching off and on within one frame counts as a new enabling: its frame is recorded at
    // once, while the rebuild frame keeps its old value until the next frame.
    go->SetActive(false);
    go->SetActive(true);
    const std::int64_t again = Time::FrameCount();
    EXPECT_EQ(helper->EnabledFrame(), again);
    EXPECT_EQ(helper->RebuiltFrame(), enabled + 1);
    Frames(1);
    EXPECT_EQ(helper->RebuiltFrame(), again + 1);
}

TEST_F(SmallWidgetsTest, TheRotationHandlerKeepsItsCanvasUprightOnEveryEnable) {
    GameObject* parent = GameObject::Create("Boat");
    parent->GetTransform().SetEulerAngles(Vector3(0, 90, 30));
    GameObject* go = GameObject::Create("Canvas", &parent->GetTransform());
    go->AddComponent<CanvasRotationHandler>();
    EXPECT_TRUE(go->GetTransform().Rotation() == Quaternion::identity);
    go->SetActive(false);
    // The parent turns while the canvas is off. The local rotation that cancelled the old turn
    // does not cancel the new one, so the canvas is tilted until it is enabled again.
    parent->GetTransform().SetEulerAngles(Vector3(45, 0, 0));
    EXPECT_FALSE(go->GetTransform().Rotation() == Quaternion::identity);
    go->SetActive(true);
    EXPECT_TRUE(go->GetTransform().Rotation() == Quaternion::identity);
}

TEST_F(SmallWidgetsTest, ABackpackFilterReadsItsTypesOnce) {
    BackpackFilter filter;
    // Set before the first IsAllowed, which reads and keeps the list for the type it finds.
    filter.SetFilterType(BackpackFilter::Type::Fossils);
    const std::vector<settings::ResourceType> fossils =
        settings::GameSettings::Instance()->GetBackpackFilterResources(BackpackFilter::Type::Fossils);
    // Guards front() below, which is undefined on an empty vector; ASSERT leaves the test here,
    // where EXPECT would go on.
    ASSERT_FALSE(fossils.empty());
    EXPECT_TRUE(filter.IsAllowed(fossils.front()));
    EXPECT_FALSE(filter.IsAllowed(settings::ResourceType::Money));
    // Nothing was loaded into this filter, so its flags still have the defaults from the class.
    EXPECT_TRUE(filter.ShowTrashButton());
    EXPECT_FALSE(filter.IsRarityFilterVisible());
}

}  // namespace
}  // namespace wf::ui
