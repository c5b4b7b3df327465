// The building skins' controller over a small set of settings: the content download and its retries, what
// granting and selecting write into the save record and raise, the record's queries and the skins the
// switch screen lists.
#include "home/skins/BuildingsViewController.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"

namespace wf::home {
namespace {

// Each entry gives the building id, its name key, its default skin and its skin list. The two
// buildings differ on purpose: hut's default skin is named like the building, while mill's default
// is "mill_plain" and no skin in its list is called "mill". Only mill can therefore tell the rule
// about the default skin from the rule about the building's own id.
settings::BuildingsViewSettings TwoBuildings(bool enabled = true) {
    settings::BuildingsViewSettings settings;
    settings.SetEnabled(enabled);
    settings.SetBuildings({{"hut", "hut_name_key", "hut", {{"hut"}, {"hut_winter"}, {"hut_gold"}}},
                           {"mill", "mill_name_key", "mill_plain", {{"mill_plain"}, {"mill_red"}}}});
    return settings;
}

// Keeps the callbacks instead of answering, so a test decides when, and with what, a download
// ends. The requests in asked only pile up and count every attempt; pending shrinks with each
// answer and shows whether a download is still open.
struct Loader final : IBuildingsViewContentLoader {
    std::vector<std::string> asked;
    std::vector<std::function<void(Result)>> pending;
    void Load(const std::string& sceneKey, const std::string& contentKey,
              std::function<void(Result)> done) override {
        asked.push_back(sceneKey + " " + contentKey);
        pending.push_back(std::move(done));
    }
    // Needs a pending download, since back() on an empty vector is undefined. The callback is
    // moved out and removed before it runs, so a Load started from inside it would append to a
    // list that no longer holds the answered one.
    void Answer(Result result) {
        auto done = std::move(pending.back());
        pending.pop_back();
        done(std::move(result));
    }
};

// The sets are read at the moment of each query, so a test may fill them before or after building
// the controller. Selections are kept as "building/skin", for example "mill/mill_red".
struct Services final : IBuildingsViewServices {
    std::set<std::string> sources;  // skins with a lock source
    std::set<std::string> locked;   // skins whose source cannot be had now
    std::vector<std::string> tracked;
    bool HasLockSource(const std::string& id) const override { return sources.contains(id); }
    bool IsInLockedItems(const std::string& id) const override { return locked.contains(id); }
    void UpdateLockedItems() override {}
    void TryOpenLockedSource(const std::string&) override {}
    void TrackBuildingSkinSelected(const std::string& b, const std::string& s) override {
        tracked.push_back(b + "/" + s);
    }
    void ShowSwitchScreen() override {}
};

// Only hut_winter appears here, with an atlas sprite and a preview object but no template for the
// skin itself. That one entry covers a found icon, a found preview and a missing skin object, and
// hut_gold stays a skin the settings list but the content lacks.
std::shared_ptr<const BuildingsViewContent> Content() {
    auto content = std::make_shared<BuildingsViewContent>();
    ser::FromJson(nlohmann::json::parse(R"({"_buildingSkinsSpriteAtlas": ["hut_winter"],
        "_objectViewsSettings": [{"_id": "hut", "_skins": [{"id": "hut_winter",
            "previewSkinObject": {"name": "HutWinterPreview", "root": {"name": "HutWinterPreview"}}}]}]})"),
                  *content);
    return content;
}

class BuildingsViewControllerTest : public ::testing::Test {
protected:
    // The controller works on this map by reference, so tests read the written record straight
    // from it. The controllers are locals of the tests and go before these members do.
    std::map<std::string, ser::RawJson> data;
    settings::BuildingsViewSettings settings = TwoBuildings();
    Loader loader;
    Services services;
    Event<> levelLoaded;
    Event<const std::string&> missionCompleted;

    std::unique_ptr<BuildingsViewController> Make() {
        return std::make_unique<BuildingsViewController>(
            data, settings, BuildingsViewController::Triggers{&levelLoaded, &missionCompleted}, loader,
            services);
    }
};

TEST_F(BuildingsViewControllerTest, TheDownloadLogsItsStepsAndAFailureIsRetriedAtTheNextLevelLoadOrMission) {
    // Capturing starts before Make because the constructor itself begins the first download and
    // logs it.
    LogCapture log;
    auto controller = Make();
    int loaded = 0;
    auto connection = controller->ContentLoaded.Connect([&](BuildingsViewController&) { ++loaded; });
    ASSERT_EQ(loader.asked, (std::vector<std::string>{"BuildingViewSwitchScreen BuildingsViewContent"}));
    levelLoaded.Invoke();  // a download runs: no second one
    EXPECT_EQ(loader.pending.size(), 1u);

    // An answer with an error ends the attempt without raising ContentLoaded. The attempt must
    // also stop counting as running, or the mission completed below could not start the next one.
    loader.Answer({nullptr, std::string("no route to the content")});
    EXPECT_FALSE(controller->IsAvailable());
    EXPECT_EQ(loaded, 0);
    missionCompleted.Invoke("m1");
    ASSERT_EQ(loader.pending.size(), 1u);
    // A load without content still reports, and leaves the next trigger to try again.
    loader.Answer({});
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(controller->IsAvailable());
    levelLoaded.Invoke();
    loader.Answer({Content(), std::nullopt});
    EXPECT_EQ(loaded, 2);
    EXPECT_TRUE(controller->IsAvailable());
    levelLoaded.Invoke();
    missionCompleted.Invoke("m2");
    // The three requests come from the construction, mission m1 and the second level load. The
    // first level load was ignored because a download was running, the last two triggers because
    // content was there.
    EXPECT_EQ(loader.asked.size(), 3u) << "loaded content is final";
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{
                  "Buildings Content download starting",
                  "Buildings Content download failed: no route to the content",
                  "Buildings Content download starting", "Buildings Content download completed",
                  "Buildings Content download starting", "Buildings Content download completed"}));
}

