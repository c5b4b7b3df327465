#pragma once
// Shared by the serialization round-trip tests: a filled `Everything` (TestTypes.h), a member-by-member
// comparison, and the conversions of `Everything` to and from JSON text, the JSON DOM and BSON. Filling
// the type, comparing it and instantiating its serializer is most of the cost of those tests, so it is
// compiled once (RoundTripTestSupport.cc, RoundTripSerializerTestSupport.cc) and the tests compile only
// calls.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace wf::ser {
class Writer;
}

namespace wf::ser::test {
struct Everything;
}

namespace wf::ser::test::testing {

// One value of every member kind, at the edges of its range where it has them.
Everything MakeEverything();

// Expects every member of `actual` to equal that of `expected` (`NaN` only to be NaN as well, pointers by
// pointee).
void ExpectSame(const Everything& actual, const Everything& expected);

// ser::ToJsonText and the others for `Everything` only. The tests bring these in with using-declarations;
// being found first by the call, they keep the serializer of `Everything` from being instantiated again
// in every test source.
std::string ToJsonText(const Everything& object, int indent = -1);
void FromJsonText(std::string_view text, Everything& object);
nlohmann::json ToJson(const Everything& object);
void FromJson(const nlohmann::json& json, Everything& object);
std::vector<std::uint8_t> ToBson(const Everything& object);
// The object's values through any writer.
void Write(Writer& writer, const Everything& object);
void FromBson(std::span<const std::uint8_t> bytes, Everything& object);

}  // namespace wf::ser::test::testing
