// The upgrade screen on its scene of the sample content: locked rows last and shaded, the price buttons a
// row shows by its next price, the description and maximum texts, and a level bought (its XP, the mission's
// tutorial XP, the ads placement asked for) and the timed reward's amount.
#include "progression/upgrade/UpgradeScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/host/ServiceFluentDescriptor.h"
#include "screens/itemops/ItemOpsTestSupport.h"
#include "services/ads/AdsService.h"
#include "services/ads/testing/PendingInterstitialAds.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveProductMembers.h"

namespace wf::progression {
namespace {

using settings::UpgradeType;

// Power from level 1: its next levels cost 499 Money, 500 Money, then Wood; health stays at level 0 (locked);
// the bag is at its maximum from the start. A level gives the XP of its index.
constexpr const char* kSettings = R"({
  "_upgradeSettings": {
    "_upgradesForVideoEnable": true, "_upgradesForVideoMax": 500,
    "_upgradeScreenMoneyAmount": 100, "_upgradeScreenMoneyUseProgression": true,
    "_upgradeScreenMoneyProgressionStep": 10, "_upgradeScreenMoneyProgressionPeriod": 10,
    "_upgradeEconomyDescriptors": [
      {"_upgradeType": "PlayerPower", "_initialLevel": 1, "_maxLevel": 5, "_values": [1, 2, 3, 4, 5],
       "_prices": [{"_type": "Money", "_count": 100}, {"_type": "Money", "_count": 499},
                   {"_type": "Money", "_count": 500}, {"_type": "Wood", "_count": 10}]},
      {"_upgradeType": "PlayerHealth", "_initialLevel": 0, "_maxLevel": 3, "_values": [10, 20, 30]},
      {"_upgradeType": "PlayerBagCapacity", "_initialLevel": 2, "_maxLevel": 2, "_values": [10, 20]}],
    "_upgradeContentDescriptors": [
      {"_upgradeType": "PlayerPower", "_nameKey": "power_key"},
      {"_upgradeType": "PlayerHealth", "_nameKey": "health_key"},
      {"_upgradeType": "PlayerBagCapacity", "_nameKey": "bag_key"}]
  },
  "_xpSettings": {"_levelProgressDescriptor": [0, 100, 1000], "_xpForUpgrade": [0, 10, 20, 30, 40, 50]}
})";

class UpgradeScreenTest : public screens::testing::ItemOpsTest {
protected:
    void SetUp() override {
        ItemOpsTest::SetUp();
        UseSettingsAndScreens(kSettings);
        UseLocalizedTexts({{"max_key", "MAX"}});
        // The upgrade descriptors read their levels from this save, as the loaded game's do.
        storage::SaveProductMembers::BindUpgradeDescriptors(storage::RegisteredSave());
    }
    void TearDown() override {
        services::AdsService::ResetForTests();
        storage::SaveProductMembers::BindUpgradeDescriptors(nullptr);
        ItemOpsTest::TearDown();
    }

    static std::shared_ptr<storage::SaveProductMembers> Products() {
        return storage::SaveGroup<storage::SaveProductMembers>();
    }
    static std::shared_ptr<storage::SaveExperienceMembers> Experience() {
        return storage::SaveGroup<storage::SaveExperienceMembers>();
    }

    UpgradeScreen* OpenWith(std::vector<UpgradeType> types) {
        UpgradeScreen* screen = Open<UpgradeScreen>(UpgradeScreenParameters{std::move(types)});
        Frames(60);
        return screen;
    }
};