TEST_F(BuildingsViewControllerTest, ADisabledFeatureDownloadsNothingAndListsNoBuilding) {
    // Must come before Make, which would otherwise request the download during construction.
    settings = TwoBuildings(false);
    auto controller = Make();
    levelLoaded.Invoke();
    EXPECT_TRUE(loader.asked.empty());
    EXPECT_FALSE(controller->IsAvailable());
    EXPECT_FALSE(controller->IsBuildingViewSkinsAvailable("hut"));
}

TEST_F(BuildingsViewControllerTest, AnAnswerAfterTheControllerIsGoneIsIgnored) {
    auto controller = Make();
    // The loader outlives the controller and still holds the callback given to it at construction,
    // so the answer below arrives after its receiver is destroyed.
    controller.reset();
    loader.Answer({Content(), std::nullopt});  // would touch the freed controller
    SUCCEED();
}

TEST_F(BuildingsViewControllerTest, GrantingAppendsANewMarkEachTimeAndSelectingRemovesOne) {
    auto controller = Make();
    // All three handlers write into one list, so the comparison below checks the order between
    // different events and not just their number.
    std::vector<std::string> events;
    auto a = controller->BuildingViewSkinPurchased.Connect(
        [&](BuildingsViewController&, const std::string& b, const std::string& s) {
            events.push_back("purchased " + b + " " + s);
        });
    auto b = controller->BuildingViewSkinSelected.Connect(
        [&](BuildingsViewController&, const std::string& b, const std::string& s) {
            events.push_back("selected " + b + " " + s);
        });
    auto c = controller->BuildingViewSkinPreviewed.Connect(
        [&](BuildingsViewController&, const std::string& b, const std::string& s) {
            events.push_back("previewed " + b + " " + s);
        });

    // A grant names only the skin; the building comes from the settings, where mill_red belongs to
    // mill.
    controller->PurchaseBuildingViewSkin("mill_red", false);
    controller->PurchaseBuildingViewSkin("mill_red", false);
    EXPECT_EQ(data.at("mill").Value["_newSkins"], nlohmann::json::parse(R"(["mill_red", "mill_red"])"));
    controller->SelectBuildingViewSkin("mill", "mill_red");
    EXPECT_TRUE(controller->IsNewBuildingViewSkin("mill_red")) << "one mark is left";
    EXPECT_TRUE(controller->IsAnyNewSkin());
    controller->SelectBuildingViewSkin("mill", "mill_red");  // the same skin: no report, one more mark goes
    EXPECT_FALSE(controller->IsNewBuildingViewSkin("mill_red"));
    // A preview raises its event and changes nothing in the record: the selected skin is still
    // mill_red at the check below, although mill_plain was previewed last.
    controller->PreviewBuildingViewSkin("mill", "mill_plain");
    // The second selection of mill_red raised the selected event again but left the stored skin as
    // it was, so the analytics got one entry against two events. Each selection also raises a
    // preview right after it.
    EXPECT_EQ(services.tracked, (std::vector<std::string>{"mill/mill_red"}));
    EXPECT_EQ(events, (std::vector<std::string>{"purchased mill mill_red", "purchased mill mill_red",
                                                "selected mill mill_red", "previewed mill mill_red",
                                                "selected mill mill_red", "previewed mill mill_red",
                                                "previewed mill mill_plain"}));
    EXPECT_EQ(controller->GetBuildingViewSelectedSkin("mill"), "mill_red");

    // Granted with selection, the skin is selected in the same call; the record is written in the saved
    // shape.
    controller->PurchaseBuildingViewSkin("hut_gold", true);
    // The grant adds a new mark for hut_gold and the selection takes it away in the same call,
    // hence the empty list. For mill, two grants left a single purchased entry, while the new
    // marks had been doubled.
    EXPECT_EQ(ser::ToJson(data), nlohmann::json::parse(R"({
                  "hut": {"_purchasedSkins": ["hut_gold"], "_newSkins": [], "SelectedSkin": "hut_gold"},
                  "mill": {"_purchasedSkins": ["mill_red"], "_newSkins": [], "SelectedSkin": "mill_red"}})"));
    EXPECT_EQ(services.tracked.back(), "hut/hut_gold");
}

