/*
 * Runs pick-ups through a real factory and counted engine frames, from the split of an amount into
 * drops to the golden look, hiding, the hop of a refused collection and the flight between
 * holders. The fixture registers templates for Wood and Stone, which the static creators on
 * Resource draw from; tests that look at renderer materials wake a loose pick-up instead. Sixty
 * frames make one second, so expected moments are written as frame counts. Several tests destroy a
 * drop and expect the next one of its type to be the same object, which is how state left over
 * from pooling would show.
 */
#include "economy/resources/Resource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "economy/harvest/ResourceCollector.h"
#include "economy/resources/HolderTestSupport.h"
#include "economy/resources/PickupTestSupport.h"
#include "economy/resources/ResourceBehaviours.h"
#include "engine/core/Random.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "scene/resources/ResourceCollector.h"

namespace wf::economy {
namespace {

using RBT = ResourceBehaviourType;
using enum settings::ResourceType;

// Runs routines that belong to no pick-up.
class RoutineHost : public Component {
public:
    WF_SERIALIZABLE(RoutineHost)
};

using testing::Holder;

// A fresh material on each call, so the tests compare materials by name and not by pointer.
std::shared_ptr<Material> NamedMaterial(const std::string& name) {
    auto material = std::make_shared<Material>();
    material->SetName(name);
    return material;
}

// The base set-up comes first because the scene objects made after it need a running engine. The
// factory must hold its templates before a test creates a drop, and the fixed random seed makes
// the scattered positions repeat from run to run.
class ResourceTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        factory = GameObject::Create("Factory")->AddComponent<ResourceFactory>();
        factory->SetTemplates({MakeTemplate(Wood, true), MakeTemplate(Stone, false)});
        collector = GameObject::Create("Collector")->AddComponent<ResourceCollector>();
        Random::InitState(7);
    }

    // An inactive pick-up template: a model with a renderer (an outline slot when asked), a trigger
    // collider and the drop-down movement.
    Resource* MakeTemplate(ResourceType type, bool withOutline, const std::string& name = "Pickup") {
        Resource* resource = testing::MakePickupTemplate(type, name);
        // The renderer sits on the mesh root's object, below the pick-up itself, so it is reached
        // with GetComponentInChildren.
        auto* renderer = resource->MeshRoot()->gameObject()->AddComponent<MeshRenderer>();
        std::vector<std::shared_ptr<Material>> materials{NamedMaterial("Wood_Main")};
        if (withOutline) materials.push_back(NamedMaterial("Object_Stroke_White"));
        renderer->SetSharedMaterials(materials);
        auto* collider = resource->gameObject()->AddComponent<SphereCollider>();
        collider->SetIsTrigger(true);
        resource->SetCollider(collider);
        return resource;
    }

    // A pick-up made in place (not by the factory, whose copies take no renderer materials) from the
    // materials given; it wakes with them.
    Resource* MakeLoose(std::vector<std::shared_ptr<Material>> materials, const std::string& name = "Loose") {
        Resource* made = MakeTemplate(Wood, false, name);
        // The argument true includes inactive objects; the template is still switched off here,
        // and a plain search would pass its renderer by.
        made->gameObject()->GetComponentInChildren<MeshRenderer>(true)->SetSharedMaterials(
            std::move(materials));
        // Activation comes last: waking is when the pick-up reads its materials, so a set given
        // later would miss the outline search and the null check.
        made->gameObject()->SetActive(true);
        return made;
    }

    // A match in the pool list is not enough; the pick-up counts as returned only when its object
    // is switched off as well.
    bool Pooled(Resource* resource) const {
        for (const auto& pooled : factory->Pool())
            if (pooled.Get() == resource) return !resource->gameObject()->ActiveSelf();
        return false;
    }

    // Keeps the order of the drops, so the tests also pin which of them carry the remainder.
    static std::vector<int> Amounts(const std::vector<Resource*>& drops) {
        std::vector<int> amounts;
        for (Resource* drop : drops) amounts.push_back(drop->Amount());
        return amounts;
    }

    // Borrowed pointers: the game objects own both components. Once a test destroys the factory's
    // object, this pointer must not be used again.
    ResourceFactory* factory = nullptr;
    ResourceCollector* collector = nullptr;
};

