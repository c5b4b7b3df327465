// Skins that react to the hero: the start and end volumes with the cooldown since the last end and the
// affecting object, and the levitation's bob.
#include "home/skins/InteractiveSkins.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/system/DeviceClock.h"
#include "engine/testing/EngineFixture.h"

namespace wf::home {
namespace {

// Logs the calls in order, so a test can check both what was called and what was not.
struct Recorded final : ObjectInteractionBase {
    std::vector<std::string> calls;
    void StartInteraction() override { calls.push_back("start"); }
    void EndInteraction() override { calls.push_back("end"); }
};

// Builds a skin with its volumes on a clock the test controls. The tests invoke the volumes'
// events directly, so no colliders or physics steps are involved.
class InteractiveSkinTest : public testing::EngineTest {
protected:
    std::int64_t now = 638000000000000000;  // a fixed UTC instant, in ticks
    Recorded* interaction = nullptr;
    ObjectInteractionTrigger* start = nullptr;
    ObjectInteractionTrigger* end = nullptr;
    DynamicObjectViewSkin* skin = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        // The lambda reads now at each call, so raising the field is enough to move the device
        // clock.
        DeviceClock::SetOverride([this] { return now; });
    }
    void Make(float cooldown, bool withEnd, GameObject* affecting = nullptr) {
        GameObject* object = GameObject::Create("Skin");
        // The object stays inactive while it is wired, so that the skin's Awake finds the volumes
        // Setup gave it. Activated earlier, it would subscribe to nothing.
        object->SetActive(false);
        interaction = object->AddComponent<Recorded>();
        start =
            GameObject::Create("Start", &object->GetTransform())->AddComponent<ObjectInteractionTrigger>();
        // Without this volume end stays null, which makes the skin end on leaving the start
        // volume.
        if (withEnd)
            end =
                GameObject::Create("End", &object->GetTransform())->AddComponent<ObjectInteractionTrigger>();
        skin = object->AddComponent<DynamicObjectViewSkin>();
        skin->Setup(interaction, start, end, cooldown);
        skin->SetAffectingObject(affecting);
        object->SetActive(true);
    }
    // A tick is 100 ns, so 3 seconds add 30,000,000 ticks.
    void After(double seconds) { now += std::int64_t(seconds * 10'000'000); }
};

// The waits add up. The end at 1 s blocks the entry at 4 s, since 3 < 5. The leave at 4 s counts
// as a new end, so the entry at 10 s is measured from there: 6 >= 5, and it starts.
TEST_F(InteractiveSkinTest, AStartWaitsForTheCooldownSinceTheLastEnd) {
    Make(5, false);
    struct Step {
        double wait;
        bool enter;
        std::vector<std::string> calls;
    } steps[] = {
        {0, true, {"start"}},  // right after construction the cooldown has long passed
        {1, false, {"start", "end"}},
        {3, true, {"start", "end"}},          // 3 s after the end: nothing
        {0, false, {"start", "end", "end"}},  // leaving ends again, the time of the end moves on
        {6, true, {"start", "end", "end", "start"}},
    };
    for (const Step& step : steps) {
        After(step.wait);
        if (step.enter)
            start->InteractionStarted.Invoke();
        else
            start->InteractionEnded.Invoke();
        // The log grows over the steps and is compared whole, so a refused entry shows as an
        // unchanged list.
        EXPECT_EQ(interaction->calls, step.calls);
    }
}

TEST_F(InteractiveSkinTest, WithAnEndVolumeLeavingTheStartDoesNothingAndEnteringTheEndEnds) {
    Make(5, true);
    start->InteractionStarted.Invoke();
    start->InteractionEnded.Invoke();
    EXPECT_TRUE(skin->IsInteracted()) << "leaving the start volume does nothing";
    end->InteractionEnded.Invoke();
    EXPECT_TRUE(skin->IsInteracted()) << "nor does leaving the end volume";
    end->InteractionStarted.Invoke();
    EXPECT_FALSE(skin->IsInteracted());
    end->InteractionStarted.Invoke();  // no interaction runs: nothing
    // Two waits of 3 s stand on either side of the 5 s cooldown: the first entry comes 3 s after
    // the end and is refused, the second comes at 6 s and starts.
    After(3);
    start->InteractionStarted.Invoke();
    EXPECT_FALSE(skin->IsInteracted()) << "3 s since the end";
    After(3);
    start->InteractionStarted.Invoke();
    EXPECT_EQ(interaction->calls, (std::vector<std::string>{"start", "end", "start"}));
}

TEST_F(InteractiveSkinTest, AnInactiveAffectingObjectStartsNothing) {
    GameObject* building = GameObject::Create("Building");
    building->SetActive(false);
    // A cooldown of 0 leaves the inactive building as the only reason to refuse. After it is
    // activated the volume has to be entered again.
    Make(0, false, building);
    start->InteractionStarted.Invoke();
    EXPECT_TRUE(interaction->calls.empty());
    building->SetActive(true);
    start->InteractionStarted.Invoke();
    EXPECT_EQ(interaction->calls, (std::vector<std::string>{"start"}));
}

TEST_F(InteractiveSkinTest, LevitationBobsAroundItsStart) {
    GameObject* object = GameObject::Create("Lantern");
    // The position is set before the component is added, because Awake takes it as the centre of
    // the motion.
    object->GetTransform().SetLocalPosition(Vector3(1, 2, 3));
    auto* levitation = object->AddComponent<ObjectLevitation>();
    levitation->SetMotion(0.5f, 2);
    const double pi = std::acos(-1.0);
    struct Case {
        double t;
        float y;
    } cases[] = {{0, 2}, {pi / 4, 2.5f}, {3 * pi / 4, 1.5f}};
    for (const Case& c : cases) {
        const Vector3 at = levitation->PositionAt(c.t);
        EXPECT_NEAR(at.y, c.y, 1e-5) << c.t;
        EXPECT_EQ(at.x, 1);
        EXPECT_EQ(at.z, 3);
    }
}

}  // namespace
}  // namespace wf::home
