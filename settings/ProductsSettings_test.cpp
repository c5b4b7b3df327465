/*
 * Checks the price, blueprint and content lookups of ProductsSettings, and the descriptor, page
 * and resource types beside it, against JSON texts with known answers. Most tests start from a
 * fixture that loads one shared section in two passes, first the ordinary fields and then the
 * designer fields. A test may then lay a remote configuration over it and look again. Prices are
 * validated and the page index is built on first use, so the order of calls inside a test matters:
 * logs, clock values and flags are set up or read before the lookup that triggers the work.
 */
#include "settings/ProductsSettings.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/RemoteConfigUtils.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"

namespace wf::settings {
namespace {

using app::RemoteConfigUtils::ApplyRemoteConfig;

// A small designer section: two pages ("Shared" first), an override of a page price, an endless and a
// multi-stage product, blueprints with their prices and content.
constexpr const char* kDesignerSection = R"({
    "_productContentDescriptors": [
        {"_id": "house", "_icon": "Products/house"},
        {"_id": "well", "_icon": ""}
    ],
    "_productTextDescriptors": [{"_id": "house", "_purchaseMessage": "house_bought"}],
    "_productPriceDescriptorsPages": [
        {"_name": "Shared", "_priceDescriptors": [
            {"_id": "house", "_price": [{"_type": "Wood", "_count": 20}], "_xp": 5,
             "_blueprintRequired": true, "_lockedProducts": ["hut"], "_parentProducts": ["camp"]},
            {"_id": "well", "_price": [{"_type": "Stone", "_count": 8}], "_xp": 2}
        ]},
        {"_name": "Island_2", "_priceDescriptors": [
            {"_id": "pier", "_price": [{"_type": "Fish2", "_count": 5}, {"_type": "Wood", "_count": 3},
                                       {"_type": "Wood", "_count": 7}], "_xp": 9}
        ]}
    ],
    "_priceDescriptorsOverrides": [
        {"_id": "well", "_price": [{"_type": "Stone", "_count": 4}], "_xp": 1}
    ],
    "_endlessPriceDescriptors": [
        {"_id": "fence", "_price": [{"_type": "Wood", "_count": 100}, {"_type": "Stone", "_count": 50}],
         "_blueprintRequired": true,
         "_priceProgress": [{"_progress": [{"_type": "Wood", "_count": 10}]},
                            {"_progress": [{"_type": "Wood", "_count": 25}]}],
         "_endlessAdditionalProgress": {"_progress": [{"_type": "Wood", "_count": 40}]},
         "_endlessMultiplierProgress": {"_progress": [{"_type": "Wood", "_count": 5}]},
         "_endlessProgress": true}
    ],
    "_multyStagePriceDescriptors": [
        {"_id": "tower", "_prices": [{"_price": [{"_type": "Wood", "_count": 10}]},
                                     {"_price": [{"_type": "Stone", "_count": 20}]}]}
    ],
    "_blueprintContentDescriptors": [{"_id": "bp_boat", "_icon": "Blueprints/boat", "_nameKey": "bp_boat_name"}],
    "_blueprintPrices": [{"_type": "Gold", "_count": 1}, {"_type": "Gold", "_count": 3},
                         {"_type": "Gold", "_count": 6}],
    "_blueprintCraftPrices": [{"_id": "bp_boat", "_price": {"_type": "Diamond", "_count": 2}},
                              {"_id": "bp_raft"}],
    "_junkPriceDescriptors": [{"_id": "old_house"}],
    "_prepurchasedTrees": true,
    "_mapPurchaseTimeout": 120
})";

// Both passes read the same text. The first fills the fields that a remote overlay can also
// change, the second fills those that only ReadDesignerFields reads, such as the icons. Without
// the second pass the icon and blueprint content lookups would find nothing.
void LoadDesignerSection(ProductsSettings& settings, const char* text) {
    ser::FromJsonText(text, settings);
    nlohmann::json designer = nlohmann::json::parse(text);
    ser::JsonReader reader(designer, nullptr);
    settings.ReadDesignerFields(reader);
}

