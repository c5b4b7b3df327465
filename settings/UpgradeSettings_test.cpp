/*
 * Checks how upgrade settings parsed from JSON become values, prices, type lists and live
 * descriptors. The fixture fills one section from two JSON texts, then installs a fake save and
 * fake missions through static setters, and the live descriptors join the section's records with
 * what those fakes report. Tests change the fakes directly and read again, since levels and
 * mission state are fetched at each read; changed economy records show up only after
 * ReapplyUpgradeDescriptorInstances. The tests outside the fixture build their own records and
 * install neither fake. Expected numbers and record indexes depend on the order and content of the
 * JSON texts, so both must be edited together.
 */
#include "settings/UpgradeSettings.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <stdexcept>

#include "app/core/RemoteConfigUtils.h"
#include "engine/serialization/JsonReader.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "settings/UpgradeDescriptor.h"

namespace wf::settings {
namespace {

// Stands in for the player's save. A test that writes levels directly changes what descriptors
// read without raising an event; AddLevel does both.
class FakeSave : public IUpgradeSaveData {
public:
    // operator[] inserts 0 for a type not stored yet, so a fresh save reports level 0 rather than
    // failing.
    int GetLevel(UpgradeType type) override { return levels[type]; }
    Event<UpgradeType>& UpgradeApplied() override { return upgradeApplied; }

    // The level goes up before the event is raised, so a handler that reads the level back gets
    // the new one.
    void AddLevel(UpgradeType type) {
        ++levels[type];
        upgradeApplied.Invoke(type);
    }

    std::map<UpgradeType, int> levels;
    Event<UpgradeType> upgradeApplied;
};

// Stands in for the running island's missions. The defaults describe a level named "Level1" with
// no mission assets, no current mission and no upgrade controls, so a test sets just the parts it
// needs.
class FakeMissions : public IUpgradeMissions {
public:
    // An empty optional means that no mission runner exists on the level, which is different from
    // a level without a current mission.
    std::optional<std::string> MissionLevel() const override { return level; }
    std::optional<Mission> GetMissionAsset(std::string_view missionLevel,
                                           std::string_view name) const override {
        // Compares key by key because the map's keys are pairs of std::string and the arguments
        // are views; a find would need two temporary strings. Both the level and the name have to
        // match.
        for (const auto& [key, mission] : assets)
            if (key.first == missionLevel && key.second == name) return mission;
        return std::nullopt;
    }
    std::optional<Mission> CurrentMission() const override { return current; }
    std::vector<UpgradeType> IslandUpgradeControlTypes() const override { return handlerTypes; }

    std::optional<std::string> level = "Level1";
    std::map<std::pair<std::string, std::string>, Mission> assets;
    std::optional<Mission> current;
    // May hold duplicates and types that are not factory types, so that the filtering in
    // GetUpgradeTypes has something to remove.
    std::vector<UpgradeType> handlerTypes;
};

// The section and content records of a small island: bag and power upgrades with a factory capacity.
constexpr const char* kSection = R"({
    "_upgradeScreenTypes": ["PlayerPower", "PlayerBagCapacity", "IronFactoryCapacity"],
    "_upgradeFactoryTypes": ["IronFactoryCapacity", "WoodFactoryCapacity"],
    "_islandDefaultUpgradeTypes": ["PlayerBagCapacity", "PlayerPower"],
    "_islandUpgradeTypes": [
        {"_islandNames": ["Level2"], "_types": ["Axe", "PlayerBagCapacity"]},
        {"_islandNames": ["DistantIslands"], "_types": ["FishingRod", "Pickaxe"]}],
    "_upgradeEconomyDescriptors": [
        {"_upgradeType": "PlayerPower", "_initialLevel": 1, "_maxLevel": 10, "_values": [1, 2, 4],
         "_prices": [{"_type": "Money", "_count": 10}, {"_type": "Money", "_count": 20}]},
        {"_upgradeType": "IronFactoryCapacity", "_ids": ["a"], "_values": [5, 6],
         "_prices": [{"_type": "Wood", "_count": 3}]},
        {"_upgradeType": "IronFactoryCapacity", "_values": [50]},
        {"_upgradeType": "PlayerBagCapacity", "_values": [10, 20, 30]}],
    "_upgradeEconomyOverrideDescriptors": [
        {"_upgradeType": "IronFactoryCapacity", "_ids": ["a"], "_values": [7]},
        {"_upgradeType": "PlayerBagCapacity", "_values": [99]}]
})";

