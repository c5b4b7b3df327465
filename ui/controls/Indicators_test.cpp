/*
 * Exercises the loading indicators, the tick spinner, the sparkle, the alpha dimmer and the
 * cloning list on a test canvas, with Frames(count, seconds) moving time forward by hand. Tween
 * state is shared by the whole process, so the fixture resets it around each test. Several tests
 * build their object inactive, hand it its data and only then activate it, so that its start-up
 * code finds the data in place. Objects are destroyed through Object::Destroy, and a frame is run
 * before a test looks at the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Image.h"
#include "ui/buttons/ButtonTestSupport.h"
#include "ui/controls/DuplicatesList.h"
#include "ui/controls/LoadingIndicators.h"
#include "ui/controls/Rotators.h"
#include "ui/controls/UIStateChanger.h"

namespace wf::ui {
namespace {

class IndicatorsTest : public testing::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        // Tweens left by an earlier test would otherwise show up in the TotalActiveTweens counts
        // below.
        Tweening::Reset();
    }
    void TearDown() override {
        Tweening::Reset();
        ButtonTest::TearDown();
    }
};

// The image sits on the same object as the changer, yet it is left alone until SetGraphic names
// it. After that, false gives alpha 0.3 and true gives alpha 1, with red, green and blue staying
// at 1.
TEST_F(IndicatorsTest, TheAlphaStateChangerDimsOnlyTheAlpha) {
    Image* image = GameObject::Create("Next", &canvas->GetTransform())->AddComponent<Image>();
    image->SetColor(Color::white);
    auto* changer = image->GetGameObject().AddComponent<UIStateChangerAlpha>();
    changer->ChangeState(false);  // no graphic yet: nothing to dim
    EXPECT_EQ(image->GetColor(), Color::white);
    changer->SetGraphic(image);
    changer->ChangeState(false);
    EXPECT_EQ(image->GetColor(), Color(1, 1, 1, 0.3f));
    changer->ChangeState(true);
    EXPECT_EQ(image->GetColor(), Color::white);
}

// Uses the default minimum of 2000 ms. Shown for 0.5 s, the overlay has 1.5 s left to stay; shown
// for 2.5 s, it is past the minimum and goes down without a wait.
TEST_F(IndicatorsTest, TheOverlayStaysUpForItsMinimumTimeOfRealTime) {
    struct Case {
        float shownFor;     // seconds between Activate and Deactivate
        float hiddenAfter;  // seconds after Deactivate by which it is hidden
    };
    for (const Case& c : {Case{0.5f, 1.5f}, Case{2.5f, 0.0f}}) {
        SCOPED_TRACE(c.shownFor);
        GameObject* go = GameObject::Create("Overlay", &canvas->GetTransform());
        go->SetActive(false);
        auto* overlay = go->AddComponent<OverlayLoadingController>();
        Time::SetTimeScale(0);  // real time, not game time
        overlay->Activate();
        EXPECT_TRUE(go->ActiveSelf());
        // Adding 0.5 rounds to the nearest frame instead of cutting off: 0.5 s gives 25 frames of
        // 0.02 s and 2.5 s gives 125.
        Frames(static_cast<int>(c.shownFor * 50 + 0.5f), 0.02f);
        int called = 0;
        overlay->Deactivate([&called] { ++called; });
        if (c.hiddenAfter > 0) {
            // Checks both sides of the deadline with a margin of three frames: 75 - 3 = 72 frames
            // is 1.44 s, still up, and 6 more make 1.56 s, past the 1.5 s left.
            Frames(static_cast<int>(c.hiddenAfter * 50) - 3, 0.02f);
            EXPECT_TRUE(go->ActiveSelf()) << "still within the minimum time";
            EXPECT_EQ(called, 0);
            Frames(6, 0.02f);
        } else {
            Frames(1, 0.02f);
        }
        EXPECT_FALSE(go->ActiveSelf());
        EXPECT_EQ(called, 1);
        // The overlay is removed before the next case creates its own.
        Object::Destroy(go);
        Frames(1);
    }
}

// The pending wait holds a reference to the game object and not to the component, so it can
// outlive both. The 150 frames make 3 s, well past the 2 s minimum, and the callback still has to
// run exactly once.
TEST_F(IndicatorsTest, AnOverlayDestroyedWhileWaitingIsLeftAlone) {
    GameObject* go = GameObject::Create("Overlay", &canvas->GetTransform());
    auto* overlay = go->AddComponent<OverlayLoadingController>();
    overlay->Activate();
    int called = 0;
    overlay->Deactivate([&called] { ++called; });
    Object::Destroy(go);
    Frames(150, 0.02f);
    EXPECT_EQ(called, 1) << "the caller still learns the overlay is down";
}

// Adds a builder for image lists; the row that holds the items is kept in a field so that tests
// can count its children.
class DuplicatesListTest : public IndicatorsTest {
protected:
    DuplicatesList<Image>* MakeList(int items) {
        GameObject* holder = GameObject::Create("Holder", &canvas->GetTransform());
        // An active holder would run Awake as soon as the component is added, before SetItems, and
        // log the empty-list error even for a filled list.
        holder->SetActive(false);
        // The items live under their own row and not under the holder, which shows that clones go
        // to the template's parent and keeps the child count down to the items alone.
        parent = GameObject::Create("Row", &canvas->GetTransform());
        std::vector<Image*> list;
        for (int i = 0; i < items; ++i)
            list.push_back(GameObject::Create("Item" + std::to_string(i), &parent->GetTransform())
                               ->AddComponent<Image>());
        auto* duplicates = holder->AddComponent<DuplicatesList<Image>>();
        duplicates->SetItems(list);
        holder->SetActive(true);
        return duplicates;
    }
    GameObject* parent = nullptr;
};

// Grows a list of 2 to 5, then shrinks it to 3. The first Init keeps items 0 and 1 and clones 2, 3
// and 4; the second keeps 0 to 2 and destroys the last two.
TEST_F(DuplicatesListTest, InitClonesTheMissingItemsReusesTheOthersAndDropsTheExtraOnes) {
    DuplicatesList<Image>* list = MakeList(2);
    Image* second = (*list)[1];
    std::vector<int> order;
    list->Init(5, [&order](Image& item, int index) {
        order.push_back(index);
        item.SetColor(Color(static_cast<float>(index) / 10, 0, 0, 1));
    });
    ASSERT_EQ(list->Count(), 5);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ((*list)[1], second) << "an existing item is reused";
    EXPECT_EQ(parent->GetTransform().ChildCount(), 5u) << "3 clones under the template's parent";
    // Item 4 gets red 4 / 10 = 0.4, so the initialiser's change landed on the clone that the list
    // holds.
    EXPECT_FLOAT_EQ((*list)[4]->GetColor().r, 0.4f);

    order.clear();
    // A Ref and not a raw pointer, because it is tested after the item is destroyed and must then
    // read as empty.
    Ref<Image> fourth = (*list)[3];
    list->Init(
        3, [&order](Image&, int index) { order.push_back(index); }, true);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0})) << "the template's initialiser runs last";
    EXPECT_EQ(list->Count(), 3);
    // The child count and the reference are checked only after a frame, which gives the
    // destruction time to take effect.
    Frames(1);
    EXPECT_EQ(parent->GetTransform().ChildCount(), 3u);
    EXPECT_FALSE(fourth) << "the extra items are destroyed";
}

TEST_F(DuplicatesListTest, AnEmptyListSaysSoAndInitDoesNothing) {
    // Capturing starts before MakeList, since activating the empty holder already logs the message
    // in Awake. Init logs the same text and returns without creating items.
    LogCapture log;
    DuplicatesList<Image>* list = MakeList(0);
    list->Init(3);
    EXPECT_EQ(list->Count(), 0);
    EXPECT_TRUE(log.Contains("Holder: Set at least 1 item for Duplicates List to clone from!"));
}

TEST_F(IndicatorsTest, TheTickSpinnerStepsOnUnscaledTimeInEitherDirection) {
    for (float step : {10.0f, -10.0f}) {
        SCOPED_TRACE(step);
        GameObject* go = GameObject::Create("Spinner", &canvas->GetTransform());
        go->SetActive(false);
        // An angle of 370 reads back as 10, which is the starting phase that the checks below
        // build on.
        go->GetTransform().SetLocalEulerAngles(Vector3(0, 0, 370));
        go->AddComponent<DiscreteRotator>()->SetSteps(60, step);
        Time::SetTimeScale(0);
        go->SetActive(true);
        Frames(1, 0.1f);  // first frame at time 0: the phase itself
        EXPECT_NEAR(go->GetTransform().LocalEulerAngles().z, 10.0f, 1e-3f);
        Frames(5, 0.1f);  // 0.5 s: three steps of 10 degrees
        float z = go->GetTransform().LocalEulerAngles().z;
        // Angles read back from 0 up to 360. With a step of -10 the expected value is 10 - 30 =
        // -20, which is read as 340 and brought back to -20 here.
        if (z > 180) z -= 360;
        EXPECT_NEAR(z, 10.0f + 3 * step, 1e-3f);
        Object::Destroy(go);
        Frames(1);
    }
}

TEST_F(IndicatorsTest, ALoadingButtonIsDisabledWithItsLoadingLookWhileTheStateIsEnabled) {
    auto* button = MakeButton<NimboButton>("Buy");
    GameObject* spinner = GameObject::Create("Spinner", &button->GetTransform());
    GameObject* label = GameObject::Create("Label", &button->GetTransform());
    auto* state = button->GetGameObject().AddComponent<LoadingButtonState>();
    state->SetParts(button, {spinner}, {label});
    // The parts were set after the component was added, so it is switched off and on again to make
    // OnEnable run with them in place.
    state->SetEnabled(false);
    state->SetEnabled(true);
    EXPECT_FALSE(button->Interactable());
    EXPECT_TRUE(spinner->ActiveSelf());
    EXPECT_FALSE(label->ActiveSelf());
    state->SetEnabled(false);
    EXPECT_TRUE(button->Interactable());
    EXPECT_FALSE(spinner->ActiveSelf());
    EXPECT_TRUE(label->ActiveSelf());
}

// The dots stand at x = 0, 20 and 40. Awake records these places on activation, so both the
// positions and SetDots have to come first.
TEST_F(IndicatorsTest, TheDotsLoopWhileEnabledAndGoBackToTheirPlacesWhenDisabled) {
    GameObject* go = GameObject::Create("Dots", &canvas->GetTransform());
    go->SetActive(false);
    std::vector<Image*> dots;
    for (int i = 0; i < 3; ++i) {
        Image* dot = GameObject::Create("Dot", &go->GetTransform())->AddComponent<Image>();
        dot->GetTransform().SetLocalPosition(Vector3(static_cast<float>(i) * 20, 0, 0));
        dots.push_back(dot);
    }
    auto* loading = go->AddComponent<LoadingDots>();
    loading->SetDots(dots);
    go->SetActive(true);
    EXPECT_EQ(Tweening::TotalActiveTweens(), 3) << "one looping sequence per dot";
    EXPECT_TRUE(Tweening::IsTweening(loading->TweenIdValue()));
    // With the default timing the longest cycle is about 1.23 s, so 4.5 s covers at least three of
    // them.
    Frames(90, 0.05f);  // past the end of several cycles: still looping
    EXPECT_EQ(Tweening::TotalActiveTweens(), 3);
    // Hiding disables the component, which kills the three sequences by their shared id. Showing
    // it runs Play again, which writes the recorded place and scale 1 before any frame moves the
    // dots, so exact comparison works.
    loading->Hide();
    EXPECT_EQ(Tweening::TotalActiveTweens(), 0);
    loading->Show();
    EXPECT_EQ(dots[2]->GetTransform().LocalPosition(), Vector3(40, 0, 0)) << "back on its recorded place";
    EXPECT_EQ(dots[2]->GetTransform().LocalScale(), Vector3(1, 1, 1));
}

TEST_F(IndicatorsTest, ASparkleSlidesOnceFromItsStartToItsEnd) {
    GameObject* go = GameObject::Create("Shine", &canvas->GetTransform());
    go->SetActive(false);
    go->AddComponent<Sparkable>()->SetPath(-100, 100, 0.5f);
    go->SetActive(true);
    EXPECT_EQ(go->GetTransform().LocalPosition().x, -100.0f);
    int done = 0;
    go->GetComponent<Sparkable>()->Sparkle([&done] { ++done; });
    // 40 frames make 0.8 s, longer than the 0.5 s slide, so the end position is exact and a second
    // callback would have had time to show.
    Frames(40, 0.02f);
    EXPECT_EQ(go->GetTransform().LocalPosition().x, 100.0f);
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace wf::ui