// Names the vector type, because a bare braced list cannot be an operand of EXPECT_EQ. The call's
// parentheses also keep the commas inside the braces from splitting the macro's arguments.
std::vector<ResourceSet> Sets(std::initializer_list<ResourceSet> sets) {
    return std::vector<ResourceSet>(sets);
}

// GoogleTest creates a new fixture object for each test, so an overlay or an index edit in one
// test does not reach the settings of the next.
class ProductsSettingsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, before anything is loaded.
        EngineTest::SetUp();
        LoadDesignerSection(settings, kDesignerSection);
    }
    ProductsSettings settings;
};

// Settings that have read nothing must answer each lookup with null, false or an empty optional.
// The timeout of 300 differs from the section's 120, so the loading test can tell a value that was
// read from one left at its default.
TEST(ProductsSettings, ConstructorDefaults) {
    ProductsSettings settings;
    EXPECT_FLOAT_EQ(settings.MapPurchaseTimeout(), 300.0f);
    EXPECT_FALSE(settings.PrepurchasedTrees());
    EXPECT_EQ(settings.GetProductPriceDescriptor("house", true), nullptr);
    EXPECT_EQ(settings.GetProductPrice("house", false), nullptr);
    EXPECT_TRUE(settings.ProductPriceDescriptorsIndex().empty());
    EXPECT_FALSE(settings.IsBlueprintRequiredForProduct("house"));
    EXPECT_FALSE(settings.GetEndlessProductPrice("fence", 0).has_value());
    EXPECT_EQ(settings.GetMultyStageProductPrice("tower", 0), nullptr);
}

TEST_F(ProductsSettingsTest, ReadsTheSectionAndItsDesignerData) {
    EXPECT_TRUE(settings.PrepurchasedTrees());
    EXPECT_FLOAT_EQ(settings.MapPurchaseTimeout(), 120.0f);
    ASSERT_EQ(settings.ProductPriceDescriptorsPages().size(), 2u);
    EXPECT_EQ(settings.JunkPriceDescriptors().size(), 1u);

    ASSERT_NE(settings.GetProductIcon("house"), nullptr);
    EXPECT_EQ(*settings.GetProductIcon("house"), "Products/house");
    EXPECT_EQ(settings.GetProductIcon("well"), nullptr);  // content without an icon
    // The pier has a price on a page but no content entry at all. It gives the same null as an
    // entry with an empty icon, so callers need a single check.
    EXPECT_EQ(settings.GetProductIcon("pier"), nullptr);
    ASSERT_NE(settings.GetProductPurchaseMessage("house"), nullptr);
    EXPECT_EQ(*settings.GetProductPurchaseMessage("house"), "house_bought");
    EXPECT_EQ(settings.GetProductPurchaseMessage("well"), nullptr);

    const BlueprintContentDescriptor* boat = settings.GetBlueprintContentDescriptor("bp_boat");
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->NameKey(), "bp_boat_name");
    ASSERT_NE(settings.GetBlueprintIcon("bp_boat"), nullptr);
    EXPECT_EQ(*settings.GetBlueprintIcon("bp_boat"), "Blueprints/boat");
    // bp_raft appears among the craft prices only. Having a price does not make up for missing
    // blueprint content.
    EXPECT_EQ(settings.GetBlueprintIcon("bp_raft"), nullptr);

    ASSERT_NE(settings.GetLockedProducts("house"), nullptr);
    EXPECT_EQ(*settings.GetLockedProducts("house"), std::vector<std::string>{"hut"});
    EXPECT_EQ(*settings.GetParentProducts("house"), std::vector<std::string>{"camp"});
    EXPECT_TRUE(settings.IsBlueprintRequiredForProduct("house"));
    EXPECT_EQ(settings.GetLockedProducts("nothing"), nullptr);
    EXPECT_TRUE(settings.IsBlueprintRequiredForEndlessProduct("fence"));
    // The endless check looks only at endless products. The house needs a blueprint according to
    // its page, as checked above, and still gives false here.
    EXPECT_FALSE(settings.IsBlueprintRequiredForEndlessProduct("house"));
}

