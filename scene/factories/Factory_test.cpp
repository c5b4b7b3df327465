/*
 * Checks how products travel between a factory, its users and its pool, using real scene objects
 * and simulated frames. The fixture gives each test an IconFactory with an inactive template;
 * tests that need another pool mode or a second factory class build one with MakeFactory. Products
 * are taken with Create and go back through Destroy, and the factory's lists are then compared by
 * pointer and order. Destruction and delayed returns take effect only as frames pass, so those
 * tests advance time with Frames before they look at the outcome.
 */
#include "scene/factories/Factory.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweening.h"
#include "scene/factories/FactoryManager.h"
#include "scene/factories/FactoryProductCollection.h"

namespace wf::scene {
namespace {

// Records where its object was each time it was enabled.
class PooledIcon : public FactoryProduct {
public:
    // The UpdateFactoryProducts messages name the product class through this constant, so the log
    // texts expected below depend on it.
    static constexpr std::string_view kTypeName = "PooledIcon";
    std::vector<std::string> enabledUnder;

protected:
    // Reactivate enables a product before moving it, so the parent seen here tells which of the
    // two steps came first.
    void OnEnable() override {
        Transform* parent = GetTransform().Parent();
        enabledUnder.push_back(parent ? parent->gameObject()->Name() : std::string("<root>"));
    }
};

class IconFactory : public Factory<IconFactory, PooledIcon> {
public:
    static constexpr std::string_view kTypeName = "IconFactory";
};

// Makes the same product as IconFactory, but as a class of its own it gets separate static
// Instance state. With no kTypeName, its name in messages comes from its registration.
class BadgeFactory : public Factory<BadgeFactory, PooledIcon> {};

class SceneFactoryTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        factoryObject = GameObject::Create("Factories");
        factory = MakeFactory<IconFactory>(*factoryObject);
    }

    // A factory whose template object is an inactive child of its own object, as designers keep them.
    template <class F>
    F* MakeFactory(GameObject& host, FactoryPoolType pullType = FactoryPoolType::Default) {
        auto* created = host.AddComponent<F>();
        GameObject* templateObject = GameObject::Create("Icon", &host.GetTransform());
        // A placement away from the origin lets tests tell a kept local position from a reset one.
        templateObject->GetTransform().SetLocalPosition({1, 2, 3});
        // With the template inactive, a product can only come out active if CreateProduct switches
        // the copy on.
        templateObject->SetActive(false);
        created->SetTemplate(templateObject->AddComponent<PooledIcon>());
        created->SetPullType(pullType);
        return created;
    }

    // Turns the factory's Refs into plain pointers for comparison. Nothing is filtered or sorted,
    // so a match also proves the list's length and order.
    static std::vector<PooledIcon*> Live(const std::vector<Ref<PooledIcon>>& list) {
        std::vector<PooledIcon*> out;
        for (auto& p : list) out.push_back(p.Get());
        return out;
    }

    GameObject* factoryObject = nullptr;
    IconFactory* factory = nullptr;
};