TEST_F(ResourceTest, StackedSetsSplitIntoAtMostFivePickupsAtOneSpot) {
    struct Case {
        int amount;
        std::vector<int> amounts;
    };
    // The remainder goes to the first drops: 7 over five is 1 each with 2 left, giving 2, 2, 1, 1,
    // 1, and 12 is 2 each with 2 left. An amount below five makes that many single drops, and zero
    // makes none.
    const Case cases[] = {{7, {2, 2, 1, 1, 1}}, {3, {1, 1, 1}}, {0, {}}, {12, {3, 3, 2, 2, 2}}};
    for (const Case& c : cases) {
        std::vector<Resource*> drops =
            Resource::CreateSet(Wood, {4, 0, 4}, c.amount, RBT::Default, "collect_drop");
        EXPECT_EQ(Amounts(drops), c.amounts) << c.amount;
        for (Resource* drop : drops) {
            EXPECT_EQ(drop->Placement(), "collect_drop");
            EXPECT_EQ(drop->Type(), Wood);
            EXPECT_EQ(drop->GetTransform().Position(), (Vector3{4, 0, 4}));
            // Hands the drop back to the factory, so the next case starts with no drops lying
            // about.
            drop->Destroy();
        }
    }
}

TEST_F(ResourceTest, CircleSetsSpreadEvenlyAroundTheCentre) {
    struct Case {
        int amount;
        std::vector<int> amounts;
    };
    // Up to seven units lie as single pieces here, while 13 become six drops: 2 each and the one
    // left over on the first.
    const Case cases[] = {{13, {3, 2, 2, 2, 2, 2}}, {7, {1, 1, 1, 1, 1, 1, 1}}, {4, {1, 1, 1, 1}}, {0, {}}};
    const Vector3 centre{2, 0, -3};
    const float radius = 1.5f;
    for (const Case& c : cases) {
        std::vector<Resource*> drops = Resource::CreateSet(Stone, centre, c.amount, radius, RBT::Static, "");
        // Stops the test on a wrong count, since the angles below are worked out from the number
        // of drops. For amount 0 the list is empty and the loop, with its division by that number,
        // does not run.
        ASSERT_EQ(Amounts(drops), c.amounts) << c.amount;
        for (std::size_t i = 0; i < drops.size(); ++i) {
            // Static drops are lifted 0.2 above their place.
            const Vector3 offset = drops[i]->GetTransform().Position() - centre - Vector3{0, 0.2f, 0};
            EXPECT_NEAR(offset.Magnitude(), radius, 1e-4f);
            // The modulo pairs the last drop with the first, so the gap that closes the circle is
            // measured too.
            const Vector3 next =
                drops[(i + 1) % drops.size()]->GetTransform().Position() - centre - Vector3{0, 0.2f, 0};
            const float step =
                std::acos(Vector3::Dot(offset, next) / (offset.Magnitude() * next.Magnitude())) *
                Mathf::Rad2Deg;
            // Six drops stand 60 degrees apart, seven about 51.4 and four 90.
            EXPECT_NEAR(step, 360.0f / float(drops.size()), 0.05f) << c.amount;
        }
        for (Resource* drop : drops) drop->Destroy();
    }
}

TEST_F(ResourceTest, DistributedSetsDropOnePortionPerPeriod) {
    struct Case {
        int amount;
        int maxCount;
        std::vector<int> amounts;
    };
    // The maximum bounds the number of drops and the earlier ones take the remainder: 14 over 5
    // gives 3, 3, 3, 3, 2. A maximum above the amount gives single units, and so does a maximum of
    // 1, which yields ten drops and not one of ten.
    const Case cases[] = {{10, 3, {4, 3, 3}},
                          {7, 5, {2, 2, 1, 1, 1}},
                          {14, 5, {3, 3, 3, 3, 2}},
                          {10, 10, std::vector<int>(10, 1)},
                          {10, 12, std::vector<int>(10, 1)},
                          {10, 1, std::vector<int>(10, 1)}};
    for (const Case& c : cases) {
        std::vector<int> dropped;
        std::vector<int> droppedAtFrame;
        bool completed = false;
        int frame = 0;
        GameObject* runner = GameObject::Create("Runner");
        auto* host = runner->AddComponent<RoutineHost>();
        // The routine needs a living component to run on. The callbacks capture locals by
        // reference, so the runner is destroyed before these go out of scope at the end of the
        // case.
        host->StartRoutine(Resource::CreateDistributedSet(
            Wood, {0, 0, 0}, c.amount, RBT::Default, "collect_drop", 0.5f, c.maxCount,
            [&] { completed = true; },
            [&](Resource& drop) {
                dropped.push_back(drop.Amount());
                // The counter is raised after the frame has run, so this records the index of the
                // frame in which the drop appeared.
                droppedAtFrame.push_back(frame);
                const Vector3 at = drop.GetTransform().Position();
                // Drops scatter along x, within half a unit of the given place, and stay on its
                // line in z.
                EXPECT_GE(at.x, 0.0f);
                EXPECT_LE(at.x, 0.5f);
                EXPECT_EQ(at.z, 0.0f);
            }));
        // Starting the routine must not drop anything by itself; the first portion comes with a
        // later frame.
        EXPECT_TRUE(dropped.empty());
        // The bound of 360 frames is six seconds, enough for ten drops half a second apart, and
        // ends the test if the completion callback never comes.
        for (; frame < 60 * 6 && !completed; ++frame) Frames(1);
        EXPECT_TRUE(completed);
        EXPECT_EQ(dropped, c.amounts) << c.amount << " max " << c.maxCount;
        // One period (30 frames) between drops.
        for (std::size_t i = 1; i < droppedAtFrame.size(); ++i)
            EXPECT_NEAR(droppedAtFrame[i] - droppedAtFrame[i - 1], 30, 1);
        Object::DestroyImmediate(runner);
        // The drops were not destroyed one by one, so they go back together before the next case
        // draws from the same pool.
        factory->ReturnAllProducts();
        Frames(1);
    }
}