// The well is priced twice: 8 Stone and 2 XP on the Shared page, 4 Stone and 1 XP in the
// overrides. The flag decides which record is returned, and the two are never mixed field by
// field.
TEST_F(ProductsSettingsTest, OverridesWinOnlyWhenAllowed) {
    const ProductEconomyDescriptor* withOverride = settings.GetProductPriceDescriptor("well", true);
    const ProductEconomyDescriptor* pageOnly = settings.GetProductPriceDescriptor("well", false);
    ASSERT_NE(withOverride, nullptr);
    ASSERT_NE(pageOnly, nullptr);
    EXPECT_EQ(withOverride->XP(), 1);
    EXPECT_EQ(pageOnly->XP(), 2);
    EXPECT_EQ(*settings.GetProductPrice("well", true), Sets({{ResourceType::Stone, 4}}));
    EXPECT_EQ(*settings.GetProductPrice("well", false), Sets({{ResourceType::Stone, 8}}));
    // The index never holds overrides.
    EXPECT_EQ(settings.ProductPriceDescriptorsIndex().at("well").Descriptor, pageOnly);
    // The three entries are house, well and pier. The override of the well adds no fourth one.
    EXPECT_EQ(settings.ProductPriceDescriptorsIndex().size(), 3u);

    EXPECT_TRUE(settings.ContainsProductPriceDescriptor("pier", false));
    EXPECT_FALSE(settings.ContainsProductPriceDescriptor("nothing", true));
    // The house is on a page but not among the overrides, and this getter does not fall back to
    // the page.
    EXPECT_EQ(settings.GetProductPriceOverrideDescriptor("house"), nullptr);

    // An override of an id that no page has is found only with overrides allowed.
    ApplyRemoteConfig(settings, R"({"_priceDescriptorsOverrides": [{"_id": "statue", "_xp": 7}]})");
    EXPECT_TRUE(settings.ContainsProductPriceDescriptor("statue", true));
    EXPECT_FALSE(settings.ContainsProductPriceDescriptor("statue", false));
    EXPECT_EQ(settings.GetProductPriceDescriptor("statue", false), nullptr);
    // The replaced list no longer overrides the well.
    EXPECT_EQ(settings.GetProductPriceDescriptor("well", true)->XP(), 2);
}

