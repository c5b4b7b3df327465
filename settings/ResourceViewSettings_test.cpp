/*
 * Exercises the resource view and resource hint settings on small JSON sections, with a fake in
 * place of the player's save. The view fixture reads the same text twice, once for the ordinary
 * fields and once for the designer lists, because the JSON route does not touch those lists. The
 * hint fixture needs a single read and holds the fake save next to the settings. The tests then
 * query the lookups, and some lay a remote configuration text over the loaded state to see what it
 * changes. Expected values depend on the order of the records in both texts: types are repeated
 * there to show that the first record wins.
 */
#include "settings/ResourceViewSettings.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/RemoteConfigUtils.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"

namespace wf::settings {
namespace {

// The view section as the settings asset holds it: the two sizes and the designer-only lists.
constexpr const char* kViewSection = R"({
    "_preferredResourceScrollSize": 7,
    "_maxResourceScrollSize": 30,
    "_resourceIcons": [
        {"_type": "Wood", "_sprite": "Icons/wood"},
        {"_type": "Stone", "_sprite": "Icons/stone"},
        {"_type": "Wood", "_sprite": "Icons/wood_second"},
        {"_type": "Fish", "_sprite": ""}
    ],
    "_resourceStackIcons": [
        {"_type": "Money", "_stackInfos": [
            {"sprite": "Icons/money_1", "maxStackSize": 0},
            {"sprite": "Icons/money_2", "maxStackSize": 10},
            {"sprite": "Icons/money_3", "maxStackSize": 50}]},
        {"_type": "Gold", "_stackInfos": [{"sprite": "Icons/gold_pile", "maxStackSize": 100}]},
        {"_type": "Ticket", "_stackInfos": []},
        {"_type": "Stone", "_stackInfos": [
            {"sprite": "Icons/stone_small", "maxStackSize": 5},
            {"sprite": "Icons/stone_big", "maxStackSize": 20}]}
    ],
    "_resourceDescriptions": [
        {"_type": "Wood", "_nameKey": "res_wood_name", "_firstTimeFoundInfoKey": "res_wood_found"},
        {"_type": 2, "_nameKey": "res_stone_name"}
    ],
    "_blueprintIcons": [
        {"_type": "ArtifactBlueprint", "_sprite": "Blueprints/artifact", "_background": {"r": 255, "g": 0, "b": 51, "a": 255}},
        {"_type": "Blueprint", "_sprite": "Blueprints/common", "_background": {"r": 0, "g": 128, "b": 255, "a": 128}},
        {"_type": "ArtifactBlueprint", "_sprite": "Blueprints/artifact_second"}
    ]
})";

// Makes a lookup's pointer comparable with a plain string. Null becomes a marker text, so a test
// can tell "nothing found" from a pointer to an empty string.
std::string Text(const std::string* value) {
    return value ? *value : std::string("<none>");
}

// gtest builds a new fixture object for each test, so a test may overlay or edit the settings
// without affecting the next one.
class ResourceViewSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fills the two scroll sizes; the lists in the same text are left for the designer read
        // below.
        ser::FromJsonText(kViewSection, settings);
        // The designer read works through a reader over a parsed document, so the text is parsed
        // here into a local that lives until the read is done.
        nlohmann::json designer = nlohmann::json::parse(kViewSection);
        ser::JsonReader reader(designer, nullptr);
        settings.ReadDesignerFields(reader);
    }
    ResourceViewSettings settings;
};

// Covers objects that were constructed and never read, which is the state a missing section would
// leave them in.
TEST(ResourceViewSettings, ConstructorDefaults) {
    ResourceViewSettings view;
    EXPECT_EQ(view.PreferredResourceScrollSize(), 9);
    EXPECT_EQ(view.MaxResourceScrollSize(), 25);
    EXPECT_TRUE(view.ResourceIcons().empty());
    // Blueprint is the type other lookups fall back to; with no records at all even that one is
    // null.
    EXPECT_EQ(view.GetBlueprintIcon(IconType::Blueprint), nullptr);

    ResourceHintSettings hint;
    EXPECT_FALSE(hint.IsBuyResourcesForGemsEnabled());
    EXPECT_EQ(hint.GemsPriceLimit(), 1000);
    EXPECT_TRUE(hint.SearchButtonSettingsList().empty());
}

