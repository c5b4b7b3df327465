#include "store/freepaid/FreePaidOffer.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/serialization/Serialization.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/text/Text.h"
#include "equipment/SampleSettingsTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/EquipmentItem.h"

#include <string>
#include <vector>

namespace wf::store {
namespace {

// The cards snake through the container: along the top row, down at the last column that fits, back
// along the next row. A container of 1,800 by 900 holds two columns and two rows of the default cards.
TEST(FreePaidOfferPopupTest, CardsSnakeThroughTheColumnsAndRowsThatFit) {
    struct Case {
        const char* name;
        int count;
        Vector2 container;
        std::vector<Vector3> slots;
    };
    const Vector2 card{850, 410};
    const Vector2 spacing{12, 12};
    const Case cases[] = {
        {"two by two", 3, {1800, 900}, {{-431, 422, 0}, {431, 422, 0}, {431, 0, 0}}},
        {"back along the second row",
         4,
         {1800, 900},
         {{-431, 422, 0}, {431, 422, 0}, {431, 0, 0}, {-431, 0, 0}}},
        {"one column", 2, {900, 900}, {{0, 422, 0}, {0, 0, 0}}},
        {"three columns, one row", 3, {2600, 500}, {{-862, 0, 0}, {0, 0, 0}, {862, 0, 0}}},
    };
    for (const Case& c : cases) {
        const std::vector<Vector3> slots =
            FreePaidOfferPopup_Default::SnakeSlots(c.count, c.container, card, spacing);
        ASSERT_EQ(slots.size(), c.slots.size()) << c.name;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            EXPECT_FLOAT_EQ(slots[i].x, c.slots[i].x) << c.name << " card " << i;
            EXPECT_FLOAT_EQ(slots[i].y, c.slots[i].y) << c.name << " card " << i;
        }
    }
}

// Under a day the time shows as minutes and seconds under an hour, else as hours and minutes; an ended
// offer shows zero.
TEST(FreePaidOfferPopupTest, TheTimeTextShowsMinutesUnderAnHourAndHoursUnderADay) {
    struct Case {
        TimeSpan left;
        const char* text;
    };
    const Case cases[] = {
        {TimeSpan::FromMinutes(59) + TimeSpan::FromSeconds(9), "59:09"},
        {TimeSpan::FromHours(3) + TimeSpan::FromMinutes(5), "03:05"},
        {TimeSpan::FromHours(23) + TimeSpan::FromMinutes(59), "23:59"},
        {TimeSpan::FromSeconds(-5), "00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(FreePaidTimerText(c.left), c.text) << c.text;
}

// The arrow to the next card sits just outside the card across the edge the two share, turned towards the
// next card: sideways along a row, up or down between rows. Cards in one place keep an upright arrow.
TEST(FreePaidOfferCardTest, TheArrowPointsAcrossTheEdgeTowardsTheNextCard) {
    struct Case {
        const char* name;
        Vector3 here;
        Vector3 next;
        float angle;
        float offset;
    };
    const Vector2 card{850, 410};
    const Vector2 arrow{80, 60};
    const Case cases[] = {
        {"next to the right", {-431, 422, 0}, {431, 422, 0}, -90, 465},
        {"next to the left", {431, 0, 0}, {-431, 0, 0}, 90, 465},
        {"next below", {431, 422, 0}, {431, 0, 0}, 180, 235},
        {"next above", {0, 0, 0}, {0, 422, 0}, 0, 235},
        {"in one place", {5, 5, 0}, {5, 5, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        const FreePaidOfferCard::ArrowPlacement placed =
            FreePaidOfferCard::PlaceArrow(c.here, c.next, c.here, c.next, card, arrow);
        EXPECT_FLOAT_EQ(placed.angle, c.angle) << c.name;
        EXPECT_FLOAT_EQ(placed.offset, c.offset) << c.name;
    }
}

// A header preset paints each present line in its colour of the style, the top and middle lines' masks
// too; the bottom line has no mask and missing lines are passed over.
class FreePaidHeaderTest : public testing::EngineTest {};

TEST_F(FreePaidHeaderTest, EachHeaderLineAndItsMaskTakeTheirColourOfTheStyle) {
    settings::FreePaidOfferGraphicsStyle style;
    ser::FromJsonText(R"({"_styleName": "Default", "_topColor": {"r": 255, "g": 0, "b": 0, "a": 255},
        "_midColor": {"r": 0, "g": 255, "b": 0, "a": 255}, "_bottomColor": {"r": 0, "g": 0, "b": 255, "a": 255}})",
                      style);
    auto line = [](const char* name) {
        GameObject* object = GameObject::Create(name);
        object->AddComponent<Text>();
        return object->AddComponent<services::LocalizedTextModule>();
    };
    auto mask = [](const char* name) { return GameObject::Create(name)->AddComponent<Image>(); };
    FreePaidOfferPopup_Default::HeaderPreset full;
    full._topHeader.Reset(line("Top"));
    full._midHeader.Reset(line("Mid"));
    full._bottomHeader.Reset(line("Bottom"));
    full._topColorMask.Reset(mask("TopMask"));
    full._midColorMask.Reset(mask("MidMask"));
    full.Apply("free_paid_widget_header_key", &style);
    struct Case {
        const char* name;
        Color shown;
        Color colour;
    };
    const Case cases[] = {
        {"top line", full._topHeader->MainComponent()->GetColor(), Color(1, 0, 0, 1)},
        {"top mask", full._topColorMask->GetColor(), Color(1, 0, 0, 1)},
        {"middle line", full._midHeader->MainComponent()->GetColor(), Color(0, 1, 0, 1)},
        {"middle mask", full._midColorMask->GetColor(), Color(0, 1, 0, 1)},
        {"bottom line", full._bottomHeader->MainComponent()->GetColor(), Color(0, 0, 1, 1)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.shown, c.colour) << c.name;
    EXPECT_EQ(full._midHeader->Key(), "free_paid_widget_header_key");

    FreePaidOfferPopup_Default::HeaderPreset onlyBottom;
    onlyBottom._bottomHeader.Reset(line("Alone"));
    onlyBottom.Apply("free_paid_widget_header2_key", &style);
    EXPECT_EQ(onlyBottom._bottomHeader->MainComponent()->GetColor(), Color(0, 0, 1, 1));
    EXPECT_EQ(onlyBottom._bottomHeader->Key(), "free_paid_widget_header2_key");
}

// The prize screen shows an equipment reward as its descriptor starts it: the sample's bronze sword begins
// Uncommon; an id without a descriptor shows nothing.
class FreePaidPrizeTest : public equipment::testing::SampleSettingsSaveTest {};

TEST_F(FreePaidPrizeTest, AnEquipmentPrizeIsItsDescriptorsLowestRarityAtLevelOne) {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    ASSERT_NE(settings, nullptr);
    auto sword = FreePaidOfferCard::PrizeItem(*settings, "bronze_sword");
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->ID(), "bronze_sword");
    EXPECT_EQ(sword->Rarity(), settings::ItemRarity::Uncommon);
    EXPECT_EQ(sword->Level(), 1);
    EXPECT_EQ(FreePaidOfferCard::PrizeItem(*settings, "no_such_piece"), nullptr);
}

}  // namespace
}  // namespace wf::store