// The fingerprint is the clock's time in Unix seconds at the moment the index was built. Fixing
// the clock gives it a known value and makes a rebuild visible.
TEST_F(ProductsSettingsTest, TheIndexRecordsThePageAndIsBuiltOnce) {
    DeviceClock::SetOverride(
        [] { return DeviceClock::UnixEpochTicks + 1'700'000'000 * DeviceClock::TicksPerSecond; });
    // Zero means that no index exists yet. Reading the fingerprint does not build one, so this
    // check has to come before the first lookup.
    EXPECT_EQ(settings.ProductPriceDescriptorsIndexFingerprint(), 0);
    // This call builds the index and stamps it. The reference is kept so that its address can be
    // compared after the overlay.
    const auto& index = settings.ProductPriceDescriptorsIndex();
    EXPECT_EQ(settings.ProductPriceDescriptorsIndexFingerprint(), 1'700'000'000);
    ASSERT_TRUE(index.contains("pier"));
    // An entry holds the page next to the descriptor, so a caller can tell a shared product from
    // one of an island without searching the pages again.
    EXPECT_EQ(index.at("pier").Page->Id(), "Island_2");
    EXPECT_TRUE(index.at("house").Page->IsShared());

    // Later lookups and overlays use the same index.
    DeviceClock::SetOverride(
        [] { return DeviceClock::UnixEpochTicks + 1'800'000'000 * DeviceClock::TicksPerSecond; });
    // The clock now shows a later time, so an index rebuilt by the overlay or by the next lookup
    // would carry 1'800'000'000. The empty page list in this text has no effect, while the empty
    // override list is applied.
    ApplyRemoteConfig(settings, R"({"_priceDescriptorsOverrides": [], "_productPriceDescriptorsPages": []})");
    EXPECT_NE(settings.GetProductPriceDescriptor("pier", true), nullptr);  // pages are not a key
    EXPECT_EQ(&settings.ProductPriceDescriptorsIndex(), &index);
    EXPECT_EQ(settings.ProductPriceDescriptorsIndexFingerprint(), 1'700'000'000);

    // Editor maintenance: remove, add back, a duplicate fails, a cleared index is built anew.
    const ProductEconomyDescriptor& pier = *settings.GetProductPriceDescriptor("pier", false);
    // The descriptor lives in its page and not in the index, so the reference to the pier stays
    // usable after the entry is removed and can be added back.
    settings.RemovePriceDescriptorFromIndex(pier);
    EXPECT_FALSE(settings.ContainsProductPriceDescriptor("pier", false));
    settings.AddPriceDescriptorToIndex(pier, settings.ProductPriceDescriptorsPages()[1]);
    EXPECT_TRUE(settings.ContainsProductPriceDescriptor("pier", false));
    // The pier is back in the index at this point. Adding a second entry under the same id throws
    // instead of replacing the first one.
    EXPECT_THROW(settings.AddPriceDescriptorToIndex(pier, settings.ProductPriceDescriptorsPages()[1]),
                 std::invalid_argument);
    settings.ClearPriceDescriptorsIndex();
    // Clearing drops the index but not the pages. This read builds it again from them, finds the
    // same three products and stamps the later clock time.
    EXPECT_EQ(settings.ProductPriceDescriptorsIndex().size(), 3u);
    EXPECT_EQ(settings.ProductPriceDescriptorsIndexFingerprint(), 1'800'000'000);
    // The override belongs to DeviceClock and not to the fixture's settings, so the test takes it
    // back itself.
    DeviceClock::ClearOverride();
}

// The first descriptor with an id wins across all pages in page order. In the second case hut with
// 1 XP and well are kept, while the empty id and the huts with 4 and 5 XP are skipped, which gives
// the count of 3.
TEST_F(ProductsSettingsTest, EmptyAndDuplicateIdsOnPagesAreSkippedWithOneError) {
    struct Case {
        const char* name;
        const char* pages;
        int skipped;
    };
    const Case cases[] = {
        {"duplicate on a later page",
         R"([{"_name": "A", "_priceDescriptors": [{"_id": "hut", "_xp": 1}, {"_id": "well", "_xp": 2}]},
             {"_name": "B", "_priceDescriptors": [{"_id": "hut", "_xp": 3}]}])",
         1},
        {"duplicate on one page and an empty id",
         R"([{"_name": "A", "_priceDescriptors": [{"_id": "hut", "_xp": 1}, {"_id": "", "_xp": 9},
                                                  {"_id": "hut", "_xp": 4}]},
             {"_name": "B", "_priceDescriptors": [{"_id": "well", "_xp": 2}, {"_id": "hut", "_xp": 5}]}])",
         3},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ProductsSettings products;
        // Wraps the case's pages into a section with that one key. The temporary string lives
        // until the call returns, so the pointer from c_str stays valid while the text is read.
        LoadDesignerSection(
            products, (std::string(R"({"_productPriceDescriptorsPages": )") + test.pages + "}").c_str());
        // The capture has to start before the first lookup, because the index is built there and
        // the error is logged during the build.
        LogCapture log;
        const ProductEconomyDescriptor* hut = products.GetProductPriceDescriptor("hut", false);
        ASSERT_NE(hut, nullptr);
        EXPECT_EQ(hut->XP(), 1);
        EXPECT_EQ(products.ProductPriceDescriptorsIndex().at("hut").Page->Id(), "A");
        ASSERT_NE(products.GetProductPriceDescriptor("well", false), nullptr);
        EXPECT_EQ(products.ProductPriceDescriptorsIndex().size(), 2u);
        // Several lookups have run by now, yet the log holds one message. Skipped entries are
        // counted and reported together per build, not one by one or per lookup.
        EXPECT_EQ(log.Messages(LogType::Error),
                  std::vector<std::string>{"Failed to create ProductEconomyDescriptor index due to " +
                                           std::to_string(test.skipped) +
                                           " errors. Select menu 'Tools/Remove Empty Prices And Duplicates' "
                                           "to fix it."});
    }
}

// The lookup is made only for its effect: it builds the index while the capture is listening.
TEST_F(ProductsSettingsTest, ACleanIndexLogsNothing) {
    LogCapture log;
    settings.GetProductPriceDescriptor("house", false);
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
}

// Fish kinds such as Fish2 turn into Fish, and a repeated type is dropped without adding its
// count. In the first case Wood 3 stays and Wood 7 goes; they do not become 10. The second case
// shows that repeats are judged by the type as written: Fish3 differs from the earlier Fish and
// stays as a second Fish entry, while the last Fish repeats the first and is dropped.
TEST(ProductEconomyDescriptor, ValidationMergesFishAndKeepsTheFirstOfEachType) {
    struct Case {
        const char* name;
        std::vector<ResourceSet> price;
        std::vector<ResourceSet> expected;
    };
    const Case cases[] = {
        {"fish kinds and a repeated type",
         Sets({{ResourceType::Fish2, 5}, {ResourceType::Wood, 3}, {ResourceType::Wood, 7}}),
         Sets({{ResourceType::Fish, 5}, {ResourceType::Wood, 3}})},
        {"a later fish kind survives an earlier Fish",
         Sets({{ResourceType::Fish, 1}, {ResourceType::Fish3, 2}, {ResourceType::Fish, 4}}),
         Sets({{ResourceType::Fish, 1}, {ResourceType::Fish, 2}})},
        {"already clean", Sets({{ResourceType::Stone, 2}, {ResourceType::Gold, 1}}),
         Sets({{ResourceType::Stone, 2}, {ResourceType::Gold, 1}})},
        {"empty", {}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The types are written as numbers here, whereas the section above uses names, so the
        // reader is exercised with both forms.
        nlohmann::json json = {{"_id", "p"}, {"_price", nlohmann::json::array()}};
        for (const ResourceSet& set : test.price)
            json["_price"].push_back({{"_type", static_cast<int>(set.Type())}, {"_count", set.Count()}});
        ProductEconomyDescriptor descriptor;
        ser::FromJsonText(json.dump(), descriptor);
        // Reading the JSON leaves the price as it was written. The call to Price on the next line
        // validates it, so the flag must be checked before and after that call.
        EXPECT_FALSE(descriptor.PriceValidated());
        EXPECT_EQ(descriptor.Price(), test.expected);
        EXPECT_TRUE(descriptor.PriceValidated());
        EXPECT_EQ(descriptor.RawPrice(), test.expected);  // validated in place, once
    }
}

// The page lists Fish2 5, Wood 3 and Wood 7 for the pier. The lookup through the settings must
// return the validated list and not the raw one.
TEST_F(ProductsSettingsTest, PagePricesAreValidatedOnRead) {
    EXPECT_EQ(*settings.GetProductPrice("pier", false),
              Sets({{ResourceType::Fish, 5}, {ResourceType::Wood, 3}}));
}

// Create fills in the id alone and leaves the lists empty, while Clone carries over the whole
// record except for the validated flag.
TEST(ProductEconomyDescriptor, CreateAndCloneCopyTheRecord) {
    ProductEconomyDescriptor empty = ProductEconomyDescriptor::Create("x");
    EXPECT_EQ(empty.Id(), "x");
    EXPECT_TRUE(empty.Price().empty());
    EXPECT_TRUE(empty.LockedProducts().empty());

    ProductEconomyDescriptor descriptor;
    ser::FromJsonText(R"({"_id": "hut", "_xp": 4, "_blueprintRequired": true, "_lockedProducts": ["a"],
                          "_parentProducts": ["b"], "_price": [{"_type": "Fish2", "_count": 3}]})",
                      descriptor);
    // Validating before cloning shows what the clone receives: the price already changed to Fish
    // 3, but with its own flag unset.
    descriptor.ValidatePrice();
    ProductEconomyDescriptor clone = descriptor.Clone();
    EXPECT_EQ(clone.Id(), "hut");
    EXPECT_EQ(clone.XP(), 4);
    EXPECT_TRUE(clone.BlueprintRequired());
    EXPECT_EQ(clone.LockedProducts(), std::vector<std::string>{"a"});
    EXPECT_EQ(clone.ParentProducts(), std::vector<std::string>{"b"});
    EXPECT_FALSE(clone.PriceValidated());
    EXPECT_EQ(clone.RawPrice(), Sets({{ResourceType::Fish, 3}}));
    EXPECT_EQ(MultyStageProductEconomyDescriptor::Create("m").StageCount(), 0);
}