// The sizes 7 and 30 differ from the constructor's 9 and 25, and the list counts from its empty
// lists, so skipping either of the fixture's reads fails here.
TEST_F(ResourceViewSettingsTest, ReadsSizesAndDesignerLists) {
    EXPECT_EQ(settings.PreferredResourceScrollSize(), 7);
    EXPECT_EQ(settings.MaxResourceScrollSize(), 30);
    EXPECT_EQ(settings.ResourceIcons().size(), 4u);
    EXPECT_EQ(settings.ResourceStackIcons().size(), 4u);
    EXPECT_EQ(settings.ResourceDescriptions().size(), 2u);
    // Asserted rather than expected, because the next check indexes the list and must not run on a
    // shorter one.
    ASSERT_EQ(settings.BlueprintIcons().size(), 3u);
    EXPECT_EQ(settings.BlueprintIcons()[1].BackgroundBytes(), Color32(0, 128, 255, 128));
}

// In a list with several entries, the last one whose maxStackSize is strictly below the amount is
// chosen. Money has 0, 10 and 50: an amount of 10 is not above 10 and stays on money_1, 11 moves
// to money_2, and 0 is above no entry and gives none. A list with a single entry ignores the
// amount, so Gold gives its pile for 0 and 1 although its maxStackSize is 100.
TEST_F(ResourceViewSettingsTest, StackIconsPickByAmount) {
    struct Case {
        ResourceType type;
        int amount;
        std::string expected;
    };
    // Each limit is tried at its own value and one above it, since a change from "above" to "at
    // least" would show only there.
    const Case cases[] = {
        {ResourceType::Money, 5, "Icons/money_1"},
        {ResourceType::Money, 10, "Icons/money_1"},
        {ResourceType::Money, 11, "Icons/money_2"},
        {ResourceType::Money, 50, "Icons/money_2"},
        {ResourceType::Money, 51, "Icons/money_3"},
        {ResourceType::Money, 0, "<none>"},
        {ResourceType::Money, -3, "<none>"},
        {ResourceType::Gold, 1, "Icons/gold_pile"},
        {ResourceType::Gold, 1000, "Icons/gold_pile"},
        {ResourceType::Gold, 0, "Icons/gold_pile"},
        // No entries: none, and no fall back to a plain icon.
        {ResourceType::Ticket, 5, "<none>"},
        // Amounts at or below every entry give none even though Stone has a plain icon.
        {ResourceType::Stone, 5, "<none>"},
        {ResourceType::Stone, 6, "Icons/stone_small"},
        {ResourceType::Stone, 21, "Icons/stone_big"},
        // No stack record: the plain icon (the first of that type).
        {ResourceType::Wood, 500, "Icons/wood"},
    };
    // One capture spans the whole table, so the check after the loop covers every case: a null
    // that comes from a stack record is a normal answer and logs no error, unlike a resource with
    // no icon record.
    LogCapture log;
    for (const Case& c : cases)
        EXPECT_EQ(Text(settings.GetResourceStackIcon(c.type, c.amount)), c.expected)
            << ser::NameOrNumber(c.type) << " x" << c.amount;
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
}

// Ruby has neither a stack record nor a plain icon. The stack lookup therefore goes on to the
// plain one and ends in the same message, and the two equal entries show that repeats are not
// suppressed.
TEST_F(ResourceViewSettingsTest, MissingIconLogsEachCall) {
    LogCapture log;
    EXPECT_EQ(settings.GetResourceIcon(ResourceType::Ruby), nullptr);
    EXPECT_EQ(settings.GetResourceStackIcon(ResourceType::Ruby, 3), nullptr);
    EXPECT_EQ(log.Messages(LogType::Error),
              (std::vector<std::string>{"Missing ResourceIcon for resource 'Ruby'.",
                                        "Missing ResourceIcon for resource 'Ruby'."}));
    // Drops the Ruby messages, so that the next check sees only what its own call logs.
    log.Clear();
    // A number without a name is logged as the number.
    EXPECT_EQ(settings.GetResourceIcon(static_cast<ResourceType>(999)), nullptr);
    EXPECT_TRUE(log.Contains("Missing ResourceIcon for resource '999'."));
    log.Clear();
    // A record whose image is empty is no image, but not a missing record.
    EXPECT_EQ(settings.GetResourceIcon(ResourceType::Fish), nullptr);
    // Asked without a type, so the check is not limited to errors.
    EXPECT_TRUE(log.Messages().empty());
}

