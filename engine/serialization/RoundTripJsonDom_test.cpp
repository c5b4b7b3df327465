// The JSON DOM against the text. Parsing with the JSON library and printing DOMs on a failure make this the
// slowest of the round trips to compile, so it has its own unit apart from the others (RoundTrip_test.cpp).

#include <gtest/gtest.h>

#include "engine/serialization/RoundTripTestSupport.h"
#include "engine/serialization/TestTypes.h"

namespace wf::ser::test {
namespace {

using nlohmann::json;
// The conversions of the support source hide ser::ToJson and the others for `Everything`, whose
// serializer is compiled there once.
using testing::ExpectSame;
using testing::FromJson;
using testing::MakeEverything;
using testing::ToJson;
using testing::ToJsonText;

TEST(SerializationRoundTrip, JsonDomMatchesText) {
    Everything original = MakeEverything();
    json dom = ToJson(original);
    EXPECT_EQ(json::parse(ToJsonText(original)), dom);
    Everything back;
    FromJson(dom, back);
    ExpectSame(back, original);
}

}  // namespace
}  // namespace wf::ser::test
