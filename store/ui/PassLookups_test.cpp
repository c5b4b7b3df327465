#include "store/ui/PassLookups.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "engine/system/Log.h"
#include "settings/GameSettings.h"
#include "settings/GameSettingsTestSupport.h"
#include "settings/PassSettings.h"
#include "storage/save/PassRecords.h"
#include "storage/save/SaveServicesTestSupport.h"

namespace wf::store {
namespace {

// A season whose state is fixed when it is made; the number of days passed in is ignored.
struct Season final : storage::BattlePassSeason {
    explicit Season(bool active) : active(active) {}
    bool IsActive(int) const override { return active; }
    bool active;
};

// An enabled battle pass with a backpack and a disabled farm pass with another.
class PassLookupsTest : public settings::testing::GameSettingsTest {
protected:
    void SetUp() override {
        GameSettingsTest::SetUp();
        settings = &LoadBuiltin();
        // bp1 has a name key and bp2 has none, which gives one pass that can be named and one that
        // cannot. "cape" is an outfit in WinterPack and both a bag and an outfit in DesertPack, so
        // a search that ignored the reward type would pick the wrong bundle for one of them.
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings, R"({
            "_battlePassSettings": {"_isEnabled": true, "_battlePasses": [
                {"_passID": "bp1", "_passNameKey": "bp1_name", "_entries": [{"_cells": [{"_backpack": "bag_gold"}]}]},
                {"_passID": "bp2", "_entries": [{"_cells": [{"_wardrobeItem": "hat"}]}]}]},
            "_farmPassSettings": {"_isEnabled": false, "_farmPasses": [{"_passID": "fp1", "_entries": [
                {"_cells": [{"_backpack": "bag_farm"}]}]}]},
            "_iapSettings": {"_iAPStoreSettings": {"_bundlesOutfit": [
                {"_bundleType": "WinterPack", "_rewards": [{"RewardType": "Outfit", "Id": "cape"}]},
                {"_bundleType": "DesertPack", "_rewards": [{"RewardType": "Bag", "Id": "cape"},
                                                           {"RewardType": "Outfit", "Id": "cape"}]}]}}
        })");
        texts.ready = true;
        // The only text there is; naming bp2 has nothing to find and takes the error path.
        texts.texts = {{"bp1_name", "Sun Season"}};
    }

    settings::GameSettings* settings = nullptr;
    storage::testing::RecordingSaveServices texts;
};

// Opens no screen of its own: records which kind was asked for and keeps the close.
struct PassScreens final : IPassScreens {
    bool ShowBattlePass(std::function<void()> closed) override { return Show("battle", std::move(closed)); }
    bool ShowFarmPass(std::function<void()> closed) override { return Show("farm", std::move(closed)); }
    bool Show(const std::string& kind, std::function<void()> closed) {
        asked.push_back(kind);
        // Held and not run, so a test decides when the screen closes. A second request replaces
        // the first one's close.
        close = std::move(closed);
        return true;
    }
    std::vector<std::string> asked;
    std::function<void()> close;
};

TEST_F(PassLookupsTest, EachRequestedPassIsReportedOnceWithItsState) {
    const Season running(true);
    const Season over(false);
    // fp1 gets a running season on purpose: it must still be NotExisted, because its kind is
    // disabled. bp2 is left out, so it is a known pass that has not started.
    const std::map<std::string, const storage::IPassSeason*> seasons{{"bp1", &running}, {"fp1", &running}};
    PremiumPassHelper helper(*settings);
    // Five ids go in and four states come out, as bp1 is asked for twice.
    const PassStates states =
        helper.GetPassStates({"bp1", "bp2", "bp1", "fp1", "nope"}, [&](const std::string& id) {
            auto it = seasons.find(id);
            return it == seasons.end() ? nullptr : it->second;
        });
    EXPECT_EQ(states, (PassStates{{"bp1", GameEventState::Active},
                                  {"bp2", GameEventState::NotStarted},
                                  {"fp1", GameEventState::NotExisted},
                                  {"nope", GameEventState::NotExisted}}))
        << "farm passes are switched off";
    // This lookup returns the ended season for whatever id it is asked, which turns bp1 from
    // Active into Finished.
    EXPECT_EQ(helper.GetPassStates({"bp1"}, [&](const std::string&) { return &over; }).at("bp1"),
              GameEventState::Finished);
}