// The order here sets the order of the GetUpgradeTypes results. PlayerPower appears twice to show
// that the first record wins, and WoodFactoryCapacity and Shovel are left out so that lookups and
// lists meet types without content.
constexpr const char* kDesigner = R"({
    "_upgradeContentDescriptors": [
        {"_upgradeType": "PlayerPower", "_icon": "icons/power", "_boostIcon": "icons/power_boost",
         "_nameKey": "upgrade_power", "_missionLock": "m_lock"},
        {"_upgradeType": "IronFactoryCapacity", "_icon": "icons/iron"},
        {"_upgradeType": "PlayerBagCapacity", "_icon": "icons/bag"},
        {"_upgradeType": "Pickaxe"},
        {"_upgradeType": "Axe"},
        {"_upgradeType": "FishingRod"},
        {"_upgradeType": "PlayerPower", "_icon": "icons/second"}]
})";

class UpgradeSettingsTest : public ::testing::Test {
protected:
    // The content records need their own read through ReadDesignerFields, because they are kept
    // apart from the fields that a remote configuration can replace. Save and missions are
    // installed before a test body makes its first live descriptor, which subscribes to the
    // current save on creation.
    void SetUp() override {
        ser::FromJsonText(kSection, settings);
        const nlohmann::ordered_json designer = nlohmann::ordered_json::parse(kDesigner);
        ser::OrderedJsonReader reader(designer);
        settings.ReadDesignerFields(reader);
        IUpgradeSaveData::SetCurrent(&save);
        IUpgradeMissions::SetCurrent(&missions);
    }
    // The static pointers refer to members of this fixture, which is destroyed after TearDown, so
    // they are cleared while the members still exist.
    void TearDown() override {
        IUpgradeSaveData::SetCurrent(nullptr);
        IUpgradeMissions::SetCurrent(nullptr);
    }

    FakeSave save;
    FakeMissions missions;
    // Declared last and therefore destroyed first: the live descriptors owned by the section go
    // away while save, whose event they subscribe to, still exists. Keep it below save and
    // missions.
    UpgradeSettings settings;
};

// The records have private fields and no setters, so JSON is the way to fill them. A key left out
// keeps the constructor default, which makes "{}" a default record.
UpgradeEconomyDescriptor Economy(const char* json) {
    UpgradeEconomyDescriptor record;
    ser::FromJsonText(json, record);
    return record;
}

TEST(UpgradeSettings, ConstructorDefaults) {
    const UpgradeSettings settings;
    EXPECT_FALSE(settings.UpgradesForVideoEnable());
    EXPECT_EQ(settings.UpgradesForVideoMax(), 500);
    EXPECT_EQ(settings.UpgradeScreenMoneyAmount(), 100);
    EXPECT_EQ(settings.UpgradeScreenMoneyAmountMax(), 1000000);
    EXPECT_EQ(settings.UpgradeScreenMoneyTime(), 60);
    EXPECT_TRUE(settings.UpgradeScreenMoneyUseProgression());
    EXPECT_EQ(settings.UpgradeScreenMoneyProgressionStep(), 10);
    EXPECT_EQ(settings.UpgradeScreenMoneyProgressionPeriod(), 10);
    EXPECT_FALSE(settings.NewFactoryUpgradeMode());
    EXPECT_TRUE(settings.FactoryAsTargetForUpgradeMission());

    const UpgradeEconomyDescriptor economy = Economy("{}");
    EXPECT_EQ(economy.UpgradeType(), UpgradeType::PlayerPower);
    EXPECT_TRUE(economy.Ids().empty());
    EXPECT_EQ(economy.InitialLevel(), 0);
    EXPECT_EQ(economy.MaxLevel(), INT_MAX);
    EXPECT_TRUE(economy.Values().empty());
    EXPECT_TRUE(economy.Prices().empty());
    EXPECT_TRUE(UpgradePriceDescriptor::Create().Price().empty());
    // 2147483648 is 2^31, one more than INT_MAX; a float holds it exactly, whereas INT_MAX itself
    // would be rounded to it.
    EXPECT_EQ(UpgradeProgressionDescriptor().MaxValue(), 2147483648.0f);
}

