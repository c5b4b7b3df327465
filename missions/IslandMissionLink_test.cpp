/*
 * Checks how a mission link switches its four object lists as its mission changes state, using
 * scene objects made under the engine fixture. The fixture puts one object in each list, a test
 * drives the link through SetUp, Show or Complete, and States condenses the outcome into a string
 * to compare. Further tests cover unlocked objects that carry a receiver, and the lookups of id,
 * preview and components.
 */
#include "missions/IslandMissionLink.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "missions/testing/IslandTestSupport.h"

namespace wf::missions {
namespace {

class IslandMissionLinkTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The object's name matters: the id test expects Id() to return this same string.
        link = GameObject::Create("Level_1_mission_2")->AddComponent<IslandMissionLink>();
        link->PreviewObjects().emplace_back(preview = GameObject::Create("Ghost"));
        link->InteractableObjects().emplace_back(interactable = GameObject::Create("Site"));
        link->UnlockedObjects().emplace_back(unlocked = GameObject::Create("House"));
        link->MissionObjects().emplace_back(missionObject = GameObject::Create("Marker"));
        link->MissionObjects().emplace_back(nullptr);  // a missing entry is skipped
    }
    // Preview, interactable, unlocked, mission object: 1 shown, 0 hidden.
    std::string States() const {
        std::string states;
        for (GameObject* object : {preview, interactable, unlocked, missionObject})
            states += object->ActiveSelf() ? '1' : '0';
        return states;
    }
    void SetAll(bool active) {
        for (GameObject* object : {preview, interactable, unlocked, missionObject}) object->SetActive(active);
    }

    IslandMissionLink* link = nullptr;
    GameObject* preview = nullptr;
    GameObject* interactable = nullptr;
    GameObject* unlocked = nullptr;
    GameObject* missionObject = nullptr;
};

TEST_F(IslandMissionLinkTest, EachStateShowsAndHidesItsLists) {
    struct Case {
        const char* name;
        bool lockInteractable;
        // Reading the two results together tells a forced list from an untouched one: equal digits
        // mean the call set the state, differing digits mean it left the list alone. For "done",
        // 1110 and 1000 say that the preview is shown, the mission object is hidden, and the two
        // lists between them keep what they had.
        void (*apply)(IslandMissionLink&);
        // From all shown, then from all hidden ("-" in the table: the list keeps its state).
        const char* fromShown;
        const char* fromHidden;
    };
    const Case cases[] = {
        {"still to do, locked", true, [](IslandMissionLink& l) { l.SetUp(false); }, "1000", "1000"},
        {"still to do, unlocked", false, [](IslandMissionLink& l) { l.SetUp(false); }, "1100", "1000"},
        {"done", true, [](IslandMissionLink& l) { l.SetUp(true); }, "1110", "1000"},
        {"started", true, [](IslandMissionLink& l) { l.Show(); }, "0101", "0101"},
        {"completed", true, [](IslandMissionLink& l) { l.Complete(); }, "0110", "0110"},
    };
    for (const Case& test : cases) {
        link->SetLockInteractableObjects(test.lockInteractable);
        SetAll(true);
        test.apply(*link);
        EXPECT_EQ(States(), test.fromShown) << test.name;
        // The second run starts from the opposite state, because a list the call ignores would
        // look correctly shown after the first run alone.
        SetAll(false);
        test.apply(*link);
        EXPECT_EQ(States(), test.fromHidden) << test.name;
    }
}

TEST_F(IslandMissionLinkTest, ABuiltSiteIsNeverShownOrHiddenAgain) {
    island_testing::TestReceiver* built = island_testing::MakeReceiver("House_1", "");
    island_testing::TestReceiver* unpaid = island_testing::MakeReceiver("House_2", "");
    // Only this receiver is full, so the two houses differ in nothing else that the test sets.
    built->full = true;
    link->UnlockedObjects().emplace_back(built->gameObject());
    link->UnlockedObjects().emplace_back(unpaid->gameObject());
    link->SetUp(false);
    EXPECT_TRUE(built->gameObject()->ActiveSelf());
    EXPECT_FALSE(unpaid->gameObject()->ActiveSelf());
    // Hidden by hand so that Complete, which shows the other unlocked objects, would reveal any
    // change to the built one.
    built->gameObject()->SetActive(false);
    link->Complete();
    EXPECT_FALSE(built->gameObject()->ActiveSelf());
    EXPECT_TRUE(unpaid->gameObject()->ActiveSelf());
}

TEST_F(IslandMissionLinkTest, IdPreviewAndInteractableComponentsComeFromTheScene) {
    EXPECT_EQ(link->Id(), "Level_1_mission_2");
    EXPECT_EQ(link->GetPreviewObject(), &preview->GetTransform());
    link->PreviewObjects().clear();
    EXPECT_EQ(link->GetPreviewObject(), nullptr);

    GameObject* second = GameObject::Create("Second site");
    auto* secondLink = second->AddComponent<IslandMissionLink>();
    // The "Site" object from the fixture comes first in the list and has no link component, so the
    // lookup has to go past it to reach this one.
    link->InteractableObjects().emplace_back(second);
    EXPECT_EQ(link->GetInteractableComponent<IslandMissionLink>(), secondLink)
        << "objects without the component are passed over";
    EXPECT_EQ(link->GetInteractableComponents<IslandMissionLink>().size(), 1u);
}

}  // namespace
}  // namespace wf::missions
