/*
 * Checks the static registries that the instance behaviour bases keep, using small deriving
 * classes declared here. Enabling a component puts it in a list and disabling or destroying it
 * takes it out, so the tests drive these changes and compare whole lists, order included. The
 * lists are static and outlive a test, so the exact comparisons need the instances of earlier
 * tests to have left them. Several tests hold a list by reference and expect it to follow later
 * changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/testing/EngineFixture.h"
#include "scene/registries/MultiInstanceBehaviour.h"
#include "scene/registries/TypedInstanceBehaviour.h"
#include "scene/registries/TypedMultyInstanceBehaviour.h"

namespace wf::scene {
namespace {

class RespawnPoint : public MultiInstanceBehaviour<RespawnPoint> {};
class BirdPoint : public MultiInstanceBehaviour<BirdPoint> {};

class PetSpawnPoint : public TypedInstanceBehaviour<std::string, PetSpawnPoint> {
public:
    // Read at each lookup rather than at enabling, so a test may set it after the instance has
    // joined the list.
    std::string id;
    std::string Type() const override { return id; }
};

// Cow is 0, so it is the key of a point whose type was not set.
enum class AnimalType { Cow = 0, Sheep = 1, Pig = 2 };

class AnimalPoint : public TypedMultyInstanceBehaviour<AnimalType, AnimalPoint> {
    using Base = TypedMultyInstanceBehaviour<AnimalType, AnimalPoint>;

public:
    // The alias Base is needed because the comma between the template arguments would split this
    // macro's argument in two.
    WF_SERIALIZABLE_DERIVED(AnimalPoint, Base)
};

using RegistryTest = testing::EngineTest;

// The new object is active, so the component is already enabled and registered when this returns.
template <class T>
T* Spawn(const char* name) {
    return GameObject::Create(name)->AddComponent<T>();
}

TEST_F(RegistryTest, MultiInstanceListHoldsEnabledInstancesInOrderOfEnabling) {
    auto* a = Spawn<RespawnPoint>("a");
    auto* b = Spawn<RespawnPoint>("b");
    auto* c = Spawn<RespawnPoint>("c");
    auto* bird = Spawn<BirdPoint>("bird");
    const auto& points = RespawnPoint::GetInstances();
    EXPECT_EQ(points, (std::vector<RespawnPoint*>{a, b, c}));
    EXPECT_EQ(BirdPoint::GetInstances(), (std::vector<BirdPoint*>{bird}));  // one list per class

    // Erasing keeps the order of the rest and enabling appends: {a, b, c} becomes {b, c}, then {b,
    // c, a}.
    a->SetEnabled(false);
    EXPECT_EQ(points, (std::vector<RespawnPoint*>{b, c}));
    a->SetEnabled(true);  // back at the end
    EXPECT_EQ(points, (std::vector<RespawnPoint*>{b, c, a}));

    c->GetGameObject().SetActive(false);  // deactivating the object disables it
    EXPECT_EQ(points, (std::vector<RespawnPoint*>{b, a}));

    // A frame must run before the check, as the destroyed object leaves the list through its
    // disable.
    Object::Destroy(b->gameObject());
    Frames(1);
    EXPECT_EQ(points, (std::vector<RespawnPoint*>{a}));
}

TEST_F(RegistryTest, TypedInstanceLookupGivesTheFirstEnabledWithTheKey) {
    auto* first = Spawn<PetSpawnPoint>("first");
    first->id = "Pet_1";
    auto* second = Spawn<PetSpawnPoint>("second");
    second->id = "Pet_1";
    auto* other = Spawn<PetSpawnPoint>("other");
    other->id = "Pet_2";

    // Equal keys do not replace each other: both Pet_1 points are held beside Pet_2.
    EXPECT_EQ(PetSpawnPoint::GetInstances().size(), 3u);
    EXPECT_EQ(&PetSpawnPoint::Instances(), &PetSpawnPoint::GetInstances());
    EXPECT_EQ(PetSpawnPoint::GetInstance("Pet_1"), first);
    EXPECT_EQ(PetSpawnPoint::GetInstance("Pet_2"), other);
    EXPECT_EQ(PetSpawnPoint::GetInstance("Pet_3"), nullptr);

    // The order goes from first, second, other to second, other, and then to second, other, first,
    // so the scan for Pet_1 meets the second point both times.
    first->SetEnabled(false);
    EXPECT_EQ(PetSpawnPoint::GetInstance("Pet_1"), second);
    first->SetEnabled(true);  // re-enabled: now after the second
    EXPECT_EQ(PetSpawnPoint::GetInstance("Pet_1"), second);

    Object::Destroy(other->gameObject());
    Frames(1);
    EXPECT_EQ(PetSpawnPoint::GetInstance("Pet_2"), nullptr);
}

TEST_F(RegistryTest, TypedMultyListOfAnUnusedKeyIsKeptAndFillsLater) {
    // Asking for the key creates its empty list, and adding the Cow key later does not move it, so
    // the reference stays good.
    const auto& pigs = AnimalPoint::GetInstances(AnimalType::Pig);
    EXPECT_TRUE(pigs.empty());

    auto make = [](const char* name, AnimalType type) {
        auto* go = GameObject::Create(name);
        // On an active object AddComponent would enable the point at once under Cow, and SetType
        // alone does not move it to another list.
        go->SetActive(false);  // the designer's key is set before the first enable
        auto* point = go->AddComponent<AnimalPoint>();
        point->SetType(type);
        go->SetActive(true);
        return point;
    };
    auto* pig1 = make("pig1", AnimalType::Pig);
    auto* cow = make("cow", AnimalType::Cow);
    auto* pig2 = make("pig2", AnimalType::Pig);

    EXPECT_EQ(pigs, (std::vector<AnimalPoint*>{pig1, pig2}));  // the list held from before
    EXPECT_EQ(AnimalPoint::GetInstances(AnimalType::Cow), (std::vector<AnimalPoint*>{cow}));
    EXPECT_EQ(&AnimalPoint::GetInstances(AnimalType::Pig), &pigs);

    pig1->SetEnabled(false);
    EXPECT_EQ(pigs, (std::vector<AnimalPoint*>{pig2}));
}

TEST_F(RegistryTest, TypedMultyInstanceLeavesTheListItJoinedWhenItsKeyChanges) {
    auto* point = Spawn<AnimalPoint>("point");  // joined under the default key, Cow
    ASSERT_EQ(AnimalPoint::GetInstances(AnimalType::Cow), (std::vector<AnimalPoint*>{point}));

    // The point is still in the Cow list here. Its disable goes by the key remembered at enabling;
    // searching the Sheep list instead would leave a dangling pointer under Cow.
    point->SetType(AnimalType::Sheep);
    Object::Destroy(point->gameObject());
    Frames(1);
    EXPECT_TRUE(AnimalPoint::GetInstances(AnimalType::Cow).empty());  // no destroyed instance left behind
    EXPECT_TRUE(AnimalPoint::GetInstances(AnimalType::Sheep).empty());

    auto* again = Spawn<AnimalPoint>("again");
    again->SetEnabled(false);
    again->SetType(AnimalType::Sheep);
    again->SetEnabled(true);  // the key is read again at each enable
    EXPECT_EQ(AnimalPoint::GetInstances(AnimalType::Sheep), (std::vector<AnimalPoint*>{again}));
    EXPECT_TRUE(AnimalPoint::GetInstances(AnimalType::Cow).empty());
}

TEST_F(RegistryTest, TypedMultyKeyIsTheDesignersFieldAndIsInPlaceAtTheFirstEnable) {
    // The value 1 is Sheep. The empty Cow list below shows that the point did not join under the
    // default key before the field was read.
    const Template pen = Template::Parse(R"({ "name": "Pen", "root": { "name": "Pen",
        "components": [ { "type": "AnimalPoint", "fields": { "_type": 1 } } ] } })",
                                         "Pen");
    GameObject* go = Instantiate(pen);
    auto* point = go->GetComponent<AnimalPoint>();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->Type(), AnimalType::Sheep);
    EXPECT_EQ(AnimalPoint::GetInstances(AnimalType::Sheep), (std::vector<AnimalPoint*>{point}));
    EXPECT_TRUE(AnimalPoint::GetInstances(AnimalType::Cow).empty());
}

}  // namespace
}  // namespace wf::scene

// The "type" in the document above must match this name.
WF_COMPONENT(wf::scene::AnimalPoint, "AnimalPoint");