TEST(UpgradeEconomyDescriptor, ValuePerLevel) {
    struct Case {
        const char* values;
        int level;
        float expected;
    };
    // Past the table, [1, 2, 4] at level 5 gives 4 + 2 × 2 = 8, while [1, 2] is too short to
    // extrapolate and stays at 2. 2.125 and 2.375 are exact in binary, so they are true ties:
    // 212.5 goes to the even 212 and 237.5 to the even 238. At INT_MAX the sum is 4294967292,
    // whose nearest float is 4294967296; 32-bit integer arithmetic would overflow there.
    const Case cases[] = {
        {"[1, 2, 4]", 0, 0.0f},
        {"[1, 2, 4]", -5, 0.0f},
        {"[1, 2, 4]", 1, 1.0f},
        {"[1, 2, 4]", 3, 4.0f},
        {"[1, 2, 4]", 5, 8.0f},
        {"[1, 2]", 5, 2.0f},
        {"[7]", 3, 7.0f},
        {"[]", 1, 0.0f},
        {"[2.125]", 1, 2.12f},
        {"[2.375]", 1, 2.38f},
        {"[1, 1.5, 2.125]", 4, 2.75f},
        {"[1, 2, 4]", INT_MAX, 4294967296.0f},
    };
    for (const Case& c : cases) {
        const auto record = Economy((std::string(R"({"_values": )") + c.values + "}").c_str());
        EXPECT_FLOAT_EQ(record.GetValue(c.level), c.expected) << c.values << " at level " << c.level;
    }
}

TEST(UpgradeEconomyDescriptor, PricePerLevelIsClampedIntoTheTable) {
    const auto record =
        Economy(R"({"_prices": [{"_type": "Wood", "_count": 1}, {"_type": "Wood", "_count": 2},
                                                {"_type": "Gold", "_count": 3}]})");
    struct Case {
        int level;
        ResourceSet expected;
    };
    // Level 2 reads entry 1 (Wood 2), level 7 the last entry (Gold 3), and levels below 1 read the
    // first. INT_MIN is included because a plain level - 1 would overflow for it.
    const Case cases[] = {{INT_MIN, {ResourceType::Wood, 1}}, {0, {ResourceType::Wood, 1}},
                          {1, {ResourceType::Wood, 1}},       {2, {ResourceType::Wood, 2}},
                          {7, {ResourceType::Gold, 3}},       {INT_MAX, {ResourceType::Gold, 3}}};
    for (const Case& c : cases) EXPECT_EQ(record.GetPrice(c.level), c.expected) << "level " << c.level;

    EXPECT_EQ(Economy("{}").GetPrice(3), ResourceSet(ResourceType::Money, 0));
}

TEST_F(UpgradeSettingsTest, EconomyLookupPrefersOverridesThenIdsThenTheTypeFallback) {
    // The lookups are checked by address, not by content, so these indexes must follow the order
    // of the records in kSection.
    const auto* baseA = &settings.UpgradeEconomyDescriptors()[1];
    const auto* baseFallback = &settings.UpgradeEconomyDescriptors()[2];
    const auto* overrideA = &settings.UpgradeEconomyOverrideDescriptors()[0];
    const UpgradeType iron = UpgradeType::IronFactoryCapacity;

    EXPECT_EQ(settings.GetUpgradeEconomyDescriptor(iron, "a", false), baseA);
    EXPECT_EQ(settings.GetUpgradeEconomyDescriptor(iron, "b", false), baseFallback);
    EXPECT_EQ(settings.GetUpgradeEconomyDescriptor(iron, "", false), baseFallback);
    EXPECT_EQ(settings.GetUpgradeEconomyDescriptor(iron, "a", true), overrideA);
    // The only iron override lists "a", so "b" passes it by, finds no base record with its id
    // either and ends at the base record without ids.
    EXPECT_EQ(settings.GetUpgradeEconomyDescriptor(iron, "b", true), baseFallback);
    // An override without ids serves the empty id only; another id falls through to the base list.
    EXPECT_EQ(settings.GetUpgradeEconomyDescriptor(UpgradeType::PlayerBagCapacity, "", true),
              &settings.UpgradeEconomyOverrideDescriptors()[1]);
    EXPECT_EQ(settings.GetUpgradeEconomyDescriptor(UpgradeType::PlayerBagCapacity, "x", true),
              &settings.UpgradeEconomyDescriptors()[3]);
    // Axe has a content record but no economy record in either list, so the result is null even
    // with overrides allowed.
    EXPECT_EQ(settings.GetUpgradeEconomyDescriptor(UpgradeType::Axe, "", true), nullptr);

    EXPECT_EQ(settings.GetUpgradeContentDescriptor(UpgradeType::PlayerPower)->Icon(), "icons/power");
    EXPECT_EQ(settings.GetUpgradeContentDescriptor(UpgradeType::Shovel), nullptr);
}