// A level inside the table adds that entry's step to the base, and the steps do not add up: level
// 0 costs 100 + 10 and level 1 costs 100 + 25, not 135. Past the two entries the price is base +
// 40 + 5 * (level - 2), so level 2 gives 140, level 3 gives 145 and level 4 gives 150. A negative
// level costs the base price.
TEST_F(ProductsSettingsTest, EndlessPricesGrowPerLevel) {
    const int levels[] = {-1, 0, 1, 2, 3, 4};
    const int woodWithEndless[] = {100, 110, 125, 140, 145, 150};
    for (std::size_t i = 0; i < std::size(levels); ++i) {
        SCOPED_TRACE(levels[i]);
        auto price = settings.GetEndlessProductPrice("fence", levels[i]);
        ASSERT_TRUE(price.has_value());
        // Stone has no step: it stays at its base count.
        EXPECT_EQ(*price, Sets({{ResourceType::Wood, woodWithEndless[i]}, {ResourceType::Stone, 50}}));
    }
    // A huge level saturates instead of overflowing.
    auto huge = settings.GetEndlessProductPrice("fence", 2'000'000'000);
    ASSERT_TRUE(huge.has_value());
    // The formula would give 100 + 40 + 5 * 1'999'999'998, about ten billion, which no 32-bit int
    // can hold. The count stops at the largest int instead of wrapping to a negative price.
    EXPECT_EQ((*huge)[0].Count(), std::numeric_limits<int>::max());
    // The descriptor's own price is untouched.
    EXPECT_EQ(settings.GetEndlessProductPriceDescriptor("fence")->Price()[0].Count(), 100);

    // Without the endless growth every level from the last step on costs the last step's price.
    ApplyRemoteConfig(settings, R"({"_endlessPriceDescriptors": [
        {"_id": "fence", "_price": [{"_type": "Wood", "_count": 100}],
         "_priceProgress": [{"_progress": [{"_type": "Wood", "_count": 10}]},
                            {"_progress": [{"_type": "Wood", "_count": 25}]}]}]})");
    // The new text leaves out _endlessProgress, so the growth stops at the table's last step: 100
    // + 25 at level 1 and at level 40 alike.
    for (int level : {1, 2, 3, 40}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(*settings.GetEndlessProductPrice("fence", level), Sets({{ResourceType::Wood, 125}}));
    }
}

