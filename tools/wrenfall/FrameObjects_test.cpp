#include "tools/wrenfall/FrameObjects.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace wf::tools {
// Named, not anonymous: the test executable is built in unity units, where another test's local
// classes of the same names would clash.
namespace frame_objects_test {

using FrameObjectsTest = wf::testing::EngineTest;

class Part : public Component {
protected:
    bool WantsFrameCallbacks() const override { return false; }
};
struct IMarked {
    virtual ~IMarked() = default;
};
// Many classes of parts, every third one marked too: more than a frame's objects usually bring.
template <int N>
class Numbered : public Part {};
template <int N>
class MarkedNumbered : public Numbered<N>, public IMarked {};

template <int... N>
void AddParts(GameObject& object, std::integer_sequence<int, N...>) {
    (((N % 3 == 0) ? static_cast<Component*>(object.AddComponent<MarkedNumbered<N>>())
                   : static_cast<Component*>(object.AddComponent<Numbered<N>>())),
     ...);
}

// What a look at each component of the objects in turn gives.
template <class T>
std::vector<T*> OneByOne(const std::vector<GameObject*>& objects) {
    std::vector<T*> found;
    for (GameObject* object : objects)
        for (const auto& component : object->Components())
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyRequested())
                found.push_back(typed);
    return found;
}

// Lists of objects with few classes and with many, in different orders, one after another and again: each
// gives, for every kind asked, what a look at each component gives, whatever list was asked before it.
TEST_F(FrameObjectsTest, GivesEachListItsOwnComponentsOfAKind) {
    GameObject* many = GameObject::Create("Many");
    AddParts(*many, std::make_integer_sequence<int, 40>());
    GameObject* few = GameObject::Create("Few");
    few->AddComponent<Numbered<3>>();
    few->AddComponent<Numbered<7>>();
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<MarkedNumbered<4>>();
    other->AddComponent<Numbered<3>>();
    const std::vector<std::vector<GameObject*>> lists = {
        {few}, {many}, {few, other}, {other, few}, {other}, {many, few, other}, {}, {other, many}};
    for (int round = 0; round < 2; ++round)
        for (const std::vector<GameObject*>& list : lists) {
            const FrameObjects objects(list);
            EXPECT_EQ(objects.Of<Part>(), OneByOne<Part>(list));
            EXPECT_EQ(objects.Of<IMarked>(), OneByOne<IMarked>(list));
            EXPECT_EQ(objects.Of<Numbered<3>>(), OneByOne<Numbered<3>>(list));
            EXPECT_EQ(objects.Of<MarkedNumbered<4>>(), OneByOne<MarkedNumbered<4>>(list));
            EXPECT_EQ(objects.Of<Numbered<33>>(), OneByOne<Numbered<33>>(list));
        }
    EXPECT_EQ(FrameObjects({many}).Of<IMarked>().size(), 14u);
}

// Frames whose objects bring the same classes are answered alike; an object that gains a component of a kind
// brings other classes, and the kind asked for then is found on it.
TEST_F(FrameObjectsTest, AKindMissingFromTheSameObjectsIsFoundOnceOneCarriesIt) {
    GameObject* object = GameObject::Create("Object");
    object->AddComponent<Numbered<1>>();
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_TRUE(FrameObjects({object}).Of<MarkedNumbered<9>>().empty());
    auto* marked = object->AddComponent<MarkedNumbered<9>>();
    EXPECT_EQ(FrameObjects({object}).Of<MarkedNumbered<9>>(), std::vector<MarkedNumbered<9>*>{marked});
    EXPECT_EQ(FrameObjects({object}).Of<IMarked>(), std::vector<IMarked*>{marked});
    Object::Destroy(marked);
    EXPECT_TRUE(FrameObjects({object}).Of<MarkedNumbered<9>>().empty());
}

// Classes of their own, met by no other test before these.
template <int N>
class Late : public Part {};
template <int N>
class MarkedLate : public Late<N>, public IMarked {};
struct IFirst : IMarked {};
struct ISecond : IMarked {};
// Made of IMarked twice: a cast to it has no one answer and gives null, though the class is made of one.
class TwiceMarked : public Part, public IFirst, public ISecond {};

// A kind asked for before any class of it was met is found once an object brings one, whether the object
// is asked about alone or among many; a class made of the kind's class in a way a cast cannot take is not
// given as one.
TEST_F(FrameObjectsTest, AKindIsFoundOnTheClassesMetAfterItWasFirstAskedFor) {
    GameObject* plain = GameObject::Create("Plain");
    plain->AddComponent<Late<1>>();
    EXPECT_TRUE(FrameObjects({plain}).Of<Late<2>>().empty());
    EXPECT_TRUE(FrameObjects({plain}).Of<IFirst>().empty());
    GameObject* many = GameObject::Create("Many");
    AddParts(*many, std::make_integer_sequence<int, 30>());
    GameObject* late = GameObject::Create("Late");
    late->AddComponent<Late<3>>();
    auto* marked = late->AddComponent<MarkedLate<2>>();
    auto* twice = late->AddComponent<TwiceMarked>();
    for (const std::vector<GameObject*>& list :
         {std::vector<GameObject*>{late}, {plain, late}, {many, plain, late}}) {
        const FrameObjects objects(list);
        EXPECT_EQ(objects.Of<Late<2>>(), std::vector<Late<2>*>{marked});
        EXPECT_EQ(objects.Of<IFirst>(), std::vector<IFirst*>{twice});
        EXPECT_EQ(objects.Of<IMarked>(), OneByOne<IMarked>(list));
        EXPECT_EQ(objects.Of<Part>(), OneByOne<Part>(list));
    }
    EXPECT_EQ(dynamic_cast<IMarked*>(static_cast<Component*>(twice)), nullptr);
}

}  // namespace frame_objects_test
}  // namespace wf::tools