TEST_F(SceneFactoryTest, CreateWithoutParentMakesAnActiveCopyUnderTheFactory) {
    PooledIcon* icon = factory->Create(nullptr);

    ASSERT_NE(icon, nullptr);
    // The template itself must never be handed out: it would be deactivated and pooled like a
    // product on its return.
    EXPECT_NE(icon, factory->TemplateObject());
    EXPECT_EQ(icon->GetTransform().Parent(), &factoryObject->GetTransform());
    EXPECT_TRUE(icon->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(icon->GetTransform().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(Live(factory->ActiveProducts()), std::vector<PooledIcon*>{icon});
}

TEST_F(SceneFactoryTest, ADesignedFactoryReadsItsTemplateAndPoolTypeFromTheDocument) {
    // The pool type is written by its enum name, and the template refers to the child by id; the
    // loader has to resolve that to the PooledIcon component on it.
    Template level = Template::Parse(R"({
      "name": "LevelFactories",
      "root": { "name": "LevelFactories",
        "components": [ { "type": "IconFactory",
                          "fields": { "_pullType": "Disabled", "template": {"$ref": "icon"} } } ],
        "children": [ { "id": "icon", "name": "Icon", "active": false,
                        "components": [ { "type": "PooledIcon" } ] } ] }
    })",
                                     "Templates/LevelFactories");
    GameObject* root = Instantiate(level);
    auto* designed = root->GetComponent<IconFactory>();
    ASSERT_NE(designed, nullptr);

    EXPECT_TRUE(designed->DontUsePool());
    ASSERT_NE(designed->TemplateObject(), nullptr);
    EXPECT_EQ(designed->TemplateObject()->gameObject()->Name(), "Icon");
    // The name comes from the template object, which shows that the resolved reference can really
    // be copied.
    EXPECT_EQ(designed->Create(nullptr)->gameObject()->Name(), "Icon");
}

TEST_F(SceneFactoryTest, CreateUnderAGivenParentKeepsTheTemplatesLocalPlacement) {
    GameObject* row = GameObject::Create("Row");
    // The row is moved before Create, so the product's world position shows that the template's
    // offset was applied relative to the new parent.
    row->GetTransform().SetPosition({10, 0, 0});

    PooledIcon* icon = factory->Create(&row->GetTransform());

    EXPECT_EQ(icon->GetTransform().Parent(), &row->GetTransform());
    // Row position (10, 0, 0) plus the template's local (1, 2, 3) gives (11, 2, 3); keeping the
    // template's world position instead would have given (1, 2, 3).
    EXPECT_EQ(icon->GetTransform().Position(), Vector3(11, 2, 3));
}

TEST_F(SceneFactoryTest, ReturnedProductsAreDeactivatedInPlaceAndHandedOutAgainOldestFirst) {
    GameObject* row = GameObject::Create("Row");
    PooledIcon* a = factory->Create(&row->GetTransform());
    PooledIcon* b = factory->Create(&row->GetTransform());

    // The order of these two returns sets the order of the pool, and with it which product is
    // reused first.
    a->Destroy();
    b->Destroy();

    EXPECT_FALSE(a->gameObject()->ActiveSelf());
    EXPECT_EQ(a->GetTransform().Parent(), &row->GetTransform());  // not moved back under the factory
    EXPECT_TRUE(factory->ActiveProducts().empty());
    EXPECT_EQ(Live(factory->Pool()), (std::vector<PooledIcon*>{a, b}));

    EXPECT_EQ(factory->Create(nullptr), a);
    EXPECT_EQ(factory->Create(nullptr), b);
    // Both pooled products are out again by now, so this request has to copy the template.
    PooledIcon* fresh = factory->Create(nullptr);
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
    EXPECT_TRUE(factory->Pool().empty());
    // Reused products are appended again when handed out, so the list follows the order of the
    // latest Create calls.
    EXPECT_EQ(Live(factory->ActiveProducts()), (std::vector<PooledIcon*>{a, b, fresh}));
}

TEST_F(SceneFactoryTest, AReusedProductIsEnabledUnderItsOldParentThenMovedKeepingWorldPlacement) {
    GameObject* oldRow = GameObject::Create("OldRow");
    oldRow->GetTransform().SetPosition({5, 0, 0});
    GameObject* newRow = GameObject::Create("NewRow");
    newRow->GetTransform().SetPosition({0, 7, 0});
    // Position and scale both differ from the old row, so keeping the world placement needs new
    // local values: position (2, -1.5, 2) and scale 0.5.
    newRow->GetTransform().SetLocalScale({2, 2, 2});

    PooledIcon* icon = factory->Create(&oldRow->GetTransform());
    // Moves the product away from its template placement, since a reused product should keep where
    // it was when returned, not start over.
    icon->GetTransform().SetPosition({4, 4, 4});
    icon->Destroy();
    // Creating the copy already recorded one enabling; clearing it leaves only what the reuse
    // records.
    icon->enabledUnder.clear();

    ASSERT_EQ(factory->Create(&newRow->GetTransform()), icon);

    // One entry, with the old name: the product was activated before SetParent, and the move did
    // not enable it a second time. Moving first would have recorded NewRow.
    EXPECT_EQ(icon->enabledUnder, std::vector<std::string>{"OldRow"});
    EXPECT_EQ(icon->GetTransform().Parent(), &newRow->GetTransform());
    EXPECT_EQ(icon->GetTransform().Position(), Vector3(4, 4, 4));
    EXPECT_EQ(icon->GetTransform().LossyScale(), Vector3(1, 1, 1));
}