// A remote configuration may leave out any part of the progress data. The lookup must still return
// a price that can be paid and log what was missing.
TEST_F(ProductsSettingsTest, EndlessPricesSurviveMissingProgressData) {
    ApplyRemoteConfig(settings, R"({"_endlessPriceDescriptors": [
        {"_id": "bare", "_price": [{"_type": "Fish2", "_count": 7}]},
        {"_id": "nosets", "_price": [{"_type": "Wood", "_count": 100}], "_endlessProgress": true,
         "_priceProgress": [{"_progress": [{"_type": "Wood", "_count": 10}]}]}]})");
    {
        // Each block has its own capture, so a message from one product cannot satisfy the check
        // of the other.
        LogCapture log;
        // The fallback price is validated too: the Fish2 in the text comes back as Fish.
        EXPECT_EQ(*settings.GetEndlessProductPrice("bare", 3), Sets({{ResourceType::Fish, 7}}));
        EXPECT_TRUE(log.Contains("The endless product bare has no price progress."));
    }
    {
        LogCapture log;
        // Past the table with no additional or multiplier set for Wood: the base count, nothing added.
        EXPECT_EQ(*settings.GetEndlessProductPrice("nosets", 5), Sets({{ResourceType::Wood, 100}}));
        EXPECT_TRUE(log.Contains("The endless product nosets has no endless progress for Wood."));
        // Within the table the step applies as usual.
        EXPECT_EQ(*settings.GetEndlessProductPrice("nosets", 0), Sets({{ResourceType::Wood, 110}}));
    }
}

