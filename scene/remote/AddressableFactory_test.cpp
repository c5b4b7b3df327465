/*
 * Exercises the factory against template bundles written to a content folder, from the request for
 * a key to the live product. The fixture puts one string-keyed factory on a scene object. Most
 * tests write a bundle, start the content system and a host, request keys, and run frames until
 * the callbacks have filled a list. Content counters and captured log lines then show how many
 * loads ran and how failures were reported. The host and the content service are shared state, so
 * they are reset before and after each test.
 */
#include "scene/remote/AddressableFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "app/host/AppHostBuilderExtensions.h"
#include "content/service/AddressableService.h"
#include "content/utilities/LoopbackContentFixture.h"
#include "engine/content/ContentCatalog.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Find.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"

namespace wf::scene {
namespace {

enum class Creature { Skeleton = 0, Spider = 1 };
// The names matter to the key test: an enum key's text, and so its content key, is built from
// them.
WF_ENUM_NAMES(Creature, Skeleton, Spider)

// Occurrences of the text among the console's messages.
int CountOf(const LogCapture& log, const std::string& text) {
    // Counts messages, not hits: a message holding the text twice still adds one.
    int count = 0;
    for (const auto& message : log.Messages())
        if (message.find(text) != std::string::npos) ++count;
    return count;
}

class RemoteEnemy : public TypedFactoryProduct<std::string> {
public:
    static constexpr std::string_view kTypeName = "RemoteEnemy";
};

class RemoteEnemyFactory : public AddressableFactory<RemoteEnemyFactory, RemoteEnemy, std::string> {
public:
    static constexpr std::string_view kTypeName = "RemoteEnemyFactory";
};

class CreatureEffect : public TypedFactoryProduct<Creature> {};
class CreatureEffectFactory : public AddressableFactory<CreatureEffectFactory, CreatureEffect, Creature> {};

using Products = std::vector<RemoteEnemy*>;

class AddressableFactoryTest : public content::testing::LoopbackContentTest {
protected:
    // The host and service are reset before the factory exists, so no test starts with a service
    // left by another; TearDown undoes the steps in reverse order.
    void SetUp() override {
        LoopbackContentTest::SetUp();
        app::AppHost::ResetForTests();
        content::AddressableService::ResetForTests();
        factoryObject = GameObject::Create("Enemies");
        factory = factoryObject->AddComponent<RemoteEnemyFactory>();
        factory->SetTypePostfix("_Enemy");
        // Half a second between download attempts instead of the default 5, so that the retry test
        // does not wait long.
        factory->SetRepeatLoadingTimeout(0.5f);
    }

    void TearDown() override {
        content::AddressableService::ResetForTests();
        app::AppHost::ResetForTests();
        LoopbackContentTest::TearDown();
    }

    // A remote bundle of enemy templates: each root carries a RemoteEnemy of its key, placed at (1, 2, 3);
    // the keys listed as bare have no product component.
    void AddEnemyBundle(const std::string& bundle, const std::vector<std::string>& keys,
                        const std::vector<std::string>& bare = {}) {
        // Written as text (the keys are plain names): building it as JSON values would compile the
        // library's constructors here for one document.
        std::string templates;
        // Entries are joined by a comma except before the first, when the text is still empty.
        auto add = [&templates](const std::string& entry) {
            templates += (templates.empty() ? "" : ", ") + entry;
        };
        // The template name must equal the factory's content key: "Skeleton" becomes
        // "Skeleton_Enemy", matching the postfix set in SetUp. The field _type holds the bare key,
        // which the product later reports as its type.
        for (const auto& key : keys)
            add(R"({"name": ")" + key + R"(_Enemy", "root": {"name": ")" + key +
                R"(", "position": [1, 2, 3], "components": [{"type": "RemoteEnemy", "fields": {"_type": ")" +
                key + R"("}}]}})");
        // The root has no components, so the template loads but the factory finds no product on
        // it.
        for (const auto& key : bare)
            add(R"({"name": ")" + key + R"(_Enemy", "root": {"name": ")" + key + R"("}})");
        Files::CreateDirectories(Folder(true) / ContentCatalog::kBundlesFolder);
        Files::WriteAtomic(Folder(true) / BundlePath(bundle), R"({"templates": [)" + templates + "]}");
    }

    // The content module in a running host, as the game has it.
    void RunHost() {
        auto builder = app::AppHost::CreateDefault();
        content::AddressableServiceModuleExtensions::AddAddressableService(
            *builder, [](content::AddressableServiceConfig&) {});
        app::Run(*builder);
        // Waits for the service to exist and to be ready, so that the requests which follow do not
        // depend on how long it takes to start.
        ASSERT_TRUE(RunUntil([] {
            auto service = content::AddressableService::Instance();
            return service && service->IsReady();
        }));
    }

    void StartWith(const std::vector<std::string>& keys, const std::vector<std::string>& bare = {}) {
        AddEnemyBundle("enemies", keys, bare);
        StartContent();
        RunHost();
    }

    // Requests a product and collects it into the list once it is made.
    void Request(const std::string& key, Products& into, Transform* parent = nullptr) {
        // The callback keeps a reference to the list and may run many frames later, so the list
        // must outlive every request still pending.
        factory->Create(key, parent, [&into](RemoteEnemy& enemy) { into.push_back(&enemy); });
    }

    // Both are plain pointers to scene objects: once a test destroys factoryObject, neither may be
    // used again.
    GameObject* factoryObject = nullptr;
    RemoteEnemyFactory* factory = nullptr;
};

