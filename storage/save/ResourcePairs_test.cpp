#include "storage/save/ResourcePairs.h"

#include <gtest/gtest.h>

#include "engine/serialization/Serialization.h"

namespace wf::storage {
namespace {

TEST(ResourcePairs, EmptyWhenNoTypeOrNoAmount) {
    struct Case {
        ResourceType type;
        int value;
        bool empty;
    };
    const Case cases[] = {
        {ResourceType::None, 5, true},  {ResourceType::Wood, 0, true},   {ResourceType::None, 0, true},
        {ResourceType::Wood, 3, false}, {ResourceType::Money, 1, false}, {ResourceType::Gold, -2, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResourceIntPair(c.type, c.value).IsEmpty(), c.empty) << int(c.type) << " " << c.value;
        EXPECT_EQ(ResourceFloatPair(c.type, float(c.value)).IsEmpty(), c.empty)
            << int(c.type) << " " << c.value;
    }
    EXPECT_FALSE(ResourceFloatPair(ResourceType::Wood, 0.25f).IsEmpty());
}

TEST(ResourcePairs, JsonKeysAreTypeAndValue) {
    EXPECT_EQ(ser::ToJsonText(ResourceIntPair(ResourceType::Stone, 12)), R"({"Type":2,"Value":12})");
    EXPECT_EQ(ser::ToJsonText(ResourceFloatPair(ResourceType::Gold, 1.5f)), R"({"Type":7,"Value":1.5})");

    ResourceIntPair pair;
    ser::FromJsonText(R"({"Type": "Wood", "Value": 4, "_type": 7, "_value": 9})", pair);
    EXPECT_EQ(pair, ResourceIntPair(ResourceType::Wood, 4));  // the field names are no keys
    ResourceFloatPair rate;
    ser::FromJsonText(R"({"type": 1, "value": 0.5})", rate);  // keys match ignoring case
    EXPECT_EQ(rate, ResourceFloatPair(ResourceType::Wood, 0.5f));
}

TEST(ResourcePairs, AReadBuildsTheValueAnew) {
    // A pair is a value: an object that names only the type leaves the amount at its default.
    struct Holder {
        ResourceIntPair price{ResourceType::Gold, 50};
        ResourceFloatPair rate{ResourceType::Wood, 2.0f};
        std::vector<ResourceIntPair> costs{{ResourceType::Wood, 1}};
        WF_SERIALIZABLE(Holder, WF_MEMBER("price", price), WF_MEMBER("rate", rate), WF_MEMBER("costs", costs))
    } holder;
    ser::FromJsonText(R"({"price": {"Type": "Stone"}, "rate": {"Value": 3}, "costs": [{"Value": 8}]})",
                      holder);
    EXPECT_EQ(holder.price, ResourceIntPair(ResourceType::Stone, 0));
    EXPECT_EQ(holder.rate, ResourceFloatPair(ResourceType::Money, 3.0f));
    EXPECT_EQ(holder.costs, std::vector<ResourceIntPair>{ResourceIntPair(ResourceType::Money, 8)});

    EXPECT_THROW(ser::FromJsonText(R"({"price": null})", holder), ser::TypeError);
    EXPECT_EQ(holder.price, ResourceIntPair(ResourceType::Stone, 0));
    EXPECT_THROW(ser::FromJsonText(R"({"price": {"Type": "Stone", "Value": "lots"}})", holder),
                 ser::TypeError);
    EXPECT_EQ(holder.price, ResourceIntPair(ResourceType::Stone, 0));  // a failed read leaves the old value
}

}  // namespace
}  // namespace wf::storage