// The two ends are treated differently: a negative stage is taken as the first, but a stage past
// the last gives null, so a caller can tell that there is nothing more to pay.
TEST_F(ProductsSettingsTest, MultiStagePricesByStage) {
    EXPECT_TRUE(settings.ContainsMultyStageProductPriceDescriptor("tower"));
    EXPECT_FALSE(settings.ContainsMultyStageProductPriceDescriptor("house"));
    EXPECT_EQ(settings.GetMultyStageProductPriceDescriptor("tower")->StageCount(), 2);
    ASSERT_NE(settings.GetMultyStageProductPrice("tower", -3), nullptr);
    EXPECT_EQ(*settings.GetMultyStageProductPrice("tower", -3), Sets({{ResourceType::Wood, 10}}));
    EXPECT_EQ(*settings.GetMultyStageProductPrice("tower", 1), Sets({{ResourceType::Stone, 20}}));
    EXPECT_EQ(settings.GetMultyStageProductPrice("tower", 2), nullptr);
    // The house has an ordinary page price, which this lookup does not consider.
    EXPECT_EQ(settings.GetMultyStageProductPrice("house", 0), nullptr);
}

// The list holds 1, 3 and 6 Gold. Unlike the stages of a product, an index outside the list is
// clamped at both ends, so -1 costs 1 and 100 costs 6.
TEST_F(ProductsSettingsTest, BlueprintPricesClampTheIndex) {
    const int indexes[] = {-1, 0, 1, 2, 3, 100};
    const int counts[] = {1, 1, 3, 6, 6, 6};
    for (std::size_t i = 0; i < std::size(indexes); ++i) {
        SCOPED_TRACE(indexes[i]);
        EXPECT_EQ(settings.GetBlueprintPrice(indexes[i]), ResourceSet(ResourceType::Gold, counts[i]));
    }
    // A remote configuration that empties the list gives no price and an error, not a crash.
    ApplyRemoteConfig(settings, R"({"_blueprintPrices": []})");
    LogCapture log;
    // With an empty list there is no entry to clamp to. The caller gets a set whose IsValid is
    // false and should check it before charging.
    EXPECT_FALSE(settings.GetBlueprintPrice(2).IsValid());
    EXPECT_EQ(log.Messages(LogType::Error).size(), 1u);
}

// bp_raft has an entry without a price and bp_unknown has no entry. Both end at the same default.
TEST_F(ProductsSettingsTest, BlueprintCraftPricesFallBackToTenGold) {
    EXPECT_EQ(settings.GetBlueprintCraftPrice("bp_boat"), ResourceSet(ResourceType::Diamond, 2));
    // These are bound as references on purpose: the address check below has a meaning only if the
    // getter returns a reference to a lasting default object.
    const ResourceSet& noPrice = settings.GetBlueprintCraftPrice("bp_raft");
    const ResourceSet& noEntry = settings.GetBlueprintCraftPrice("bp_unknown");
    EXPECT_EQ(noPrice, ResourceSet(ResourceType::Gold, 10));
    EXPECT_EQ(&noPrice, &noEntry);  // one object
}

