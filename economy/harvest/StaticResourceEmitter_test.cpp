// A static emitter keeps one pick-up of its type lying at its place and lays the next one the revive time
// of its type's emitter settings after the last was taken (60 s without a record).
#include "economy/harvest/StaticResourceEmitter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/core/NimboGameSettings.h"
#include "economy/harvest/ResourceCollector.h"
#include "economy/resources/PickupTestSupport.h"
#include "economy/storages/StorageTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"

namespace wf::economy {
namespace {

using settings::ResourceType;

// Gives the tests a settings file with a revive record for Shell alone and a factory with
// templates for both Oyster and Shell, so that one type runs on its record and the other on the
// default time.
class StaticEmitterTest : public testing::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        // The settings are dropped before the root moves to the temporary folder, so that ones
        // loaded by an earlier test do not stand in for the file written here.
        app::NimboGameSettings<>::ResetForTests();
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before anything can read it.
        std::ofstream(_resources.Path() / "GameSettings.json") << R"({"_resourceEmitterParameters": {
            "_resourceEmitterSettings": [{"_resourceType": "Shell", "_reviveTime": 5}]}})";
        Resources::SetRoot(_resources.Path());
        auto* factory = GameObject::Create("Pickups")->AddComponent<ResourceFactory>();
        factory->SetTemplates({testing::MakePickupTemplate(ResourceType::Oyster),
                               testing::MakePickupTemplate(ResourceType::Shell)});
    }
    // The root goes back while the temporary folder still exists: _resources is a member and
    // outlives TearDown.
    void TearDown() override {
        app::NimboGameSettings<>::ResetForTests();
        Resources::Reset();
        StorageTest::TearDown();
    }

    wf::testing::TempDir _resources;
};

TEST_F(StaticEmitterTest, ATakenPickupIsReplacedAfterTheReviveTimeOfItsType) {
    struct Case {
        ResourceType type;
        float reviveSeconds;
    };
    // Oyster has no record in the settings file and falls back to 60 s; Shell takes the 5 s of its
    // record.
    for (const Case& c : {Case{ResourceType::Oyster, 60}, Case{ResourceType::Shell, 5}}) {
        SCOPED_TRACE(int(c.type));
        // The type is set while the object is inactive, because enabling it registers the emitter
        // under its type and lays the first pick-up.
        GameObject* object = Inactive("Bed");
        object->GetTransform().SetPosition({3, 0, 4});
        auto* emitter = object->AddComponent<StaticResourceEmitter>();
        emitter->SetResourceType(c.type);
        object->SetActive(true);
        EXPECT_EQ(StaticResourceEmitter::GetInstance(c.type), emitter);
        EXPECT_FLOAT_EQ(emitter->ReviveTime(), c.reviveSeconds);
        Resource* first = emitter->CurrentResource();
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(emitter->IsResourceReady);
        EXPECT_TRUE(first->IsReadyToCollect()) << "a static pick-up is ready at once";
        EXPECT_EQ(first->Placement(), "static_resource_spawn");

        auto* hero = Inactive("Hero")->AddComponent<ResourceCollector>();
        hero->SetResourceStorage(MakeStorage("PlayerStorage"));
        hero->gameObject()->SetActive(true);
        int collected = 0;
        emitter->EmmitedResourceCollected.Subscribe([&] { ++collected; });
        hero->OnBeginInteraction(*first);
        Frames(2);
        EXPECT_EQ(collected, 1);
        EXPECT_FALSE(emitter->IsResourceReady);
        // At 60 frames a second Shell needs 300 frames. This stops at 2 + 290 = 292, with the
        // place still empty, and the 12 frames below reach 304, past the revive time. Oyster does
        // the same around 3600.
        Frames(static_cast<int>(c.reviveSeconds * 60) - 10);
        EXPECT_EQ(emitter->CurrentResource(), nullptr);
        Frames(12);
        ASSERT_NE(emitter->CurrentResource(), nullptr);
        EXPECT_TRUE(emitter->IsResourceReady);

        // Disabling the emitter gives up its type's instance entry, so GetInstance finds nothing
        // although the object still exists.
        object->SetActive(false);
        EXPECT_EQ(StaticResourceEmitter::GetInstance(c.type), nullptr);
        GameObject::DestroyImmediate(object);
        GameObject::DestroyImmediate(hero->gameObject());
    }
}

// A bed that comes before the pick-up factory in its scene lays its first pick-up once the scene is up,
// without an error; one enabled later, with no factory at all, still says that there is none.
TEST_F(StaticEmitterTest, ABedEnabledBeforeTheFactoryLaysItsPickUpAtStart) {
    GameObject::DestroyImmediate(ResourceFactory::Instance()->gameObject());
    LogCapture log;
    GameObject* object = Inactive("Bed");
    auto* emitter = object->AddComponent<StaticResourceEmitter>();
    emitter->SetResourceType(ResourceType::Shell);
    object->SetActive(true);
    EXPECT_EQ(emitter->CurrentResource(), nullptr);
    // The factory arrives after the bed was enabled but before the first frame, so a single frame
    // is enough for the start to lay the pick-up.
    auto* factory = GameObject::Create("LaterPickups")->AddComponent<ResourceFactory>();
    factory->SetTemplates({testing::MakePickupTemplate(ResourceType::Shell)});
    Frames(1);
    ASSERT_NE(emitter->CurrentResource(), nullptr);
    EXPECT_TRUE(emitter->IsResourceReady);
    EXPECT_TRUE(log.Messages(LogType::Error).empty());

    GameObject::DestroyImmediate(factory->gameObject());
    // No frame passes between enabling and the check, so the error has to come from the enabling
    // itself and not from a later start.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(log.Contains("there is no ResourceFactory")) << "a started bed tries at once";
    GameObject::DestroyImmediate(object);
}

}  // namespace
}  // namespace wf::economy