TEST_F(UpgradeSettingsTest, LiveDescriptorsAreCachedPerTypeAndExactId) {
    IUpgradeDescriptor& typeWide = settings.GetUpgradeDescriptor(UpgradeType::IronFactoryCapacity, "");
    IUpgradeDescriptor& a = settings.GetUpgradeDescriptor(UpgradeType::IronFactoryCapacity, "a");
    EXPECT_EQ(&settings.GetUpgradeDescriptor(UpgradeType::IronFactoryCapacity, "a"), &a);
    // An id differing only in case makes a separate cache entry; it does not fail or return the
    // entry for "a".
    EXPECT_NE(&settings.GetUpgradeDescriptor(UpgradeType::IronFactoryCapacity, "A"), &a);
    EXPECT_NE(&typeWide, &a);

    // Set after both descriptors were made, to show that the level is read from the save and not
    // stored at creation. Both ids share it, since the save keeps one level per type.
    save.levels[UpgradeType::IronFactoryCapacity] = 1;
    EXPECT_EQ(typeWide.CurrentLevel(), 1);
    EXPECT_EQ(a.CurrentLevel(), 1);
    // Level 1 of the base record without ids, [50]; the override lists "a" and so does not serve
    // the empty id.
    EXPECT_FLOAT_EQ(typeWide.GetCurrentLevelValue(), 50.0f);
    EXPECT_FLOAT_EQ(a.GetCurrentLevelValue(), 7.0f);  // the override for "a"
}

TEST_F(UpgradeSettingsTest, LiveDescriptorReadsJoinBothRecordsAndTheSave) {
    IUpgradeDescriptor& power = settings.GetUpgradeDescriptor(UpgradeType::PlayerPower, "");
    EXPECT_EQ(power.UpgradeType(), UpgradeType::PlayerPower);
    EXPECT_EQ(power.Icon(), "icons/power");  // the first content record of the type
    EXPECT_EQ(power.BoostIcon(), "icons/power_boost");
    EXPECT_EQ(power.NameKey(), "upgrade_power");
    EXPECT_EQ(power.InitialLevel(), 1);
    EXPECT_EQ(power.MaxLevel(), 10);

    save.levels[UpgradeType::PlayerPower] = 1;
    EXPECT_FLOAT_EQ(power.GetCurrentLevelValue(), 1.0f);
    // The next level is 2, whose price is the second entry.
    EXPECT_EQ(power.GetNextLevelPrice(), ResourceSet(ResourceType::Money, 20));
    save.levels[UpgradeType::PlayerPower] = 4;
    // Level 4 lies one past [1, 2, 4], so the last step is added once: 4 + 2 = 6. The next price,
    // for level 5, is clamped to the second and last entry, hence 20 again.
    EXPECT_FLOAT_EQ(power.GetCurrentLevelValue(), 6.0f);
    EXPECT_EQ(power.GetNextLevelPrice(), ResourceSet(ResourceType::Money, 20));
}

TEST_F(UpgradeSettingsTest, MissingRecordsAreLoggedAndTheDescriptorStaysUsable) {
    // Must exist before the descriptors are requested, because a missing record is logged while
    // the descriptor is being made. The message names the type but not the id.
    LogCapture log;
    IUpgradeDescriptor& shovel = settings.GetUpgradeDescriptor(UpgradeType::Shovel, "x");
    IUpgradeDescriptor& axe = settings.GetUpgradeDescriptor(UpgradeType::Axe, "");  // content only
    EXPECT_EQ(log.Messages(LogType::Error),
              (std::vector<std::string>{"Upgrade settings for Shovel was not found!",
                                        "Upgrade settings for Axe was not found!"}));
    EXPECT_EQ(&settings.GetUpgradeDescriptor(UpgradeType::Shovel, "x"), &shovel);
    EXPECT_EQ(shovel.Icon(), "");
    // Without an economy record the limit reads 0, not the INT_MAX that a default record would
    // give.
    EXPECT_EQ(shovel.MaxLevel(), 0);
    EXPECT_FLOAT_EQ(axe.GetValue(3), 0.0f);
    EXPECT_EQ(axe.GetNextLevelPrice(), ResourceSet(ResourceType::Money, 0));
    EXPECT_FALSE(shovel.IsLockedByMission());
}