// The text has two ArtifactBlueprint records and the first is returned. Types without a record,
// None included, get the Blueprint record instead of null.
TEST_F(ResourceViewSettingsTest, BlueprintIconFallsBackToBlueprint) {
    const BlueprintIcon* artifact = settings.GetBlueprintIcon(IconType::ArtifactBlueprint);
    ASSERT_NE(artifact, nullptr);
    EXPECT_EQ(artifact->Sprite(), "Blueprints/artifact");
    for (IconType missing : {IconType::QuestBlueprint, IconType::FarmerHouseBlueprint, IconType::None}) {
        const BlueprintIcon* icon = settings.GetBlueprintIcon(missing);
        // Stops the test before a null would be dereferenced on the next line.
        ASSERT_NE(icon, nullptr);
        // The record keeps its own type, so a caller that asked for QuestBlueprint can see from
        // Type() that it was given the fallback.
        EXPECT_EQ(icon->Type(), IconType::Blueprint);
    }
    // Background() gives each byte divided by 255, so the stored 128 comes back as about 0.502 and
    // 255 as exactly 1.
    Color background = settings.GetBlueprintIcon(IconType::Blueprint)->Background();
    EXPECT_FLOAT_EQ(background.r, 0.0f);
    EXPECT_FLOAT_EQ(background.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(background.b, 1.0f);
    EXPECT_FLOAT_EQ(background.a, 128.0f / 255.0f);
    // A record without a colour has the constructor's (all zero).
    EXPECT_EQ(settings.BlueprintIcons()[2].BackgroundBytes(), Color32(0, 0, 0, 0));

    // Here the fallback has nothing to find. The one record present is of another type, which
    // shows that the lookup returns null rather than just any record.
    ResourceViewSettings withoutBlueprint;
    withoutBlueprint.Dev_GetBlueprintIcons().resize(1);
    withoutBlueprint.Dev_GetBlueprintIcons()[0].Dev_SetType(IconType::ArtifactBlueprint);
    EXPECT_EQ(withoutBlueprint.GetBlueprintIcon(IconType::QuestBlueprint), nullptr);
}

// A record's type may be written as a name or as a number: the second description has 2 and is
// found under Stone.
TEST_F(ResourceViewSettingsTest, DescriptionsAndKeys) {
    EXPECT_EQ(Text(settings.GetResourceNameKey(ResourceType::Wood)), "res_wood_name");
    EXPECT_EQ(Text(settings.GetResourceFirstTimeFoundInfoKey(ResourceType::Wood)), "res_wood_found");
    EXPECT_EQ(Text(settings.GetResourceNameKey(ResourceType::Stone)), "res_stone_name");
    // The Stone record has no such key, which gives a pointer to an empty string. Null is kept for
    // a resource without a record, as with Fish below.
    EXPECT_EQ(Text(settings.GetResourceFirstTimeFoundInfoKey(ResourceType::Stone)), "");
    EXPECT_EQ(settings.GetResourceDescription(ResourceType::Fish), nullptr);
    EXPECT_EQ(settings.GetResourceNameKey(ResourceType::Fish), nullptr);
    EXPECT_EQ(settings.GetResourceFirstTimeFoundInfoKey(ResourceType::Fish), nullptr);
}

TEST(ResourceViewSettings, DevSetBackgroundClampsAndRoundsHalfToEven) {
    BlueprintIcon icon;
    // 0.5 * 255 = 127.5 rounds to 128 (even); 2.5/255 * 255 = 2.5 rounds to 2.
    icon.Dev_SetBackground(Color(-0.5f, 0.5f, 1.7f, 2.5f / 255.0f));
    EXPECT_EQ(icon.BackgroundBytes(), Color32(0, 128, 255, 2));
    icon.Dev_SetSprite("Blueprints/x");
    icon.Dev_SetType(IconType::QuestBlueprint);
    EXPECT_EQ(icon.Sprite(), "Blueprints/x");
    EXPECT_EQ(icon.Type(), IconType::QuestBlueprint);

    // Edits made through the Dev_ accessors are seen by the ordinary lookup, so those accessors
    // must hand out the live list and not a copy.
    ResourceViewSettings view;
    view.Dev_GetResourceIcons().resize(1);
    view.Dev_GetResourceIcons()[0].Dev_SetType(ResourceType::Gold);
    view.Dev_GetResourceIcons()[0].Dev_SetSprite("Icons/gold");
    EXPECT_EQ(Text(view.GetResourceIcon(ResourceType::Gold)), "Icons/gold");
}

// The overlay names designer lists as empty arrays next to the two sizes. The sizes change and the
// lists keep their records.
TEST_F(ResourceViewSettingsTest, OverlayReachesOnlyTheSizes) {
    LogCapture log;
    app::RemoteConfigUtils::ApplyRemoteConfig(
        settings, R"({"_preferredResourceScrollSize": 0, "_maxResourceScrollSize": -4, "_resourceIcons": [],
                      "_blueprintIcons": [], "_resourceStackIcons": []})");
    // Values from the overlay are stored as they come: neither 0 nor a negative size is clamped or
    // replaced by a default.
    EXPECT_EQ(settings.PreferredResourceScrollSize(), 0);
    EXPECT_EQ(settings.MaxResourceScrollSize(), -4);
    EXPECT_EQ(settings.ResourceIcons().size(), 4u);
    EXPECT_EQ(settings.BlueprintIcons().size(), 3u);
    // Looks inside a list as well as at its length: 11 is above Money's 10, so the second entry
    // must still be there.
    EXPECT_EQ(Text(settings.GetResourceStackIcon(ResourceType::Money, 11)), "Icons/money_2");
    // List keys that the overlay does not apply are passed over without an error.
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
}