TEST_F(ResourceTest, AGoldenPickupCarriesFiveTimesItsAmount) {
    Resource* golden = Resource::CreateDrop(Wood, {}, 3, RBT::Golden, "collect_drop");
    EXPECT_TRUE(golden->IsGolden());
    // Only the amount paid out is multiplied, 3 times 5; the stored amount stays 3, so reusing the
    // pick-up for a plain drop cannot carry the factor along.
    EXPECT_EQ(golden->Amount(), 15);
    EXPECT_EQ(golden->StoredAmount(), 3);
    golden->Destroy();
    Resource* plain = Resource::CreateDrop(Wood, {}, 3, RBT::Default, "collect_drop");
    ASSERT_EQ(plain, golden);  // the same pooled pick-up
    EXPECT_FALSE(plain->IsGolden());
    EXPECT_EQ(plain->Amount(), 3);
}

// The golden look swaps every slot but the outline for the built-in "Gold" material; a later plain drop
// brings the renderer's own materials back and leaves a stroke-less level's stand-in in the outline slot.
TEST_F(ResourceTest, AGoldenDropDrawsInGoldButForItsOutlineSlot) {
    Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    // The resource root outlives a single test, so a destructor resets it however this test is
    // left.
    struct ForgetRoot {
        ~ForgetRoot() { Resources::Reset(); }
    } forgetRoot;
    Resource* drop = MakeLoose({NamedMaterial("Wood_Main"), NamedMaterial("Object_Stroke_White")});
    Renderer* renderer = drop->gameObject()->GetComponentInChildren<MeshRenderer>(true);
    auto names = [renderer] {
        std::vector<std::string> list;
        for (const auto& material : renderer->SharedMaterials()) list.push_back(material->Name());
        return list;
    };
    drop->Initialize({}, RBT::Golden, "collect_drop");
    EXPECT_TRUE(drop->Materials().GoldenSet());
    EXPECT_EQ(names(), (std::vector<std::string>{"Gold", "Object_Stroke_White"}));
    EXPECT_EQ(renderer->SharedMaterials()[0]->GetMainColor(), (Color{1.0f, 0.78f, 0.2f, 1}));

    drop->Initialize({}, RBT::Default, "collect_drop");
    EXPECT_EQ(names(), (std::vector<std::string>{"Wood_Main", "Object_Stroke_White"}));

    drop->Initialize({}, RBT::Golden, "collect_drop");
    // Slot 0 is handed back as it is, still gold, so only the outline slot changes. Going plain
    // must then restore Wood_Main in slot 0 without putting the remembered stroke material back
    // over the new one.
    renderer->SetSharedMaterials({renderer->SharedMaterials()[0], NamedMaterial("TransparentMaterial")});
    drop->Initialize({}, RBT::Default, "");
    EXPECT_EQ(names(), (std::vector<std::string>{"Wood_Main", "TransparentMaterial"}));
}

