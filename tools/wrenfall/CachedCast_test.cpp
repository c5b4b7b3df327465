#include "tools/wrenfall/CachedCast.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace wf::tools {
namespace {

struct Base {
    virtual ~Base() = default;
};
struct Other {
    virtual ~Other() = default;
    int filler = 0;
};
struct Plain : Base {};
// The base stands after another one: a cast moves the pointer.
struct Mixed : Other, Base {};
struct MixedMore : Mixed {
    int more = 0;
};
// Two bases of the same class: which one the pointer points at decides a cross cast's answer.
struct Left : Base {};
struct Right : Base {};
struct Both : Left, Right {};

// Each cast answers what dynamic_cast answers, the first time (worked out) and every time after (read
// back), for classes met in any order, bases at other places in the object, a const target, and a class
// with the same base twice.
TEST(CachedCastTest, AnswersWhatDynamicCastAnswersForEveryClassAndBase) {
    const auto plain = std::make_unique<Plain>();
    const auto mixed = std::make_unique<Mixed>();
    const auto more = std::make_unique<MixedMore>();
    const auto both = std::make_unique<Both>();
    const auto base = std::make_unique<Base>();
    const std::vector<Base*> pointers = {
        plain.get(), mixed.get(), more.get(), static_cast<Left*>(both.get()), static_cast<Right*>(both.get()),
        base.get(),  nullptr};
    for (int round = 0; round < 3; ++round)
        for (Base* from : pointers) {
            EXPECT_EQ(CachedCast<Mixed>(from), dynamic_cast<Mixed*>(from));
            EXPECT_EQ(CachedCast<MixedMore>(from), dynamic_cast<MixedMore*>(from));
            EXPECT_EQ(CachedCast<Other>(from), dynamic_cast<Other*>(from));
            EXPECT_EQ(CachedCast<const Plain>(from), dynamic_cast<const Plain*>(from));
            EXPECT_EQ(CachedCast<Left>(from), dynamic_cast<Left*>(from));
            EXPECT_EQ(CachedCast<Right>(from), dynamic_cast<Right*>(from));
            EXPECT_EQ(CachedCast<Both>(from), dynamic_cast<Both*>(from));
        }
    // The answers that move the pointer, spelled out.
    EXPECT_EQ(CachedCast<Other>(static_cast<Base*>(mixed.get())), static_cast<Other*>(mixed.get()));
    EXPECT_EQ(CachedCast<Left>(static_cast<Right*>(both.get())), static_cast<Left*>(both.get()));
    EXPECT_EQ(CachedCast<Right>(static_cast<Left*>(both.get())), static_cast<Right*>(both.get()));
    EXPECT_EQ(CachedCast<Plain>(static_cast<Base*>(mixed.get())), nullptr);
}

}  // namespace
}  // namespace wf::tools