// The name is compared exactly, so a different case or a trailing space makes an ordinary page.
TEST(PriceDescriptorsPage, OnlyThePageNamedSharedIsShared) {
    const std::pair<const char*, bool> cases[] = {
        {"Shared", true}, {"shared", false}, {"Shared ", false}, {"", false}, {"Island_1", false}};
    for (const auto& [name, shared] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(PriceDescriptorsPage(name, {}).IsShared(), shared);
    }
    PriceDescriptorsPage page("A",
                              {ProductEconomyDescriptor::Create("x"), ProductEconomyDescriptor::Create("y")});
    EXPECT_TRUE(page.ContainsPriceDescriptor("y"));
    EXPECT_FALSE(page.ContainsPriceDescriptor("z"));
    // The getter returns a pointer into the page's own list, not to a copy, so it must not be used
    // after the page is gone.
    EXPECT_EQ(page.GetPriceDescriptor("x"), &page.PriceDescriptors()[0]);
}

// The two content lists in this text are ignored and the icons stay. The timeout and the flag are
// ordinary keys and do change, and a timeout of 0 is taken as a real value, not as a missing one.
TEST_F(ProductsSettingsTest, DesignerDataIsNoKeyOfTheOverlay) {
    ApplyRemoteConfig(settings, R"({"_productContentDescriptors": [], "_blueprintContentDescriptors": [],
                                    "_mapPurchaseTimeout": 0, "_prepurchasedTrees": false})");
    EXPECT_NE(settings.GetProductIcon("house"), nullptr);
    EXPECT_NE(settings.GetBlueprintContentDescriptor("bp_boat"), nullptr);
    EXPECT_FLOAT_EQ(settings.MapPurchaseTimeout(), 0.0f);
    EXPECT_FALSE(settings.PrepurchasedTrees());
}

TEST_F(ProductsSettingsTest, ACopyIndexesItsOwnPages) {
    // Builds the source's index before copying. Its entries point into the source's pages, so a
    // copy that took them over would return descriptors of another object.
    settings.ProductPriceDescriptorsIndex();
    ProductsSettings copy(settings);
    const ProductEconomyDescriptor* mine = copy.GetProductPriceDescriptor("house", false);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine, &copy.ProductPriceDescriptorsPages()[0].PriceDescriptors()[0]);
    EXPECT_NE(mine, settings.GetProductPriceDescriptor("house", false));

    ProductsSettings assigned;
    // Assignment has to keep the same rule. The source already has an index here too, built by the
    // lookup on the copy.
    assigned = copy;
    EXPECT_EQ(assigned.GetProductPriceDescriptor("pier", false),
              &assigned.ProductPriceDescriptorsPages()[1].PriceDescriptors()[0]);
}

// Loading keeps all three entries, including the second Wood. The lookup returns the first match,
// tier 1 at 0.5 Gold, and never reaches the one with tier 9.
TEST(ResourceSettings, FirstDescriptorOfTheType) {
    ResourceSettings settings;
    ser::FromJsonText(R"({"_resourceSettingDescriptors": [
        {"_type": "Wood", "_tier": 1, "_priceInGold": 0.5},
        {"_type": "Gold", "_tier": 3, "_priceInGold": 1},
        {"_type": "Wood", "_tier": 9, "_priceInGold": 7}]})",
                      settings);
    ASSERT_EQ(settings.ResourceSettingDescriptors().size(), 3u);
    const ResourceSettingDescriptor* wood = settings.GetResourceSettingDescriptor(ResourceType::Wood);
    ASSERT_NE(wood, nullptr);
    EXPECT_EQ(wood->Tier(), 1);
    EXPECT_FLOAT_EQ(wood->PriceInGold(), 0.5f);
    EXPECT_EQ(settings.GetResourceSettingDescriptor(ResourceType::Stone), nullptr);
}

}  // namespace
}  // namespace wf::settings
