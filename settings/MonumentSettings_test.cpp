/*
 * Checks monument purchases and fossil drops against an in-memory progress, and then the numbers
 * and texts of stat boosts. The monument tests parse a small JSON catalogue, put holdings,
 * missions and times into the fake progress, call a descriptor and compare what the fake, the
 * not-enough flow, the event log and the save services recorded. The flow, the log and the game
 * clock are installed globally, so the fixture puts them in before each test and takes them out
 * afterwards. The boost text tests need the sample game settings loaded from the test data and
 * share a cached per-second pattern, which is reset around each test. The last test needs neither
 * and passes its own inventory tables.
 */
#include "settings/MonumentSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "engine/core/Random.h"
#include "engine/serialization/JsonReader.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "settings/GameEventLog.h"
#include "settings/GameSettings.h"
#include "settings/InventorySettings.h"
#include "settings/NotEnough.h"
#include "storage/save/EquipmentItem.h"
#include "storage/save/ResourcePairs.h"
#include "storage/save/SaveServicesTestSupport.h"

namespace wf::settings {
namespace {

// The player's progress as the save keeps it: storages, completed missions, blueprints, used fossils,
// monument levels (made on first read: 1 when the blueprint is bought, else 0) and times.
class FakeProgress final : public IMonumentProgress {
public:
    // One call to RemoveResource as it was requested: the count is the amount asked for, even
    // where fewer pieces were held.
    struct Removal {
        std::string storage;
        ResourceType type;
        int count;
        std::string placement;
        bool operator==(const Removal&) const = default;
    };

    // Stands for the contents of "PlayerStorage" alone; GetResource answers 0 for another storage
    // id.
    std::map<ResourceType, int> held;
    std::set<std::string> completedMissions;
    std::set<std::string> blueprints;
    std::vector<ResourceType> usedFossils;
    std::map<std::string, int> levels;
    std::map<std::string, DateTime> lastUpgrade;
    std::map<std::string, DateTime> availableSince;
    std::map<std::string, int> boosts;
    std::vector<Removal> removals;
    // The order of the state-changing calls, one "verb id" entry each. Resource removals and used
    // fossils are kept in their own lists, so the order between those and these calls is not
    // recorded.
    std::vector<std::string> calls;

