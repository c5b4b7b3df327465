#include "tools/wrenfall/ObjectFeed.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/testing/EngineFixture.h"

namespace wf::tools {
namespace {

using ObjectFeedTest = wf::testing::EngineTest;

class Marker : public Component {
public:
    Marker() : id(++s_made) {}
    const int id;
    static inline int s_made = 0;

protected:
    bool WantsFrameCallbacks() const override { return false; }
};

// A marker of another class, added in code to objects that have one already: a search meets the two
// classes mixed, in each object's attachment order.
class LateMarker : public Marker {};

// Marked objects come from scene data, as the game's own objects do.
const Template& MarkedObject() {
    static const Template marked = Template::Parse(
        R"({"name": "Marked", "root": {"name": "Marked", "components": [{"type": "ObjectFeedTestMarker"}]}})",
        "object feed test");
    return marked;
}

// Follows markers as the play's watchers did before the feed: a search of the scenes every frame, each
// marker told once, the first time a search finds it.
struct SearchingWatcher {
    std::vector<int> told, known, shown;
    Marker* first = nullptr;
    void Watch() {
        first = FindObjectOfType<Marker>();
        shown.clear();
        for (Marker* marker : FindObjectsOfType<Marker>(true))
            if (marker->GetGameObject().ActiveInHierarchy() && !marker->IsDestroyRequested())
                shown.push_back(marker->id);
        for (Marker* marker : FindObjectsOfType<Marker>())
            if (std::find(known.begin(), known.end(), marker->id) == known.end()) {
                known.push_back(marker->id);
                told.push_back(marker->id);
            }
    }
};

// The same through the feed.
struct FedWatcher {
    ObjectFeed feed;
    bool started = false;
    std::vector<int> told, known, shown;
    std::vector<Ref<Marker>> candidates;
    Marker* first = nullptr;
    bool anyActive = false;
    // Whether the objects' components sorted by class gave what a look at each component gives.
    bool sameByClass = true;
    void Watch() {
        const FrameObjects objects = started ? feed.Take() : ObjectFeed::ActiveObjects();
        started = true;
        Remember(candidates, objects);
        first = FoundNow(candidates);
        anyActive = AnyActive(candidates);
        shown.clear();
        for (Marker* marker : AllFoundNow(candidates)) shown.push_back(marker->id);
        sameByClass = ComponentsOf<Marker>(objects) == ComponentsOf<Marker>(objects.Objects()) &&
                      ComponentsOf<LateMarker>(objects) == ComponentsOf<LateMarker>(objects.Objects());
        for (Marker* marker : ComponentsOf<Marker>(objects))
            if (std::find(known.begin(), known.end(), marker->id) == known.end()) {
                known.push_back(marker->id);
                told.push_back(marker->id);
            }
    }
};

// Random frames of objects made (active or not, at the root or under another), shown and hidden, moved
// under other parents, given markers, and destroyed, in two scenes: the watcher fed by the engine's
// events tells the same markers in the same order, frame by frame, as the one that searches the scenes,
// finds the same first marker a search finds (and whether there is one), and the same markers standing
// active now in the same order; its objects' components sorted by class give what each component gives.
TEST_F(ObjectFeedTest, TellsWhatASearchEveryFrameWouldInTheSameOrder) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        Engine::Reset();
        std::mt19937 random(seed);
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        std::vector<Ref<GameObject>> objects;
        auto any = [&]() -> GameObject* {
            std::erase_if(objects, [](const Ref<GameObject>& o) { return !o || o->IsDestroyRequested(); });
            return objects.empty() ? nullptr : objects[pick(int(objects.size()))].Get();
        };
        Scene* second = SceneManager::CreateScene("Second");
        // Some objects before the watchers start: the first look finds them.
        for (int i = 0; i < 5; ++i) objects.emplace_back(Instantiate(MarkedObject()));
        SearchingWatcher searching;
        FedWatcher fed;
        fed.feed.Start();
        for (int frame = 0; frame < 60; ++frame) {
            for (int step = 0; step < 6; ++step) {
                GameObject* target = any();
                switch (pick(7)) {
                    case 0: {
                        GameObject* parent = pick(2) ? any() : nullptr;
                        Transform* under = parent ? &parent->GetTransform() : nullptr;
                        GameObject* made =
                            pick(3) ? Instantiate(MarkedObject(), under) : GameObject::Create("Made", under);
                        if (!parent && pick(2)) SceneManager::MoveGameObjectToScene(made, second);
                        if (pick(2)) made->SetActive(false);
                        objects.emplace_back(made);
                        break;
                    }
                    case 1:
                        if (target) target->SetActive(!target->ActiveSelf());
                        break;
                    case 2:
                        // A marked object appears under an existing one, or an object gets a marker of
                        // the other class beside its own.
                        if (target && pick(2))
                            objects.emplace_back(Instantiate(MarkedObject(), &target->GetTransform()));
                        else if (target)
                            target->AddComponent<LateMarker>();
                        break;
                    case 3:
                        if (GameObject* parent = any(); target && parent && pick(2)) {
                            bool cycle = false;
                            for (GameObject* p = parent; p; p = p->Parent()) cycle = cycle || p == target;
                            if (!cycle) target->SetParent(parent);
                        } else if (target) {
                            target->SetParent(nullptr);
                        }
                        break;
                    case 4:
                        if (target && pick(3) == 0) Object::Destroy(target);
                        break;
                    case 5:
                        if (target)
                            if (auto* marker = target->GetComponent<Marker>(); marker && pick(2))
                                Object::Destroy(marker);
                        break;
                    default:
                        // Shown and hidden again before the watchers look: neither tells it yet.
                        if (target && !target->ActiveSelf()) {
                            target->SetActive(true);
                            target->SetActive(false);
                        }
                }
            }
            searching.Watch();
            fed.Watch();
            ASSERT_EQ(fed.told, searching.told) << "seed " << seed << ", frame " << frame;
            ASSERT_EQ(fed.first, searching.first) << "seed " << seed << ", frame " << frame;
            ASSERT_EQ(fed.anyActive, searching.first != nullptr) << "seed " << seed << ", frame " << frame;
            ASSERT_EQ(fed.shown, searching.shown) << "seed " << seed << ", frame " << frame;
            ASSERT_TRUE(fed.sameByClass) << "seed " << seed << ", frame " << frame;
            Engine::Tick();
        }
        EXPECT_GT(searching.told.size(), 10u) << "seed " << seed;
    }
}

}  // namespace
}  // namespace wf::tools

WF_COMPONENT(wf::tools::Marker, "ObjectFeedTestMarker");