TEST_F(UpgradeSettingsTest, SaveUpgradeRaisesEveryDescriptorOfThatTypeOnly) {
    int ironEvents = 0;
    int powerEvents = 0;
    auto c1 =
        settings.GetUpgradeDescriptor(UpgradeType::IronFactoryCapacity, "").UpgradeApplied().Connect([&] {
            ++ironEvents;
        });
    auto c2 =
        settings.GetUpgradeDescriptor(UpgradeType::IronFactoryCapacity, "a").UpgradeApplied().Connect([&] {
            ++ironEvents;
        });
    auto c3 = settings.GetUpgradeDescriptor(UpgradeType::PlayerPower, "").UpgradeApplied().Connect([&] {
        ++powerEvents;
    });

    // The save raises a single event with the type; each descriptor compares it with its own type
    // and passes it on through its own UpgradeApplied. Both iron ids therefore fire, and power
    // stays silent.
    save.AddLevel(UpgradeType::IronFactoryCapacity);
    EXPECT_EQ(ironEvents, 2);
    EXPECT_EQ(powerEvents, 0);
    EXPECT_EQ(save.upgradeApplied.HandlerCount(), 3u);  // one subscription per descriptor
}

TEST_F(UpgradeSettingsTest, ReapplyAfterAnOverlayRebindsEveryDescriptorAndRaisesEachOnce) {
    IUpgradeDescriptor& power = settings.GetUpgradeDescriptor(UpgradeType::PlayerPower, "");
    IUpgradeDescriptor& ironA = settings.GetUpgradeDescriptor(UpgradeType::IronFactoryCapacity, "a");
    std::map<IUpgradeDescriptor*, int> events;
    auto c1 = power.UpgradeApplied().Connect([&] { ++events[&power]; });
    auto c2 = ironA.UpgradeApplied().Connect([&] { ++events[&ironA]; });

    // The overlay replaces each named list as a whole: afterwards one base record is left, for
    // PlayerPower, and no overrides. The iron type thus loses its base records too, although the
    // text does not mention it.
    app::RemoteConfigUtils::ApplyRemoteConfig(settings, R"({
        "_upgradeEconomyDescriptors": [{"_upgradeType": "PlayerPower", "_values": [3, 6, 9], "_maxLevel": 20}],
        "_upgradeEconomyOverrideDescriptors": []})");
    // Until the re-apply the descriptors keep the records they were bound to.
    EXPECT_FLOAT_EQ(power.GetValue(3), 4.0f);
    EXPECT_FLOAT_EQ(ironA.GetValue(1), 7.0f);

    // Created after the overlay, so it holds only what the re-apply logs.
    LogCapture log;
    settings.ReapplyUpgradeDescriptorInstances();
    EXPECT_FLOAT_EQ(power.GetValue(3), 9.0f);
    EXPECT_EQ(power.MaxLevel(), 20);
    EXPECT_EQ(power.InitialLevel(), 0);  // the new record's default, nothing kept of the old one
    EXPECT_EQ(events[&power], 1);
    EXPECT_EQ(events[&ironA], 1);
    // The iron type lost every economy record: logged, and reads give nothing.
    EXPECT_TRUE(log.Contains("Upgrade settings for IronFactoryCapacity was not found!"));
    EXPECT_FLOAT_EQ(ironA.GetValue(1), 0.0f);
    EXPECT_EQ(ironA.GetPrice(1), ResourceSet(ResourceType::Money, 0));
}