TEST_F(SceneFactoryTest, DisabledPoolingInstantiatesEveryTimeAndDestroysReturns) {
    GameObject* host = GameObject::Create("NoPool");
    auto* noPool = MakeFactory<BadgeFactory>(*host, FactoryPoolType::Disabled);
    EXPECT_TRUE(noPool->DontUsePool());

    PooledIcon* first = noPool->Create(nullptr);
    // The Ref can be asked later whether the product still exists, which the plain pointer cannot
    // tell.
    Ref<PooledIcon> firstRef(first);
    first->Destroy();
    // The first product is destroyed only at the end of the frame, so it still occupies its
    // address here and the comparison below is meaningful.
    PooledIcon* second = noPool->Create(nullptr);

    EXPECT_NE(second, first);
    EXPECT_TRUE(noPool->Pool().empty());
    EXPECT_EQ(Live(noPool->ActiveProducts()), std::vector<PooledIcon*>{second});
    // Lets the requested destruction happen, after which the Ref tests as empty.
    Frames(1);
    EXPECT_FALSE(firstRef);
}

TEST_F(SceneFactoryTest, UnloadableListsExactlyThePooledProducts) {
    GameObject* host = GameObject::Create("Unloadable");
    auto* unloadable = MakeFactory<BadgeFactory>(*host, FactoryPoolType::Unloadable);
    PooledIcon* a = unloadable->Create(nullptr);
    PooledIcon* b = unloadable->Create(nullptr);

    a->Destroy();
    b->Destroy();
    EXPECT_EQ(Live(unloadable->ProductsToUnload()), (std::vector<PooledIcon*>{a, b}));

    // The pool hands out a, the one returned longest ago, and AddProduct strikes it from the
    // unload list as well.
    unloadable->Create(nullptr);
    EXPECT_EQ(Live(unloadable->ProductsToUnload()), std::vector<PooledIcon*>{b});
    EXPECT_TRUE(factory->ProductsToUnload().empty());  // only kept under Unloadable
}

TEST_F(SceneFactoryTest, ReturnAllProductsGoesNewestFirstAndLeavesProductsHandedOutMeanwhile) {
    std::vector<PooledIcon*> a = {factory->Create(nullptr), factory->Create(nullptr),
                                  factory->Create(nullptr)};
    std::vector<PooledIcon*> returned;
    PooledIcon* handedOutDuringWalk = nullptr;
    // These handlers attach after the factory's own, which Create subscribed, so the product is
    // already pooled when they run.
    for (PooledIcon* icon : a)
        icon->ReturnedToFactory.Subscribe([&](FactoryProduct& p) {
            // PooledIcon inherits the event of FactoryProduct, so handlers receive that type and
            // have to cast down.
            returned.push_back(static_cast<PooledIcon*>(&p));
            // Only the first return asks for a product, which puts one back at the end of the
            // active list while the walk is still under way.
            if (!handedOutDuringWalk) handedOutDuringWalk = factory->Create(nullptr);
        });

    factory->ReturnAllProducts();

    // Active starts as a[0], a[1], a[2]. Index 2 returns a[2], which the handler puts back at
    // index 2; the walk goes on with indexes 1 and 0, so a[2] is not returned again.
    EXPECT_EQ(returned, (std::vector<PooledIcon*>{a[2], a[1], a[0]}));
    // The first return put a[2] in the pool and the handler took it straight back out.
    EXPECT_EQ(handedOutDuringWalk, a[2]);
    EXPECT_EQ(Live(factory->ActiveProducts()), std::vector<PooledIcon*>{a[2]});
    EXPECT_EQ(Live(factory->Pool()), (std::vector<PooledIcon*>{a[1], a[0]}));
}