TEST_F(PassLookupsTest, OnlyTheEnabledPassesAreSearchedAndNamed) {
    // Set up before the lookups, so the error logged while naming bp2 is caught.
    LogCapture log;
    PremiumPassHelper helper(*settings, &texts);
    EXPECT_EQ(helper.FindPassNameKeyContainsBackpack("bag_gold"), (PassData{"bp1", "Sun Season"}));
    EXPECT_EQ(helper.FindPassNameKeyContainsWardrobeItem("hat"), (PassData{"bp2", std::nullopt}))
        << "a pass without its text keeps its id";
    EXPECT_TRUE(log.Contains("The pass \"bp2\" has no name"));
    // The backpack is in the config, but GetAllPassSets leaves out the farm passes, so the search
    // does not reach it.
    EXPECT_EQ(helper.FindPassNameKeyContainsBackpack("bag_farm"), PassData{})
        << "only a disabled farm pass has it";
    EXPECT_EQ(helper.FindPassNameKeyContainsBackpack(""), PassData{});
    EXPECT_EQ(helper.GetPassData(nullptr), PassData{});
    EXPECT_EQ(helper.GetPassName("bp1"), "Sun Season");
    // Texts are available here, so the absent name comes from the disabled kind alone.
    EXPECT_EQ(helper.GetPassName("fp1"), std::nullopt);
    EXPECT_EQ(PremiumPassHelper(*settings).GetPassName("bp1"), std::nullopt) << "no texts, no name";
}

// A disabled kind of pass still opens its screen by id: what it gave stays reachable.
TEST_F(PassLookupsTest, APassScreenOpensByIdWhetherItsKindIsEnabledOrNot) {
    PremiumPassHelper helper(*settings);
    PassScreens screens;
    std::vector<bool> answers;
    auto answer = [&answers](bool closed) { answers.push_back(closed); };
    // fp1 is hidden from the searches above, yet its screen opens, because TryOpenScreen looks
    // through the sets without asking whether their kind is enabled.
    EXPECT_TRUE(helper.TryOpenScreen(screens, "fp1", answer));
    EXPECT_EQ(screens.asked, std::vector<std::string>{"farm"});
    EXPECT_TRUE(answers.empty()) << "no answer while the screen is open";
    // Runs the kept close, which delivers the first answer, true. It comes before the unknown id,
    // so the expected order is true and then false.
    screens.close();
    EXPECT_FALSE(helper.TryOpenScreen(screens, "nope", answer));
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(screens.asked.size(), 1u) << "an unknown id asks no screen";
}

TEST_F(PassLookupsTest, ABundleIsFoundByTheRewardTypeOfTheItem) {
    BundleOffersHelper bundles(*settings);
    ASSERT_NE(bundles.GetBundleContainingWardrobeItem("cape"), nullptr);
    // Both bundles give the outfit "cape"; WinterPack is listed first and wins.
    EXPECT_EQ(bundles.GetBundleContainingWardrobeItem("cape")->BundleType(),
              settings::IAPStoreBundleType::WinterPack);
    // The same id asked for as a backpack passes over WinterPack, whose "cape" is an outfit, and
    // lands on DesertPack's bag.
    ASSERT_NE(bundles.GetBundleContainingBackpack("cape"), nullptr);
    EXPECT_EQ(bundles.GetBundleContainingBackpack("cape")->BundleType(),
              settings::IAPStoreBundleType::DesertPack)
        << "the winter pack gives the cape as an outfit, not a bag";
    EXPECT_EQ(bundles.GetBundleContainingBackpack(""), nullptr);
    // "hat" is given by a battle pass, and passes are not part of the bundle search.
    EXPECT_EQ(bundles.GetBundleContainingWardrobeItem("hat"), nullptr);
}

}  // namespace
}  // namespace wf::store
