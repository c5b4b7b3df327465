#include "tools/wrenfall/ChildrenSearch.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace wf::tools {
// Named, not anonymous: the test executable is built in unity units, where another test's local
// classes of the same names would clash.
namespace children_search_test {

using ChildrenSearchTest = wf::testing::EngineTest;

class Part : public Component {
protected:
    bool WantsFrameCallbacks() const override { return false; }
};
class OtherPart : public Part {};

// Random frames of objects made under the root (or elsewhere), shown and hidden, moved, given parts and
// losing them, destroyed: the kept searches give, every frame, what searching the root's children then
// gives, for active objects only and for all, and for the first part as for all of them.
TEST_F(ChildrenSearchTest, GivesWhatASearchNowGives) {
    int foundActive = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        Engine::Reset();
        std::mt19937 random(seed);
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        GameObject* root = GameObject::Create("Root");
        std::vector<Ref<GameObject>> objects{Ref<GameObject>(root)};
        auto any = [&]() -> GameObject* {
            std::erase_if(objects, [](const Ref<GameObject>& o) { return !o || o->IsDestroyRequested(); });
            return objects[pick(int(objects.size()))].Get();
        };
        ChildrenSearch<Part> active, all, firstActive, first;
        int found = 0;
        for (int frame = 0; frame < 60; ++frame) {
            for (int step = 0; step < 4; ++step) {
                GameObject* target = any();
                switch (pick(6)) {
                    case 0: {
                        GameObject* made =
                            GameObject::Create("Made", pick(4) ? &target->GetTransform() : nullptr);
                        if (pick(2)) made->AddComponent<Part>();
                        objects.emplace_back(made);
                        break;
                    }
                    case 1:
                        if (target != root || pick(8) == 0) target->SetActive(!target->ActiveSelf());
                        break;
                    case 2:
                        if (pick(2))
                            target->AddComponent<OtherPart>();
                        else
                            target->AddComponent<Part>();
                        break;
                    case 3:
                        if (GameObject* parent = any(); target != root) {
                            bool cycle = false;
                            for (GameObject* p = parent; p; p = p->Parent()) cycle = cycle || p == target;
                            if (!cycle) target->SetParent(pick(4) ? parent : nullptr);
                        }
                        break;
                    case 4:
                        if (target != root && pick(3) == 0) Object::Destroy(target);
                        break;
                    default:
                        if (auto* part = target->GetComponent<Part>()) Object::Destroy(part);
                }
            }
            ASSERT_EQ(active.In(*root, false), root->GetComponentsInChildren<Part>(false))
                << "seed " << seed << ", frame " << frame;
            ASSERT_EQ(all.In(*root, true), root->GetComponentsInChildren<Part>(true))
                << "seed " << seed << ", frame " << frame;
            ASSERT_EQ(firstActive.FirstIn(*root, false), root->GetComponentInChildren<Part>(false))
                << "seed " << seed << ", frame " << frame;
            ASSERT_EQ(first.FirstIn(*root, true), root->GetComponentInChildren<Part>(true))
                << "seed " << seed << ", frame " << frame;
            found += static_cast<int>(root->GetComponentsInChildren<Part>(true).size());
            foundActive += static_cast<int>(root->GetComponentsInChildren<Part>(false).size());
            Engine::Tick();
        }
        EXPECT_GT(found, 40) << "seed " << seed;
    }
    EXPECT_GT(foundActive, 200);
}

}  // namespace children_search_test
}  // namespace wf::tools
