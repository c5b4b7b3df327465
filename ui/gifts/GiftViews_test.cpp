/*
 * Checks the gift lookup table and the two controllers that present a gift, as a fillable box and
 * as a 3D model drawn into the UI. The box and item fixtures build their object trees in code,
 * hand them to the controller and keep raw pointers, so a test can drive the controller and read
 * the effect on texts, materials, animator and child objects. Time moves only through Frames,
 * which lets a test look at an animation midway and again after its end. Tweens, the resource root
 * and the temporary texture pool are shared between tests, so the fixtures reset what their checks
 * depend on.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/core/Exceptions.h"
#include "app/core/JsonRawDictionary.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/UITestSupport.h"
#include "ui/gifts/GiftBoxController.h"
#include "ui/gifts/GiftItemController.h"
#include "ui/gifts/GiftUtils.h"

namespace wf::ui {
namespace {

// Covers lookups that succeed and both failure paths. The casts 7 and 5 are legal values of the
// enums but have no name, so the expected messages carry the bare number instead of a name.
TEST(GiftUtilsTest, EachGiftHasItsTitleAndTheTwoPathsOfItsPresentations) {
    struct Case {
        GiftType type;
        GiftViewType view;
        const char* path;
    };
    const Case cases[] = {
        {GiftType::TempGift2, GiftViewType::GiftBox, "Gift/GiftBox_TempGift2"},
        {GiftType::TempGift2, GiftViewType::GiftItem, "Gift/GiftItem_TempGift2"},
        {GiftType::TempGift1, GiftViewType::GiftBox, "Gift/GiftBox_TempGift1"},
    };
    // The left side is a std::string, so this compares characters and not pointers.
    for (const Case& c : cases) EXPECT_EQ(GiftUtils::GetGiftResourcePath(c.type, c.view), c.path);
    EXPECT_EQ(GiftUtils::GetGiftAssetData(GiftType::TempGift1).Title(), "First Gift");
    EXPECT_EQ(GiftUtils::GetGiftAssetData(GiftType::TempGift2).Title(), "Second Gift");
    // A try block is used because the message is checked as well as the type. ADD_FAILURE is
    // reached only when nothing was thrown.
    try {
        GiftUtils::GetGiftAssetData(static_cast<GiftType>(7));
        ADD_FAILURE() << "an unknown gift type throws";
    } catch (const app::KeyNotFoundException& e) {
        EXPECT_STREQ(e.what(), "Gift type '7' not found.");
    }
    try {
        GiftUtils::GetGiftResourcePath(GiftType::TempGift1, static_cast<GiftViewType>(5));
        ADD_FAILURE() << "an unknown view throws";
    } catch (const app::NotImplementedException& e) {
        EXPECT_STREQ(e.what(), "Not implemented for gift type view '5'.");
    }
}

// Builds a canvas with a "GiftView" root that carries the controller and has four children: two
// texts, the box and the holder for the revealed gift. The members below point into that tree and
// are set anew for each test.
class GiftBoxTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Saved before a test can point the root elsewhere; TearDown puts it back.
        _previousRoot = Resources::Root();
        Canvas* canvas = MakeCanvas("Canvas");
        GameObject* root = GameObject::Create("GiftView", &canvas->GetTransform());
        controller = root->AddComponent<GiftBoxController>();
        caption = GameObject::Create("Caption", &root->GetTransform())->AddComponent<Text>();
        progress = GameObject::Create("Progress", &root->GetTransform())->AddComponent<Text>();
        GameObject* boxObject = GameObject::Create("Box", &root->GetTransform());
        renderer = boxObject->AddComponent<MeshRenderer>();
        // The test keeps its own reference to the material the renderer shares, so it can read the
        // fill values the box writes. The checks on "_FillState" hold only while the box writes to
        // this very material and not to a copy.
        material = std::make_shared<Material>();
        renderer->SetSharedMaterials({material});
        animator = boxObject->AddComponent<Animator>();
        box = boxObject->AddComponent<GiftBox>();
        box->Setup(renderer, animator);
        holder = GameObject::Create("Holder", &root->GetTransform());
        // Starts switched off, so finding it active later proves that opening the box turned it
        // on.
        holder->SetActive(false);
        controller->SetTexts(caption, progress);
        controller->Setup(box, holder);
    }
    void TearDown() override {
        // Tweens outlive a single test unless dropped, and their callbacks would then act on
        // objects of a finished one.
        Tweening::Reset();
        Resources::SetRoot(_previousRoot);
        Resources::Reset();
        UiTest::TearDown();
    }
    std::filesystem::path _previousRoot;

    // Counts the calls instead of playing anything, so a test can tell one effect from a repeated
    // one.
    struct CountingFeedback : IGiftFeedback {
        int opens = 0, completes = 0;
        void PlayOpenEffect() override { ++opens; }
        void PlayProgressComplete() override { ++completes; }
    };

    GiftBoxController* controller = nullptr;
    Text* caption = nullptr;
    Text* progress = nullptr;
    MeshRenderer* renderer = nullptr;
    std::shared_ptr<Material> material;
    Animator* animator = nullptr;
    GiftBox* box = nullptr;
    GameObject* holder = nullptr;
};

// The percentage is cut, not rounded: 0.999 gives 99.9 and shows "99%", so "100%" appears only for
// a box that is really full.
TEST_F(GiftBoxTest, ProgressWritesTheFillStateAndATruncatedPercentage) {
    struct Case {
        float progress;
        const char* text;
    };
    for (const Case& c : {Case{0.5f, "50%"}, Case{0.999f, "99%"}, Case{0, "0%"}, Case{1, "100%"}}) {
        controller->SetProgress(c.progress);
        EXPECT_EQ(progress->GetText(), c.text);
        EXPECT_FLOAT_EQ(material->GetFloat("_FillState"), c.progress);
    }
    EXPECT_TRUE(controller->IsProgressViewEmbedded());
    // The last case set the progress to 1, yet the tint is still the grey one. Setting the
    // progress directly does not complete the box; the animated path in the next test turns it
    // white.
    EXPECT_EQ(material->GetColor("_FillColor"), Color(0.5f, 0.5f, 0.5f, 1)) << "the progression tint";
}

// Runs the animation twice on one controller, first to just below full and then beyond it. The
// counter is never reset, so 1 and then 2 mean one callback per run, whether or not the box was
// completed.
TEST_F(GiftBoxTest, AnimatingToOneOrMoreCompletesOnceAndBelowEndsOnItsPercentage) {
    int done = 0;
    controller->SetProgressWithAnimation(0.99f, 0, 0.5f, [&] { ++done; });
    Frames(60);
    EXPECT_EQ(progress->GetText(), "99%");
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(box->IsFilled()) << "no completion below 1";

    // Back to empty, so the second run has a range to animate over. The gift is chosen first
    // because completion shows its title in the caption.
    controller->SetProgress(0);
    controller->SetGift(GiftType::TempGift2);
    // The target 1.4 lies above the range on purpose: the progress must stop at 1 and still count
    // as complete.
    controller->SetProgressWithAnimation(1.4f, 0.2f, 0.5f, [&] { ++done; });
    Frames(12);
    EXPECT_LT(controller->Progress(), 1) << "the delay and the tween still run";
    Frames(120);
    EXPECT_FLOAT_EQ(controller->Progress(), 1) << "clamped to a full box";
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(box->IsFilled());
    EXPECT_EQ(material->GetColor("_FillColor"), Color::white);
    EXPECT_EQ(caption->GetText(), "Second Gift") << "the title shows once";
    EXPECT_FLOAT_EQ(progress->GetColor().a, 0) << "the percentage fades out";
    EXPECT_TRUE(animator->IsTriggerSet(Animator::StringToHash("Idle")));
    EXPECT_FLOAT_EQ(box->GetTransform().LocalScale().x, 1) << "the pulse ends where it began";
    EXPECT_FLOAT_EQ(box->OverlayIntensity(), 0) << "the blink ends dark";
}

// The first half drives the box alone, the second goes through the controller. The animation steps
// are called by hand, so the test does not depend on an animation clip.
TEST_F(GiftBoxTest, OpeningFiresItsTriggerAndRunsEachAnimationStepOnce) {
    int vfx = 0, opened = 0;
    // With false the box fires "Open"; "Open_Result" must stay unset here, so that finding it set
    // further down can be credited to the controller.
    box->PlayOpen(
        false, [&] { ++vfx; }, [&] { ++opened; });
    EXPECT_TRUE(animator->IsTriggerSet(Animator::StringToHash("Open")));
    EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash("Open_Result")));
    // Each step is called twice, but its callback must run once, as a step that fires again must
    // not repeat the effect or the reveal.
    box->DoOpenVfx();
    box->DoOpenVfx();
    box->DoOpenCallback();
    box->DoOpenCallback();
    EXPECT_EQ(vfx, 1);
    EXPECT_EQ(opened, 1);

    CountingFeedback feedback;
    controller->SetFeedback(&feedback);
    GameObject* confettiObject = GameObject::Create("Confetti");
    auto* burst = confettiObject->AddComponent<ParticleSystem>();
    // Taken as a baseline, so a play that happened when the system was created does not disturb
    // the later comparison.
    const int bursts = burst->PlayCount();
    auto* confetti = confettiObject->AddComponent<Confetti>();
    confetti->Setup(burst, nullptr, nullptr);
    controller->SetConfetti(confetti);
    int shown = 0;
    controller->OpenGiftBoxWithAnimation([&] { ++shown; });
    EXPECT_TRUE(animator->IsTriggerSet(Animator::StringToHash("Open_Result")));
    box->DoOpenVfx();
    EXPECT_EQ(feedback.opens, 1);
    // This step is the reveal: it swaps the box for the holder, plays the completion feedback and
    // the confetti, and runs the caller's callback. The step before it only triggered the opening
    // effect.
    box->DoOpenCallback();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(feedback.completes, 1);
    EXPECT_EQ(burst->PlayCount(), bursts + 1) << "the revealed gift shows the confetti";
    EXPECT_FALSE(box->GetGameObject().ActiveSelf());
    EXPECT_TRUE(holder->ActiveSelf());
    // Sampled before the frames run, since the rotation is judged by change and not by a
    // particular angle.
    const Quaternion before = holder->GetTransform().LocalRotation();
    Frames(10);
    EXPECT_NE(holder->GetTransform().LocalRotation(), before) << "the revealed gift rotates";
}

TEST_F(GiftBoxTest, TheBoxOfAGiftTypeIsClonedFromTheBuiltInResourcesOnTheControllersLayer) {
    Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    // Set before the gift is chosen, and to an unusual value, so the clone can only have layer 5
    // by taking it from the controller.
    controller->GetGameObject().SetLayer(5);
    controller->SetGift(GiftType::TempGift2);
    Resources::Reset();
    // Asserted, not just expected, because the next line reads the first child.
    ASSERT_EQ(holder->GetTransform().ChildCount(), 1u);
    GameObject* gift = holder->GetChild(0);
    EXPECT_EQ(gift->Name(), "Gift_TempGift2");
    EXPECT_EQ(gift->Layer(), 5);
    EXPECT_EQ(controller->GiftTitle(), "Second Gift");
}

TEST_F(GiftBoxTest, AMissingBoxTemplateIsAWarningAndShowsNoGift) {
    // Built-in resources without the gifts' templates, whatever root an earlier test left.
    wf::testing::TempDir empty;
    Resources::SetRoot(empty.Path());
    Resources::Reset();
    controller->SetGift(GiftType::TempGift1);
    // The title comes from the gift table and not from the template, so it is set even though
    // nothing could be cloned.
    EXPECT_EQ(controller->GiftTitle(), "First Gift");
    EXPECT_EQ(holder->GetTransform().ChildCount(), 0u);
}

// Places a controller on a 300 x 300 area and gives it a default view built in code: camera,
// holder and a model as the holder's child.
class GiftItemTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Empties the shared pool, so the count of textures in use at the end of a test concerns
        // that test alone.
        RenderTexture::ResetTemporaryPool();
        Canvas* canvas = MakeCanvas("Canvas");
        RectTransform& area =
            MakeRect("GiftArea", &canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300});
        controller = area.GetGameObject().AddComponent<GiftItemController>();
        // The default view: a raw image over a stage camera and a holder with the model.
        RectTransform& viewRect =
            MakeRect("DefaultView", &canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
        // Switched off before the view component is added, so the view is not enabled while it
        // still lacks its camera and holder.
        viewRect.GetGameObject().SetActive(false);
        auto* camera = GameObject::Create("StageCamera", &viewRect.GetTransform())->AddComponent<Camera>();
        GameObject* holder = GameObject::Create("Holder", &viewRect.GetTransform());
        GameObject::Create("Model", &holder->GetTransform());
        defaultView = viewRect.GetGameObject().AddComponent<UI3DGiftView>();
        defaultView->Setup(camera, holder);
        controller->SetDefaultGift(defaultView);
    }
    void TearDown() override {
        Tweening::Reset();
        UiTest::TearDown();
    }
    GiftItemController* controller = nullptr;
    UI3DGiftView* defaultView = nullptr;
};

TEST_F(GiftItemTest, TheDefaultViewStretchesOverTheControllerAndFillsWithTheProgress) {
    // Set before a view exists: the controller has to keep the value and pass it on to the view it
    // creates.
    controller->SetProgress(1.5f);
    Frames(1);
    UI3DGiftView* view = controller->Gift();
    ASSERT_NE(view, nullptr) << "the default view is shown when the controller starts";
    // The controller shows a copy, and the default view itself stays a template.
    EXPECT_NE(view, defaultView);
    EXPECT_FLOAT_EQ(view->Progress(), 1) << "clamped";
    EXPECT_EQ(FindRectTransform(view->GetGameObject())->rect().size(), Vector2(300, 300));
    EXPECT_NE(view->RenderTarget(), nullptr);
    EXPECT_FALSE(controller->IsProgressViewEmbedded());

    controller->SetProgress(0.25f);
    view->SetBottomBound(0.2f);
    view->SetTopBound(0.6f);
    Frames(1);
    const Material* drawn = view->MaterialForRendering();
    ASSERT_NE(drawn, nullptr);
    // A quarter of the way from 0.2 to 0.6: 0.2 + 0.4 x 0.25 = 0.3.
    EXPECT_FLOAT_EQ(drawn->GetFloat("_FillProgress"), 0.2f + 0.4f * 0.25f);
    EXPECT_EQ(drawn->GetColor("_InactiveFillColor"), Color(0, 0, 0, 1));

    view->GetGameObject().SetActive(false);
    EXPECT_EQ(RenderTexture::TemporaryInUse(), 0) << "a disabled view gives its texture back";
}

TEST_F(GiftItemTest, TheViewOfAGiftTypeIsLoadedFromTheBuiltInResources) {
    Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    // Set before the gift is chosen, so the newly loaded view must take over the progress already
    // reached.
    controller->SetProgress(0.5f);
    controller->SetGift(GiftType::TempGift2);
    Resources::Reset();
    UI3DGiftView* view = controller->Gift();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetGameObject().Name(), "GiftItem_TempGift2");
    EXPECT_FLOAT_EQ(view->Progress(), 0.5f);
    ASSERT_NE(view->GiftObjectTransform(), nullptr) << "the holder's first child is the model";
    EXPECT_EQ(view->GiftObjectTransform()->GetGameObject().Name(), "Gift_TempGift2");
    EXPECT_NE(view->RenderTarget(), nullptr);
    EXPECT_EQ(controller->GiftTitle(), "Second Gift");
}

TEST_F(GiftItemTest, AMissingViewTemplateFallsBackToTheDefaultWithTheTitle) {
    controller->SetGift(GiftType::TempGift1);
    ASSERT_NE(controller->Gift(), nullptr);
    EXPECT_EQ(controller->GiftTitle(), "First Gift");
    int opened = 0;
    controller->OpenGiftBoxWithAnimation([&] { ++opened; });
    // No frame has run since the call, so without a box to open the callback is run directly.
    EXPECT_EQ(opened, 1) << "nothing to open";
}

}  // namespace
}  // namespace wf::ui
