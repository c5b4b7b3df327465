#include "tools/wrenfall/NoticeWatch.h"

#include <gtest/gtest.h>

#include "economy/harvest/ResourceCollector.h"
#include "economy/resources/Resource.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "tools/wrenfall/ObjectFeed.h"

namespace wf::tools {
namespace {

using NoticeWatchTest = wf::testing::EngineTest;

// The line a refused pick-up gives comes from the player's collectors only, once each, and stops with Clear.
TEST_F(NoticeWatchTest, ABagTooFullForAPickupIsToldForThePlayersCollectorsOnly) {
    // The player's collector, a worker's and a stone pick-up, as a level's data holds them.
    Scene* level = SceneManager::CreateScene("Level");
    ASSERT_NE(level, nullptr);
    SceneDocument::BuildScene(SceneDocument::Parse(R"({"objects": [
  {"name": "Hero", "components": [{"type": "ResourceCollector"}]},
  {"name": "Worker", "components": [{"type": "ResourceCollector", "fields": {"_id": "Worker_0"}}]},
  {"name": "Stone", "components": [{"type": "Resource", "fields": {"_type": "Stone"}}]}]})",
                                                   "notice fixture"),
                              *level, "notice fixture");
    economy::ResourceCollector* hero = nullptr;
    economy::ResourceCollector* worker = nullptr;
    for (auto* collector : FindObjectsOfType<economy::ResourceCollector>())
        (collector->IsPlayer() ? hero : worker) = collector;
    auto* stone = FindObjectOfType<economy::Resource>();
    ASSERT_TRUE(hero && worker && stone);
    stone->SetAmount(3);

    NoticeWatch watch;
    LogCapture log;
    watch.Watch(ObjectFeed::ActiveObjects());
    watch.Watch(ObjectFeed::ActiveObjects());  // followed once, however often it looks
    hero->CantCollectResource.Invoke(*stone);
    worker->CantCollectResource.Invoke(*stone);
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"Play 0.000 s: the bag has no room for 3 Stone (0 free)"}));
    watch.Clear();
    hero->CantCollectResource.Invoke(*stone);
    EXPECT_EQ(log.Messages().size(), 1u);
}

// A collector not yet the player's is looked at again each frame while it stands: once it is the player's
// (the boat's collector taken over) its refusals are told; one that went inactive meanwhile is dropped.
TEST_F(NoticeWatchTest, ACollectorThatBecomesThePlayersIsFollowedFromThen) {
    Scene* level = SceneManager::CreateScene("Level");
    ASSERT_NE(level, nullptr);
    SceneDocument::BuildScene(SceneDocument::Parse(R"({"objects": [
  {"name": "Boat", "components": [{"type": "ResourceCollector", "fields": {"_id": "Boat_0"}}]},
  {"name": "Cart", "components": [{"type": "ResourceCollector", "fields": {"_id": "Cart_0"}}]},
  {"name": "Stone", "components": [{"type": "Resource", "fields": {"_type": "Stone"}}]}]})",
                                                   "notice fixture"),
                              *level, "notice fixture");
    economy::ResourceCollector* boat = nullptr;
    economy::ResourceCollector* cart = nullptr;
    for (auto* collector : FindObjectsOfType<economy::ResourceCollector>())
        (collector->Id() == "Boat_0" ? boat : cart) = collector;
    auto* stone = FindObjectOfType<economy::Resource>();
    ASSERT_TRUE(boat && cart && stone);
    stone->SetAmount(2);

    NoticeWatch watch;
    LogCapture log;
    watch.Watch(ObjectFeed::ActiveObjects());
    watch.Watch({});
    boat->CantCollectResource.Invoke(*stone);
    EXPECT_TRUE(log.Messages().empty());
    // Nothing appears any more: the waiting ones are what is looked at.
    cart->GetGameObject().SetActive(false);
    watch.Watch({});
    boat->SetId("BoatPlayer");
    cart->SetId("Player");
    watch.Watch({});
    watch.Watch({});
    boat->CantCollectResource.Invoke(*stone);
    cart->CantCollectResource.Invoke(*stone);
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"Play 0.000 s: the bag has no room for 2 Stone (0 free)"}));
}

}  // namespace
}  // namespace wf::tools