TEST_F(UpgradeSettingsTest, ReapplyGoesOnPastAFailingSubscriberAndFollowsTheNewSave) {
    IUpgradeDescriptor& power = settings.GetUpgradeDescriptor(UpgradeType::PlayerPower, "");
    IUpgradeDescriptor& bag = settings.GetUpgradeDescriptor(UpgradeType::PlayerBagCapacity, "");
    int bagEvents = 0;
    auto c1 = power.UpgradeApplied().Connect([] { throw std::runtime_error("subscriber failed"); });
    auto c2 = bag.UpgradeApplied().Connect([&] { ++bagEvents; });

    FakeSave cloudSave;
    // Installing another save does not move existing subscriptions; the descriptors follow it at
    // the next re-apply.
    IUpgradeSaveData::SetCurrent(&cloudSave);
    LogCapture log;
    settings.ReapplyUpgradeDescriptorInstances();
    // The exception is caught for the one descriptor whose subscriber threw, logged once, and does
    // not leave the re-apply.
    EXPECT_EQ(log.Messages(LogType::Exception).size(), 1u);
    EXPECT_TRUE(log.Contains("subscriber failed"));
    EXPECT_EQ(bagEvents, 1);

    // Subscribed to the new save only.
    save.AddLevel(UpgradeType::PlayerBagCapacity);
    EXPECT_EQ(bagEvents, 1);
    EXPECT_FALSE(save.upgradeApplied.HasHandlers());
    // The level is added to the bag, so the throwing subscriber of power is not called here.
    cloudSave.AddLevel(UpgradeType::PlayerBagCapacity);
    EXPECT_EQ(bagEvents, 2);
    EXPECT_EQ(bag.CurrentLevel(), 1);
}

TEST_F(UpgradeSettingsTest, OverlayNeverReachesTheContentRecords) {
    app::RemoteConfigUtils::ApplyRemoteConfig(settings, R"({"_upgradeContentDescriptors": [],
        "_upgradeDescriptorInstances": {}, "_upgradesForVideoMax": 0, "_upgradeScreenTypes": []})");
    // All seven records of kDesigner remain, the second PlayerPower included. The two ordinary
    // keys in the same text do take effect, which shows that the overlay ran and skipped just the
    // keys it does not own.
    EXPECT_EQ(settings.UpgradeContentDescriptors().size(), 7u);
    EXPECT_EQ(settings.UpgradesForVideoMax(), 0);
    EXPECT_EQ(settings.UpgradeTypePosition(UpgradeType::PlayerPower), -1);
}

TEST_F(UpgradeSettingsTest, UpgradeTypesOfAnIsland) {
    using U = UpgradeType;
    // Of these only iron survives: wood has no content record, Shovel is not in
    // _upgradeFactoryTypes, and the second iron is a duplicate.
    missions.handlerTypes = {U::WoodFactoryCapacity, U::IronFactoryCapacity, U::Shovel,
                             U::IronFactoryCapacity};
    struct Case {
        const char* island;
        std::vector<UpgradeType> expected;
    };
    // For "Level2" the sources give bag and power, then Axe and bag again, then iron; sorted by
    // content record this becomes power, iron, bag, Axe. The distant list names FishingRod before
    // Pickaxe but comes out the other way round for the same reason. The lower-case name matches
    // no list, so only the defaults and the iron control are left.
    const Case cases[] = {
        // Blank names give the factory list as it is, content records or not.
        {"", {U::IronFactoryCapacity, U::WoodFactoryCapacity}},
        {"  \t", {U::IronFactoryCapacity, U::WoodFactoryCapacity}},
        // Defaults, the island's list, the handlers' factory types; once each, with content, content order.
        {"Level2", {U::PlayerPower, U::IronFactoryCapacity, U::PlayerBagCapacity, U::Axe}},
        {"Level1", {U::PlayerPower, U::IronFactoryCapacity, U::PlayerBagCapacity}},
        {"DistantIsland_3",
         {U::PlayerPower, U::IronFactoryCapacity, U::PlayerBagCapacity, U::Pickaxe, U::FishingRod}},
        {"distantisland_3", {U::PlayerPower, U::IronFactoryCapacity, U::PlayerBagCapacity}},
    };
    for (const Case& c : cases) EXPECT_EQ(settings.GetUpgradeTypes(c.island), c.expected) << c.island;

    // The position comes from _upgradeScreenTypes alone, independent of any island, so Axe is
    // absent here although "Level2" lists it.
    EXPECT_EQ(settings.UpgradeTypePosition(U::PlayerBagCapacity), 1);
    EXPECT_EQ(settings.UpgradeTypePosition(U::Axe), -1);
}