TEST_F(UpgradeScreenTest, LockedRowsComeLastShadedAndEachRowShowsTheButtonsOfItsNextPrice) {
    UpgradeScreen* screen =
        OpenWith({UpgradeType::PlayerHealth, UpgradeType::PlayerPower, UpgradeType::PlayerBagCapacity});
    ASSERT_NE(screen, nullptr);
    std::vector<UpgradeType> order;
    for (const Ref<UpgradeElement>& row : screen->Elements()) order.push_back(row->Type());
    EXPECT_EQ(order, (std::vector<UpgradeType>{UpgradeType::PlayerPower, UpgradeType::PlayerBagCapacity,
                                               UpgradeType::PlayerHealth}));
    EXPECT_TRUE(screen->ElementOf(UpgradeType::PlayerHealth)->IsShadeEnable()) << "level 0 is locked";
    EXPECT_FALSE(screen->ElementOf(UpgradeType::PlayerPower)->IsShadeEnable());

    UpgradeElement* bag = screen->ElementOf(UpgradeType::PlayerBagCapacity);
    EXPECT_TRUE(bag->ShowsDisabledButton()) << "at its maximum only the disabled button shows";
    EXPECT_FALSE(bag->ShowsSingleButton());
    EXPECT_FALSE(bag->ShowsTwoButtons());
    EXPECT_EQ(bag->DescriptionText(), "<b><color=#F84F5C>MAX</color></b>");

    // The power row's next prices, level by level: 499 Money may also be had for a ticket or a video; 500
    // Money and the Wood price only with the resource button.
    struct Case {
        int level;
        bool two;
    };
    UpgradeElement* power = screen->ElementOf(UpgradeType::PlayerPower);
    for (const Case& c : {Case{1, true}, Case{2, false}, Case{3, false}}) {
        SCOPED_TRACE(c.level);
        while (Products()->GetLevel(UpgradeType::PlayerPower) < c.level)
            Products()->AddLevel(UpgradeType::PlayerPower);
        power->UpdateButtons();
        EXPECT_EQ(power->ShowsTwoButtons(), c.two);
        EXPECT_EQ(power->ShowsSingleButton(), !c.two);
        EXPECT_FALSE(power->ShowsDisabledButton());
    }
}

TEST_F(UpgradeScreenTest, ABoughtLevelAsksForTheInterstitialThenGrantsItsXpOrTheMissionsTutorialXp) {
    auto ads = std::make_shared<services::testing::PendingInterstitialAds>();
    app::CreateService(host->ServiceContainer(), ads)
        .ExclusivelyBindTo<services::IAdsService>()
        .AsSingleton();
    UpgradeScreen* screen = OpenWith({UpgradeType::PlayerPower});
    ASSERT_NE(screen, nullptr);
    UpgradeElement* power = screen->ElementOf(UpgradeType::PlayerPower);
    ASSERT_NE(power, nullptr);
    const int xp = Experience()->XP();

    power->OnPaidPurchase();
    EXPECT_EQ(Products()->GetLevel(UpgradeType::PlayerPower), 1) << "nothing before the ad's report";
    ASSERT_EQ(ads->requests.size(), 1u);
    EXPECT_EQ(ads->requests[0].first, "ad_interstitial_upgrade_item");
    ads->Finish();
    EXPECT_EQ(Products()->GetLevel(UpgradeType::PlayerPower), 2);
    EXPECT_EQ(Experience()->XP(), xp + 20) << "the XP of the level reached";

    // The mission teaching this upgrade gets the XP instead.
    Experience()->SetTutorialUpgradeType(UpgradeType::PlayerPower);
    const int tutorial = Experience()->TutorialXP();
    power->OnPaidPurchase();
    ads->Finish();
    EXPECT_EQ(Experience()->TutorialXP(), tutorial + 30);
    EXPECT_EQ(Experience()->XP(), xp + 20);
}

TEST_F(UpgradeScreenTest, TheTimedRewardGrowsAStepPerWholePeriodOfUses) {
    UpgradeScreen* screen = OpenWith({UpgradeType::PlayerPower});
    ASSERT_NE(screen, nullptr);
    struct Case {
        int uses;
        int value;
    };
    for (const Case& c : {Case{0, 100}, Case{9, 100}, Case{10, 110}, Case{25, 120}}) {
        Products()->SetUpgradeScreenMoneyRewardUseCount(c.uses);
        EXPECT_EQ(screen->GetRewardButtonValue(), c.value) << c.uses << " uses";
    }
}

}  // namespace
}  // namespace wf::progression