// Composing a key needs neither content nor a host, so none is started here.
TEST_F(AddressableFactoryTest, ContentKeysAreTheKeyTextFollowedByThePostfix) {
    auto* effects = factoryObject->AddComponent<CreatureEffectFactory>();
    struct Case {
        std::string postfix;
        Creature key;
        std::string expected;
    };
    for (const Case& c :
         {Case{"_Death", Creature::Spider, "Spider_Death"}, Case{"", Creature::Skeleton, "Skeleton"}}) {
        // The postfix is read at each call, so one factory can serve both cases.
        effects->SetTypePostfix(c.postfix);
        EXPECT_EQ(effects->ContentKeyOf(c.key), c.expected);
    }
    EXPECT_EQ(factory->ContentKeyOf("Brick"), "Brick_Enemy");
}

TEST_F(AddressableFactoryTest, RequestsWhileAKeyLoadsShareOneLoadAndGetTheirOwnProductsInOrder) {
    StartWith({"Skeleton", "Spider"});
    GameObject* left = GameObject::Create("Left");
    GameObject* right = GameObject::Create("Right");
    // Taken after the start-up, so that the requests made by starting the content and the host are
    // not counted.
    const auto before = ContentSystem::Diagnostics();

    Products made;
    // The first request starts the load; the second finds it pending and subscribes to the same
    // operation. Callbacks run in the order they subscribed, which is why made[0] belongs under
    // left and made[1] under right.
    Request("Skeleton", made, &left->GetTransform());
    Request("Skeleton", made, &right->GetTransform());
    EXPECT_TRUE(made.empty()) << "nothing is made before the template is loaded";
    EXPECT_TRUE(factory->IsLoadPending("Skeleton"));

    ASSERT_TRUE(RunUntil([&] { return made.size() == 2; }));
    EXPECT_NE(made[0], made[1]);
    EXPECT_EQ(made[0]->GetTransform().Parent(), &left->GetTransform())
        << "answered in the order of the requests";
    EXPECT_EQ(made[1]->GetTransform().Parent(), &right->GetTransform());
    for (RemoteEnemy* enemy : made) {
        EXPECT_TRUE(enemy->gameObject()->ActiveInHierarchy());
        EXPECT_EQ(enemy->Type(), "Skeleton");
        EXPECT_EQ(enemy->GetTransform().LocalPosition(), Vector3(1, 2, 3))
            << "the template's local placement";
    }
    EXPECT_EQ(ContentSystem::Diagnostics().requests, before.requests + 1) << "one bundle download";
    EXPECT_EQ(factory->HandleCount(), 1u) << "one load";
    EXPECT_FALSE(factory->IsLoadPending("Skeleton"));
    EXPECT_EQ(factory->ActiveProducts().size(), 2u);

    // Loaded: answered before Create returns, without any content access.
    const auto loaded = ContentSystem::Diagnostics();
    // Nothing has been returned, so the pool is empty and this request must copy the loaded
    // template, which calls back within Create.
    Products later;
    Request("Skeleton", later);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0]->GetTransform().Parent(), &factory->GetTransform()) << "no parent: under the factory";
    EXPECT_EQ(ContentSystem::Diagnostics().started, loaded.started);
}