TEST_F(UpgradeSettingsTest, MissionLock) {
    IUpgradeDescriptor& power = settings.GetUpgradeDescriptor(UpgradeType::PlayerPower, "");
    using Mission = IUpgradeMissions::Mission;
    struct Case {
        const char* name;
        std::optional<Mission> lock;
        std::optional<Mission> current;
        bool locked;
    };
    // The lock name "m_lock" comes from the first PlayerPower content record. A lock whose asset
    // is not found on the level does not block; an unfinished one blocks unless it is itself the
    // current mission.
    const Case cases[] = {
        {"no such mission", std::nullopt, Mission{"m_other", false}, false},
        {"lock completed", Mission{"m_lock", true}, std::nullopt, false},
        {"lock is the current mission", Mission{"m_lock", false}, Mission{"m_lock", false}, false},
        {"another current mission", Mission{"m_lock", false}, Mission{"m_other", false}, true},
        {"no current mission", Mission{"m_lock", false}, std::nullopt, true},
    };
    for (const Case& c : cases) {
        // Without the clear, an asset from an earlier row would remain and a row with no lock
        // mission would still find one. No re-apply is needed between rows, as the missions are
        // asked on each call.
        missions.assets.clear();
        if (c.lock) missions.assets[{"Level1", "m_lock"}] = *c.lock;
        missions.current = c.current;
        EXPECT_EQ(power.IsLockedByMission(), c.locked) << c.name;
    }
    // The last row left an unfinished lock and no current mission, a state that was locked, so the
    // change to unlocked comes from the missing level alone.
    missions.level.reset();  // no mission runner on this level
    EXPECT_FALSE(power.IsLockedByMission());
}

TEST(UpgradeSettings, ProgressiveScreenMoney) {
    UpgradeSettings settings;
    EXPECT_EQ(settings.UpgradeScreenMoneyProgressiveAmount(0), 100);
    EXPECT_EQ(settings.UpgradeScreenMoneyProgressiveAmount(9), 100);
    // 25 claims hold 2 full periods of 10, so 100 + 2 × 10 = 120; 9 claims hold none.
    EXPECT_EQ(settings.UpgradeScreenMoneyProgressiveAmount(25), 120);
    // A period of 0 would otherwise be a division by zero; it turns the progression off, as a
    // negative one does.
    ser::FromJsonText(R"({"_upgradeScreenMoneyProgressionPeriod": 0})", settings);
    EXPECT_EQ(settings.UpgradeScreenMoneyProgressiveAmount(25), 100);
    ser::FromJsonText(R"({"_upgradeScreenMoneyProgressionPeriod": -3})", settings);
    EXPECT_EQ(settings.UpgradeScreenMoneyProgressiveAmount(25), 100);
    ser::FromJsonText(
        R"({"_upgradeScreenMoneyProgressionPeriod": 1, "_upgradeScreenMoneyProgressionStep": 2147483647})",
        settings);
    // 100 + 3 × 2147483647 does not fit an int and saturates instead of wrapping. The result is
    // far above the default _upgradeScreenMoneyAmountMax of 1000000, so this method does not apply
    // that limit.
    EXPECT_EQ(settings.UpgradeScreenMoneyProgressiveAmount(3), INT_MAX);
}

TEST(UpgradeSettings, ACopyTakesTheValuesButNotTheLiveDescriptors) {
    UpgradeSettings original;
    ser::FromJsonText(R"({"_upgradeEconomyDescriptors": [{"_upgradeType": "Axe", "_values": [4]}]})",
                      original);
    IUpgradeDescriptor& axe = original.GetUpgradeDescriptor(UpgradeType::Axe, "");
    UpgradeSettings copy = original;
    EXPECT_EQ(copy.UpgradeEconomyDescriptors().size(), 1u);
    // The copy makes its own descriptor on first use. Sharing the original's would leave it
    // pointing back at the other section, which may be destroyed earlier.
    EXPECT_NE(&copy.GetUpgradeDescriptor(UpgradeType::Axe, ""), &axe);
    EXPECT_EQ(&original.GetUpgradeDescriptor(UpgradeType::Axe, ""), &axe);
}

