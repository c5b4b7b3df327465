/*
 * Checks how zones and their elements find each other, register, report ids and load from
 * documents. An element picks its zone while being enabled, joins that zone's set and the set of
 * all, and leaves both when disabled, so the tests change zones, parents and enabled states around
 * those moments. The sets are static per element class and are compared whole, in order of
 * enabling. The guard, the emitters and the elements are small stand-alone classes declared here,
 * while Zone and ZoneObjectsSet are the real ones.
 */
#include "scene/registries/ZoneElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "scene/ids/EntityId.h"
#include "scene/registries/Zone.h"
#include "scene/registries/ZoneObjectsSet.h"

namespace wf::scene {
namespace {

// A zone element that records its hooks, the way the element classes show and restore themselves.
class TestZoneElement : public ZoneElement<TestZoneElement> {
public:
    std::vector<std::string> calls;
    // Overwritten at each enable, so a test sees the value from the latest one.
    bool registeredDuringInstantEnable = false;

protected:
    void OnEnableAgain() override { calls.push_back("again"); }
    void OnInstantEnable() override {
        calls.push_back("instant");
        registeredDuringInstantEnable = GetInstances().Contains(this);
    }

public:
    WF_SERIALIZABLE_DERIVED(TestZoneElement, ZoneElement<TestZoneElement>)
};

// A second deriving class has static sets of its own, which shows that classes do not mix even
// under the same zone.
class OtherZoneElement : public ZoneElement<OtherZoneElement> {};

class TestEnemySet : public IIslandEnemySet {
public:
    // When empty, the getter returns null, which Zone::Active() treats as a guard not yet
    // defeated. The pointer handed out otherwise points into this optional, so it is good only
    // until the next reset.
    std::optional<IslandEnemySetContainer> record;
    const IslandEnemySetContainer* EnemySetContainer() override { return record ? &*record : nullptr; }
};

class ZoneTest : public testing::EngineTest {
protected:
    void SetUp() override { EngineTest::SetUp(); }
    // With no id given, the zone gets no EntityId, and its Id() then logs an error and returns an
    // empty string.
    static Zone* MakeZone(const char* name, const char* id = nullptr) {
        auto* go = GameObject::Create(name);
        auto* zone = go->AddComponent<Zone>();
        if (id) {
            auto* entity = go->AddComponent<EntityId>();
            entity->SetBaseId(id);
            zone->SetEntityId(entity);
        }
        return zone;
    }
    // The parent is set at creation because AddComponent enables the element at once, and that
    // enable looks for the zone among the ancestors. An element parented later would have joined
    // just the set of all.
    template <class T = TestZoneElement>
    static T* MakeElement(const char* name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->AddComponent<T>();
    }
};

TEST_F(ZoneTest, FirstEnableRunsOnlyTheInstantHookAndLaterEnablesRunBothInOrder) {
    auto* element = MakeElement("element");
    element->SetEnabled(false);
    element->SetEnabled(true);
    element->GetGameObject().SetActive(false);
    element->GetGameObject().SetActive(true);
    // Three enables give 1 + 2 + 2 calls. Reactivating the object counts as an enable just as
    // SetEnabled(true) does.
    EXPECT_EQ(element->calls, (std::vector<std::string>{"instant", "again", "instant", "again", "instant"}));
    EXPECT_FALSE(element->registeredDuringInstantEnable);  // the hooks run before it registers
    EXPECT_TRUE(TestZoneElement::GetInstances().Contains(element));
}

TEST_F(ZoneTest, ElementsRegisterUnderTheirZoneAndInTheSetOfAll) {
    Zone* north = MakeZone("North");
    Zone* south = MakeZone("South");
    // The set is made empty here and kept, so this reference must show the element that joins
    // South later.
    const auto& southSet = TestZoneElement::GetInstances(south);  // asked before anything joins
    EXPECT_TRUE(southSet.empty());

    // The zone sits two levels up, so the search has to climb past the holder.
    auto* child = MakeElement("child", &GameObject::Create("holder", &north->GetTransform())->GetTransform());
    auto* designed = MakeElement("designed", &north->GetTransform());
    // At creation the element joined North through its parent. Disabling it first takes it out of
    // that set, and the next enable reads the new zone; SetZone by itself moves nothing.
    designed->SetEnabled(false);
    designed->SetZone(south);  // the designer's zone wins over the parent's
    designed->SetEnabled(true);
    auto* loose = MakeElement("loose");
    auto* other = MakeElement<OtherZoneElement>("other", &north->GetTransform());

    EXPECT_EQ(child->GetZone(), north);
    EXPECT_EQ(designed->GetZone(), south);
    EXPECT_EQ(loose->GetZone(), nullptr);
    EXPECT_EQ(TestZoneElement::GetInstances(north).Items(), (std::vector<TestZoneElement*>{child}));
    EXPECT_EQ(southSet.Items(), (std::vector<TestZoneElement*>{designed}));
    // The designed element left and came back before the loose one was created, so it still stands
    // second.
    EXPECT_EQ(TestZoneElement::GetInstances().Items(),
              (std::vector<TestZoneElement*>{child, designed, loose}));
    EXPECT_EQ(OtherZoneElement::GetInstances(north).Items(), (std::vector<OtherZoneElement*>{other}));
    // A null group gives a shared empty set, not the elements without a zone: the loose one is
    // enabled at this point and is not in it.
    EXPECT_TRUE(TestZoneElement::GetInstances(nullptr).empty());

    child->SetEnabled(false);
    loose->SetEnabled(false);
    EXPECT_TRUE(TestZoneElement::GetInstances(north).empty());
    EXPECT_EQ(TestZoneElement::GetInstances().Items(), (std::vector<TestZoneElement*>{designed}));

    // The element's parent is North but its registered zone is South, so its disable must use the
    // remembered zone id and not its place in the hierarchy.
    Object::Destroy(north->gameObject());  // takes `designed`, its child, along
    Frames(1);
    EXPECT_TRUE(TestZoneElement::GetInstances().empty());
    EXPECT_TRUE(southSet.empty());  // the destroyed element left the designer's zone too
}

TEST_F(ZoneTest, AnElementLeavesTheSetsItJoinedEvenWhenItsZoneChangedSince) {
    Zone* first = MakeZone("First");
    Zone* second = MakeZone("Second");
    auto* moved = MakeElement("moved", &first->GetTransform());
    auto* late = MakeElement("late");  // no zone yet when enabled

    // Both zones change while the elements are enabled. The first element is still in First's set
    // and must leave that one, not Second's. The other joined no zone's set, so its disable has
    // just the set of all to leave, though it names First by now.
    moved->SetZone(second);
    late->SetZone(first);
    moved->SetEnabled(false);
    late->SetEnabled(false);
    EXPECT_TRUE(TestZoneElement::GetInstances(first).empty());
    EXPECT_TRUE(TestZoneElement::GetInstances(second).empty());
    EXPECT_TRUE(TestZoneElement::GetInstances().empty());

    // The zone is read again at each enable, so the elements now land in the sets of their new
    // zones.
    moved->SetEnabled(true);
    late->SetEnabled(true);
    EXPECT_EQ(TestZoneElement::GetInstances(second).Items(), (std::vector<TestZoneElement*>{moved}));
    EXPECT_EQ(TestZoneElement::GetInstances(first).Items(), (std::vector<TestZoneElement*>{late}));
}

TEST_F(ZoneTest, ZoneIsActiveWithoutAGuardAndOtherwiseFollowsTheSavedUnlockedFlag) {
    Zone* zone = MakeZone("Zone");
    EXPECT_TRUE(zone->Active());

    auto* guard = GameObject::Create("Guard")->AddComponent<TestEnemySet>();
    zone->SetIslandEnemySet(guard);
    struct Case {
        std::optional<bool> unlocked;  // none: the record cannot be had
        bool active;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}, Case{std::nullopt, false}}) {
        // Without the reset, the case with no record would still see the unlocked record of the
        // case before it and the zone would count as active.
        guard->record.reset();
        if (c.unlocked) guard->record.emplace().SetUnlocked(*c.unlocked);
        EXPECT_EQ(zone->Active(), c.active) << (c.unlocked ? (*c.unlocked ? "unlocked" : "locked") : "none");
    }

