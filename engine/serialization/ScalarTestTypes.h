#pragma once
// A described type with one member of each scalar kind (and a collection, an optional, an enum written as
// its number), shared by the value tests and the member-option tests.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/serialization/Serialization.h"
#include "engine/serialization/TestTypes.h"

namespace wf::ser::test {

struct Scalars {
    bool B = false;
    std::uint8_t U8 = 0;
    std::int16_t I16 = 0;
    int I32 = 0;
    std::uint32_t U32 = 0;
    std::int64_t I64 = 0;
    std::uint64_t U64 = 0;
    double D = 0;
    float F = 0;
    std::string S = "keep";
    Rarity E = Rarity::Common;
    std::vector<int> V{1};
    std::optional<int> O = 1;
    DateTime When;
    TimeSpan Span;
    Guid Id;

    WF_SERIALIZABLE(Scalars, WF_MEMBER("b", B), WF_MEMBER("u8", U8), WF_MEMBER("i16", I16),
                    WF_MEMBER("i32", I32), WF_MEMBER("u32", U32), WF_MEMBER("i64", I64),
                    WF_MEMBER("u64", U64), WF_MEMBER("d", D), WF_MEMBER("f", F), WF_MEMBER("s", S),
                    WF_MEMBER("e", E), WF_MEMBER("v", V), WF_MEMBER("o", O), WF_MEMBER("when", When),
                    WF_MEMBER("span", Span), WF_MEMBER("id", Id))
};

}  // namespace wf::ser::test