    int GetResource(const std::string& storageId, ResourceType type) override {
        // Indexing the map adds a zero entry for a type not yet held, so an absent resource reads
        // as 0.
        return storageId == MonumentDescriptor::PlayerStorage ? held[type] : 0;
    }
    void RemoveResource(const std::string& storageId, ResourceType type, int count,
                        const std::string& placement) override {
        removals.push_back({storageId, type, count, placement});
        // Capped at what is held, so a holding cannot drop below zero: removing 5 from 3 leaves 0.
        held[type] -= std::min(count, held[type]);
    }
    bool IsMissionCompleted(const std::string& missionId) const override {
        return completedMissions.contains(missionId);
    }
    void PurchaseBlueprintProduct(const std::string& id) override {
        calls.push_back("blueprint " + id);
        blueprints.insert(id);
    }
    void AddUsedFossil(ResourceType type) override { usedFossils.push_back(type); }
    // The blueprint matters only when the record is made; buying it later leaves an existing level
    // alone. So a craft must have the record made at 0 before it buys the blueprint. If the record
    // were first made afterwards, it would start at 1 and the upgrade would take it to 2.
    int GetUpgradeLevel(const std::string& id) override {
        auto [it, made] = levels.try_emplace(id, blueprints.contains(id) ? 1 : 0);
        return it->second;
    }
    void Upgrade(const std::string& id) override {
        calls.push_back("upgrade " + id);
        // The right side of an assignment is evaluated first, so GetUpgradeLevel makes the record
        // before the index on the left could insert a plain 0 and lose the blueprint's level 1.
        levels[id] = GetUpgradeLevel(id) + 1;
    }
    void TrackMonumentsUpgradeTime(const std::string& id) override {
        calls.push_back("time " + id);
        // Reads the same clock the fixture installs, so the stored time is the fixture's current
        // "now".
        lastUpgrade[id] = storage::ResourceMineContainer::GameClockNow();
    }
    std::optional<DateTime> GetMonumentLastUpgradeTime(const std::string& id) const override {
        // An unrecorded time is an empty optional rather than a default date; the upgrade report
        // turns it into -1.
        auto it = lastUpgrade.find(id);
        return it == lastUpgrade.end() ? std::nullopt : std::optional<DateTime>(it->second);
    }
    std::optional<DateTime> GetMonumentUpgradeStartAvailableTime(const std::string& id) const override {
        auto it = availableSince.find(id);
        return it == availableSince.end() ? std::nullopt : std::optional<DateTime>(it->second);
    }
    std::map<std::string, DateTime> MonumentsLastUpgradeTime() const override { return lastUpgrade; }
    void IncrementProductBoost(const std::string& id) override {
        calls.push_back("boost " + id);
        ++boosts[id];
    }
};

// Stands in for the not-enough flow: keeps each request and answers it at once with false, so a
// test can check the callback as soon as the purchase returns.
struct RecordingFlow final : INotEnoughFlow {
    struct Ask {
        ResourceType type;
        int count;
        std::string source;
        bool operator==(const Ask&) const = default;
    };
    std::vector<Ask> asks;
    void Something(ResourceType type, int count, const std::string& source, HintCallback callback) override {
        asks.push_back({type, count, source});
        // Several tests pass an empty callback, and calling an empty std::function throws.
        if (callback) callback(false);
    }
};

struct RecordingLog final : IGameEventLog {
    std::vector<std::string> entries;
    void Log(GameEventType type, const std::string& id, const std::string& data) override {
        // The event type is written as its enum number, and empty data still leaves the space
        // before it, hence the trailing blank in the expected entry.
        entries.push_back(std::to_string(static_cast<int>(type)) + " " + id + " " + data);
    }
};

// A monument of three steps: the craft (50 Money, 2 FossilArmor1 and 1 FossilArmor2), then two upgrades.
constexpr const char* kMonuments = R"({"_monumentDescriptors": [
    {"_type": "Healing", "_id": "monument_spring", "_missionLock": "Level_1_mission_5", "_monumentDropWeight": 1,
     "_fossilsToBuild": [{"_fossilType": "FossilArmor1", "_dropWeight": 1},
                         {"_fossilType": "FossilArmor2", "_dropWeight": 3}],
     "_upgrades": [
        {"_upgradePrice": {"_type": "Money", "_count": 50},
         "_requiredFossils": {"_price": [{"_type": "FossilArmor1", "_count": 2}, {"_type": "FossilArmor2", "_count": 1}]}},
        {"_upgradePrice": {"_type": "Gold", "_count": 3},
         "_requiredFossils": {"_price": [{"_type": "FossilArmor1", "_count": 2}]}},
        {"_upgradePrice": {"_type": "Gold", "_count": 6},
         "_requiredFossils": {"_price": [{"_type": "FossilArmor1", "_count": 2}, {"_type": "FossilArmor2", "_count": 2}]}}],
     "_boosts": [{"_boostType": "HealthRestoreBonus", "_valueToAdd": 1},
                 {"_boostType": "HealthRestoreBonus", "_valueToAdd": 2},
                 {"_boostType": "HealthRestoreBonus", "_valueToAdd": 3},
                 {"_boostType": "HealthRestoreBonus", "_valueToAdd": 4}]},
    {"_type": "Timber", "_id": "monument_timber", "_monumentDropWeight": 3,
     "_fossilsToBuild": [{"_fossilType": "FossilTool1"}],
     "_upgrades": [{"_upgradePrice": {"_type": "Wood", "_count": 10},
                    "_requiredFossils": {"_price": [{"_type": "FossilTool1", "_count": 1}]}}]}
]})";

