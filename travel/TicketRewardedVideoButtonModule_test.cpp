/*
 * Drives a module with its two buttons against a test save, checking which button shows, what
 * TicketAdUseCompleted reports and which video offers reach analytics. The fixture builds the
 * objects inactive and records the reports; a test then sets the tickets, activates the root and
 * calls Initialize. Later ticket changes are written to the save, so they reach the module through
 * its own currency listener.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/events/EventSystem.h"
#include "services/analytics/AnalyticsHelperTestSupport.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "travel/TicketRewardedVideoButtonModule.h"

namespace wf::session::travel {
namespace {

// Goes through the button's submit handling, so the click callback registered in Awake is tested
// along with UseTicket.
void Press(ui::NimboButton* button) {
    BaseEventData data;
    button->OnSubmit(data);
}

class TicketButtonTest : public services::testing::AnalyticsHelperTest {
protected:
    void SetUp() override {
        AnalyticsHelperTest::SetUp();
        root = GameObject::Create("TicketOrVideo");
        // Inactive until a test activates it, so that SetButtons comes before Awake; Awake hooks
        // only the buttons it already has.
        root->SetActive(false);
        GameObject* ticketObject = GameObject::Create("TicketButton", &root->GetTransform());
        ticket = ticketObject->AddComponent<ui::NimboButton>();
        GameObject* videoObject = GameObject::Create("VideoButton", &root->GetTransform());
        videoObject->AddComponent<ui::NimboButton>();
        video = videoObject->AddComponent<ui::RewardedVideoButtonModule>();
        module = root->AddComponent<TicketRewardedVideoButtonModule>();
        module->SetButtons(ticket, video);
        reports = module->TicketAdUseCompleted.Connect([this](bool isTicket, bool watched) {
            reported.emplace_back(isTicket, watched);
            // Captures the ticket count at the moment of the report, which shows whether the
            // ticket was taken before or after it.
            ticketsWhenReported.push_back(Tickets());
        });
    }

    int Tickets() { return SaveOf<storage::SaveCoreMembers>().GetTickets(); }
    void SetTickets(int count) { SaveOf<storage::SaveStorageMembers>().SetTickets(count, "test"); }
    bool TicketShown() const { return ticket->GetGameObject().ActiveSelf(); }
    bool VideoShown() const { return video->GetGameObject().ActiveSelf(); }
    static std::vector<std::string> VideoOffers() {
        std::vector<std::string> places;
        // Keeps just the offer calls, in the order they were made, so a repeated offer shows up as
        // a repeated placement.
        for (const nlohmann::json& call : Calls())
            if (call["call"] == "trackRewardedOffer") places.push_back(call["params"]["place"]);
        return places;
    }

    GameObject* root = nullptr;
    ui::NimboButton* ticket = nullptr;
    ui::RewardedVideoButtonModule* video = nullptr;
    TicketRewardedVideoButtonModule* module = nullptr;
    EventConnection reports;
    // Filled together with ticketsWhenReported: the same index in both belongs to the same report.
    std::vector<std::pair<bool, bool>> reported;
    std::vector<int> ticketsWhenReported;
};

TEST_F(TicketButtonTest, ATicketIsSpentThenTheButtonSwitchesToTheVideoAndReportsItsOffer) {
    SetTickets(1);
    root->SetActive(true);
    module->Initialize("ad_rewarded_revive", "Revive");
    EXPECT_EQ(module->State(), TicketAdState::Ticket);
    EXPECT_TRUE(TicketShown());
    EXPECT_FALSE(VideoShown());
    // Showing the ticket button is not a video offer, so nothing has been reported yet.
    EXPECT_TRUE(VideoOffers().empty());

    Press(ticket);
    EXPECT_EQ(reported, (std::vector<std::pair<bool, bool>>{{true, true}}));
    EXPECT_EQ(Tickets(), 0);
    // The press took the count from 1 to 0, and the currency listener, not UseTicket, moved the
    // state to Ads.
    EXPECT_EQ(module->State(), TicketAdState::Ads);
    EXPECT_FALSE(TicketShown());
    EXPECT_TRUE(VideoShown());
    EXPECT_EQ(VideoOffers(), std::vector<std::string>{"ad_rewarded_revive"});

    // Tickets bought while the video shows switch back at once.
    SetTickets(3);
    EXPECT_EQ(module->State(), TicketAdState::Ticket);
    EXPECT_TRUE(TicketShown());
}

TEST_F(TicketButtonTest, TheVideoReportsWhetherItWasWatchedAndTicketsOffAlwaysShowTheVideo) {
    SetTickets(5);
    // Set before Initialize, since the setter alone does not update the buttons.
    module->SetUseTickets(false);
    root->SetActive(true);
    module->Initialize("ad_rewarded_get_pet", "GetPet");
    EXPECT_EQ(module->State(), TicketAdState::Ads);
    EXPECT_TRUE(VideoShown());
    // Returns at the _useTickets test before the save is read, so all 5 tickets remain.
    module->UseTicket();
    EXPECT_TRUE(reported.empty()) << "tickets are off";
    EXPECT_EQ(Tickets(), 5);

    // Raised by hand to avoid playing a video. The first value of each pair is false because no
    // ticket was used; the second repeats the watched flag.
    video->AdImpressionComplete.Invoke(*video, false);
    video->AdImpressionComplete.Invoke(*video, true);
    EXPECT_EQ(reported, (std::vector<std::pair<bool, bool>>{{false, false}, {false, true}}));

    // Off and on again, then initialised: the offer is reported again.
    root->SetActive(false);
    EXPECT_EQ(module->State(), TicketAdState::None);
    root->SetActive(true);
    // Blank placements keep the earlier ones, so the second offer carries the same ad placement.
    // The state was None, so choosing Ads again counts as a change.
    module->Initialize("", "");
    EXPECT_EQ(VideoOffers(), (std::vector<std::string>{"ad_rewarded_get_pet", "ad_rewarded_get_pet"}));
}

// The reward is paid for before anyone hears of it: a stale ticket button grants nothing without a
// ticket, and a second press from inside the owner's handler (a double tap while the grant runs) cannot
// take a second reward for the one ticket held.
TEST_F(TicketButtonTest, NoRewardIsReportedForATicketThatWasNotSpent) {
    SetTickets(1);
    root->SetActive(true);
    module->Initialize("ad_rewarded_revive", "Revive");
    ASSERT_TRUE(TicketShown());
    // Presses once more from inside the report, when the count is already 0; the single ticket
    // must still give a single report.
    EventConnection again = module->TicketAdUseCompleted.Connect([this](bool, bool) { Press(ticket); });
    Press(ticket);
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_EQ(ticketsWhenReported, std::vector<int>{0}) << "the ticket is taken before the report";
    EXPECT_EQ(Tickets(), 0);
    // Removed so that the press further down is a plain one, not nested in a report.
    again.Disconnect();

    // Switched off (its state forgotten, no longer listening), then the tickets spent elsewhere while the
    // ticket button still shows.
    SetTickets(1);
    ASSERT_TRUE(TicketShown());
    // Runs OnDisable, which drops the currency listener; the change to 0 below therefore leaves
    // the ticket button showing.
    module->SetEnabled(false);
    SaveOf<storage::SaveStorageMembers>().SetTickets(0, "elsewhere");
    ASSERT_TRUE(TicketShown()) << "a forgotten state leaves the buttons as they were";
    Press(ticket);
    EXPECT_EQ(reported.size(), 1u) << "no ticket held, no reward";
    EXPECT_EQ(Tickets(), 0);
    // UseTicket found 0 tickets and called UpdateState; None to Ads is a change, so the stale
    // button gave way to the video.
    EXPECT_TRUE(VideoShown());
}

}  // namespace
}  // namespace wf::session::travel