TEST_F(SceneFactoryTest, ReturnAllProductsOnThreeProductsPoolsThemNewestFirst) {
    std::vector<PooledIcon*> a = {factory->Create(nullptr), factory->Create(nullptr),
                                  factory->Create(nullptr)};

    factory->ReturnAllProducts();

    EXPECT_TRUE(factory->ActiveProducts().empty());
    // Returning newest first also fills the pool newest first, so the next Create would hand out
    // a[2].
    EXPECT_EQ(Live(factory->Pool()), (std::vector<PooledIcon*>{a[2], a[1], a[0]}));
    for (PooledIcon* icon : a) EXPECT_FALSE(icon->gameObject()->ActiveSelf());
}

TEST_F(SceneFactoryTest, APooledProductDestroyedWithItsParentIsNeverHandedOut) {
    GameObject* row = GameObject::Create("Row");
    PooledIcon* onRow = factory->Create(&row->GetTransform());
    PooledIcon* onFactory = factory->Create(nullptr);
    // Returned first, this product sits at the front of the pool, so the next Create meets its
    // dead entry before the live one.
    onRow->Destroy();
    onFactory->Destroy();
    Object::Destroy(row);
    Frames(1);

    PooledIcon* next = factory->Create(nullptr);
    EXPECT_EQ(next, onFactory);
    // The dead entry was dropped and the live one taken, so the pool is empty and a new copy is
    // made.
    PooledIcon* fresh = factory->Create(nullptr);
    EXPECT_TRUE(fresh->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(factory->ActiveProducts().size(), 2u);
}

TEST_F(SceneFactoryTest, CreateWithoutATemplateThrowsAndRegistersNothing) {
    factory->SetTemplate(nullptr);
    // The pool is empty, so Create needs a copy and throws in CreateProduct, before a return
    // handler is attached or the active list is touched.
    EXPECT_THROW(factory->Create(nullptr), std::invalid_argument);
    EXPECT_TRUE(factory->ActiveProducts().empty());
}

TEST_F(SceneFactoryTest, DestroyOnAProductNoFactoryMadeOnlyStopsItsTweens) {
    GameObject* placed = GameObject::Create("Placed");
    auto* icon = placed->AddComponent<PooledIcon>();
    float value = 0;
    // Three tweens that differ only in their link to the product: by target, by id, and none. They
    // last a second, so a single frame does not end them by itself.
    Tween byTarget =
        Tweening::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetTarget(icon);
    Tween byId = Tweening::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetId(icon);
    Tween other = Tweening::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);

    icon->Destroy();
    Frames(1);

    EXPECT_FALSE(byTarget.IsActive());
    EXPECT_FALSE(byId.IsActive());
    // Not tied to the product, this tween must survive, which shows the kill is selective.
    EXPECT_TRUE(other.IsActive());
    EXPECT_TRUE(placed->ActiveSelf());
    EXPECT_FALSE(placed->IsDestroyRequested());
}

