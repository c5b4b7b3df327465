// The conversions declared in RoundTripTestSupport.h. They instantiate the serializer of `Everything`,
// the heaviest part of the round-trip tests, so they are a unit of their own, next to the filled object
// and the comparison (RoundTripTestSupport.cc), rather than one unit twice as long to compile.

#include "engine/serialization/RoundTripTestSupport.h"
#include "engine/serialization/TestTypes.h"

namespace wf::ser::test::testing {

std::string ToJsonText(const Everything& object, int indent) {
    return ser::ToJsonText(object, indent);
}

void FromJsonText(std::string_view text, Everything& object) {
    ser::FromJsonText(text, object);
}

nlohmann::json ToJson(const Everything& object) {
    return ser::ToJson(object);
}

void FromJson(const nlohmann::json& json, Everything& object) {
    ser::FromJson(json, object);
}

std::vector<std::uint8_t> ToBson(const Everything& object) {
    return ser::ToBson(object);
}

void Write(Writer& writer, const Everything& object) {
    ser::Write(writer, object);
}

void FromBson(std::span<const std::uint8_t> bytes, Everything& object) {
    ser::FromBson(bytes, object);
}

}  // namespace wf::ser::test::testing
