/*
 * Plays the flying icons on a bare canvas and checks how many fly, when they land, in which order
 * the callbacks run and when the HUD counter is lifted and lowered. MakeOptions wires the
 * callbacks to a Calls record owned by the test, and Frames moves time on until the last icon
 * should have landed. BuildHudCounter adds a HUD for the tests that look at the counter, and
 * FailingPool stands in for a source that runs dry. Pools, HUD and tweens are shared state, so the
 * fixture resets them.
 */
#include "ui/rewards/FlyingCurrencyFx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/hud/CurrencyControl.h"
#include "ui/hud/HudManager.h"

namespace wf::ui {
namespace {

using storage::Currency;
using Options = FlyingCurrencyFx::ShowOptions;

// Checks the count both directly and through the options. Setting the currency first leaves the
// count at 0, so the amount that follows is divided by the right number: 200 tickets give 200 / 10
// = 20.
TEST(FlyingCurrencyCountTest, TheIconCountFollowsTheAmountAndTheCurrency) {
    const std::vector<std::tuple<int, Currency, int>> cases = {
        {10, Currency::Money, 10},   {10, Currency::Ticket, 10},  {14, Currency::Gold, 14},
        {1000, Currency::Money, 15}, {5000, Currency::Money, 30}, {200, Currency::Ticket, 20},
        {0, Currency::Money, 0}};
    for (const auto& [amount, currency, count] : cases) {
        EXPECT_EQ(FlyingCurrencyFx::GetParticlesCountFor(amount, currency), count) << amount;
        Options options;
        options.SetCurrency(currency);
        options.SetCurrencyAmount(amount);
        EXPECT_EQ(options.ParticlesCount, count) << amount;
    }
    // A count once computed is kept: the later currency does not change it.
    Options options;
    // Counted as Money, since no currency is set yet: 200 / 100 = 2, raised to the minimum of 15.
    options.SetCurrencyAmount(200);
    options.SetCurrency(Currency::Ticket);
    EXPECT_EQ(options.ParticlesCount, 15);
}

// Counts and times what the effect reports, on real time.
struct Calls {
    // One word per callback in the order they ran: "first", "arrive" or "done".
    std::vector<std::string> order;
    // Seconds from MakeOptions to each arrival.
    std::vector<double> arrivals;
};

class FlyingCurrencyFxTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tweening::Reset();
        // The currency pools are static and would otherwise carry over from one test to the next.
        FlyingCurrencyFx::ResetForTests();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override {
        // The pause test sets the scale to 0; left so, it would hold for the tests that follow.
        Time::SetTimeScale(1);
        FlyingCurrencyFx::ResetForTests();
        HudManager::ResetForTests();
        Tweening::Reset();
        EngineTest::TearDown();
    }

    // The callbacks hold the record by reference, so it has to outlive the frames played
    // afterwards.
    Options MakeOptions(int count, Calls& calls) {
        Options options;
        options.Parent.Reset(&canvas->GetTransform());
        options.SetTargetPosition(Vector3(500, 800, 0));
        options.SourcePosition = Vector3(100, 100, 0);
        options.ParticlesCount = count;
        // Arrival times are measured from here, so Show should follow without frames in between.
        started = Time::RealtimeSinceStartup();
        options.FirstHitCallback = [&calls] { calls.order.push_back("first"); };
        options.FlyEndRepeatFx = [this, &calls] {
            calls.order.push_back("arrive");
            calls.arrivals.push_back(Time::RealtimeSinceStartup() - started);
        };
        options.Callback = [&calls] { calls.order.push_back("done"); };
        return options;
    }

    // A HUD whose Money counter has a lifting canvas, found by the options' currency.
    CurrencyControl* BuildHudCounter() {
        GameObject* hud = GameObject::Create("Hud");
        hud->SetActive(false);
        auto* manager = hud->AddComponent<HudManager>();
        GameObject* counter = GameObject::Create("Counter", &hud->GetTransform());
        counter->AddComponent<RectTransform>();
        auto* control = counter->AddComponent<CurrencyControl>();
        auto* icon = GameObject::Create("Icon", &counter->GetTransform())->AddComponent<Image>();
        auto* lift = GameObject::Create("Lift", &counter->GetTransform())->AddComponent<Canvas>();
        // Starts at the default order, so that both the lift and the return to it can be seen.
        lift->SetSortingOrder(CurrencyControl::kDefaultSorting);
        control->Setup(icon, nullptr, nullptr, lift);
        manager->SetCurrencies({app::CurrencyDefinition("Money", "Icons/Money")}, {control});
        hud->SetActive(true);
        return control;
    }