// ---- hint section ----

constexpr const char* kHintSection = R"({
    "_isBuyResourcesForGemsEnabled": true,
    "_requiredMissionToBuyResourcesForGems": "Level_1_mission_5",
    "_gemsPriceLimit": 1000,
    "_requiredIAPsToIgnoreGemsPriceLimit": ["starter_pack", "gold_chest"],
    "_searchResourceIgnoreList": ["Gold", "Ticket"],
    "_resourceLocationHints": [
        {"location": "Store", "_resources": ["Wood", "Stone"]},
        {"location": 12, "_resources": ["IronOre"]},
        {"location": "Store", "_resources": ["Fish"]}
    ],
    "_notBoughtForGoldResources": ["Ruby"],
    "_searchButtonSettings": [
        {"_type": "Building", "_isShowSearchResourcesButtonEnabled": true,
         "_requiredMissionToShowSearchResourcesButton": "Level_1_mission_3", "_searchButtonShowDistance": 12.5},
        {"_type": "Building", "_isShowSearchResourcesButtonEnabled": false, "_searchButtonShowDistance": 99}
    ]
})";

// A save that knows a few completed missions and bought products, and records what was asked.
class FakeProgress : public IResourceHintProgress {
public:
    // The std::less<> comparator lets find take a string_view directly, without building a
    // std::string for each question.
    std::set<std::string, std::less<>> completedMissions;
    std::set<std::string, std::less<>> boughtProducts;
    // Mutable because the interface's query is const, yet the fake has to note each question it
    // gets.
    mutable std::vector<std::string> askedProducts;

    bool IsMissionCompleted(std::string_view missionId) const override {
        // An empty id gets no special treatment: it counts as completed only if a test inserted
        // it, which the search button test relies on.
        return completedMissions.find(missionId) != completedMissions.end();
    }
    bool HasSuccessfulIAP(std::string_view productId) const override {
        // Noted before the lookup, so products that were not bought are listed too, in the order
        // they were asked for.
        askedProducts.emplace_back(productId);
        return boughtProducts.find(productId) != boughtProducts.end();
    }
};

