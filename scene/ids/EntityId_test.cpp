/*
 * Pins the texts of plain, static and proxy ids and the moment at which they are built. Plain ids
 * follow each change, while static and proxy ids are built on the first read and then stay, so a
 * test sets up the scene, level name, reference and position before it calls Id(). The level name
 * comes from an installed source or, without one, from the active scene, which ObjectIn switches
 * as it creates objects.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "scene/ids/CurrentLevel.h"
#include "scene/ids/EntityId.h"
#include "scene/ids/ProxyEntityId.h"
#include "scene/ids/StaticEntityId.h"

namespace wf::scene {
namespace {

class EntityIdTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The source is a static that outlives a test; with it removed, CurrentLevelName falls
        // back to the active scene.
        SetLevelNameSource({});
    }
    void TearDown() override {
        // Removed again so that a source installed by a test does not reach other fixtures in the
        // same process.
        SetLevelNameSource({});
        EngineTest::TearDown();
    }

    // An object in the named scene (created and made active when missing).
    static GameObject* ObjectIn(const std::string& sceneName, const std::string& name = "Entity") {
        Scene* scene = SceneManager::GetSceneByName(sceneName);
        if (!scene) scene = SceneManager::CreateScene(sceneName);
        // Made active before the object is created, and left active afterwards, so a proxy read
        // later without a level source takes this scene's name.
        SceneManager::SetActiveScene(scene);
        return GameObject::Create(name);
    }
    static StaticEntityId* MakeStatic(const std::string& sceneName, const std::string& baseId,
                                      const std::string& staticId) {
        auto* id = ObjectIn(sceneName)->AddComponent<StaticEntityId>();
        id->SetBaseId(baseId);
        id->SetStaticId(staticId);
        return id;
    }
    static EntityId* MakePlain(const std::string& id) {
        auto* entity = GameObject::Create("Plain")->AddComponent<EntityId>();
        entity->SetBaseId(id);
        return entity;
    }
    // The proxy's text is not built here, so a test can still change the level source or the
    // reference before the first Id().
    static ProxyEntityId* MakeProxy(const std::string& baseId, EntityId* reference, Vector3 position) {
        auto* proxy = GameObject::Create("Proxy")->AddComponent<ProxyEntityId>();
        proxy->SetBaseId(baseId);
        proxy->Setup(reference, position);
        return proxy;
    }
};

// The texts are keys of saved state: each must come out exactly as the game always wrote it.
TEST_F(EntityIdTest, IdTextsAreExact) {
    EXPECT_EQ(MakeStatic("Level2", "Storage", "a1")->Id(), "Storage-Level2-a1");
    // Dots and commas inside a static id stay: only proxies strip them.
    EXPECT_EQ(MakeStatic("Level2", "Mine.v2", "b,7")->Id(), "Mine.v2-Level2-b,7");

    struct ProxyCase {
        const char* base;
        const char* reference;
        const char* level;
        Vector3 position;
        const char* expected;
    };
    // In the first case the position is written as "(12.3, 0.0, -5.1)", and removing the dots and
    // commas leaves "(123 00 -51)". The last digit of each number is therefore its decimal: 100
    // comes out as 1000.
    const ProxyCase cases[] = {
        {"Chest",
         "Rock-Level3-12",
         "Level3",
         {12.34f, 0.0f, -5.06f},
         "Chest_Rock-Level3-12_Level3_(123 00 -51)"},
        {"B", "R", "L", {0.31f, 7.0f, 100.0f}, "B_R_L_(03 70 1000)"},
        // Negative and fractional coordinates, halves (exact in binary) rounded away from zero, no
        // group separators in large values.
        {"Box", "Tree", "Level1", {-0.25f, 2.75f, -12345.67f}, "Box_Tree_Level1_(-03 28 -123457)"},
        // A value that rounds to zero from below keeps its sign, as the standard fixed-point text does.
        {"Box", "Tree", "Level1", {-0.04f, 0.04f, -0.0f}, "Box_Tree_Level1_(-00 00 -00)"},
        // Dots and commas anywhere in the text go, spaces and parentheses stay.
        {"Gate.1", "Rock,2", "Lv.3", {1.0f, 2.0f, 3.0f}, "Gate1_Rock2_Lv3_(10 20 30)"},
    };
    for (const ProxyCase& c : cases) {
        SCOPED_TRACE(c.expected);
        // The source is replaced for each case and captures its own copy of the name; a new proxy
        // is needed too, because a built text is kept.
        SetLevelNameSource([level = std::string(c.level)] { return level; });
        ProxyEntityId* proxy = MakeProxy(c.base, MakePlain(c.reference), c.position);
        EXPECT_EQ(proxy->Id(), c.expected);
    }
}

TEST_F(EntityIdTest, ProxyReadsDerivedReferenceAndActiveSceneWithoutLevelSource) {
    // MakeStatic leaves Level3 active, so the proxy finds the level name there. The reference is
    // read through the virtual Id(), which gives the full static text and not the bare "Rock".
    StaticEntityId* rock = MakeStatic("Level3", "Rock", "12");
    ProxyEntityId* chest = MakeProxy("Chest", rock, {12.34f, 0.0f, -5.06f});
    EXPECT_EQ(chest->Id(), "Chest_Rock-Level3-12_Level3_(123 00 -51)");
}

TEST_F(EntityIdTest, DerivedIdsAreFixedOnFirstRead) {
    StaticEntityId* storage = MakeStatic("Level2", "Storage", "a1");
    EXPECT_EQ(storage->Id(), "Storage-Level2-a1");
    // The id was read just above, so new designer values no longer reach the text. A key that
    // moved after the first read would no longer match the state saved under it.
    storage->SetId("Warehouse");
    storage->SetStaticId("zz");
    EXPECT_EQ(storage->Id(), "Storage-Level2-a1");

    SetLevelNameSource([] { return std::string("L"); });
    EntityId* reference = MakePlain("R");
    ProxyEntityId* proxy = MakeProxy("B", reference, {1.0f, 2.0f, 3.0f});
    EXPECT_EQ(proxy->Id(), "B_R_L_(10 20 30)");
    proxy->SetId("Other");
    reference->SetId("Changed");
    SetLevelNameSource([] { return std::string("Elsewhere"); });
    // Setup replaces the reference and position but does not clear the built text, so even a
    // complete change of inputs leaves the id as it was.
    proxy->Setup(reference, {9.0f, 9.0f, 9.0f});
    EXPECT_EQ(proxy->Id(), "B_R_L_(10 20 30)");
}

TEST_F(EntityIdTest, PlainIdFollowsSetIdAndRaisesIdChanged) {
    EntityId* mine = MakePlain("Mine");
    std::vector<std::tuple<EntityId*, std::string, std::string>> raised;
    mine->IdChanged.Subscribe([&](EntityId& e, const std::string& previous, const std::string& id) {
        raised.emplace_back(&e, previous, id);
    });

    EXPECT_TRUE(mine->IsValid());
    mine->SetId("Quarry");
    EXPECT_EQ(mine->Id(), "Quarry");
    EXPECT_EQ(mine->ChangeId("Mine", 3), "Mine-3");
    // The index is appended with its sign after the separator, so -1 gives two hyphens.
    EXPECT_EQ(mine->ChangeId("Mine", -1), "Mine--1");
    EXPECT_EQ(mine->Id(), "Mine--1");
    // The plain form has nothing to release: the text stays and no fourth event is expected below.
    mine->ResetId();
    EXPECT_EQ(mine->Id(), "Mine--1");

    using Raised = std::tuple<EntityId*, std::string, std::string>;
    const std::vector<Raised> expected{
        {mine, "Mine", "Quarry"}, {mine, "Quarry", "Mine-3"}, {mine, "Mine-3", "Mine--1"}};
    EXPECT_EQ(raised, expected);
}

TEST_F(EntityIdTest, DesignerToolHooksReportWhatIsStillUnset) {
    StaticEntityId* unset = MakeStatic("Level1", "Storage", "");
    EXPECT_TRUE(unset->TrySerializeStaticId());
    EXPECT_FALSE(MakeStatic("Level1", "Storage", "a1")->TrySerializeStaticId());

    EntityId* reference = MakePlain("R");
    EXPECT_TRUE(MakeProxy("B", reference, {0.0f, 0.0f, 0.0f})->TrySerializePosition());
    // The squared length is compared with 1e-10, so a position shorter than about 1e-5 counts as
    // unset: 1e-6 squared is 1e-12, below the limit, while 0.001 squared is 1e-6, above it.
    EXPECT_TRUE(MakeProxy("B", reference, {1e-6f, 0.0f, 0.0f})->TrySerializePosition());
    EXPECT_FALSE(MakeProxy("B", reference, {0.001f, 0.0f, 0.0f})->TrySerializePosition());
}

TEST_F(EntityIdTest, ProxyWithoutReferenceLogsOnceAndBuildsOnceItHasOne) {
    LogCapture log;
    SetLevelNameSource([] { return std::string("L"); });
    ProxyEntityId* proxy = MakeProxy("B", nullptr, {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(proxy->Id(), "");
    // The second read is silent because the proxy remembers that it reported the missing
    // reference. It stays unbuilt, so the read after Setup can still produce the real id.
    EXPECT_EQ(proxy->Id(), "");
    EXPECT_EQ(log.Messages(LogType::Error).size(), 1u);
    EXPECT_TRUE(log.Contains("has no reference entity id"));

    proxy->Setup(MakePlain("R"), {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(proxy->Id(), "B_R_L_(10 00 00)");
}

TEST_F(EntityIdTest, SceneDocumentsFillTheDesignerFields) {
    // The proxy refers to the static id component by its document id "rock", so the reference must
    // be resolved before the proxy's text is read.
    auto document = nlohmann::json::parse(R"({"objects": [
      {"name": "Rock", "components": [
        {"type": "StaticEntityId", "id": "rock", "fields": {"_id": "Rock", "_staticId": "12"}}]},
      {"name": "Chest", "components": [
        {"type": "ProxyEntityId", "fields": {"_id": "Chest", "_reference": {"$ref": "rock"},
                                             "_positionId": {"x": 12.34, "y": 0, "z": -5.06}}}]},
      {"name": "Sign", "components": [{"type": "EntityId", "fields": {"_id": "Sign-1"}}]}
    ]})");
    auto load = SceneManager::LoadSceneAsync("Level3", document, LoadSceneMode::Single);
    // The load is asynchronous; one frame is enough for it to finish.
    Frames(1);
    ASSERT_TRUE(load->IsDone());
    ASSERT_FALSE(load->Failed()) << load->Error();
    Scene* level = load->GetScene();

    std::vector<std::string> ids;
    for (GameObject* root : level->GetRootGameObjects())
        if (auto* entity = root->GetComponent<EntityId>()) ids.push_back(entity->Id());
    const std::vector<std::string> expected{"Rock-Level3-12", "Chest_Rock-Level3-12_Level3_(123 00 -51)",
                                            "Sign-1"};
    EXPECT_EQ(ids, expected);
}

}  // namespace
}  // namespace wf::scene