    // The last case left the zone inactive, so the change to active comes from the guard's
    // destruction: the zone's reference then yields null, as if no guard had been set.
    Object::Destroy(guard->gameObject());  // the guard no longer exists
    Frames(1);
    EXPECT_TRUE(zone->Active());
}

TEST_F(ZoneTest, IdsComeFromTheEntityIdsAndAMissingOneIsLogged) {
    Zone* zone = MakeZone("Zone", "Zone_North");
    auto* element = MakeElement("tree", &zone->GetTransform());
    auto* id = element->GetGameObject().AddComponent<EntityId>();
    id->SetBaseId("BigTree_3");
    element->SetEntityId(id);
    EXPECT_EQ(zone->Id(), "Zone_North");
    EXPECT_EQ(element->Id(), "BigTree_3");

    // Capturing starts after the lookups that succeed, so the messages found below come from the
    // two ids missing here.
    LogCapture log;
    Zone* bare = MakeZone("Bare");
    EXPECT_EQ(bare->Id(), "");
    EXPECT_EQ(MakeElement("stray")->Id(), "");
    EXPECT_TRUE(log.Contains("Zone 'Bare' has no entity id"));
    EXPECT_TRUE(log.Contains("Zone element 'stray' has no entity id"));
}

TEST_F(ZoneTest, DesignerFieldsAreReadFromADocument) {
    // Zone and tree are siblings, so a search through the tree's ancestors cannot find the zone,
    // and only the "_type" reference can link them.
    const Template island = Template::Parse(R"({
        "name": "Island",
        "root": { "name": "Island", "children": [
            { "id": "zone", "name": "ZoneA",
              "components": [ { "type": "EntityId", "id": "zoneId", "fields": { "_id": "Zone_A" } },
                              { "type": "Zone", "fields": { "_enityId": { "$ref": "zoneId" } } } ] },
            { "id": "tree", "name": "Tree",
              "components": [ { "type": "EntityId", "id": "treeId", "fields": { "_id": "Tree_1" } },
                              { "type": "TestZoneElement",
                                "fields": { "_enityId": { "$ref": "treeId" }, "_type": { "$ref": "zone" },
                                            "_useFirst": true } } ] },
            { "name": "Objects",
              "components": [ { "type": "ZoneObjectsSet",
                                "fields": { "_entityId": { "$ref": "zoneId" } } } ] } ] } })",
                                            "Island");
    GameObject* root = Instantiate(island);
    Zone* zone = root->GetComponentInChildren<Zone>();
    auto* tree = root->GetComponentInChildren<TestZoneElement>();
    ASSERT_NE(zone, nullptr);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(zone->Id(), "Zone_A");
    EXPECT_EQ(tree->Id(), "Tree_1");
    EXPECT_TRUE(tree->UseFirst());
    // The active state is not among the described fields; it starts false until SetActive is
    // called.
    EXPECT_FALSE(tree->Active());
    EXPECT_EQ(tree->GetZone(), zone);  // not an ancestor: the designer's reference
    // The set is chosen during the enable, so this holds only if the reference was already in
    // place when the tree was first enabled.
    EXPECT_TRUE(TestZoneElement::GetInstances(zone).Contains(tree));
    auto* objects = root->GetComponentInChildren<ZoneObjectsSet>();
    ASSERT_NE(objects, nullptr);
    // The objects set refers to the zone's own EntityId component, so both report the same id.
    ASSERT_NE(objects->EntityId(), nullptr);
    EXPECT_EQ(objects->EntityId()->Id(), "Zone_A");
}