using ButtonType = ResourceHintSettings::SearchResourceButtonType;

// The save starts with no completed missions and no purchases; each test adds what it needs.
class ResourceHintSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ser::FromJsonText(kHintSection, settings); }
    ResourceHintSettings settings;
    FakeProgress save;
};

TEST_F(ResourceHintSettingsTest, ReadsTheRecords) {
    EXPECT_EQ(settings.RequiredMissionToBuyResourcesForGems(), "Level_1_mission_5");
    EXPECT_EQ(settings.SearchResourceIgnoreList(),
              (std::vector<ResourceType>{ResourceType::Gold, ResourceType::Ticket}));
    EXPECT_EQ(settings.NotBoughtForGoldResources(), std::vector<ResourceType>{ResourceType::Ruby});
    // Both Store hints are kept. Reading does not merge or drop repeated locations; choosing
    // between them is left to the lookup.
    ASSERT_EQ(settings.ResourceLocationHints().size(), 3u);
    // This hint gives its location as the number 12, which reads as Mine.
    EXPECT_EQ(settings.ResourceLocationHints()[1].Location(), ResourcesHintType::Mine);
    ASSERT_EQ(settings.SearchButtonSettingsList().size(), 2u);
    const auto& building = settings.SearchButtonSettingsList()[0];
    EXPECT_EQ(building.Type(), ButtonType::Building);
    EXPECT_TRUE(building.IsShowSearchResourcesButtonEnabled());
    EXPECT_EQ(building.RequiredMissionToShowSearchResourcesButton(), "Level_1_mission_3");
    EXPECT_FLOAT_EQ(building.SearchButtonShowDistance(), 12.5f);
}

// The flag is true in the text, so the first false comes from the mission alone. Later the mission
// stays completed and only the flag is overlaid, so the last false comes from the flag alone.
TEST_F(ResourceHintSettingsTest, BuyForGemsNeedsTheMissionAndTheFlag) {
    EXPECT_FALSE(settings.IsBuyResourcesForGemsAvailable(save));
    save.completedMissions.insert("Level_1_mission_5");
    EXPECT_TRUE(settings.IsBuyResourcesForGemsAvailable(save));
    app::RemoteConfigUtils::ApplyRemoteConfig(settings, R"({"_isBuyResourcesForGemsEnabled": false})");
    EXPECT_FALSE(settings.IsBuyResourcesForGemsAvailable(save));
}

// The limit is required when it is not 0 and none of the listed products was bought. The recorded
// questions also pin how far the search through the products goes.
TEST_F(ResourceHintSettingsTest, GemsLimit) {
    // Limit 1000, nothing bought: the limit applies, after asking for each product in list order.
    EXPECT_TRUE(settings.IsGemsLimitForBuyResourcesRequired(save));
    EXPECT_EQ(save.askedProducts, (std::vector<std::string>{"starter_pack", "gold_chest"}));

    // The first bought product ends the search.
    save.askedProducts.clear();
    // This product is first in the list, so gold_chest must not be asked about.
    save.boughtProducts.insert("starter_pack");
    EXPECT_FALSE(settings.IsGemsLimitForBuyResourcesRequired(save));
    EXPECT_EQ(save.askedProducts, std::vector<std::string>{"starter_pack"});

    // A limit of 0 switches it off without asking the save.
    save.boughtProducts.clear();
    // Emptied again so that the check below can only see questions asked with the limit at 0.
    save.askedProducts.clear();
    app::RemoteConfigUtils::ApplyRemoteConfig(settings, R"({"_gemsPriceLimit": 0})");
    EXPECT_FALSE(settings.IsGemsLimitForBuyResourcesRequired(save));
    EXPECT_TRUE(save.askedProducts.empty());

    // An empty product list with a limit: the limit always applies.
    app::RemoteConfigUtils::ApplyRemoteConfig(
        settings, R"({"_gemsPriceLimit": 1000, "_requiredIAPsToIgnoreGemsPriceLimit": []})");
    EXPECT_TRUE(settings.IsGemsLimitForBuyResourcesRequired(save));
    // A negative limit from the remote configuration is not "off".
    app::RemoteConfigUtils::ApplyRemoteConfig(settings, R"({"_gemsPriceLimit": -1})");
    // No purchase is on record at this point, so the result depends on the limit alone: only 0
    // switches it off, not every value below 1.
    EXPECT_TRUE(settings.IsGemsLimitForBuyResourcesRequired(save));
}