TEST_F(SceneFactoryTest, DestroyWithDelayWaitsGameTimeOnlyWhileActive) {
    PooledIcon* inactive = factory->Create(nullptr);
    inactive->gameObject()->SetActive(false);
    // An inactive object cannot run the wait, so the product is returned at once and no frame has
    // to pass.
    inactive->DestroyWithDelay(2);
    EXPECT_EQ(Live(factory->Pool()), std::vector<PooledIcon*>{inactive});

    PooledIcon* active = factory->Create(nullptr);  // takes the pooled one back
    ASSERT_EQ(active, inactive);
    Time::SetTimeScale(0.5f);
    active->DestroyWithDelay(2);
    Frames(235, 1.0f / 60);  // 3.92 s of real frames: 1.96 s of game time
    EXPECT_TRUE(active->gameObject()->ActiveSelf());
    // At half speed, 241 frames of 1/60 s give about 2.008 s of game time, just past the delay of
    // 2; exactly 240 would land on the limit.
    Frames(6, 1.0f / 60);
    EXPECT_FALSE(active->gameObject()->ActiveSelf());
    EXPECT_EQ(Live(factory->Pool()), std::vector<PooledIcon*>{active});
}

TEST_F(SceneFactoryTest, AProductReturnedDuringTheDelayIsNotReturnedAgain) {
    PooledIcon* icon = factory->Create(nullptr);
    icon->DestroyWithDelay(2);
    Frames(60);
    // Pooling deactivates the object, and that is what stops the wait still in progress.
    icon->Destroy();
    ASSERT_EQ(factory->Create(nullptr), icon);

    // Gives the old wait its chance to fire. Had it survived, it would now return a product that
    // is already in use again.
    Frames(120);

    EXPECT_TRUE(icon->gameObject()->ActiveSelf());
    EXPECT_EQ(Live(factory->ActiveProducts()), std::vector<PooledIcon*>{icon});
}

TEST_F(SceneFactoryTest, InstanceIsFoundCachedAndForgottenOnDestroy) {
    EXPECT_EQ(IconFactory::Instance(), factory);
    EXPECT_EQ(BadgeFactory::Instance(), nullptr);  // another class has its own slot

    // Cached: a deactivated factory is no longer searchable but stays the instance while it exists.
    factoryObject->SetActive(false);
    EXPECT_EQ(IconFactory::Instance(), factory);
    factoryObject->SetActive(true);

    GameObject* successorObject = GameObject::Create("NextLevelFactories");
    // The second factory of the class exists before the first is destroyed, yet Instance() moves
    // on only once the cached one is gone.
    auto* successor = MakeFactory<IconFactory>(*successorObject);
    Object::Destroy(factoryObject);
    Frames(1);
    EXPECT_EQ(IconFactory::Instance(), successor);

    Object::Destroy(successorObject);
    Frames(1);
    EXPECT_EQ(IconFactory::Instance(), nullptr);
}

TEST_F(SceneFactoryTest, ProductsOutlivingTheirFactoryOnlyStopTweensWhenDestroyed) {
    GameObject* row = GameObject::Create("Row");
    PooledIcon* outside = factory->Create(&row->GetTransform());
    // This product sits under the factory's own object and goes with it; the one under Row lives
    // on.
    Ref<PooledIcon> inside(factory->Create(nullptr));

    Object::Destroy(factoryObject);
    Frames(1);

    EXPECT_FALSE(inside);
    EXPECT_FALSE(outside->ReturnedToFactory.HasHandlers());
    outside->Destroy();
    // Still active, because no handler was left to deactivate and pool it.
    EXPECT_TRUE(outside->gameObject()->ActiveSelf());
}

