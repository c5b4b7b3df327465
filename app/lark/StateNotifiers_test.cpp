#include "app/lark/StateNotifiers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UITestSupport.h"

namespace wf::lark {
namespace {

using StateNotifiersTest = testing::UiTest;

TEST_F(StateNotifiersTest, DetectorAndSenderTurnTheLifeCycleIntoEvents) {
    GameObject* go = GameObject::Create("Watched");
    go->SetActive(false);
    auto* detector = go->AddComponent<StateChangeDetector>();
    auto* sender = go->AddComponent<StatusEventSender>();
    std::vector<std::string> log;
    detector->OnEnabled.Subscribe([&](GameObject& o) { log.push_back("enabled " + o.Name()); });
    detector->OnDisabled.Subscribe([&](GameObject&) { log.push_back("disabled"); });
    detector->OnDestroyed.Subscribe([&](GameObject&) { log.push_back("destroyed"); });
    detector->OnStateChanged.Subscribe(
        [&](GameObject&, StateChangeDetector::State s) { log.push_back("state " + std::to_string(int(s))); });
    sender->StatusChanged.Subscribe(
        [&](GameObject&, bool on) { log.push_back(on ? "status on" : "status off"); });

    go->SetActive(true);
    go->SetActive(false);
    go->SetActive(true);
    Object::Destroy(go);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enabled Watched", "state 1", "status on", "disabled", "state 2",
                                             "status off", "enabled Watched", "state 1", "status on",
                                             "disabled", "state 2", "status off", "destroyed", "state 4"}));
}

TEST_F(StateNotifiersTest, SyncMirrorsTheComponentsStateOntoBoundObjects) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    b->SetActive(false);
    GameObject* owner = GameObject::Create("Owner");
    owner->SetActive(false);
    auto* sync = owner->AddComponent<StateSyncComponent>();
    sync->SetBind({a, b, nullptr});
    owner->SetActive(true);
    EXPECT_TRUE(b->ActiveSelf());
    sync->SetEnabled(false);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
}

TEST_F(StateNotifiersTest, RectCatcherRepeatsWhileTheFlagStaysSet) {
    RectTransform& rect = MakeRect("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    auto* catcher = GameObject::Create("Catcher")->AddComponent<RectTransformChangedCatcher>();
    catcher->SetWatched(&rect);
    int heard = 0;
    catcher->OnRectTransformChanged.Subscribe([&](RectTransform& r) {
        EXPECT_EQ(&r, &rect);
        ++heard;
    });
    rect.GetTransform().SetHasChanged(false);
    Frames(2);
    EXPECT_EQ(heard, 0);
    rect.SetSizeDelta({120, 100});
    Frames(3);
    EXPECT_EQ(heard, 3) << "every frame until someone clears the flag";
    rect.GetTransform().SetHasChanged(false);
    Frames(1);
    EXPECT_EQ(heard, 3);
}

}  // namespace
}  // namespace wf::lark
