#include "engine/scene/ComponentCast.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace wf {
namespace {

using ComponentCastTest = testing::EngineTest;

struct IPlain {
    virtual ~IPlain() = default;
    int plain = 1;
};
struct IOther {
    virtual ~IOther() = default;
    int other = 2;
};
class Base : public Component {};
class Derived : public Base, public IPlain {};
// The interface first: the component part does not start at the object's start.
class InterfaceFirst : public IOther, public Base, public IPlain {};
class Unrelated : public Component {};
// A target reached only through bases of bases (a single base over a multiple one), through a virtual base,
// or through a base that is private or twice there (dynamic_cast gives null for those two).
class Deep : public Derived {};
struct IVirtual : virtual IPlain {};
struct IVirtualToo : virtual IPlain {};
class VirtualDiamond : public Component, public IVirtual, public IVirtualToo {};
class PrivateBase : public Component, private IOther {};
struct IOtherAgain : IOther {};
struct IOtherToo : IOther {};
class TwiceThere : public Component, public IOtherAgain, public IOtherToo {};

template <class T>
void ExpectSameAsDynamicCast(Component* c) {
    for (int call = 0; call < 3; ++call)
        EXPECT_EQ(ComponentAs<T>(c), dynamic_cast<T*>(c)) << typeid(T).name();
}

// Every class asked for every target gives what dynamic_cast gives, on the first call (which fills the
// class's table) and on later calls (which read it), for objects of the same class at other addresses too.
TEST_F(ComponentCastTest, AnswersAsDynamicCastForBasesInterfacesAndNonTargets) {
    GameObject* go = GameObject::Create("Casts");
    std::vector<Component*> components = {
        go->AddComponent<Base>(),      go->AddComponent<Derived>(),        go->AddComponent<InterfaceFirst>(),
        go->AddComponent<Unrelated>(), go->AddComponent<InterfaceFirst>(), &go->GetTransform(),
        go->AddComponent<Deep>(),      go->AddComponent<VirtualDiamond>(), go->AddComponent<PrivateBase>(),
        go->AddComponent<TwiceThere>()};
    for (Component* c : components) {
        ExpectSameAsDynamicCast<Component>(c);
        ExpectSameAsDynamicCast<Base>(c);
        ExpectSameAsDynamicCast<Derived>(c);
        ExpectSameAsDynamicCast<InterfaceFirst>(c);
        ExpectSameAsDynamicCast<IPlain>(c);
        ExpectSameAsDynamicCast<IOther>(c);
        ExpectSameAsDynamicCast<Unrelated>(c);
        ExpectSameAsDynamicCast<Transform>(c);
        ExpectSameAsDynamicCast<Deep>(c);
        ExpectSameAsDynamicCast<IVirtual>(c);
        ExpectSameAsDynamicCast<IVirtualToo>(c);
        ExpectSameAsDynamicCast<VirtualDiamond>(c);
        ExpectSameAsDynamicCast<IOtherAgain>(c);
    }
    EXPECT_NE(ComponentAs<IPlain>(components[6]), nullptr);
    EXPECT_NE(ComponentAs<IPlain>(components[7]), nullptr);
    EXPECT_EQ(ComponentAs<IOther>(components[8]), nullptr);
    EXPECT_EQ(ComponentAs<IOther>(components[9]), nullptr);
    auto* first = ComponentAs<IOther>(components[2]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->other, 2);
    EXPECT_EQ(ComponentAs<IPlain>(components[4])->plain, 1);
    EXPECT_EQ(ComponentAs<IOther>(static_cast<Component*>(nullptr)), nullptr);
    // GetComponent goes the same way: the first of the type, in attachment order.
    EXPECT_EQ(go->GetComponent<IPlain>(), dynamic_cast<IPlain*>(components[1]));
    EXPECT_EQ(go->GetComponents<IOther>().size(), 2u);
    EXPECT_EQ(go->GetComponents<IPlain>().size(), 5u);
}

}  // namespace
}  // namespace wf