// Gives each test a freshly parsed catalogue, an empty progress and a clock it can move by hand.
class MonumentTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ser::FromJsonText(kMonuments, settings);
        NotEnough::SetFlow(&flow);
        GameEventLog::SetLog(&log);
        // The lambda reads the member on each call, so assigning to "now" in a test moves the game
        // clock at once.
        storage::ResourceMineContainer::SetGameClock([this] { return now; });
    }
    void TearDown() override {
        // The clock captures the fixture, and the log and flow are its members, so all three are
        // detached before the fixture is destroyed.
        storage::ResourceMineContainer::SetGameClock(nullptr);
        GameEventLog::SetLog(nullptr);
        NotEnough::SetFlow(nullptr);
        EngineTest::TearDown();
    }
    // Dereferences the lookup directly, so it relies on SetUp having loaded a catalogue with this
    // id.
    const MonumentDescriptor& Spring() const { return *settings.GetMonumentDescriptor("monument_spring"); }
    // The purchases' reports, as the recording services saw them.
    std::vector<std::string> Events(const std::string& operation) const { return services.Events(operation); }

    MonumentSettings settings;
    storage::testing::RecordingSaveServices services;
    FakeProgress progress;
    RecordingFlow flow;
    RecordingLog log;
    // A fixed start makes the reported durations exact whole seconds, independent of the machine's
    // clock.
    DateTime now = DateTime(2024, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc);
};

TEST_F(MonumentTest, TheCraftPaysThePriceThenTheFossilsAndRaisesTheLevelByOne) {
    // Money and FossilArmor1 are held in excess and FossilArmor2 exactly, so the removals must
    // follow the step's counts and not the holdings.
    progress.held = {
        {ResourceType::Money, 80}, {ResourceType::FossilArmor1, 3}, {ResourceType::FossilArmor2, 1}};
    ASSERT_EQ(progress.GetUpgradeLevel("monument_spring"), 0) << "the screen reads the level first";
    progress.levels.clear();  // the craft must not rely on an earlier read having made the record

    EXPECT_TRUE(Spring().TryCraftBlueprint(progress, {}, &services));

    const std::string placement = "monument_blueprint_craft";
    // The order is part of the check: the price comes first, then the fossils in the order of the
    // step's list.
    EXPECT_EQ(progress.removals, (std::vector<FakeProgress::Removal>{
                                     {"PlayerStorage", ResourceType::Money, 50, placement},
                                     {"PlayerStorage", ResourceType::FossilArmor1, 2, placement},
                                     {"PlayerStorage", ResourceType::FossilArmor2, 1, placement}}));
    // One entry per fossil kind, not per piece: the two FossilArmor1 consumed add a single entry.
    EXPECT_EQ(progress.usedFossils,
              (std::vector<ResourceType>{ResourceType::FossilArmor1, ResourceType::FossilArmor2}));
    EXPECT_TRUE(progress.blueprints.contains("monument_spring"));
    EXPECT_EQ(progress.GetUpgradeLevel("monument_spring"), 1) << "one level per craft";
    EXPECT_EQ(progress.calls,
              (std::vector<std::string>{"blueprint monument_spring", "upgrade monument_spring"}));
    EXPECT_EQ(log.entries, std::vector<std::string>{"11 monument_spring "});
    EXPECT_TRUE(flow.asks.empty());
    // The price and every fossil paid, by resource type.
    EXPECT_EQ(Events("TrackMonumentBlueprintPurchase"),
              std::vector<std::string>{"monument_spring Money=50 FossilArmor1=2 FossilArmor2=1"});
}

