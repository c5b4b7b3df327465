/*
 * Checks the enumeration helpers and Collection::IsNullOrEmpty on small cases made by hand. Crop
 * has a negative value, an alias and a retired member; Plain has none of these, so IsObsolete
 * takes its branch for an enumeration without a list.
 */
#include "app/lark/Enum.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/lark/Collection.h"

namespace wf::lark {
namespace {

// Declared out of numeric order to give the sort work: Wheat and Grain are 0, OldBeet 1, Corn 2,
// and None, -1, becomes the largest unsigned value.
enum class Crop { None = -1, Wheat = 0, Corn = 2, OldBeet = 1, Grain = 0 };
WF_ENUM_NAMES(Crop, None, Wheat, Corn, OldBeet, Grain)
WF_ENUM_OBSOLETE_ITEMS(Crop, OldBeet)

enum class Plain { A, B };
WF_ENUM_NAMES(Plain, A, B)

TEST(LarkEnum, ValuesInUnsignedOrderWithEveryName) {
    // Negative values come last; a value with two names is listed twice.
    EXPECT_EQ(Enum::GetValues<Crop>(),
              (std::vector<Crop>{Crop::Wheat, Crop::Wheat, Crop::OldBeet, Crop::Corn, Crop::None}));
    EXPECT_EQ(Enum::GetValues<Plain>(), (std::vector<Plain>{Plain::A, Plain::B}));
}

TEST(LarkEnum, ObsoleteMembers) {
    EXPECT_TRUE(Enum::IsObsolete(Crop::OldBeet));
    EXPECT_FALSE(Enum::IsObsolete(Crop::Corn));
    EXPECT_FALSE(Enum::IsObsolete(Plain::B));  // no retired members declared
}

TEST(LarkCollection, IsNullOrEmpty) {
    const std::vector<int>* missing = nullptr;
    const std::vector<int> empty, full = {1};
    EXPECT_TRUE(Collection::IsNullOrEmpty(missing));
    EXPECT_TRUE(Collection::IsNullOrEmpty(&empty));
    EXPECT_FALSE(Collection::IsNullOrEmpty(&full));
    EXPECT_TRUE(Collection::IsNullOrEmpty(empty));
    EXPECT_FALSE(Collection::IsNullOrEmpty(full));
    // An optional without a value counts as empty, just like a null pointer.
    EXPECT_TRUE(Collection::IsNullOrEmpty(std::optional<std::vector<int>>()));
    EXPECT_FALSE(Collection::IsNullOrEmpty(std::optional<std::vector<int>>(full)));
    EXPECT_TRUE(Collection::IsNullOrEmpty(std::string()));
}

}  // namespace
}  // namespace wf::lark