TEST(UpgradeProgressionDescriptor, FormulaValues) {
    struct Case {
        const char* json;
        int level;
        float expected;
    };
    // The power comes before the addition: 2 × 2² + 1 × 2 = 10. A factor of 1 and a negative
    // addend are both ignored, leaving 2. With a sequence, _valueToAdd is ignored: level 3 is 1 +
    // 1 + 2 = 4, and level 6 repeats the last entry, 1 + 1 + 2 + 2 + 2 + 2 = 10. The factor still
    // applies to the whole sum, (1 + 1 + 1) × 4 = 12. The last row reaches 50 and is capped at 25.
    const Case cases[] = {
        {R"({"_initialValue": 5})", 0, 0.0f},
        {R"({"_initialValue": 5, "_valueToAdd": 2})", 1, 5.0f},
        {R"({"_initialValue": 5, "_valueToAdd": 2})", 4, 11.0f},
        {R"({"_initialValue": 2, "_valueToMul": 2, "_valueToAdd": 1})", 3, 10.0f},
        {R"({"_initialValue": 2, "_valueToMul": 1, "_valueToAdd": -1})", 3, 2.0f},
        {R"({"_initialValue": 1, "_fixedSequence": [1, 2], "_valueToAdd": 100})", 3, 4.0f},
        {R"({"_initialValue": 1, "_fixedSequence": [1, 2]})", 6, 10.0f},
        {R"({"_initialValue": 1, "_fixedSequence": [1], "_valueToMul": 2})", 3, 12.0f},
        {R"({"_initialValue": 1.005, "_maxValue": 100})", 1, 1.0f},
        {R"({"_initialValue": 10, "_valueToAdd": 10, "_maxValue": 25})", 5, 25.0f},
    };
    for (const Case& c : cases) {
        UpgradeProgressionDescriptor record;
        ser::FromJsonText(c.json, record);
        EXPECT_FLOAT_EQ(record.GetValue(c.level), c.expected) << c.json << " at level " << c.level;
    }
}

TEST(SpecialPriceUpgradeProgressionDescriptor, FixedPricesAtStepsElseMoneyInTens) {
    SpecialPriceUpgradeProgressionDescriptor record;
    ser::FromJsonText(R"({"_active": true, "_initialValue": 95, "_valueToAdd": 17, "_maxValue": 300,
        "_priceCapSequenceOffset": 5, "_priceCapSequenceStep": 5,
        "_priceCapSequence": [{"_type": "Gold", "_count": 1}, {"_type": "Gold", "_count": 2}]})",
                      record);
    EXPECT_TRUE(record.Active());
    struct Case {
        int level;
        ResourceSet expected;
    };
    // Level 3 is 95 + 17 × 2 = 129, cut to 120; level 14 is 316, cut to 310 and then capped at
    // 300. Levels 5 and 10 take entries 0 and 1 of the sequence, and level 25 would take entry 4,
    // clamped to the last.
    const Case cases[] = {{0, {ResourceType::Money, 0}},   {1, {ResourceType::Money, 90}},
                          {3, {ResourceType::Money, 120}}, {5, {ResourceType::Gold, 1}},
                          {10, {ResourceType::Gold, 2}},   {25, {ResourceType::Gold, 2}},
                          {14, {ResourceType::Money, 300}}};
    for (const Case& c : cases) EXPECT_EQ(record.GetValue(c.level), c.expected) << "level " << c.level;

    // A step of 0 switches the fixed prices off, even with an entry in the sequence. _active stays
    // false here and GetValue still returns a price, so a caller has to check Active itself.
    SpecialPriceUpgradeProgressionDescriptor noStep;
    ser::FromJsonText(R"({"_initialValue": 10, "_valueToMul": 1000, "_priceCapSequence": [{"_count": 1}]})",
                      noStep);
    EXPECT_EQ(noStep.GetValue(1), ResourceSet(ResourceType::Money, 10));
    // 10 × 1000^99 is beyond the range of float, so the cap has to apply before the conversion to
    // int. INT_MAX is not a multiple of 10, which shows that the cap is not itself truncated to
    // tens.
    EXPECT_EQ(noStep.GetValue(100), ResourceSet(ResourceType::Money, INT_MAX));
}

}  // namespace
}  // namespace wf::settings