TEST_F(MonumentTest, AShortfallAsksTheNotEnoughFlowAndChangesNothing) {
    struct Case {
        const char* name;
        std::map<ResourceType, int> held;
        RecordingFlow::Ask ask;
    };
    // The first case is short of Money as well (10 of 50), which shows that the fossil wins. In
    // the second, FossilArmor2 is not held at all, so 1 - 0 = 1 is asked for. In the third, one
    // Money is lacking, yet the request is for 50.
    const Case cases[] = {
        // A missing fossil is asked for with the missing amount, before the price.
        {"fossil",
         {{ResourceType::Money, 10}, {ResourceType::FossilArmor1, 1}, {ResourceType::FossilArmor2, 1}},
         {ResourceType::FossilArmor1, 1, "Monument"}},
        {"second fossil",
         {{ResourceType::Money, 80}, {ResourceType::FossilArmor1, 2}},
         {ResourceType::FossilArmor2, 1, "Monument"}},
        // The price is asked for with its full count.
        {"price",
         {{ResourceType::Money, 49}, {ResourceType::FossilArmor1, 2}, {ResourceType::FossilArmor2, 1}},
         {ResourceType::Money, 50, "Monument"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new progress also drops the level record that the previous case's reads made.
        progress = FakeProgress();
        progress.held = c.held;
        flow.asks.clear();
        std::vector<bool> hints;
        EXPECT_FALSE(Spring().TryCraftBlueprint(
            progress, [&](bool shown) { hints.push_back(shown); }, &services));
        EXPECT_EQ(flow.asks, std::vector<RecordingFlow::Ask>{c.ask});
        EXPECT_EQ(hints, std::vector<bool>{false}) << "the flow's answer reaches the hint callback";
        EXPECT_TRUE(progress.removals.empty());
        EXPECT_TRUE(progress.blueprints.empty());
        EXPECT_EQ(progress.GetUpgradeLevel("monument_spring"), 0);
    }
    // Neither the log nor the services are cleared inside the loop, so these two checks cover all
    // the cases together.
    EXPECT_TRUE(log.entries.empty());
    EXPECT_TRUE(services.Events().empty());

    // Without a flow installed the shortfall is still refused.
    NotEnough::SetFlow(nullptr);
    // The progress still holds the last case, 49 Money against a price of 50, and the callback is
    // empty.
    EXPECT_FALSE(Spring().TryCraftBlueprint(progress, {}, &services));
}

TEST_F(MonumentTest, UpgradesWalkTheStepsUpToTheMaximumLevel) {
    progress.blueprints.insert("monument_spring");  // level 1 on first read
    // The fossils are exactly enough for both upgrades: 2 + 2 FossilArmor1 and 0 + 2 FossilArmor2.
    // The Gold goes from 20 to 17 and then to 11.
    progress.held = {
        {ResourceType::Gold, 20}, {ResourceType::FossilArmor1, 4}, {ResourceType::FossilArmor2, 2}};
    progress.availableSince["monument_spring"] = now.AddSeconds(-90);
    // Another monument's time, which only the last of the three reported durations may use.
    progress.lastUpgrade["monument_timber"] = now.AddSeconds(-30);

    EXPECT_FALSE(Spring().IsMaxLevel(progress));
    EXPECT_TRUE(Spring().TryUpgrade(progress, {}, "museum", &services));
    EXPECT_EQ(progress.GetUpgradeLevel("monument_spring"), 2);
    EXPECT_EQ(progress.held[ResourceType::Gold], 17);
    EXPECT_EQ(progress.held[ResourceType::FossilArmor1], 2);
    // The time is recorded after the report has been made. Were it stored earlier, the report's
    // first duration would be 0 instead of -1.
    EXPECT_EQ(progress.calls, (std::vector<std::string>{"time monument_spring", "upgrade monument_spring",
                                                        "boost monument_spring"}));
    // The new level and the source; since its own last upgrade (none), since it became available, since
    // any monument's last upgrade.
    EXPECT_EQ(Events("TrackMonumentBuildOrUpgrade"),
              std::vector<std::string>{"monument_spring 2 museum built -1 90 30"});

    now = now.AddSeconds(600);
    EXPECT_TRUE(Spring().TryUpgrade(progress, {}, "museum", &services));
    const auto built = Events("TrackMonumentBuildOrUpgrade");
    ASSERT_EQ(built.size(), 2u);
    // The monument's own last upgrade is 600 seconds old. The available time was not moved, so it
    // gives 90 + 600 = 690. The last figure follows the newest upgrade of any monument, now this
    // one's 600 and not the other's 630.
    EXPECT_EQ(built[1], "monument_spring 3 museum built 600 690 600");

    // Level 3 of three steps: the maximum; nothing more is touched.
    EXPECT_TRUE(Spring().IsMaxLevel(progress));
    EXPECT_FALSE(Spring().IsEnoughParts(progress));
    progress.calls.clear();
    progress.removals.clear();
    // Refilled generously, so that the refusal can come only from the maximum level and not from a
    // shortfall.
    progress.held = {
        {ResourceType::Gold, 99}, {ResourceType::FossilArmor1, 9}, {ResourceType::FossilArmor2, 9}};
    EXPECT_FALSE(Spring().TryUpgrade(progress, {}, "museum", &services));
    EXPECT_TRUE(progress.calls.empty());
    EXPECT_TRUE(progress.removals.empty());
    // The maximum level is refused without asking the not-enough flow.
    EXPECT_TRUE(flow.asks.empty());
}

TEST_F(MonumentTest, DescriptorReads) {
    const MonumentDescriptor& spring = Spring();
    EXPECT_EQ(spring.BoostType(), StatType::HealthRestoreBonus);
    ASSERT_TRUE(spring.GetCraftPrice().has_value());
    EXPECT_EQ(*spring.GetCraftPrice(), ResourceSet(ResourceType::Money, 50));
    // Boost and step indexes are clamped at both ends: 10 becomes index 3, -1 becomes 0, and step
    // 7 below becomes index 2, the one costing 6 Gold.
    EXPECT_EQ(spring.GetBoost(10).ValueToAdd(), 4.0f) << "the fourth of four boosts";
    EXPECT_EQ(spring.GetBoost(-1).ValueToAdd(), 1.0f);
    EXPECT_EQ(spring.GetMonumentUpgradeDescriptor(7)->UpgradePrice(), ResourceSet(ResourceType::Gold, 6));
    EXPECT_TRUE(settings.HasMonumentDescriptor("monument_spring"));
    EXPECT_FALSE(settings.HasMonumentDescriptor("MONUMENT_SPRING"));
    EXPECT_EQ(settings.GetMonumentDescriptor(MonumentType::Timber)->Id(), "monument_timber");
    EXPECT_EQ(settings.GetMonumentDescriptor(MonumentType::Sun), nullptr);

    EXPECT_FALSE(spring.IsMonumentAvailable(progress));
    progress.completedMissions.insert("Level_1_mission_5");
    EXPECT_TRUE(spring.IsMonumentAvailable(progress));
    // This monument has no mission lock in the catalogue, so it is available whatever missions are
    // completed.
    EXPECT_TRUE(settings.GetMonumentDescriptor("monument_timber")->IsMonumentAvailable(progress));

    // FossilArmor1 is needed 2 per level over three levels: level 1 reached (2 consumed).
    progress.blueprints.insert("monument_spring");
    const FossilData& armor = spring.FossilsToBuild()[0];
    // The steps need 2 + 2 + 2 = 6 pieces. At level 1 only entry 0 counts as consumed, so 2 + 3
    // held makes 5, and a fourth held piece reaches 6.
    progress.held[ResourceType::FossilArmor1] = 3;
    EXPECT_FALSE(armor.IsAllFossilsDroped(spring, progress)) << "5 of 6";
    progress.held[ResourceType::FossilArmor1] = 4;
    EXPECT_TRUE(armor.IsAllFossilsDroped(spring, progress));
    // FossilArmor2 needs 1 + 0 + 2 = 3 pieces; 1 is consumed and none is held. One unfinished
    // fossil is enough to keep the whole monument dropping.
    EXPECT_FALSE(spring.IsAllFossilsDroped(progress)) << "FossilArmor2 still drops";

    // Without upgrades nothing can be crafted.
    MonumentSettings bare;
    ser::FromJsonText(R"({"_monumentDescriptors": [{"_id": "bare"}]})", bare);
    const MonumentDescriptor& empty = *bare.GetMonumentDescriptor("bare");
    EXPECT_FALSE(empty.GetCraftPrice().has_value());
    EXPECT_EQ(empty.GetMonumentUpgradeDescriptor(0), nullptr);
    EXPECT_EQ(empty.BoostType(), StatType::None);
    EXPECT_FALSE(empty.TryCraftBlueprint(progress, {}, &services));
    EXPECT_FALSE(empty.TryUpgrade(progress, {}, "museum", &services));
    // Capturing starts only here, so the single error counted below belongs to GetBoost on an
    // empty boost list.
    LogCapture capture;
    EXPECT_EQ(empty.GetBoost(0).Stat(), StatType::None);
    EXPECT_EQ(capture.Messages(LogType::Error).size(), 1u);
}

TEST_F(MonumentTest, FossilDropsFollowTheWeights) {
    // Unlocks the spring; otherwise the timber monument would be the only candidate and take every
    // drop.
    progress.completedMissions.insert("Level_1_mission_5");
    // A fixed seed makes the sample repeatable, so the tolerances below cannot fail by chance from
    // run to run.
    Random::InitState(7);
    std::map<ResourceType, int> drops;
    // Drawing does not add the fossil to the holdings, so all 4000 draws see the same candidates
    // and weights.
    for (int i = 0; i < 4000; ++i) ++drops[settings.GetAvailableFossilForDrop(progress)];
    // Monument weights 1 and 3; within the spring its fossils weigh 1 and 3.
    EXPECT_NEAR(drops[ResourceType::FossilTool1] / 4000.0, 0.75, 0.03);
    // The two draws multiply: 1/4 for the monument times 1/4 for the fossil is 0.0625, about 250
    // of the 4000 draws. FossilArmor2 gets 0.1875, about 750.
    EXPECT_NEAR(drops[ResourceType::FossilArmor1] / 4000.0, 0.25 * 0.25, 0.02);
    EXPECT_NEAR(drops[ResourceType::FossilArmor2] / 4000.0, 0.25 * 0.75, 0.03);

    // A monument whose fossils have all dropped is never chosen; with no candidate the drop is None.
    progress.held[ResourceType::FossilTool1] = 1;
    // The timber monument has one step needing one FossilTool1, so the single held piece completes
    // it and leaves the spring as the only candidate.
    for (int i = 0; i < 200; ++i)
        EXPECT_NE(settings.GetAvailableFossilForDrop(progress), ResourceType::FossilTool1);
    // Locks the spring again while the timber monument is still complete, which leaves no
    // candidate.
    progress.completedMissions.clear();
    EXPECT_EQ(settings.GetAvailableFossilForDrop(progress), ResourceType::None);
}

// Boost texts read the loaded settings' equipment section and the localized per-second pattern.
class BoostTextTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app::NimboGameSettings<>::ResetForTests();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // loaded settings.
        ASSERT_NE(GameSettings::Instance(), nullptr);
        Boost::ResetForTests();
    }
    void TearDown() override {
        // The per-second pattern is cached beyond a single boost, so it is dropped here lest a
        // later test see this one's text.
        Boost::ResetForTests();
        app::NimboGameSettings<>::ResetForTests();
        Resources::Reset();
        EngineTest::TearDown();
    }
    storage::testing::RecordingSaveServices texts;
};

