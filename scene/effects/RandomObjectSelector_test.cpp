/*
 * Checks which alternatives are visible after an index is set or drawn. The fixture builds three
 * active skins under one root and keeps plain pointers to them in list order, so the visible set
 * can be compared as three flags. Nothing here needs a frame to pass, because visibility changes
 * inside the call.
 */
#include "scene/effects/RandomObjectSelector.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace wf::scene {
namespace {

class RandomObjectSelectorTest : public testing::EngineTest {
protected:
    // A selector over three alternatives, all shown as the scene has them.
    RandomObjectSelector* MakeSelector() {
        // Each call adds its skins to the shared list, so a test may call this only once if it is
        // to compare three flags.
        GameObject* root = GameObject::Create("Enemy");
        std::vector<Ref<GameObject>> objects;
        for (const char* name : {"SkinA", "SkinB", "SkinC"}) {
            GameObject* skin = GameObject::Create(name, &root->GetTransform());
            skins.push_back(skin);
            objects.emplace_back(skin);
        }
        auto* selector = root->AddComponent<RandomObjectSelector>();
        selector->SetObjects(std::move(objects));
        return selector;
    }
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (GameObject* skin : skins) shown.push_back(skin->ActiveSelf());
        return shown;
    }

    std::vector<GameObject*> skins;
};

TEST_F(RandomObjectSelectorTest, TheIndexShowsOnlyItsAlternativeAndOneOutsideTheListHidesThemAll) {
    RandomObjectSelector* selector = MakeSelector();
    const struct {
        int index;
        // The cases run on one selector, each starting from what the last one left: 0 must hide
        // the object shown by 1, and 2 must bring one back after 3 and -1 hid them all.
        std::vector<bool> shown;
    } cases[] = {{1, {false, true, false}},
                 {0, {true, false, false}},
                 {3, {false, false, false}},
                 {-1, {false, false, false}},
                 {2, {false, false, true}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        selector->SetIndex(c.index);
        EXPECT_EQ(selector->Index(), c.index);
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(RandomObjectSelectorTest, InitializePicksEveryAlternativeInTimeAndShowsExactlyTheOnePicked) {
    RandomObjectSelector* selector = MakeSelector();
    // A fixed seed makes the draws repeatable. Even for an arbitrary seed, 60 uniform draws miss
    // one of three alternatives with a chance of about 3 * (2/3)^60, far below one in a billion.
    Random::InitState(7);
    std::set<int> picked;
    for (int i = 0; i < 60; ++i) {
        selector->Initialize();
        ASSERT_GE(selector->Index(), 0);
        ASSERT_LT(selector->Index(), 3);
        // Built from the index just drawn, so the stored index and the visible object must agree
        // after every draw.
        std::vector<bool> expected(3, false);
        expected[static_cast<std::size_t>(selector->Index())] = true;
        ASSERT_EQ(Shown(), expected);
        picked.insert(selector->Index());
    }
    EXPECT_EQ(picked, (std::set<int>{0, 1, 2}));
}

TEST_F(RandomObjectSelectorTest, InitializeWithoutAlternativesKeepsTheStoredIndex) {
    auto* selector = GameObject::Create("Plain")->AddComponent<RandomObjectSelector>();
    // 4 differs from the default of 0, so a reset to the default would be noticed; with no objects
    // to show, the index is simply stored.
    selector->SetIndex(4);
    selector->Initialize();
    EXPECT_EQ(selector->Index(), 4);
}

}  // namespace
}  // namespace wf::scene
