#include "tools/wrenfall/NoticeWatch.h"

#include <gtest/gtest.h>

#include "economy/harvest/ResourceCollector.h"
#include "economy/resources/Resource.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"

namespace wf::tools {
namespace {

using NoticeWatchTest = wf::testing::EngineTest;

// The line a refused pick-up gives comes from the player's collectors only, once each, and stops with Clear.
TEST_F(NoticeWatchTest, ABagTooFullForAPickupIsToldForThePlayersCollectorsOnly) {
    auto* hero = GameObject::Create("Hero")->AddComponent<economy::ResourceCollector>();
    auto* worker = GameObject::Create("Worker")->AddComponent<economy::ResourceCollector>();
    worker->SetId("Worker_0");
    auto* stone = GameObject::Create("Stone")->AddComponent<economy::Resource>();
    stone->SetType(settings::ResourceType::Stone);
    stone->SetAmount(3);

    NoticeWatch watch;
    LogCapture log;
    watch.Watch();
    watch.Watch();  // followed once, however often it looks
    hero->CantCollectResource.Invoke(*stone);
    worker->CantCollectResource.Invoke(*stone);
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"Play 0.000 s: the bag has no room for 3 Stone (0 free)"}));
    watch.Clear();
    hero->CantCollectResource.Invoke(*stone);
    EXPECT_EQ(log.Messages().size(), 1u);
}

}  // namespace
}  // namespace wf::tools
