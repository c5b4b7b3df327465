/*
 * Steps the module through frames with a countdown set by hand, and checks the text it writes and
 * when its container goes inactive. MakeModule builds the button, container and text and binds the
 * timer; the tests then change the timer and read the views back. The fixture's pointers are null
 * until MakeModule has run.
 */
#include "ui/prices/OfferButtonModule.h"

#include <gtest/gtest.h>

#include "ui/prices/PricesTestSupport.h"

namespace wf::ui {
namespace {

class CountdownForTest : public IOfferTimer {
public:
    float SecondsLeft() const override { return left; }
    Event<>& Finished() override { return finished; }
    float left = 0;
    Event<> finished;
};

class OfferButtonModuleTest : public testing::PricesTest {
protected:
    OfferButtonModule* MakeModule(IOfferTimer* timer) {
        NimboButton* button = MakeButton<NimboButton>("Offer");
        // The object stays inactive until views and timer are set, so the module cannot start
        // without them.
        button->gameObject()->SetActive(false);
        container = GameObject::Create("Container", &button->GetTransform());
        text = GameObject::Create("Timer", &container->GetTransform())->AddComponent<wf::Text>();
        auto* module = button->gameObject()->AddComponent<OfferButtonModule>();
        module->SetViews(nullptr, container, text);
        module->BindTimer(timer);
        button->gameObject()->SetActive(true);
        return module;
    }
    GameObject* container = nullptr;
    wf::Text* text = nullptr;
};

TEST_F(OfferButtonModuleTest, WithoutAnOfferTimerTheContainerHidesWhenTheModuleStarts) {
    OfferButtonModule* module = MakeModule(nullptr);
    EXPECT_TRUE(module->IsActive());
    Frames(1);
    EXPECT_FALSE(module->IsActive());
    EXPECT_FALSE(container->ActiveSelf());
}

TEST_F(OfferButtonModuleTest, TheCountdownShowsUntilTheTimerFinishes) {
    CountdownForTest timer;
    timer.left = 125;
    OfferButtonModule* module = MakeModule(&timer);
    Frames(1);
    // 125 seconds are 2 * 60 + 5.
    EXPECT_EQ(text->GetText(), "02:05");
    // A negative rest reads as zero and leaves the container shown; hiding waits for Finished.
    timer.left = -3;
    Frames(1);
    EXPECT_EQ(text->GetText(), "00:00");
    EXPECT_TRUE(module->IsActive());
    timer.finished.Invoke();
    EXPECT_FALSE(module->IsActive());
    module->SetIsActive(true);
    EXPECT_TRUE(container->ActiveSelf());
    // The timer outlives the module here, so its handler count shows whether the destruction
    // unsubscribed.
    Object::DestroyImmediate(module->gameObject());
    EXPECT_EQ(timer.finished.HandlerCount(), 0u);
}

}  // namespace
}  // namespace wf::ui
