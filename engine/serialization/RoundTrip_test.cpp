#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/serialization/LibbsonTestSupport.h"
#include "engine/serialization/RoundTripTestSupport.h"
#include "engine/serialization/TestTypes.h"

namespace wf::ser::test {
namespace {

// The conversions of the support source hide ser::ToJsonText and the others for `Everything`, whose
// serializer is compiled there once.
using testing::ExpectSame;
using testing::FromBson;
using testing::FromJsonText;
using testing::MakeEverything;
using testing::ToBson;
using testing::ToJsonText;

TEST(SerializationRoundTrip, JsonText) {
    Everything original = MakeEverything();
    for (int indent : {-1, 2}) {
        std::string text = ToJsonText(original, indent);
        Everything back;
        FromJsonText(text, back);
        ExpectSame(back, original);
        EXPECT_EQ(ToJsonText(back, indent), text);
    }
}

TEST(SerializationRoundTrip, Bson) {
    Everything original = MakeEverything();
    std::vector<std::uint8_t> bytes = ToBson(original);
    Everything back;
    FromBson(bytes, back);
    ExpectSame(back, original);
    EXPECT_EQ(ToBson(back), bytes);
    // Byte for byte the document libbson's own appends make of the same values.
    EXPECT_EQ(bytes,
              wf::testing::WriteWithLibbson([&](Writer& writer) { testing::Write(writer, original); }));
}

TEST(SerializationRoundTrip, TextToObjectToBsonToText) {
    Everything original = MakeEverything();
    std::string text = ToJsonText(original);
    Everything fromText;
    FromJsonText(text, fromText);
    Everything fromBson;
    FromBson(ToBson(fromText), fromBson);
    EXPECT_EQ(ToJsonText(fromBson), text);
}

TEST(SerializationRoundTrip, ReadingIntoAFilledObjectGivesTheSameResult) {
    // Populating over existing values must leave no trace of them (collections replaced, nulls applied).
    Everything original = MakeEverything();
    Everything target = MakeEverything();
    target.Numbers = {9, 9, 9, 9};
    target.Nothing = 5;
    target.NoItem = std::make_unique<Item>();
    target.ItemsById["other"] = Item{};
    FromJsonText(ToJsonText(original), target);
    ExpectSame(target, original);
}

}  // namespace
}  // namespace wf::ser::test