TEST_F(BuildingsViewControllerTest, ABuildingWithoutARecord) {
    auto controller = Make();
    struct Case {
        const char* building;
        const char* skin;
        bool selected, purchased;
    } cases[] = {
        {"hut", "hut", true, true},  // default skin equal to the building id
        {"hut", "hut_winter", false, false},
        {"mill", "mill_plain", true, false},  // owned counts only the building's own id
        {"mill", "mill", false, true},
    };
    // Without a record the selected skin falls back to the settings' default, while ownership
    // compares the skin id with the building id. So mill_plain is selected but not owned, and
    // "mill" is owned although the building does not list it.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.building) + "/" + c.skin);
        EXPECT_EQ(controller->IsBuildingViewSkinSelected(c.building, c.skin), c.selected);
        EXPECT_EQ(controller->IsBuildingViewSkinPurchased(c.building, c.skin), c.purchased);
    }
    // The first selection of the default skin is a change from the empty value: it is reported.
    controller->SelectBuildingViewSkin("mill", "mill_plain");
    EXPECT_EQ(services.tracked, (std::vector<std::string>{"mill/mill_plain"}));
}

TEST_F(BuildingsViewControllerTest, AGrantOfASkinNoBuildingListsChangesNothing) {
    auto controller = Make();
    LogCapture log;
    // The selection flag is set to show that an unknown skin stops the whole call: no record is
    // created, nothing is selected, and the log names the skin.
    controller->PurchaseBuildingViewSkin("castle_blue", true);
    EXPECT_TRUE(data.empty());
    EXPECT_TRUE(services.tracked.empty());
    EXPECT_TRUE(log.Contains("castle_blue"));
}

TEST_F(BuildingsViewControllerTest, TheSwitchScreenListsFreeOwnedAndObtainableSkinsOnly) {
    // This gives hut one skin of each kind: "hut" has no source and is free, hut_winter has a
    // source that can be had, and hut_gold has one that cannot.
    services.sources = {"hut_winter", "hut_gold"};
    services.locked = {"hut_gold"};
    auto controller = Make();
    // Asks the controller anew on each call, so the same helper shows the list before and after
    // the grant.
    auto ids = [&] {
        std::vector<std::string> listed;
        for (const auto& skin : controller->GetBuildingViewSkinsSettings("hut"))
            listed.push_back(skin.SkinId());
        return listed;
    };
    EXPECT_EQ(ids(), (std::vector<std::string>{"hut", "hut_winter"}));
    EXPECT_TRUE(controller->IsBuildingViewSkinLocked("hut_winter")) << "obtainable, not owned: locked";
    EXPECT_FALSE(controller->IsBuildingViewSkinLocked("hut")) << "no source: never locked";
    // Ownership outweighs the locked set, which still holds hut_gold. The skin now appears third,
    // at its place in the settings, and no longer counts as locked.
    controller->PurchaseBuildingViewSkin("hut_gold", false);
    EXPECT_EQ(ids(), (std::vector<std::string>{"hut", "hut_winter", "hut_gold"}));
    EXPECT_FALSE(controller->IsBuildingViewSkinLocked("hut_gold"));
}

TEST_F(BuildingsViewControllerTest, ContentLookupsFollowTheSkinsBuilding) {
    auto controller = Make();
    EXPECT_EQ(controller->GetBuildingViewSkinPreview3DObject("hut_winter"), nullptr) << "no content yet";
    loader.Answer({Content(), std::nullopt});
    // The lookup gets only a skin id. The settings lead from hut_winter to hut, and the content's
    // entry for hut then holds the skin.
    auto preview = controller->GetBuildingViewSkinPreview3DObject("hut_winter");
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Name(), "HutWinterPreview");
    EXPECT_EQ(controller->GetBuildingViewSkinIcon("hut_winter"), std::optional<std::string>("hut_winter"));
    EXPECT_EQ(controller->GetBuildingViewSkinIcon("hut_gold"), std::nullopt);
    EXPECT_EQ(controller->GetBuildingViewSkin3DObject("hut_winter"), nullptr) << "no skin template given";
}

TEST(BuildingsViewSettingsTest, IndexesFollowAReplacedList) {
    settings::BuildingsViewSettings settings = TwoBuildings();
    // Reading the index before the list is replaced matters: an index kept from the old list would
    // still answer "mill" below.
    EXPECT_EQ(settings.BuildingIdBySkinId().at("mill_red"), "mill");
    // Loading replaces the list and does not merge into it, so hut and mill vanish and mill_red
    // moves to tower.
    ser::FromJson(nlohmann::json::parse(R"({"_buildingsSettings": [{"_buildingId": "tower",
                      "_skinsSettings": [{"_skinId": "mill_red"}]}]})"),
                  settings);
    EXPECT_EQ(settings.BuildingIdBySkinId().at("mill_red"), "tower");
    EXPECT_EQ(settings.BuildingsById().count("hut"), 0u);
}

}  // namespace
}  // namespace wf::home