class TestEmitter : public Component {};

TEST_F(ZoneTest, ObjectsSetIsBuiltOnceFromTheListWithoutRepeatsOrMissingEmitters) {
    auto* set = GameObject::Create("Objects")->AddComponent<ZoneObjectsSet>();
    auto* a = GameObject::Create("a")->AddComponent<TestEmitter>();
    auto* b = GameObject::Create("b")->AddComponent<TestEmitter>();
    // The list is filled through this reference before ResourceEmittersSet() is first called,
    // because that call fixes the contents.
    auto& list = set->ResourceEmitters();
    // Of the four entries the empty one is skipped and the second a is dropped, which leaves a and
    // b in order of first appearance.
    list = {Ref<Component>(a), Ref<Component>(), Ref<Component>(b), Ref<Component>(a)};

    const auto& emitters = set->ResourceEmittersSet();
    EXPECT_EQ(emitters.Items(), (std::vector<Component*>{a, b}));

    // The same set comes back, still with 2 members, though the list is now empty.
    list.clear();  // later changes of the list are not reflected
    EXPECT_EQ(&set->ResourceEmittersSet(), &emitters);
    EXPECT_EQ(emitters.size(), 2u);
}

}  // namespace
}  // namespace wf::scene

// Lets the document above create the element by this type name.
WF_COMPONENT(wf::scene::TestZoneElement, "TestZoneElement");
