#pragma once
// Test support for the price and reward widgets: the button test's host and canvas, a registered game save
// in a temporary data folder with the built-in designer settings, and the player's storage filled by hand.

#include <string>
#include <utility>

#include "engine/testing/TestSupport.h"
#include "settings/SettingsEnums.h"
#include "ui/buttons/ButtonTestSupport.h"
#include "ui/rewards/ITicketRewardedVideoButton.h"

namespace wf::ui::testing {

// The ticket-or-video button's stand-in: keeps the placements; the test raises its completion.
class FakeTicketButton : public ITicketRewardedVideoButton {
public:
    void Initialize(const std::string& ads, const std::string& ticket) override {
        placements = {ads, ticket};
    }
    std::pair<std::string, std::string> placements;
};

class PricesTest : public ButtonTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets what "PlayerStorage" holds of the type (beyond any capacity).
    static void Hold(settings::ResourceType type, int amount);
    static int Held(settings::ResourceType type);

    wf::testing::TempDir dir;
};

}  // namespace wf::ui::testing
