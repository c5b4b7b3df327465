#include "tools/wrenfall/ClassBases.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace wf::tools {
// Named, not anonymous: the test executable is built in unity units, where another test's local
// classes of the same names would clash.
namespace class_bases_test {

using ClassBasesTest = wf::testing::EngineTest;

struct IShown {
    virtual ~IShown() = default;
    int shown = 0;
};
struct ICounted {
    virtual ~ICounted() = default;
    int counted = 0;
};
struct IShared {
    virtual ~IShared() = default;
};
struct ILeft : virtual IShared {};
struct IRight : virtual IShared {};
class Plain : public Component {};
class Shown : public Plain, public IShown {};
// The interface first: the component part does not start at the object's start.
class CountedFirst : public ICounted, public Shown {};
// A base reached twice through virtual inheritance.
class Diamond : public Component, public ILeft, public IRight {};
// A base the class keeps to itself: no cast reaches it, though the class derives from it.
class Hidden : public Component, private IShown {};
class Unrelated : public Component {};

template <class T>
void ExpectAsDynamicCast(Component* c) {
    for (int call = 0; call < 2; ++call)
        EXPECT_EQ(KindAs<T>(c), dynamic_cast<T*>(c)) << typeid(T).name() << " of " << typeid(*c).name();
}

// For every class and kind, with the kind asked first through the bases and later from the kept answer,
// the answer is the one dynamic_cast gives: the pointer moved to the kind's place in the object, null for
// a kind the class is not, nor reaches (a private base).
TEST_F(ClassBasesTest, GivesWhatDynamicCastGivesForEveryClassAndKind) {
    GameObject* go = GameObject::Create("Kinds");
    const std::vector<Component*> components = {
        go->AddComponent<Plain>(),        go->AddComponent<Shown>(),  go->AddComponent<CountedFirst>(),
        go->AddComponent<Diamond>(),      go->AddComponent<Hidden>(), go->AddComponent<Unrelated>(),
        go->AddComponent<CountedFirst>(), &go->GetTransform(),        nullptr};
    for (Component* c : components) {
        ExpectAsDynamicCast<Plain>(c);
        ExpectAsDynamicCast<Shown>(c);
        ExpectAsDynamicCast<CountedFirst>(c);
        ExpectAsDynamicCast<IShown>(c);
        ExpectAsDynamicCast<ICounted>(c);
        ExpectAsDynamicCast<IShared>(c);
        ExpectAsDynamicCast<ILeft>(c);
        ExpectAsDynamicCast<Diamond>(c);
        ExpectAsDynamicCast<Unrelated>(c);
        ExpectAsDynamicCast<Component>(c);
    }
}

// The bases are the class's own and every one above them; a kind none of them is is surely not one.
TEST(ClassBasesListTest, NamesEveryBaseAndNoOther) {
    using class_bases::KindHash;
    using class_bases::MayBe;
    EXPECT_TRUE(MayBe(typeid(CountedFirst), KindHash<CountedFirst>()));
    EXPECT_TRUE(MayBe(typeid(CountedFirst), KindHash<ICounted>()));
    EXPECT_TRUE(MayBe(typeid(CountedFirst), KindHash<IShown>()));
    EXPECT_TRUE(MayBe(typeid(CountedFirst), KindHash<Plain>()));
    EXPECT_TRUE(MayBe(typeid(CountedFirst), KindHash<Object>()));
    EXPECT_TRUE(MayBe(typeid(Diamond), KindHash<IShared>()));
    EXPECT_FALSE(MayBe(typeid(Plain), KindHash<Shown>()));
    EXPECT_FALSE(MayBe(typeid(Shown), KindHash<ICounted>()));
    EXPECT_FALSE(MayBe(typeid(Diamond), KindHash<IShown>()));
    EXPECT_FALSE(MayBe(typeid(Unrelated), KindHash<Plain>()));
}

}  // namespace class_bases_test
}  // namespace wf::tools