TEST_F(ResourceTest, APooledPickupKeepsNoFlagOfAnEarlierDrop) {
    // Sets the four flags together, so that the second half can show each of them gone after
    // reuse.
    const RBT every =
        RBT::DontWaste | RBT::DontWasteAvailablePlace | RBT::IgnoreAvailablePlace | RBT::AlreadyCredited;
    Resource* first = Resource::CreateDrop(Wood, {}, 5, every, "IAPStore_pack");
    EXPECT_TRUE(first->DontWaste(*collector));
    EXPECT_TRUE(first->IgnoreAvailablePlace());
    EXPECT_TRUE(first->DontWasteAvailablePlace());
    EXPECT_TRUE(first->AlreadyCredited());
    first->Destroy();
    ASSERT_TRUE(Pooled(first));

    Resource* again = Resource::CreateDrop(Wood, {}, 5, RBT::Default, "collect_drop");
    // Without the same object coming back, the checks below would pass on a fresh pick-up and
    // prove nothing.
    ASSERT_EQ(again, first);
    EXPECT_FALSE(again->DontWaste(*collector));
    EXPECT_FALSE(again->IgnoreAvailablePlace());
    EXPECT_FALSE(again->DontWasteAvailablePlace());
    EXPECT_FALSE(again->AlreadyCredited());
    EXPECT_EQ(again->Placement(), "collect_drop");
}

TEST_F(ResourceTest, ADropHidesAfterTenSecondsUnlessDontDestroy) {
    Resource* hiding = Resource::CreateDrop(Wood, {}, 1, RBT::Default, "collect_drop");
    Resource* staying = Resource::CreateDrop(Stone, {}, 1, RBT::DontDestroy, "collect_drop");
    // Frame 598 is just short of ten seconds. The checks then fall at frame 610, in the middle of
    // the shrinking, and at frame 624, when the drop is back in the pool.
    Frames(60 * 10 - 2);
    EXPECT_FALSE(Pooled(hiding));
    EXPECT_EQ(hiding->GetTransform().LocalScale(), Vector3::one);
    Frames(12);  // shrinking
    EXPECT_FALSE(Pooled(hiding));
    EXPECT_LT(hiding->GetTransform().LocalScale().x, 1.0f);
    Frames(14);
    EXPECT_TRUE(Pooled(hiding));
    Frames(60 * 20);
    EXPECT_FALSE(Pooled(staying));
    // The scale is checked as well, since a drop that shrank without being returned would still
    // count as not pooled.
    EXPECT_EQ(staying->GetTransform().LocalScale(), Vector3::one);
}

TEST_F(ResourceTest, ACollectedDropIsNotHiddenMidFlight) {
    Resource* drop = Resource::CreateDrop(Wood, {}, 1, RBT::Static, "collect_drop");
    // Collection begins at frame 594 and the check falls at frame 600, the moment when an
    // untouched drop would start to shrink. Full scale there shows that the flight has called off
    // the hiding.
    Frames(60 * 10 - 6);
    drop->Collect(*collector);
    Frames(6);
    EXPECT_EQ(drop->GetTransform().LocalScale(), Vector3::one);
    Frames(10);
    EXPECT_TRUE(Pooled(drop));
}

TEST_F(ResourceTest, TheCantCollectReactionHopsOnceTheDropIsReadyAndFlashesRed) {
    Resource* drop = MakeLoose({NamedMaterial("Wood_Main"), NamedMaterial("Object_Stroke_White")});
    // Created two units up, so the drop has to fall before it is ready to be collected.
    drop->InitializeDrop({3, 2, 0}, 5, RBT::Default, "collect_drop");
    Transform* mesh = drop->MeshRoot();
    drop->CantCollect();
    // The reaction counts as jumping from the moment it is asked for, even while the hop itself
    // still waits.
    EXPECT_TRUE(drop->IsJumping());
    Frames(15);  // still falling: the hop waits for readiness
    EXPECT_EQ(mesh->LocalPosition(), Vector3::zero);
    // Frame 31 in all, half a second after the drop was made, when the fall is over.
    Frames(16);
    ASSERT_TRUE(drop->IsReadyToCollect());
    drop->CantCollect();  // a second reaction while hopping does not restart the hop
    float highest = 0.0f;
    int frames = 0;
    // The limit of 120 frames keeps a hop that never ends from hanging the test.
    while (drop->IsJumping() && frames < 120) {
        Frames(1);
        ++frames;
        // The hop moves the mesh root inside the pick-up, so its height is read in local space and
        // returns to zero.
        highest = std::max(highest, mesh->LocalPosition().y);
        if (frames == 2) {
            EXPECT_GT(drop->OutlineColor().r, 0.9f);
            EXPECT_LT(drop->OutlineColor().g, 0.99f);
        }
    }
    EXPECT_NEAR(frames, 31, 2);  // half a second
    EXPECT_NEAR(highest, 1.0f, 0.01f);
    EXPECT_EQ(mesh->LocalPosition(), Vector3::zero);
    Frames(60);
    // The flash outlasts the hop or ends with it, but a second later the outline must be back at
    // its stroke colour.
    EXPECT_EQ(drop->OutlineColor(), drop->StrokeColor());
}