    GameObject* canvas = nullptr;
    double started = 0;
};

TEST_F(FlyingCurrencyFxTest, IconsArriveOneAfterTheOtherBetweenTheFirstHitAndTheCallback) {
    Calls calls;
    FlyingCurrencyFx::Show(MakeOptions(10, calls));
    // The ten images exist as soon as Show returns; the stagger delays their flight, not their
    // creation.
    EXPECT_EQ(canvas->GetTransform().ChildCount(), 10u);
    // The last icon lands at 0.9 + 0.27 = 1.17 s; 90 frames of 1/60 s make 1.5 s.
    Frames(90);
    ASSERT_EQ(calls.arrivals.size(), 10u);
    // A landing is noticed on a frame, hence the tolerance of one and a half frames.
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(calls.arrivals[i], 0.9 + 0.03 * i, 1.5 / 60) << i;
    // One first hit, ten arrivals and one final callback.
    ASSERT_EQ(calls.order.size(), 12u);
    EXPECT_EQ(calls.order.front(), "first");
    EXPECT_EQ(calls.order[1], "arrive");
    EXPECT_EQ(calls.order.back(), "done");
    // Every icon was given back to the pool.
    Frames(1);
    EXPECT_EQ(canvas->GetTransform().ChildCount(), 0u);
}

TEST_F(FlyingCurrencyFxTest, IconsFlyWhileTheGameIsPaused) {
    Time::SetTimeScale(0);
    Calls calls;
    FlyingCurrencyFx::Show(MakeOptions(3, calls));
    // Three icons need 0.96 s of real time, and 70 frames of 1/60 s are about 1.17 s.
    Frames(70);
    EXPECT_EQ(calls.arrivals.size(), 3u);
    EXPECT_EQ(calls.order.back(), "done");
}

TEST_F(FlyingCurrencyFxTest, InvalidOptionsCallBackAtOnceAndTheUncheckedFormDoesNot) {
    Calls calls;
    Options noIcons = MakeOptions(0, calls);
    FlyingCurrencyFx::Show(noIcons);
    EXPECT_EQ(calls.order, std::vector<std::string>{"done"});
    Options noParent = MakeOptions(5, calls);
    noParent.Parent.Reset();
    FlyingCurrencyFx::Show(noParent);
    // One more "done" and nothing else: no icon flew for either set of options.
    EXPECT_EQ(calls.order.size(), 2u);

    calls.order.clear();
    FlyingCurrencyFx::Show(MakeOptions(0, calls),
                           std::make_shared<FlyingCurrencyFx::CustomSpriteParticlesPool>(nullptr));
    // Long enough for an icon to have landed, had one been started.
    Frames(70);
    EXPECT_TRUE(calls.order.empty());
}

TEST_F(FlyingCurrencyFxTest, TheCounterIsLiftedWhileIconsFlyAndLoweredAfterTheLast) {
    CurrencyControl* control = BuildHudCounter();
    Calls calls;
    // The count is left at 0 so that it comes from the amount: 4 Money is below 15 and gives 4
    // icons.
    Options options = MakeOptions(0, calls);
    options.SetCurrency(Currency::Money);
    options.SetCurrencyAmount(4);
    ASSERT_EQ(options.GetCurrencyControl(), control);
    FlyingCurrencyFx::Show(options);
    // Lifted inside Show, before a frame has run.
    EXPECT_EQ(control->ChildCanvas()->SortingOrder(), CurrencyControl::kOnTopSorting);
    Frames(70);
    EXPECT_EQ(calls.arrivals.size(), 4u);
    EXPECT_EQ(control->ChildCanvas()->SortingOrder(), CurrencyControl::kDefaultSorting);
}

// A source that gives out after a number of icons.
class FailingPool : public FlyingCurrencyFx::CustomSpriteParticlesPool {
public:
    explicit FailingPool(int left) : CustomSpriteParticlesPool(nullptr), _left(left) {}
    Image* Get(Transform& parent) override {
        // FailingPool(2) gives two images and then null for as long as it is asked.
        return _left-- > 0 ? CustomSpriteParticlesPool::Get(parent) : nullptr;
    }

private:
    int _left;
};

TEST_F(FlyingCurrencyFxTest, ASourceGivingOutPartWayCallsBackOnceAndStillLowersTheCounter) {
    CurrencyControl* control = BuildHudCounter();
    Calls calls;
    Options options = MakeOptions(6, calls);
    // Finds the counter; the count of 6 set above is kept.
    options.SetCurrency(Currency::Money);
    FlyingCurrencyFx::Show(options, std::make_shared<FailingPool>(2));
    // Called back during Show, while the two icons that did start are still in the air and keep
    // the counter lifted.
    EXPECT_EQ(calls.order, std::vector<std::string>{"done"});
    EXPECT_EQ(control->ChildCanvas()->SortingOrder(), CurrencyControl::kOnTopSorting);
    Frames(70);
    EXPECT_EQ(calls.arrivals.size(), 2u);
    // The last arrival lowers the counter but does not call back a second time.
    EXPECT_EQ(std::count(calls.order.begin(), calls.order.end(), "done"), 1);
    EXPECT_EQ(control->ChildCanvas()->SortingOrder(), CurrencyControl::kDefaultSorting);
}

TEST_F(FlyingCurrencyFxTest, AMissingCustomImageIsLoggedAndCallsBack) {
    LogCapture log;
    Calls calls;
    FlyingCurrencyFx::Show(MakeOptions(3, calls),
                           std::make_shared<FlyingCurrencyFx::CustomImageParticlesPool>("Fx/NoSuchIcon"));
    // Compared letter for letter, so this text and the message in CustomImageParticlesPool::Get
    // change together.
    EXPECT_TRUE(log.Contains("Failed to laod resource at path 'Fx/NoSuchIcon'"));
    // The first Get already failed: no first hit and no arrival, just the callback.
    EXPECT_EQ(calls.order, std::vector<std::string>{"done"});
}

}  // namespace
}  // namespace wf::ui
