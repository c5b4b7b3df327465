#include "settings/FreePaidOfferSettings.h"

#include <gtest/gtest.h>

#include <string>

#include "app/core/RemoteConfigUtils.h"
#include "engine/serialization/Serialization.h"

namespace wf::settings {
namespace {

TEST(FreePaidOfferSettings, DefaultsCardsAndLookupsByExactId) {
    FreePaidOfferSettingsData section;
    EXPECT_TRUE(section.IsEnabled());
    EXPECT_FLOAT_EQ(section.OfferCooldownMinutes(), 30.0f);
    EXPECT_EQ(section.FindOfferSettings("free_paid_offer"), nullptr);

    ser::FromJsonText(R"({"_offerCooldownMinutes": 45.5, "_offers": [
        {"_missionLock": "m_2", "_offerProducts": {"_cardsContent": [
            {"_paymentKey": "", "_rewards": [{"Resources": [{"Type": "Wood", "Value": 50}]}]},
            {"_paymentKey": "fpoffer1", "_rewards": [{"Equipments": [{"Id": "sword_1", "Rarity": 2, "Level": 3}]},
                                                     {"Chests": ["wooden"]}]}]}},
        {"_offerId": "spring", "_durationMinutes": 60, "_maxCardsVisible": 2, "_missionExpiration": "m_9"},
        {"_offerId": "spring", "_durationMinutes": 90}]})",
                      section);
    EXPECT_FLOAT_EQ(section.OfferCooldownMinutes(), 45.5f);
    const FreePaidOfferEntry* first = section.FindOfferSettings("free_paid_offer");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->MissionLock(), "m_2");
    EXPECT_EQ(first->DurationMinutes(), 2880);
    EXPECT_EQ(first->MaxCardsVisible(), 3);
    EXPECT_EQ(first->TitleKey(), "free_paid_header_key");
    EXPECT_EQ(first->CardsColorStyle(), "Default");
    EXPECT_FLOAT_EQ(first->CardSize().x, 850);
    EXPECT_FLOAT_EQ(first->Spacing().y, 12);
    EXPECT_FLOAT_EQ(first->AutoOpenCooldownMinutes(), 5);
    EXPECT_EQ(section.TimeLeftOfferKey(), "free_paid_time_format_key");
    ASSERT_EQ(first->Cards().size(), 2u);
    EXPECT_EQ(first->Cards()[1].PaymentKey(), "fpoffer1");
    ASSERT_EQ(first->Cards()[1].Rewards().size(), 2u);
    EXPECT_EQ((*first->Cards()[1].Rewards()[0].Equipments())[0].Level(), 3);
    EXPECT_TRUE(first->Cards()[1].Rewards()[1].HasChests());
    EXPECT_EQ((*first->Cards()[0].Rewards()[0].Resources())[0].Value(), 50);

    const FreePaidOfferEntry* spring = section.FindOfferSettings("spring");
    ASSERT_NE(spring, nullptr);
    EXPECT_EQ(spring->DurationMinutes(), 60);  // the first entry of the id
    EXPECT_EQ(spring->MissionExpiration(), "m_9");
    EXPECT_TRUE(spring->Cards().empty());
    EXPECT_EQ(section.FindOfferSettings("Spring"), nullptr);

    // The remote configuration switches the chain off and replaces the offers whole.
    app::RemoteConfigUtils::ApplyRemoteConfig(section, R"({"_isEnabled": false, "_offers": []})");
    EXPECT_FALSE(section.IsEnabled());
    EXPECT_EQ(section.FindOfferSettings("spring"), nullptr);
}

}  // namespace
}  // namespace wf::settings