TEST_F(ResourceTest, WithoutAnOutlineSlotTheOutlineColourStays) {
    Resource* stone = MakeLoose({NamedMaterial("Stone_Main")});
    EXPECT_EQ(stone->FlashMaterialIndex(), -1);
    stone->SetFlash(1.0f, {1, 0, 0, 1});
    EXPECT_EQ(stone->OutlineColor(), stone->StrokeColor());
    Resource* wood = MakeLoose({NamedMaterial("Wood_Main"), NamedMaterial("Object_Stroke_White")});
    EXPECT_EQ(wood->FlashMaterialIndex(), 1);
    // Weight 1 shows the flash colour in full, so the outline equals the given red exactly.
    wood->SetFlash(1.0f, {1, 0, 0, 1});
    EXPECT_EQ(wood->OutlineColor(), (Color{1, 0, 0, 1}));
    wood->SetLerpColorValue(0.5f);
    EXPECT_EQ(wood->LerpColorValue(), 0.5f);
}

TEST_F(ResourceTest, ANullMaterialIsLoggedAndCountsAsNoOutline) {
    // Must exist before the pick-up is made, because the message is logged while it wakes.
    LogCapture log;
    Resource* broken = MakeLoose({nullptr, NamedMaterial("Wood_Main")}, "Pickup_Gold");
    EXPECT_TRUE(log.Contains("Resource 'Pickup_Gold' has null material."));
    EXPECT_EQ(broken->FlashMaterialIndex(), -1);
}

TEST_F(ResourceTest, ATransferFliesBetweenHoldersAndCallsBackOnArrival) {
    Holder sender({0, 0, 0});
    Holder receiver({10, 0, 0});
    std::vector<ResourceType> arrived;
    Resource* flying = Resource::CreateTransfer(Stone, sender, receiver,
                                                [&](ResourceType type) { arrived.push_back(type); });
    ASSERT_NE(flying, nullptr);
    // The collider is off during the flight, so the flying piece cannot be touched on its way.
    EXPECT_FALSE(flying->GetCollider()->IsEnabled());
    Frames(15);  // the middle of the flight: halfway, a bulge of one unit over the straight line
    EXPECT_NEAR(flying->GetTransform().Position().x, 5.0f, 0.01f);
    EXPECT_NEAR(flying->GetTransform().Position().y, 2.5f, 0.01f);
    Frames(15);
    // At frame 30 the piece is already at the receiver, but the callback and the return to the
    // pool follow one frame later.
    EXPECT_TRUE(arrived.empty());
    EXPECT_NEAR(flying->GetTransform().Position().x, 10.0f, 0.01f);
    Frames(1);
    EXPECT_EQ(arrived, std::vector<ResourceType>{Stone});
    EXPECT_TRUE(Pooled(flying));
    // The next drop of the pooled pick-up can be touched again.
    Resource* drop = Resource::CreateDrop(Stone, {}, 1, RBT::Default, "");
    ASSERT_EQ(drop, flying);
    EXPECT_TRUE(drop->GetCollider()->IsEnabled());
}

TEST_F(ResourceTest, MissingFactoryOrTemplateIsLoggedAndGivesNothing) {
    LogCapture log;
    // SetUp gave the factory no Fish template, so the factory is found but cannot make the
    // product.
    EXPECT_EQ(Resource::CreateDrop(Fish, {}, 1, RBT::Default, ""), nullptr);
    // Destroyed at once and not at the end of the frame, so the very next call finds no factory.
    Object::DestroyImmediate(factory->gameObject());
    EXPECT_EQ(Resource::CreateDrop(Wood, {}, 1, RBT::Default, ""), nullptr);
    EXPECT_TRUE(log.Contains("there is no ResourceFactory on the loaded scenes."));
}

}  // namespace
}  // namespace wf::economy

// Registration stands outside the namespaces; the class is still reachable by this name because
// members of an unnamed namespace are visible in the one around it.
WF_COMPONENT(wf::economy::RoutineHost, "ResourceTestRoutineHost");