// A button is available when its type has a record, that record is enabled and its mission is
// completed. The second Building record is disabled and has the distance 99, so using it by
// mistake would fail both the availability and the distance checks.
TEST_F(ResourceHintSettingsTest, SearchButtons) {
    // The first Building record decides; Floor has none.
    EXPECT_FALSE(settings.IsShowSearchResourcesButtonAvailable(save, ButtonType::Building));
    save.completedMissions.insert("Level_1_mission_3");
    EXPECT_TRUE(settings.IsShowSearchResourcesButtonAvailable(save, ButtonType::Building));
    EXPECT_FALSE(settings.IsShowSearchResourcesButtonAvailable(save, ButtonType::Floor));
    EXPECT_FLOAT_EQ(settings.GetSearchButtonShowDistance(ButtonType::Building), 12.5f);
    EXPECT_FLOAT_EQ(settings.GetSearchButtonShowDistance(ButtonType::Floor), 0.0f);

    // The remote configuration replaces the list whole; an emptied list answers false and 0.
    app::RemoteConfigUtils::ApplyRemoteConfig(
        settings,
        R"({"_searchButtonSettings": [{"_type": "Floor", "_isShowSearchResourcesButtonEnabled": true}]})");
    // The mission for Building is still completed; the answer turns false because its record went
    // away with the old list.
    EXPECT_FALSE(settings.IsShowSearchResourcesButtonAvailable(save, ButtonType::Building));
    // An empty required mission is completed only if the save says so.
    EXPECT_FALSE(settings.IsShowSearchResourcesButtonAvailable(save, ButtonType::Floor));
    // The new Floor record names no mission, so its required id is empty and this entry completes
    // it.
    save.completedMissions.insert("");
    EXPECT_TRUE(settings.IsShowSearchResourcesButtonAvailable(save, ButtonType::Floor));
    // A record without a distance answers 0, the same as a type without a record, so 0 alone does
    // not tell the two apart.
    EXPECT_FLOAT_EQ(settings.GetSearchButtonShowDistance(ButtonType::Floor), 0.0f);
    app::RemoteConfigUtils::ApplyRemoteConfig(settings, R"({"_searchButtonSettings": []})");
    EXPECT_FALSE(settings.IsShowSearchResourcesButtonAvailable(save, ButtonType::Floor));
    EXPECT_FLOAT_EQ(settings.GetSearchButtonShowDistance(ButtonType::Building), 0.0f);
}

// The search stops at the first hint for the location. Factory has no hint and answers false, just
// as Mine does for a resource its hint does not list.
TEST_F(ResourceHintSettingsTest, ResourceOnLocationUsesTheFirstHintOnly) {
    struct Case {
        ResourcesHintType location;
        ResourceType resource;
        bool expected;
    };
    const Case cases[] = {
        {ResourcesHintType::Store, ResourceType::Wood, true},
        {ResourcesHintType::Store, ResourceType::Stone, true},
        // Only in the second Store hint, which is not consulted.
        {ResourcesHintType::Store, ResourceType::Fish, false},
        {ResourcesHintType::Mine, ResourceType::IronOre, true},
        {ResourcesHintType::Mine, ResourceType::Wood, false},
        {ResourcesHintType::Factory, ResourceType::Wood, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settings.IsResourceShouldBeOnLocation(c.location, c.resource), c.expected)
            << static_cast<int>(c.location) << " " << ser::NameOrNumber(c.resource);
}

}  // namespace
}  // namespace wf::settings