TEST_F(AddressableFactoryTest, ReturnedProductsAreReusedOldestFirstForTheirKeyOnly) {
    StartWith({"Skeleton", "Spider"});
    Products skeletons, spiders;
    Request("Skeleton", skeletons);
    Request("Skeleton", skeletons);
    Request("Spider", spiders);
    ASSERT_TRUE(RunUntil([&] { return skeletons.size() == 2 && spiders.size() == 1; }));

    // Destroying a product hands it back to the factory. The pool order becomes skeletons[1],
    // skeletons[0], spiders[0], so the Spider request has to pass over two skeletons and the
    // Skeleton request takes skeletons[1].
    skeletons[1]->Destroy();
    skeletons[0]->Destroy();
    spiders[0]->Destroy();
    EXPECT_EQ(factory->Pool().size(), 3u);
    EXPECT_FALSE(skeletons[0]->gameObject()->ActiveSelf());
    EXPECT_TRUE(factory->ActiveProducts().empty());

    Products again;
    Request("Spider", again);
    Request("Skeleton", again);
    ASSERT_EQ(again.size(), 2u) << "pooled products answer at once";
    EXPECT_EQ(again[0], spiders[0]);
    EXPECT_EQ(again[1], skeletons[1]) << "the one returned longest ago";
    EXPECT_TRUE(again[1]->gameObject()->ActiveSelf());

    // A pooled product that no longer exists is not handed out: the request makes a copy.
    Object::DestroyImmediate(skeletons[0]->gameObject());
    Products fresh;
    Request("Skeleton", fresh);
    ASSERT_EQ(fresh.size(), 1u);
    // The dead entry was the last one left, so an empty pool shows that the search removed it
    // rather than just passing over it.
    EXPECT_TRUE(factory->Pool().empty());
}

TEST_F(AddressableFactoryTest, WithoutPoolingReturnedProductsAreDestroyed) {
    StartWith({"Skeleton"});
    // With pooling off, Create does not look in the pool and Return destroys the product instead
    // of storing it.
    factory->SetPullType(FactoryPoolType::Disabled);
    Products made;
    Request("Skeleton", made);
    ASSERT_TRUE(RunUntil([&] { return made.size() == 1; }));
    // The checked reference turns false once the object is gone, which a plain pointer could not
    // show.
    Ref<RemoteEnemy> first(made[0]);
    first->Destroy();
    Frames(1);
    EXPECT_FALSE(first) << "destroyed, not pooled";
    EXPECT_TRUE(factory->Pool().empty());
    Request("Skeleton", made);
    // made[0] still points at the destroyed product, so only the size is looked at.
    ASSERT_EQ(made.size(), 2u) << "a new copy of the loaded template, at once";
    EXPECT_EQ(factory->ActiveProducts().size(), 1u);
}

TEST_F(AddressableFactoryTest, ReturnAsTheResultPreloadsAKey) {
    StartWith({"Skeleton"});
    // The product is made and listed as active like any other, then the callback returns it at
    // once, leaving one pooled copy and no active one.
    factory->Create("Skeleton", nullptr, factory->ReturnToPool());
    ASSERT_TRUE(RunUntil([&] { return factory->Pool().size() == 1; }));
    EXPECT_NE(factory->LoadedTemplate("Skeleton"), nullptr);
    EXPECT_TRUE(factory->ActiveProducts().empty());
    EXPECT_FALSE(factory->Pool()[0]->gameObject()->ActiveSelf());
    // The template is inactive through its holder, not through its own flag, so the check has to
    // look at the whole hierarchy.
    EXPECT_FALSE(factory->LoadedTemplate("Skeleton")->gameObject()->ActiveInHierarchy())
        << "the template object itself never runs";

    factory->Return(*factory->Pool()[0]);  // a second return must not pool it twice
    EXPECT_EQ(factory->Pool().size(), 1u);
    Products made;
    Request("Skeleton", made);
    // The first request empties the pool and the second copies the template, so the two products
    // must differ.
    Request("Skeleton", made);
    ASSERT_TRUE(RunUntil([&] { return made.size() == 2; }));
    EXPECT_NE(made[0], made[1]);
}

TEST_F(AddressableFactoryTest, AKeyWithoutContentIsReportedAndCanBeRequestedAgain) {
    StartWith({"Skeleton"}, {"Rock"});
    LogCapture log;
    Products made;
    // No bundle has this key, so the load ends without a template object.
    Request("Ghost", made);
    // The key leaves the pending list and the waiting callbacks run without a suspension between,
    // so the error is already logged when this wait ends.
    ASSERT_TRUE(RunUntil([&] { return !factory->IsLoadPending("Ghost"); }));
    EXPECT_TRUE(made.empty());
    EXPECT_TRUE(log.Contains("Factory RemoteEnemyFactory has no prefab with index Ghost"));
    EXPECT_EQ(factory->HandleCount(), 0u);

    // A fresh capture, so that the error of the first request cannot satisfy the check on the
    // second.
    LogCapture again;
    const auto failed = ContentSystem::Diagnostics();
    Request("Ghost", made);
    ASSERT_TRUE(RunUntil([&] { return !factory->IsLoadPending("Ghost"); }));
    EXPECT_GT(ContentSystem::Diagnostics().started, failed.started) << "a failed key starts a new load";
    EXPECT_TRUE(again.Contains("Factory RemoteEnemyFactory has no prefab with index Ghost"));
    EXPECT_TRUE(made.empty());

    // A template whose root has no product: the load is kept, the request gets nothing.
    LogCapture bare;
    Request("Rock", made);
    Request("Rock", made);
    ASSERT_TRUE(RunUntil([&] { return !factory->IsLoadPending("Rock"); }));
    EXPECT_TRUE(made.empty());
    // Both requests wait on one load, yet each callback reports its own failure: two lines, one
    // handle.
    EXPECT_EQ(CountOf(bare, "Factory RemoteEnemyFactory has no prefab with index Rock"), 2);
    EXPECT_EQ(factory->HandleCount(), 1u);
    EXPECT_EQ(factory->LoadedTemplate("Rock"), nullptr);
}