TEST_F(BoostTextTest, MultipliersShowPercentagesAndAdditiveValuesTheirScaledValue) {
    struct Case {
        Boost boost;
        std::string text;
    };
    // A multiplier shows its distance from 1, so 1.25 gives 25%. Effects as tiny as 0.005% or
    // 0.005 give an empty text, and additive values are rounded to two decimals, without trailing
    // zeros.
    const Case cases[] = {
        {Boost::Create(StatType::AttackPowerBonus, 0.0f, 1.25f), "+25%"},
        {Boost::Create(StatType::AttackPowerBonus, 0.0f, 1.00005f), ""},
        {Boost::Create(StatType::WoodBonus, 0.005f, 1.0f), ""},
        {Boost::Create(StatType::WoodBonus, 2.5f, 1.0f), "2.5"},
        {Boost::Create(StatType::WoodBonus, 1.256f, 1.0f), "1.26"},
    };
    LogCapture capture;
    for (const Case& c : cases) EXPECT_EQ(c.boost.ToString(&texts), c.text) << c.boost.ValueToAdd();
    // The sample equipment section scales a Rare level 3 item by 1.5 × (0.15 × 2 + 1).
    EXPECT_EQ(Boost::Create(StatType::WoodBonus, 2.0f, 1.0f).ToString(ItemRarity::Rare, 3, false, &texts),
              "3.9");
    // The boost decides only the format; the number shown is the argument. Its own multiplier of
    // 1.5 would read 50%, but 0.125 gives 12.5%. An additive boost shows the same 0.125 rounded to
    // 0.13.
    EXPECT_EQ(Boost::FormatValue(Boost::Create(StatType::DropChance, 0, 1.5f), 0.125f, &texts), "+12.5%");
    EXPECT_EQ(Boost::FormatValue(Boost::Create(StatType::DropChance, 1, 1), 0.125f, &texts), "0.13");
    EXPECT_EQ(Boost::FormatPlusCountValue(3.4f), "+3");
    EXPECT_TRUE(capture.Messages(LogType::Error).empty());
}