TEST_F(SceneFactoryTest, UpdateFactoryProductsKeepsTheLastCandidateAndReportsTheCount) {
    GameObject* one = GameObject::Create("IconA");
    GameObject* two = GameObject::Create("IconB");
    auto* a = one->AddComponent<PooledIcon>();
    auto* b = two->AddComponent<PooledIcon>();
    // A factory product of another class: the cast to PooledIcon fails, so it is neither taken as
    // the template nor named in the message.
    FactoryProduct* plain = GameObject::Create("Plain")->AddComponent<FactoryProduct>();

    LogCapture log;
    factory->UpdateFactoryProducts({a, plain, b});
    EXPECT_EQ(factory->TemplateObject(), b);
    EXPECT_EQ(log.Messages(LogType::Error),
              std::vector<std::string>{"Have several prefabs for PooledIcon factory: IconA, IconB"});

    log.Clear();
    // With no matching candidate only the error is logged; the template set before stays in place.
    factory->UpdateFactoryProducts({plain});
    EXPECT_EQ(log.Messages(LogType::Error),
              std::vector<std::string>{"Have no prefabs for PooledIcon factory."});

    log.Clear();
    factory->UpdateFactoryProducts({a});
    // Exactly one candidate is the normal case and logs nothing.
    EXPECT_TRUE(log.Messages().empty());
    std::vector<IBaseFactoryProduct*> seen;
    factory->ProcessFactoryProducts([&](IBaseFactoryProduct* p) { seen.push_back(p); });
    EXPECT_EQ(seen, std::vector<IBaseFactoryProduct*>{a});
}

TEST_F(SceneFactoryTest, ACollectionForgetsProductsWhenTheyGoBack) {
    FactoryProductCollection<PooledIcon> collection;
    PooledIcon* a = factory->Create(nullptr);
    PooledIcon* b = factory->Create(nullptr);
    collection.Add(*a);
    collection.Add(*b);

    // The factory's handler runs first and pools the product; the collection's then removes it
    // from the list and unsubscribes.
    a->Destroy();
    EXPECT_EQ(Live(collection.Products()), std::vector<PooledIcon*>{b});

    // Handed out again, the product is not in the collection and its return leaves it alone.
    ASSERT_EQ(factory->Create(nullptr), a);
    // Takes b out while it is still in use. This must detach the collection's handler but leave
    // the factory's, or b could no longer go back.
    collection.Remove(*b);
    EXPECT_EQ(b->ReturnedToFactory.HandlerCount(), 1u);  // only the factory's handler is left
    b->Destroy();
    EXPECT_TRUE(collection.Products().empty());
}

TEST_F(SceneFactoryTest, TheManagerReturnsTheProductsOfTheFactoriesOnItsObject) {
    GameObject* host = GameObject::Create("LevelFactories");
    auto* icons = MakeFactory<IconFactory>(*host);
    auto* badges = MakeFactory<BadgeFactory>(*host);
    // Added last on purpose: the manager looks for factories only in Awake, so one added after it
    // would not be counted.
    auto* manager = host->AddComponent<FactoryManager>();
    EXPECT_EQ(manager->FactoryCount(), 2u);
    EXPECT_EQ(FactoryManager::Instance(), manager);

    PooledIcon* icon = icons->Create(nullptr);
    PooledIcon* badge = badges->Create(nullptr);
    PooledIcon* elsewhere = factory->Create(nullptr);  // a factory on another object

    manager->ReturnAllProducts();

    EXPECT_EQ(Live(icons->Pool()), std::vector<PooledIcon*>{icon});
    EXPECT_EQ(Live(badges->Pool()), std::vector<PooledIcon*>{badge});
    EXPECT_EQ(Live(factory->ActiveProducts()), std::vector<PooledIcon*>{elsewhere});

    // A factory removed since the manager was created is skipped.
    badges->Create(nullptr);
    // Removes just the component; its object and the manager stay, so the manager still holds an
    // entry whose Ref is now empty and must not call through the stored factory pointer.
    Object::Destroy(badges);
    Frames(1);
    EXPECT_NO_THROW(manager->ReturnAllProducts());
}

}  // namespace
}  // namespace wf::scene

// Registration is needed for copying too: CreateProduct throws std::logic_error when the clone
// lacks the product component.
WF_COMPONENT(wf::scene::PooledIcon, "PooledIcon");
// The level document in the test above names its components by these registered names.
WF_COMPONENT(wf::scene::IconFactory, "IconFactory");
WF_COMPONENT(wf::scene::BadgeFactory, "BadgeFactory");
