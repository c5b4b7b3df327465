// The typed publisher offer reads its reward and data with the JSON library's default conversion, once;
// the offer model is read and written through its interface.
#include <gtest/gtest.h>

#include <memory>

#include "mailoffers/offers/OffersService.h"
#include "mailoffers/publisher/CorvGamesOffersProvider.h"

namespace wf::mailoffers {
namespace {

// Plain test types; the JSON library finds their from_json functions by argument-dependent lookup,
// so these must stay in the same namespace as the types.
struct Coins {
    int amount = 0;
};
// at() throws when "amount" is missing, and get_to throws when it is not a number, so a failed
// read never passes as 0.
void from_json(const nlohmann::json& json, Coins& coins) {
    json.at("amount").get_to(coins.amount);
}
struct Banner {
    std::string colour;
};
void from_json(const nlohmann::json& json, Banner& banner) {
    json.at("colour").get_to(banner.colour);
}

// Data left out is an empty optional, which is not the same as a JSON null.
CorvGamesOfferModel Model(std::optional<nlohmann::json> reward, std::optional<nlohmann::json> data = {}) {
    CorvGamesOfferModel model;
    model.Id = "pub-1";
    model.ProductId = "offer1";
    model.Reward = std::move(reward);
    model.Data = std::move(data);
    return model;
}

TEST(CorvGamesTypedOfferTest, TheRewardAndDataAreReadIntoTheirTypesOnceOrNotAtAll) {
    const CorvGamesTypedOffer<Coins, Banner> offer(
        Model(nlohmann::json{{"amount", 250}}, nlohmann::json{{"colour", "Jade"}}));
    ASSERT_TRUE(offer.TypedReward());
    EXPECT_EQ(offer.TypedReward()->amount, 250);
    ASSERT_TRUE(offer.TypedData());
    EXPECT_EQ(offer.TypedData()->colour, "Jade");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(offer.Reward, (nlohmann::json{{"amount", 250}})) << "the wire form stays beside it";
    EXPECT_TRUE(offer.IsValid());

    const CorvGamesTypedOffer<Coins> bare(Model(std::nullopt));
    EXPECT_FALSE(bare.TypedReward()) << "no reward: none";
    EXPECT_FALSE(bare.IsValid());

    // The throw comes from the constructor, so a reward that cannot be read fails at once and not
    // at the first TypedReward call.
    EXPECT_THROW(CorvGamesTypedOffer<Coins>(Model(nlohmann::json{{"amount", "many"}})),
                 nlohmann::json::exception)
        << "the default conversion refuses what it cannot read";
}

TEST(OfferModelInterfaceTest, TheMembersAreReadAndWrittenThroughTheInterface) {
    OfferModel model;
    // Both names refer to one object, so a write through the interface is checked on the model's
    // own members.
    IOfferModel& view = model;
    EXPECT_FALSE(view.Validate(nullptr)) << "no id";
    view.SetId("o-7");
    view.SetHash(std::string());
    view.SetType(OfferType::Simple);
    view.SetEndTime(DateTime::FromUnixTimeSeconds(1'700'000'000));
    view.SetData(nlohmann::json{{"k", 1}});
    EXPECT_EQ(model.Id, "o-7");
    EXPECT_EQ(model.Type, OfferType::Simple);
    EXPECT_EQ(model.EndTime, DateTime::FromUnixTimeSeconds(1'700'000'000));
    EXPECT_EQ(view.GetData(), (nlohmann::json{{"k", 1}}));
    // The hash is still the empty string set above, so validation does not depend on having one.
    EXPECT_TRUE(view.Validate(nullptr));
    EXPECT_FALSE(OfferModelExtensions::HasHash(view)) << "an empty hash is none";
    view.SetHash("a1");
    EXPECT_TRUE(OfferModelExtensions::HasHash(view));
}

}  // namespace
}  // namespace wf::mailoffers