// An owned item gives its rarity, its level clamped to the rarity's cap (30 for Rare in the sample
// equipment section) and its legacy flag (a first-generation id).
TEST_F(BoostTextTest, AnItemGivesItsRarityClampedLevelAndLegacyFlag) {
    struct Case {
        storage::EquipmentItem item;
        float value;
        const char* text;
    };
    // The level factor counts differently: an ordinary item uses the level minus one, so level 3
    // adds 2 × 0.15, while a legacy item uses the level itself, 3 × 0.02.
    const Case cases[] = {
        {{"axe", ItemRarity::Rare, 3}, 3.9f, "3.9"},             // 1.5 × 2 × (0.15 × 2 + 1)
        {{"axe", ItemRarity::Rare, 999}, 16.05f, "16.05"},       // level 30: 1.5 × 2 × (0.15 × 29 + 1)
        {{"wooden_sword", ItemRarity::Rare, 3}, 3.18f, "3.18"},  // legacy: 2 × 1.5 × (3 × 0.02 + 1)
    };
    const Boost wood = Boost::Create(StatType::WoodBonus, 2.0f, 1.0f);
    // Carries an additive 2 as well, which must not show: once there is a multiplier, the value is
    // 1.25 - 1 = 0.25.
    const Boost percent = Boost::Create(StatType::DropChance, 2.0f, 1.25f);
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(wood.GetBonusValue(c.item), c.value) << c.text;
        EXPECT_FLOAT_EQ(wood.GetValue(c.item), c.value) << c.text;
        EXPECT_EQ(wood.ToString(c.item, &texts), c.text);
        EXPECT_FLOAT_EQ(percent.GetValue(c.item), 0.25f) << "a multiplier ignores the item";
        EXPECT_EQ(percent.ToString(c.item, &texts), "+25%");
    }
}

