/*
 * Drives a slot through both ways of paying and checks what it reports and shows. Resource
 * purchases go through a real button pressed by pointer, while video and ticket results are raised
 * directly on a fake button's event. The fixture plays the caller's part: it keeps the last
 * purchase time behind a getter and setter and records the events. A test can thus preset that
 * time to open the slot in the middle of a cooldown.
 */
#include "ui/prices/BuySomethingControl.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/system/DeviceClock.h"
#include "ui/prices/PricesTestSupport.h"

namespace wf::ui {
namespace {

using settings::ResourceType;
using testing::FakeTicketButton;

// Builds the slot in code, with all its views as children of one object. That object stays
// inactive until SetViews has run, so the control is not active while its views are missing.
class BuySomethingControlTest : public testing::PricesTest {
protected:
    void SetUp() override {
        PricesTest::SetUp();
        GameObject* go = GameObject::Create("Slot", &canvas->GetTransform());
        go->SetActive(false);
        auto make = [&](const char* name) { return GameObject::Create(name, &go->GetTransform()); };
        quantity = make("Quantity")->AddComponent<wf::Text>();
        quantity->SetRaycastTarget(false);
        NimboButton* pay = MakeButton<NimboButton>("Pay");
        pay->GetTransform().SetParent(&go->GetTransform(), false);
        resource = pay->gameObject()->AddComponent<ResourceButtonModule>();
        video = make("Video")->AddComponent<FakeTicketButton>();
        available = make("Available");
        unavailable = make("Unavailable");
        // The countdown text sits under the unavailable root, so it is shown and hidden together
        // with it.
        timer = GameObject::Create("Timer", &unavailable->GetTransform())->AddComponent<wf::Text>();
        blocker = make("Blocker");
        control = go->AddComponent<BuySomethingControl>();
        control->SetViews(go->AddComponent<CanvasGroup>(), quantity, resource, video,
                          {Ref<GameObject>(available)}, unavailable, timer, blocker);
        go->SetActive(true);
        control->Bought.Subscribe(
            [this](int amount, const std::string& slot) { bought.emplace_back(amount, slot); });
        control->NotEnoughResources.Subscribe(
            [this](ResourceType type, int missing) { shortfalls.emplace_back(type, missing); });
    }
    BuySomethingControl::GetTime Getter() {
        // With no purchase yet, a default DateTime is returned; it lies far enough back for a new
        // slot to start available.
        return [this] { return last.value_or(DateTime()); };
    }
    BuySomethingControl::SetTime Setter() {
        return [this](DateTime time) { last = time; };
    }

    wf::Text* quantity = nullptr;
    ResourceButtonModule* resource = nullptr;
    FakeTicketButton* video = nullptr;
    GameObject* available = nullptr;
    GameObject* unavailable = nullptr;
    wf::Text* timer = nullptr;
    GameObject* blocker = nullptr;
    BuySomethingControl* control = nullptr;
    std::optional<DateTime> last;
    std::vector<std::pair<int, std::string>> bought;
    std::vector<std::pair<ResourceType, int>> shortfalls;
};

// Starts with 30 Stone at a price of 20, so the first press leaves 10 and starts the 60 second
// cooldown. The second press comes after the cooldown and falls 20 - 10 = 10 short, which is the
// amount reported.
TEST_F(BuySomethingControlTest, APaidPurchaseBlocksTheSlotForTheCooldownWithACountdown) {
    Hold(ResourceType::Stone, 30);
    control->InitAsResourcePrice(5, ResourceType::Stone, 20, "raid_shop", "heal", 60, Getter(), Setter());
    EXPECT_EQ(quantity->GetText(), "x5");
    EXPECT_FALSE(video->GetGameObject().ActiveSelf());
    EXPECT_TRUE(available->ActiveSelf());
    EXPECT_FALSE(blocker->ActiveSelf());

    ASSERT_TRUE(PointerInjection::Press("Pay"));
    EXPECT_EQ(bought, (std::vector<std::pair<int, std::string>>{{5, "heal"}}));
    EXPECT_EQ(Held(ResourceType::Stone), 10);
    EXPECT_FALSE(available->ActiveSelf());
    EXPECT_TRUE(unavailable->ActiveSelf());
    EXPECT_TRUE(blocker->ActiveSelf());
    EXPECT_EQ(timer->GetText(), "01:00");
    // Counting down once a second of game time.
    Frames(60 * 30);
    // 1800 frames make 30 seconds at 60 frames a second. The text changes once a second, so a
    // frame's difference in when a wait ends decides which of the two values is showing.
    EXPECT_TRUE(timer->GetText() == "00:30" || timer->GetText() == "00:29") << timer->GetText();
    // Brings the total to 61 seconds, one past the cooldown, so that the routine's last wait has
    // ended and the slot has opened again.
    Frames(60 * 31);
    EXPECT_TRUE(available->ActiveSelf());
    EXPECT_FALSE(blocker->ActiveSelf());
    EXPECT_FALSE(control->IsCoolingDown());

    // Short of the price: the shortfall is passed on and nothing is bought.
    ASSERT_TRUE(PointerInjection::Press("Pay"));
    EXPECT_EQ(shortfalls, (std::vector<std::pair<ResourceType, int>>{{ResourceType::Stone, 10}}));
    EXPECT_EQ(bought.size(), 1u);
}

// The unfinished video comes first, while nothing has been recorded, so the empty list and unset
// time prove that it had no effect. The ticket then reports (true, true), which both buys and
// starts the cooldown.
TEST_F(BuySomethingControlTest, AWatchedVideoOrASpentTicketBuysAndAnUnfinishedVideoDoesNothing) {
    control->InitAsRewardedVideo(3, 60, Getter(), Setter(), "ad_rewarded_shop", "Shop", "orb");
    EXPECT_EQ(video->placements, std::make_pair(std::string("ad_rewarded_shop"), std::string("Shop")));
    EXPECT_FALSE(resource->GetGameObject().ActiveSelf());
    video->TicketAdUseCompleted.Invoke(false, false);
    EXPECT_TRUE(bought.empty());
    EXPECT_FALSE(last.has_value());
    video->TicketAdUseCompleted.Invoke(true, true);
    EXPECT_EQ(bought.size(), 1u);
    EXPECT_TRUE(last.has_value());
    EXPECT_TRUE(blocker->ActiveSelf());
}

TEST_F(BuySomethingControlTest, WithoutACooldownTheSlotStaysAvailable) {
    control->InitAsRewardedVideo(1, 0, Getter(), Setter(), "ad", "t", "slot");
    video->TicketAdUseCompleted.Invoke(false, true);
    EXPECT_EQ(bought.size(), 1u);
    // With a cooldown of 0 HasCooldown is false although both callbacks are given, so the purchase
    // is reported but its time is never stored.
    EXPECT_FALSE(last.has_value());
    EXPECT_FALSE(control->IsCoolingDown());
}

// A purchase 45 seconds ago with a cooldown of 60 leaves 15. No frame is run before the checks, so
// the blocker and the text must be set within the initialisation itself.
TEST_F(BuySomethingControlTest, ReopeningDuringTheCooldownShowsTheTimeLeftAtOnce) {
    last = DeviceClock::UtcNow() - TimeSpan::FromSeconds(45);
    control->InitAsRewardedVideo(1, 60, Getter(), Setter(), "ad", "t", "slot");
    EXPECT_TRUE(blocker->ActiveSelf());
    EXPECT_EQ(timer->GetText(), "00:15");
}

}  // namespace
}  // namespace wf::ui