TEST_F(AddressableFactoryTest, AFailingDownloadIsRetriedUntilTheContentArrives) {
    AddEnemyBundle("enemies", {"Skeleton"});
    SetAnswer(BundlePath("enemies"), Answer::Fail500);
    StartContent();
    RunHost();
    LogCapture log(true);
    const auto before = ContentSystem::Diagnostics();
    Products made;
    Request("Skeleton", made);
    // Two more requests than before mean the first attempt and at least one retry.
    ASSERT_TRUE(RunUntil([&] { return ContentSystem::Diagnostics().requests >= before.requests + 2; }))
        << "the download is tried again";
    EXPECT_TRUE(made.empty());
    EXPECT_TRUE(factory->IsLoadPending("Skeleton"));
    Request("Skeleton", made);  // joins the running load

    SetAnswer(BundlePath("enemies"), Answer::Normal);
    ASSERT_TRUE(RunUntil([&] { return made.size() == 2; }));
    // The factory's policy has no attempt limit, so the download does not give up while the answer
    // is an error, and the warning for a failed download is never reached.
    EXPECT_FALSE(log.Contains(kRemoteDownloadFailedMessage));
    EXPECT_EQ(factory->HandleCount(), 1u);
}

TEST_F(AddressableFactoryTest, WithoutAContentServiceTheRequestFails) {
    AddEnemyBundle("enemies", {"Skeleton"});
    StartContent();
    app::AppHost::AttachAppHost(app::AppHost::CreateDefault()->Build());  // a host without the content module
    LogCapture log;
    Products made;
    Request("Skeleton", made);
    Frames(3);
    EXPECT_TRUE(made.empty());
    EXPECT_FALSE(factory->IsLoadPending("Skeleton"));
    // The missing service raises an exception inside the load. The factory first answers the
    // request with null, which logs this line, then rethrows, and the task's exception logger
    // writes the next one.
    EXPECT_TRUE(log.Contains("Factory RemoteEnemyFactory has no prefab with index Skeleton"));
    EXPECT_TRUE(log.Contains(content::kContentServiceNotRegistered)) << "the fault reaches the console";
}

TEST_F(AddressableFactoryTest, DestroyingTheFactoryReleasesItsLoads) {
    StartWith({"Skeleton", "Spider"});
    const auto before = ContentSystem::Diagnostics();
    Products made;
    Request("Skeleton", made);
    ASSERT_TRUE(RunUntil([&] { return made.size() == 1; }));
    EXPECT_GT(ContentSystem::Diagnostics().Live(), before.Live());

    // A load still running when the factory goes (the bundle is on the device already): nobody is
    // answered and its handle is released.
    const auto loaded = ContentSystem::Diagnostics();
    Products late;
    Request("Spider", late);
    // Stops as soon as the load holds something, or when the request is answered too early, so
    // that the assertion below can say so instead of the wait timing out.
    ASSERT_TRUE(
        RunUntil([&] { return ContentSystem::Diagnostics().Live() > loaded.Live() || !late.empty(); }));
    ASSERT_TRUE(late.empty()) << "the load is still running";
    Object::DestroyImmediate(factoryObject);
    // Two paths bring the count back: OnDestroy releases the Skeleton handle it kept, while the
    // Spider load, not yet in that list, releases its own when it ends and finds the factory gone.
    ASSERT_TRUE(RunUntil([&] { return ContentSystem::Diagnostics().Live() == before.Live(); }))
        << "every content load of the factory is released";
    Frames(5);
    EXPECT_TRUE(late.empty());
    // The product was requested without a parent, so it sits under the factory object and goes
    // with it, as does the template.
    EXPECT_TRUE(FindObjectsOfType<RemoteEnemy>(true).empty());
    // Unchanged when no handle was released twice by those two paths.
    EXPECT_EQ(ContentSystem::Diagnostics().invalidReleases, before.invalidReleases);
}

}  // namespace
}  // namespace wf::scene

// This name is what the bundle text gives as the component's type, so the two must stay the same.
WF_COMPONENT(wf::scene::RemoteEnemy, "RemoteEnemy");
WF_COMPONENT(wf::scene::RemoteEnemyFactory, "RemoteEnemyFactory");