TEST_F(BoostTextTest, HealthRestoreShowsThePerSecondText) {
    const Boost restore = Boost::Create(StatType::HealthRestoreBonus, 2.0f, 1.0f);
    // Before the localization is ready, and without texts, the key stands in and nothing is cached.
    texts.ready = false;
    EXPECT_EQ(Boost::PerSecondString(&texts), Boost::PerSecondKey);
    EXPECT_EQ(Boost::PerSecondString(nullptr), Boost::PerSecondKey);
    texts.ready = true;
    texts.texts = {{Boost::PerSecondKey, "{0}/s"}};
    EXPECT_EQ(restore.ToString(&texts), "2/s");
    EXPECT_EQ(Boost::FormatPerSecondValue(0.5f, &texts), "0.5/s");
    // Cached once given: later texts are not asked again.
    texts.texts.clear();
    // With null texts this would give the bare key, as above, had the pattern not been cached by
    // the earlier calls.
    EXPECT_EQ(Boost::FormatPerSecondValue(0.5f, nullptr), "0.5/s");
}

TEST(Boost, ValuesScaleWithRarityAndLevel) {
    InventorySettings inventory;
    ser::FromJsonText(
        R"({"_itemsRarityMultipliers": [1, 1.2, 1.5], "_itemsRarityLevelMultipliers": [0.1, 0.1, 0.2]})",
        inventory);
    const Boost boost = Boost::Create(StatType::HealthBonus, 10.0f, 1.0f);
    // Rare takes the third entry of both tables: 10 × 1.5 = 15 at level 1, and 10 × 1.5 × (0.2 × 2
    // + 1) = 21 at level 3.
    EXPECT_FLOAT_EQ(boost.GetBonusValue(ItemRarity::Rare, 1, false, inventory), 15.0f);
    EXPECT_FLOAT_EQ(boost.GetBonusValue(ItemRarity::Rare, 3, false, inventory), 21.0f);
    EXPECT_FLOAT_EQ(boost.GetBonusValue(ItemRarity::Mythic, 1, false, inventory), 15.0f)
        << "clamped to the last";
    // Legacy items gain from level 1 on: 10 × 1.5 × 1.02 = 15.3. Mythic is not clamped to the last
    // entry here but gets a factor of 1, so 10 × 1.02 = 10.2.
    EXPECT_FLOAT_EQ(boost.GetBonusValue(ItemRarity::Rare, 1, true, inventory), 15.3f);
    EXPECT_FLOAT_EQ(boost.GetBonusValue(ItemRarity::Mythic, 1, true, inventory), 10.2f);

    // Both parts add up separately: 1 + 2 = 3 for the value, and 1.1 + 0.15 = 1.25 for the
    // multiplier, which is read back as 0.25.
    Boost summed = Boost::Create(StatType::DropChance, 1.0f, 1.1f);
    summed.AddBonusValue(2.0f);
    summed.AddMultiplier(0.15f);
    EXPECT_FLOAT_EQ(summed.ValueToAdd(), 3.0f);
    EXPECT_TRUE(summed.IsMultiplier());
    EXPECT_FLOAT_EQ(summed.GetMultiplier(), 0.25f);
    // A multiplier below 1 reads as 0, not as -0.5.
    EXPECT_EQ(Boost::Create(StatType::DropChance, 0.0f, 0.5f).GetMultiplier(), 0.0f);

    // Emptied remote tables leave the value unscaled and say so.
    InventorySettings hollow;
    LogCapture capture;
    // With both tables empty neither rarity nor level has an effect, so level 4 still gives the
    // plain 10, with two errors logged.
    EXPECT_FLOAT_EQ(boost.GetBonusValue(ItemRarity::Epic, 4, false, hollow), 10.0f);
    EXPECT_EQ(capture.Messages(LogType::Error).size(), 2u);
}

}  // namespace
}  // namespace wf::settings
